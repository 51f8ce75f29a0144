/*
 * Shows one vote as a card with a foldable body. Clicks on the title row, caught by eventFilter,
 * toggle the body, and the option list is filled lazily on the first opening. setVoteInfo copies
 * the vote into m_voteInfo, which every later text, menu action, vote and export reads. Voting and
 * deleting go through HttpVote requests whose finished signals update the card or are passed on.
 * Once showDeletedState runs, the body's widgets are freed and their pointers cleared, and
 * m_bDeleted makes most methods stop early. Skin and language changes re-run applySkin,
 * retranslateForm and fillTexts.
 */
#include "VoteInfoWidget.h"

#include "BaseDialogEx.h"
#include "CDialogParts.h"
#include "CHostServices.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CVoteExport.h"
#include "CVoteFigures.h"
#include "CVoteFileDialogs.h"
#include "CVoteTips.h"
#include "CommonFun.h"
#include "DeleteStatusWidget.h"
#include "DpiScale.h"
#include "DynamicShareParts.h"
#include "EventAddress.h"
#include "HttpVote.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "VoteConstants.h"
#include "VoteItemListWidget.h"
#include "VoteMessageData.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDataStream>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QMargins VoteInfoWidget_NoMargins(0, 0, 0, 0);

// Glyphs of the icon font.
const ushort VoteInfoWidget_Expanded = 0xE718;
// Shown on the title while the body is hidden; the Expanded glyph above is shown while it is open.
const ushort VoteInfoWidget_Folded = 0xE71A;
const ushort VoteInfoWidget_ExportGlyph = 0xE607;
const ushort VoteInfoWidget_ShareGlyph = 0xE6C4;
const ushort VoteInfoWidget_DeleteGlyph = 0xE622;

// The card's style templates, each filled with a colour text and an alpha.
const QString VoteInfoWidget_CardBackground = QStringLiteral("QWidget{background-color: rgba(%1, %2);}");
// Each template takes a colour triple and an alpha. For example, grey and 255 give "color:
// rgba(143,143,143, 255)" for the named labels.
const QString VoteInfoWidget_LaunchLabels = QStringLiteral(
    "QLabel#launchLabel,QLabel#launchSpacerLabel,QLabel#participaterDataLabel{color: rgba(%1, %2);font:12px "
    "'Microsoft YaHei';}");
const QString VoteInfoWidget_ParticipateLabels = QStringLiteral(
    "QLabel#peopleLabel,QLabel#participateLabel,QLabel#participateSpacerLabel,QLabel#optionLabel{color: rgba(%1, "
    "%2);font:12px 'Microsoft YaHei';}");
const QString VoteInfoWidget_PrivacyLabels = QStringLiteral(
    "QLabel#privacySpacerLabel,QLabel#privacyLabel{color: rgba(%1, %2);font:12px 'Microsoft YaHei';}");
const QString VoteInfoWidget_TimeLabels = QStringLiteral(
    "QLabel#timeDescriptionLabel,QLabel#startTimeLabel,QLabel#rangeLabel,QLabel#endTimeDataLabel{color: rgba(%1, "
    "%2);font:12px 'Microsoft YaHei';}");
// Drawn with the icon font, so the fold glyph code points render as icons.
const QString VoteInfoWidget_FoldGlyph = QStringLiteral("QLabel{font:13px 'orvaneimiconfont';color: rgba(%1, %2);}");
const QString VoteInfoWidget_DashedLine = QStringLiteral("border-top:1px dashed rgba(%1, %2);");
const QString VoteInfoWidget_LauncherButton =
    QStringLiteral("QPushButton{background: transparent;color: %1;font:12px 'Microsoft YaHei';}");
const QString VoteInfoWidget_LauncherDisabled = QStringLiteral("QPushButton:disabled{color: %1;}");
// QString::arg fills every %1, so normal, hover and pressed all use the single accent colour; only
// the disabled state turns grey.
const QString VoteInfoWidget_VoteButton = QStringLiteral(
    "QPushButton{background-color:%1;color:#ffffff;font: 14px 'Microsoft YaHei';border-radius:2px;"
    "border-style:none;}QPushButton:hover{background-color:%1;}QPushButton:hover:pressed{background-color:%1;}"
    "QPushButton:disabled{background-color:#c8c8c8;}");
const QString VoteInfoWidget_Grey = QStringLiteral("143,143,143");

// Paths relative to the application's own folder; showStatus and the constructor prepend
// applicationDirPath.
const char VoteInfoWidget_UnderwayPicture[] = "/Resources/images/vote/vote_status_underway.png";
const char VoteInfoWidget_OverPicture[] = "/Resources/images/vote/vote_status_over.png";
const char VoteInfoWidget_DeletedPicture[] = "/Resources/images/vote/vote_status_deleted.png";

QString VoteInfoWidget_glyph(ushort codePoint)
{
    return QString(QChar(codePoint));
}

// Milliseconds since the epoch, shown in local time as a 19-character date and time.
QString VoteInfoWidget_time(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The label's parent widget and the layout it joins are passed separately, because some layouts
// are nested inside another widget's layout.
QLabel *VoteInfoWidget_label(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    layout->addWidget(label);
    return label;
}

// A 22x22 flat button with empty text; applySkin gives it its icon glyph later.
CIconButtonEx *VoteInfoWidget_iconButton(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *button = new CIconButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(22, 22);
    button->setFlat(true);
    button->setTextFlat(QString());
    layout->addWidget(button);
    return button;
}

} // namespace

// The body starts hidden, so the card opens folded. applySkin and dpiScaleWidget come after
// setupForm because both need the finished widgets. The first status picture is set here without
// scaling.
VoteInfoWidget::VoteInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    m_contentWidget->hide();
    m_titleWidget->installEventFilter(this);
    applySkin();
    m_foldIconLabel->setText(VoteInfoWidget_glyph(VoteInfoWidget_Folded));
    m_statusLabel->setPixmap(QPixmap(QCoreApplication::applicationDirPath() + VoteInfoWidget_UnderwayPicture));
    buildMenu();
    dpiScaleWidget(this);
    connect(m_launchUserBtn, &QPushButton::clicked, this, &VoteInfoWidget::slot_launchUserBtnClicked);
    connect(m_exportBtn, &CIconButtonEx::clicked, this, &VoteInfoWidget::slot_exportBtnClicked);
    connect(m_shareBtn, &CIconButtonEx::clicked, this, &VoteInfoWidget::slot_shareBtnClicked);
    connect(m_deleteBtn, &CIconButtonEx::clicked, this, &VoteInfoWidget::slot_deleteBtnClicked);
    connect(m_voteBtn, &QPushButton::clicked, this, &VoteInfoWidget::slot_voteBtnClicked);
    connect(m_pVoteMenu, &QMenu::triggered, this, &VoteInfoWidget::slot_voteMenuClick);
    connect(m_optionListWidget, &VoteItemListWidget::signal_optionSelected, this,
            &VoteInfoWidget::slot_optionSelected);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &VoteInfoWidget::slot_skinChange);
}

// Fixes the card at 540px wide and stacks the title band, then the body (summary, dashed spacer,
// option list, bottom row), then a 10px margin band.
void VoteInfoWidget::setupForm()
{
    setObjectName(QStringLiteral("VoteInfoWidget"));
    setAttribute(Qt::WA_StyledBackground);
    resize(540, 112);
    setMinimumWidth(540);
    setMaximumWidth(540);
    CDialogParts::vbox(this, "voteInfoWidgetLayout", 0, VoteInfoWidget_NoMargins);
    setupTitle();
    m_contentWidget = CDialogParts::widget(this, "contentWidget");
    m_contentLayout = CDialogParts::vbox(m_contentWidget, "voteContentWidgetLayout", 0, QMargins(0, 5, 0, 0));
    setupSummary(m_contentWidget);
    QWidget *spacerWidget = CDialogParts::band(m_contentWidget, "spacerWidget", 1);
    CDialogParts::hbox(spacerWidget, "spacerLayout", 0, QMargins(10, 0, 10, 0));
    m_spacerLabel = CDialogParts::label(spacerWidget, "spacerLabel");
    m_spacerLabel->setFixedHeight(1);
    m_optionListWidget = new VoteItemListWidget(m_contentWidget);
    m_optionListWidget->setObjectName(QStringLiteral("optionListWidget"));
    m_contentLayout->addWidget(m_optionListWidget);
    setupBottom(m_contentWidget);
    CDialogParts::band(this, "bottomMarginWidget", 10);
    // Fills the fixed words once now; the texts that depend on the vote come later, from
    // fillTexts.
    retranslateForm();
}

void VoteInfoWidget::setupTitle()
{
    m_titleWidget = CDialogParts::band(this, "titleWidget", 35);
    QHBoxLayout *row = CDialogParts::hbox(m_titleWidget, "titleWidgetLayout", 0, QMargins(10, 0, 0, 0));
    // The title row's left column stacks the glyph and title over a 4px spacer, which lifts them
    // off the band's bottom edge.
    QVBoxLayout *left = CDialogParts::nestedVBox(row, "titleLeftLayout", 0, VoteInfoWidget_NoMargins);
    QHBoxLayout *titleRow = CDialogParts::nestedHBox(left, "titleLabelLayout", 2, VoteInfoWidget_NoMargins);
    m_foldIconLabel = VoteInfoWidget_label(m_titleWidget, titleRow, "foldIconLabel");
    m_foldIconLabel->setMinimumSize(14, 14);
    m_foldIconLabel->setMaximumSize(14, 25);
    m_foldIconLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_titleLabel = VoteInfoWidget_label(m_titleWidget, titleRow, "titleLabel");
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    left->addItem(CDialogParts::spacer(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    row->addItem(CDialogParts::hSpacer(46, 17));
    // Fixed at 32x32; showStatus scales every status picture to this size.
    m_statusLabel = VoteInfoWidget_label(m_titleWidget, row, "statusLabel");
    m_statusLabel->setFixedSize(32, 32);
}

// Builds one row: the launcher button and label, participant count, choice rule and privacy, with
// "|" labels between them, then a spacer and the export, share and delete buttons.
void VoteInfoWidget::setupSummary(QWidget *content)
{
    QWidget *summary = CDialogParts::widget(content, "voteInfoSummaryWidget");
    QHBoxLayout *row = CDialogParts::hbox(summary, "voteInfoSummaryWidgetLayout", 5, QMargins(25, 0, 10, 0));
    QHBoxLayout *launcher = CDialogParts::nestedHBox(row, "launcherLayout", 0, VoteInfoWidget_NoMargins);
    m_launchUserBtn = new QPushButton(summary);
    m_launchUserBtn->setObjectName(QStringLiteral("launchUserBtn"));
    m_launchUserBtn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_launchUserBtn->setMaximumHeight(22);
    m_launchUserBtn->setCursor(Qt::PointingHandCursor);
    m_launchUserBtn->setFocusPolicy(Qt::NoFocus);
    launcher->addWidget(m_launchUserBtn);
    m_launchLabel = VoteInfoWidget_label(summary, launcher, "launchLabel");
    VoteInfoWidget_label(summary, row, "launchSpacerLabel")->setText(QStringLiteral("|"));
    QHBoxLayout *participants = CDialogParts::nestedHBox(row, "participateInfoLayout", 0, VoteInfoWidget_NoMargins);
    m_participaterDataLabel = VoteInfoWidget_label(summary, participants, "participaterDataLabel");
    m_peopleLabel = VoteInfoWidget_label(summary, participants, "peopleLabel");
    m_participateLabel = VoteInfoWidget_label(summary, participants, "participateLabel");
    VoteInfoWidget_label(summary, row, "participateSpacerLabel")->setText(QStringLiteral("|"));
    m_optionLabel = VoteInfoWidget_label(summary, row, "optionLabel");
    VoteInfoWidget_label(summary, row, "privacySpacerLabel")->setText(QStringLiteral("|"));
    m_privacyLabel = VoteInfoWidget_label(summary, row, "privacyLabel");
    row->addItem(CDialogParts::hSpacer(97, 17));
    QHBoxLayout *buttons = CDialogParts::nestedHBox(row, "horizontalLayout", 5, VoteInfoWidget_NoMargins);
    m_exportBtn = VoteInfoWidget_iconButton(summary, buttons, "exportBtn");
    m_shareBtn = VoteInfoWidget_iconButton(summary, buttons, "shareBtn");
    m_deleteBtn = VoteInfoWidget_iconButton(summary, buttons, "deleteBtn");
}

// The 25px bottom row holds the start and end times on the left and the vote button on the right.
void VoteInfoWidget::setupBottom(QWidget *content)
{
    QWidget *bottom = CDialogParts::band(content, "voteInfoBottomWidget", 25);
    QHBoxLayout *row = CDialogParts::hbox(bottom, "voteInfoBottomLayout", 2, QMargins(25, 0, 25, 0));
    m_timeDescriptionLabel = VoteInfoWidget_label(bottom, row, "timeDescriptionLabel");
    m_startTimeLabel = VoteInfoWidget_label(bottom, row, "startTimeLabel");
    m_rangeLabel = VoteInfoWidget_label(bottom, row, "rangeLabel");
    m_endTimeDataLabel = VoteInfoWidget_label(bottom, row, "endTimeDataLabel");
    row->addItem(CDialogParts::hSpacer(160, 20));
    m_voteBtn = new QPushButton(bottom);
    m_voteBtn->setObjectName(QStringLiteral("voteBtn"));
    m_voteBtn->setFixedSize(80, 24);
    m_voteBtn->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_voteBtn);
}

void VoteInfoWidget::retranslateForm()
{
    // The deleted state has taken these away.
    if (m_bDeleted)
        return;
    m_launchLabel->setText(QCoreApplication::translate("VoteInfoWidget", "发起"));
    m_peopleLabel->setText(QCoreApplication::translate("VoteInfoWidget", "人"));
    m_participateLabel->setText(QCoreApplication::translate("VoteInfoWidget", "参与"));
    m_timeDescriptionLabel->setText(QCoreApplication::translate("VoteInfoWidget", "起止时间："));
    m_rangeLabel->setText(QCoreApplication::translate("VoteInfoWidget", "至"));
}

// The transmit action is kept in a member because slot_voteMenuClick recognises it by pointer.
// Every other entry, whichever feature added it, takes the share path there.
void VoteInfoWidget::buildMenu()
{
    m_pVoteMenu = new CMenuEx(this);
    m_pVoteMenu->setObjectName(QStringLiteral("voteMenu"));
    m_pVoteMenu->setMenuStyle(2);
    m_pTransmitAction = new QAction(QObject::tr("transmit"), this);
    m_pVoteMenu->addAction(m_pTransmitAction);
    if (MainEventProcess::isFeatureEnabled(0))
        m_pVoteMenu->addAction(new QAction(QObject::tr("shareToFriends"), this));
    if (MainEventProcess::isFeatureEnabled(13))
        m_pVoteMenu->addAction(new QAction(QCoreApplication::translate("VoteInfoWidget", "分享到论坛"), this));
}

// Labels that exist in every state are styled first. The guard matters because showDeletedState
// frees the spacer, launcher and icon buttons; m_spacerLabel and m_launchUserBtn keep their old
// pointers, so touching them would reach freed widgets.
void VoteInfoWidget::applySkin()
{
    const SysUIData skin = CommonFun::getSysUIData();
    setStyleSheet(VoteInfoWidget_CardBackground.arg(QStringLiteral("255,255,255")).arg(255)
                  + VoteInfoWidget_LaunchLabels.arg(VoteInfoWidget_Grey).arg(255)
                  + VoteInfoWidget_ParticipateLabels.arg(VoteInfoWidget_Grey).arg(255)
                  + VoteInfoWidget_PrivacyLabels.arg(VoteInfoWidget_Grey).arg(255)
                  + VoteInfoWidget_TimeLabels.arg(VoteInfoWidget_Grey).arg(255));
    m_foldIconLabel->setFont(CommonFun::getIconFont());
    m_foldIconLabel->setStyleSheet(VoteInfoWidget_FoldGlyph.arg(VoteInfoWidget_Grey).arg(255));
    if (m_bDeleted)
        return;
    m_spacerLabel->setStyleSheet(VoteInfoWidget_DashedLine.arg(QStringLiteral("224,224,224")).arg(255));
    m_launchUserBtn->setStyleSheet(VoteInfoWidget_LauncherButton.arg(skin.getButtonColor())
                                   + VoteInfoWidget_LauncherDisabled.arg(QStringLiteral("#8f8f8f")));
    m_exportBtn->setIconInfo(VoteInfoWidget_glyph(VoteInfoWidget_ExportGlyph), 16, 0);
    m_shareBtn->setIconInfo(VoteInfoWidget_glyph(VoteInfoWidget_ShareGlyph), 16, 0);
    m_deleteBtn->setIconInfo(VoteInfoWidget_glyph(VoteInfoWidget_DeleteGlyph), 16, 0);
    // The vote button takes the skin's accent colour, while the launcher button takes its button
    // colour.
    m_voteBtn->setStyleSheet(VoteInfoWidget_VoteButton.arg(skin.getAccentColor()));
}

void VoteInfoWidget::slot_skinChange(const SysUIData &)
{
    applySkin();
}

// An empty own id never counts as a match, so a vote whose user id is also empty is not treated as
// the user's own.
bool VoteInfoWidget::isOwnVote() const
{
    const QString own = CommonFun::getMyJid();
    return !own.isEmpty() && m_voteInfo.userId == own;
}

// Ignored once the card is deleted. Picked options are cleared because they belonged to the
// previous vote. showStatus runs before the share check, so its "show" for an ongoing vote can
// still be overridden by the hide below.
void VoteInfoWidget::setVoteInfo(const VoteInfoData &info)
{
    if (m_bDeleted)
        return;
    m_voteInfo = info;
    m_selectedOptions.clear();
    fillTexts();
    showStatus(info.voteStatus);
    // Overrides the "vote" text that showStatus just set for an ongoing vote.
    if (info.userSubStatus && info.voteStatus == VoteConstants::Underway)
        m_voteBtn->setText(QObject::tr("alreadyVoted"));
    // The button always starts disabled; slot_optionSelected enables it once options are picked.
    m_voteBtn->setEnabled(false);
    if (!info.sharingMode && !isOwnVote())
        m_shareBtn->hide();
    // Options already built belong to the old data, so they are cleared and rebuilt at the next
    // opening, or right away if the card is open.
    if (m_bOptionsBuilt) {
        m_optionListWidget->clearOptions();
        m_bOptionsBuilt = false;
        // An open card shows the new vote's options at once, not an empty grid.
        if (m_bExpanded)
            fillOptions();
    }
}

// The user's own vote shows "me", disables the launcher link and offers delete and export. Any
// other vote shows the launcher's name, or the team text for the official account, and hides those
// two buttons.
void VoteInfoWidget::fillTexts()
{
    m_titleLabel->setText(m_voteInfo.voteTitle);
    if (isOwnVote()) {
        m_launchUserBtn->setText(QObject::tr("me"));
        m_launchUserBtn->setEnabled(false);
        m_deleteBtn->show();
        m_exportBtn->show();
    } else {
        const bool team = m_voteInfo.userId == VoteConstants::OfficialTeamAccountId;
        m_launchUserBtn->setText(team ? QObject::tr("plimsateam") : m_voteInfo.userName);
        m_launchUserBtn->setEnabled(true);
        m_deleteBtn->hide();
        m_exportBtn->hide();
    }
    m_optionLabel->setText(CVoteFigures::choiceRuleText(m_voteInfo.voteType));
    m_privacyLabel->setText(m_voteInfo.anonYmous ? QObject::tr("voteAnoynmous") : QObject::tr("votePublic"));
    m_startTimeLabel->setText(VoteInfoWidget_time(m_voteInfo.createTime));
    m_endTimeDataLabel->setText(VoteInfoWidget_time(m_voteInfo.endTime));
    m_participaterDataLabel->setText(QString::number(m_voteInfo.partakeNum));
}

// Unknown status values return before any change. The button checks are needed because the deleted
// state clears these pointers. A picture that fails to load is set as the null pixmap, which
// empties the label; any other is stretched to the label's size.
void VoteInfoWidget::showStatus(int status)
{
    const char *picture = nullptr;
    switch (status) {
    case VoteConstants::Underway:
        picture = VoteInfoWidget_UnderwayPicture;
        if (m_voteBtn) {
            m_voteBtn->setText(QObject::tr("vote"));
            m_shareBtn->show();
        }
        break;
    case VoteConstants::Over:
        picture = VoteInfoWidget_OverPicture;
        if (m_voteBtn) {
            m_voteBtn->setText(QObject::tr("alreadyOver"));
            m_voteBtn->setEnabled(false);
            m_shareBtn->hide();
        }
        break;
    case VoteConstants::Deleted:
        picture = VoteInfoWidget_DeletedPicture;
        if (m_shareBtn)
            m_shareBtn->hide();
        break;
    default:
        return;
    }
    const QPixmap pixmap(QCoreApplication::applicationDirPath() + QLatin1String(picture));
    m_statusLabel->setPixmap(pixmap.isNull() ? pixmap
                                             : pixmap.scaled(m_statusLabel->size(), Qt::IgnoreAspectRatio,
                                                             Qt::FastTransformation));
}

// A right-button release on the title is swallowed. Any other release toggles the body only if it
// ends inside the title and the card is foldable. The position is relative to the title widget,
// since the event is delivered to it.
bool VoteInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleWidget && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            return true;
        if (m_titleWidget->rect().contains(mouse->pos()) && m_bFoldable) {
            if (m_bExpanded)
                hideContent();
            else
                showContent();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The vote id is emitted before the body opens, so listeners hear of the opening first. The glyph
// changes only on foldable cards, because setFoldable(false) cleared it.
void VoteInfoWidget::showContent()
{
    emit signal_showContent(m_voteInfo.voteId);
    m_bExpanded = true;
    if (m_bFoldable)
        m_foldIconLabel->setText(VoteInfoWidget_glyph(VoteInfoWidget_Expanded));
    if (!m_bOptionsBuilt && !m_bDeleted)
        fillOptions();
    m_contentWidget->show();
}

// Picking is allowed only if the user has not voted and the vote is not over. Results show for the
// user's own vote, after voting, or when voteResType is non-zero. For example, another user's
// vote, not yet voted, with voteResType 0, shows selectable options and no results.
void VoteInfoWidget::fillOptions()
{
    m_bOptionsBuilt = true;
    const bool canSelect = !m_voteInfo.userSubStatus && m_voteInfo.voteStatus != VoteConstants::Over;
    const bool showResult = isOwnVote() || m_voteInfo.userSubStatus || m_voteInfo.voteResType != 0;
    m_optionListWidget->setVoteInfo(m_voteInfo, canSelect, showResult);
}

void VoteInfoWidget::hideContent()
{
    m_bExpanded = false;
    m_foldIconLabel->setText(VoteInfoWidget_glyph(VoteInfoWidget_Folded));
    m_contentWidget->hide();
}

// A card that is not foldable keeps an empty glyph label, and eventFilter then ignores title
// clicks.
void VoteInfoWidget::setFoldable(bool foldable)
{
    m_bFoldable = foldable;
    if (!foldable) {
        m_foldIconLabel->show();
        m_foldIconLabel->clear();
    }
}

void VoteInfoWidget::setHostKind(int kind)
{
    m_nHostKind = kind;
    // The option list is gone after deletion, so the kind is then only stored.
    if (m_optionListWidget)
        m_optionListWidget->setHostKind(kind);
}

// The selection is kept for slot_voteBtnClicked. The button is enabled only while the vote runs
// and at least one option is picked.
void VoteInfoWidget::slot_optionSelected(const QStringList &optionList)
{
    m_selectedOptions = optionList;
    if (m_voteInfo.voteStatus == VoteConstants::Underway)
        m_voteBtn->setEnabled(!optionList.isEmpty());
}

// Disabled at once, so a second click cannot send the vote twice. VoteInfoData is registered
// because the reply signal carries it. The request is parented to the card.
void VoteInfoWidget::slot_voteBtnClicked()
{
    m_voteBtn->setEnabled(false);
    qRegisterMetaType<VoteInfoData>();
    auto *request = new HttpVote(this);
    connect(request, &HttpVote::signal_sendVoteResultFinished, this, &VoteInfoWidget::slot_sendVoteResultFinished);
    request->sendVoteResult(m_voteInfo.voteId, m_selectedOptions);
}

// On failure the button is usable again. A reply saying the vote was deleted switches the card to
// its deleted state; any other failure is passed on with the vote id.
void VoteInfoWidget::slot_sendVoteResultFinished(bool bSucced, const QString &strVoteId, const VoteInfoData &voteInfo)
{
    if (m_bDeleted)
        return;
    if (!bSucced) {
        m_voteBtn->setEnabled(true);
        if (voteInfo.voteStatus == VoteConstants::Deleted)
            showDeletedState(m_voteInfo.voteId, m_voteInfo.voteTitle);
        else
            emit signal_voteFailed(m_voteInfo.voteId);
        return;
    }
    m_voteBtn->setText(QObject::tr("alreadyVoted"));
    m_voteBtn->setEnabled(false);
    m_participaterDataLabel->setText(QString::number(voteInfo.partakeNum));
    // Voter names are passed to the list only when the reply marks the user as having voted and
    // the vote is not anonymous.
    const bool showVoters = voteInfo.userSubStatus && !voteInfo.anonYmous;
    m_optionListWidget->updateOptionList(voteInfo.sublist, voteInfo.voteNum, showVoters, strVoteId,
                                         voteInfo.voteTitle);
    // The export then writes what the user now sees.
    m_voteInfo.sublist = voteInfo.sublist;
    m_voteInfo.voteNum = voteInfo.voteNum;
    m_voteInfo.partakeNum = voteInfo.partakeNum;
    m_voteInfo.userSubStatus = true;
}

// Takes every item out of the body layout and deletes its widget with it. Spacer items have no
// widget, and deleting a null pointer does nothing.
void VoteInfoWidget::clearContent()
{
    while (QLayoutItem *item = m_contentLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The vote button and the share, export and delete buttons were freed along with the body, so
// their pointers are cleared. The null checks in showStatus, setHostKind and the m_bDeleted guards
// depend on this. showStatus runs before the body is cleared, while the share button still exists
// to be hidden.
void VoteInfoWidget::showDeletedState(const QString &voteId, const QString &title)
{
    m_voteInfo.voteId = voteId;
    m_voteInfo.voteTitle = title;
    m_voteInfo.voteStatus = VoteConstants::Deleted;
    m_titleLabel->setText(title);
    showStatus(VoteConstants::Deleted);
    m_bDeleted = true;
    clearContent();
    m_optionListWidget = nullptr;
    m_voteBtn = nullptr;
    m_shareBtn = nullptr;
    m_exportBtn = nullptr;
    m_deleteBtn = nullptr;
    auto *notice = new DeleteStatusWidget(this);
    // Only the notice remains in the body, 10px below the title.
    m_contentLayout->setContentsMargins(0, 10, 0, 0);
    m_contentLayout->addWidget(notice);
}

// Only an OK from the modal prompt sends the removal. The card does not change itself here; it
// only passes on the reply's outcome with the vote id.
void VoteInfoWidget::slot_deleteBtnClicked()
{
    BaseDialogEx dialog(nullptr, QObject::tr("tip"), QObject::tr("deleteVoteNotice"), BaseDialogEx::PromptKind, 14, 0);
    if (dialog.execDialog() != BaseDialogEx::OkResult)
        return;
    auto *request = new HttpVote(this);
    connect(request, &HttpVote::signal_removeVoteFinished, this, &VoteInfoWidget::slot_removeVoteFinished);
    request->removeVote(m_voteInfo.voteId);
}

void VoteInfoWidget::slot_removeVoteFinished(bool bSucced, const QString &strVoteId)
{
    if (bSucced)
        emit signal_deleteVote(strVoteId);
    else
        emit signal_deleteVoteFailed(strVoteId);
}

void VoteInfoWidget::slot_shareBtnClicked()
{
    m_pVoteMenu->popup(QCursor::pos());
}

// Transmit builds a vote card and forwards it to a chat. Every other entry streams a heap copy of
// the share data, wrapped by EventAddress::toValue, and opens it in the main window's detail view
// after bringing that window forward.
void VoteInfoWidget::slot_voteMenuClick(QAction *action)
{
    if (action == m_pTransmitAction) {
        VoteMessageData card;
        card.setFromUid(m_voteInfo.userId);
        card.setFromName(m_voteInfo.userName);
        card.setVoteTitle(m_voteInfo.voteTitle);
        card.setVoteId(m_voteInfo.voteId);
        card.setKind(m_voteInfo.sharingMode);
        MainEventProcess::forwardVoteToChat(card);
        return;
    }
    ShareVoteInfo share;
    share.setVoteId(m_voteInfo.voteId);
    share.setVoteName(m_voteInfo.voteTitle);
    share.setVoteDescribe(m_voteInfo.userName);
    share.setVoteUid(m_voteInfo.userId);
    share.setShareMode(m_voteInfo.sharingMode);
    // The feed plug-in takes the copy over and frees it.
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << EventAddress::toValue(new ShareVoteInfo(share));
    MainWindowServices *mainWindow = CHostServices::instance().mainWindow.get();
    mainWindow->slot_showMainWindow();
    mainWindow->showDynamicDetail(payload, 1);
}

// Looking up the launcher is refused with a tip until the user's own data has been refreshed.
void VoteInfoWidget::slot_launchUserBtnClicked()
{
    if (!MainEventProcess::isMyDataRefreshed()) {
        CVoteTips::showTip(QObject::tr("cannotSearchForOtherInfoForSelfOffLine"));
        return;
    }
    // Only the team account itself: an id that merely contains its id is a person.
    if (m_voteInfo.userId == VoteConstants::OfficialTeamAccountId)
        MainEventProcess::post4689();
    else
        MainEventProcess::showUserCard(m_voteInfo.userId);
}

void VoteInfoWidget::slot_exportBtnClicked()
{
    exportResult();
}

// The save dialog starts in the Documents folder with a .txt filter. A cancel returns an empty
// path and does nothing. A failed write is logged with its error and shown as a tip.
void VoteInfoWidget::exportResult()
{
    const QString documents =
        QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath();
    const QString path = CVoteFileDialogs::getSaveFileName(QCoreApplication::translate("VoteInfoWidget", "导出投票结果"), documents,
                                                           QStringLiteral(" (*.txt)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!CVoteExport::writeResult(path, m_voteInfo, &error)) {
        LOG_ERROR << "VoteInfoWidget::slot_exportBtnClicked() ERROR, the result was not written: " << error;
        CVoteTips::showTip(QObject::tr("voteExportFailed"));
    }
}

// Every language change re-runs retranslateForm, whose own guard handles a deleted card. The
// key-based texts and the vote button's text are then rebuilt from m_voteInfo, because they were
// set from translated keys. A deleted card has no button, so it returns first.
void VoteInfoWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslateForm();
    if (m_bDeleted)
        return;
    // The texts from keys follow the language too.
    fillTexts();
    if (m_voteInfo.voteStatus == VoteConstants::Over)
        m_voteBtn->setText(QObject::tr("alreadyOver"));
    else if (m_voteInfo.voteStatus == VoteConstants::Underway)
        m_voteBtn->setText(m_voteInfo.userSubStatus ? QObject::tr("alreadyVoted") : QObject::tr("vote"));
}
