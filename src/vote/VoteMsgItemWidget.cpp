/*
 * Builds and drives one option row of a vote. setupForm lays out the picture label and the
 * clickable bar, which holds the check mark, title and count; setOptionInfo copies an option into
 * fields, then initStyle and updateView restyle the bar and show or hide its parts from those
 * fields alone. The widget filters events of its own children: hovering and pressing the bar
 * change its state or emit signal_OptionSelect while choosing is allowed, and a left release
 * fetches the option's voters through HttpVote when voters may be shown. The reply fills a
 * VoteOptionDetail created once per row on the top-level VoteWidget or VoteDetailWidget, which
 * shows a mask meanwhile. Skin and language changes redraw the mark and texts from the stored
 * fields.
 */
#include "VoteMsgItemWidget.h"

#include "CVoteFigures.h"
#include "CVoteOptionPicture.h"
#include "CVoteTips.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "HttpVote.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "ProWidget.h"
#include "VoteConstants.h"
#include "VoteDetailWidget.h"
#include "VoteOptionDetail.h"
#include "VoteWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Bar states: a checked option in view mode, an unchecked one, a choosable
// option at rest, a choosable one under the pointer.
enum VoteMsgItemWidget_BarState { CheckedView = 1, UncheckedView = 2, Resting = 3, Hovered = 4 };

// Check mark pictures resolved against the application directory by VoteMsgItemWidget_mark:
// unchecked, checked, and checked under the blue theme.
const char VoteMsgItemWidget_Normal[] = "/Resources/images/icon/zelk_ic_vote_normal.png";
const char VoteMsgItemWidget_Pressed[] = "/Resources/images/icon/zelk_ic_vote_pressed.png";
const char VoteMsgItemWidget_PressedBlue[] = "/Resources/images/icon/zelk_ic_vote_pressed02.png";

// Stretches the picture to the label's size without keeping its aspect ratio; a missing file gives
// a null pixmap, which is returned as it is because there is nothing to scale.
QPixmap VoteMsgItemWidget_mark(const char *relative, const QSize &size)
{
    const QPixmap picture(QCoreApplication::applicationDirPath() + QLatin1String(relative));
    return picture.isNull() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The object name is what the style sheets select on, for example QLabel#piclbl in the picture
// templates.
QLabel *VoteMsgItemWidget_label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

VoteMsgItemWidget::VoteMsgItemWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    // The row is the filter for all five children, but eventFilter acts only on the bar and the
    // picture label; events on the others pass straight to the base class.
    for (QWidget *watched : { static_cast<QWidget *>(m_countLabel), static_cast<QWidget *>(m_titleLabel),
                              static_cast<QWidget *>(m_bar), static_cast<QWidget *>(m_lblbtn),
                              static_cast<QWidget *>(m_piclbl) })
        watched->installEventFilter(this);
    // Two placeholders, a colour triplet and an alpha, filled in initStyle before DPI scaling.
    m_strLabelStyle = QStringLiteral("QLabel{font-size: 12px '微软雅黑'; color: rgba(%1, %2)}");
    // Each template takes a border-image in %1, and the picture helper applies them to m_piclbl.
    m_picture = new CVoteOptionPicture(m_piclbl,
                                       { QStringLiteral("QLabel#piclbl{border-image:%1;}"),
                                         QStringLiteral("QLabel#piclbl{border-image:%1;}"),
                                         QStringLiteral("QLabel#piclbl{border-image:%1;}") },
                                       QStringLiteral("VoteMsgItemWidget"));
    // Runs after the label template exists because initStyle reads it; every flag is still false
    // here, so the bar starts in the unchecked view state with a share of 0.
    initStyle();
    // A skin change only reselects the check mark picture, because the blue theme has its own
    // checked mark.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &VoteMsgItemWidget::slot_skinChange);
    dpiScaleWidget(this);
}

void VoteMsgItemWidget::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VoteMsgItemWidget"));
    // Width is pinned to 518 while the height may grow from the initial 40.
    resize(518, 40);
    setMinimumSize(518, 0);
    setMaximumSize(518, QWIDGETSIZE_MAX);
    setWindowTitle(QCoreApplication::translate("VoteMsgItemWidget", "Form"));
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(4);
    row->setContentsMargins(1, 1, 1, 1);
    m_piclbl = VoteMsgItemWidget_label(this, "piclbl");
    m_piclbl->setFixedSize(38, 38);
    row->addWidget(m_piclbl);
    // The bar is what setValue colours with a state and the option's share, and what eventFilter
    // turns into hover, press and release handling.
    m_bar = new ProWidget(this);
    m_bar->setObjectName(QStringLiteral("widget"));
    m_bar->setMinimumSize(476, 38);
    m_bar->setMaximumSize(518, 38);
    m_bar->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_bar);
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(5, 0, 5, 0);
    auto *inner = new QHBoxLayout;
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    barLayout->addLayout(inner);
    m_lblbtn = VoteMsgItemWidget_label(m_bar, "lblbtn");
    m_lblbtn->setFixedSize(18, 18);
    inner->addWidget(m_lblbtn);
    inner->addItem(new QSpacerItem(3, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_titleLabel = VoteMsgItemWidget_label(m_bar, "label_2");
    m_titleLabel->setMinimumSize(300, 30);
    m_titleLabel->setEnabled(false);
    // Option titles are user text, so plain text keeps any markup in them from being rendered.
    m_titleLabel->setTextFormat(Qt::PlainText);
    inner->addWidget(m_titleLabel);
    inner->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_countLabel = VoteMsgItemWidget_label(m_bar, "label");
    m_countLabel->setMinimumSize(75, 0);
    m_countLabel->setTextFormat(Qt::PlainText);
    inner->addWidget(m_countLabel);
}

void VoteMsgItemWidget::initStyle()
{
    // Choosable rows rest in the choosable state; otherwise the bar shows whether this option was
    // the user's choice. Each case passes the current share.
    if (m_bCanSelect)
        m_bar->setValue(Resting, m_fRatio);
    else
        m_bar->setValue(m_bChecked ? CheckedView : UncheckedView, m_fRatio);
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The same grey at full alpha serves both labels; the arguments are filled before
    // dpiScaleStyleSheet scales the sheet.
    const QString labelStyle = dpiScaleStyleSheet(m_strLabelStyle.arg(QStringLiteral("130,130,130")).arg(255));
    for (QLabel *label : { m_countLabel, m_titleLabel }) {
        label->setStyleSheet(labelStyle);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_lblbtn->setStyleSheet(QStringLiteral("background:transparent;"));
    // The mark is reset to unchecked here; updateView then calls setChecked to show the real
    // state.
    m_lblbtn->setPixmap(VoteMsgItemWidget_mark(VoteMsgItemWidget_Normal, m_lblbtn->size()));
}

void VoteMsgItemWidget::setOptionInfo(bool showResult, bool canSelect, const VoteOptionData &option, int voteNum,
                                      bool showVoters, const QString &voteId, bool voted, bool isPicture)
{
    // Every argument is stored before any redraw, because initStyle and updateView read only the
    // fields. Host kind and vote title are set separately through their own setters.
    m_option = option;
    m_bCanSelect = canSelect;
    m_strTitle = option.title;
    m_nSelectNum = option.selectNum;
    m_bChecked = option.optionSelect;
    m_strPercentage = option.totalPercentage;
    m_nVoteNum = voteNum;
    m_bShowVoters = showVoters;
    m_bVoted = voted;
    m_bPicture = isPicture;
    // With voters enabled, the hand cursor and tooltip signal that a click on the bar opens the
    // list of voters.
    if (showVoters) {
        m_bar->setCursor(Qt::PointingHandCursor);
        m_bar->setToolTip(QObject::tr("checkoptiondetail"));
    } else {
        m_bar->setCursor(Qt::ArrowCursor);
    }
    m_strVoteId = voteId;
    m_strOptionId = option.optionId;
    m_bShowResult = showResult;
    m_titleLabel->setText(option.title);
    // A share such as "33.3" is a decimal number of percent.
    m_fRatio = showResult ? float(CVoteFigures::shareOf(m_strPercentage)) : 0;
    // initStyle must come first: it resets the mark, and updateView restores it from m_bChecked.
    initStyle();
    updateView();
}

QString VoteMsgItemWidget::countText() const
{
    return CVoteFigures::countText(m_nSelectNum, m_nVoteNum, m_strPercentage);
}

VoteOptionDetail *VoteMsgItemWidget::optionDetail() const
{
    return m_pOptionDetail;
}

QString VoteMsgItemWidget::picturePath() const
{
    return m_picture->picturePath();
}

void VoteMsgItemWidget::setVoteItemPic(const QString &strObjectId)
{
    m_picture->setVoteItemPic(strObjectId);
}

void VoteMsgItemWidget::updateView()
{
    setChecked(m_bChecked);
    // After voting, the check mark gives way to the option picture on picture votes; before
    // voting, the mark shows and the picture stays hidden. The picture is requested again on each
    // call for a voted picture vote.
    if (m_bVoted) {
        m_lblbtn->hide();
        if (m_bPicture) {
            m_piclbl->show();
            setVoteItemPic(m_option.objectId);
            m_piclbl->setCursor(Qt::PointingHandCursor);
        } else {
            m_piclbl->hide();
        }
    } else {
        m_lblbtn->show();
        m_piclbl->hide();
    }
    // The count text is only built and shown while results are visible.
    if (m_bShowResult) {
        m_countLabel->setText(countText());
        m_countLabel->show();
    } else {
        m_countLabel->hide();
    }
}

void VoteMsgItemWidget::setChecked(bool checked)
{
    m_bChecked = checked;
    updateCheckMark(checked);
}

// The theme is read on every call so the checked mark follows a skin change. Checking sets the
// bar's checked flag only where choosing is allowed and leaves its state alone. Unchecking returns
// the bar to the resting state with the current share.
void VoteMsgItemWidget::updateCheckMark(bool checked)
{
    if (checked) {
        const bool blue = CommonFun::getSysUIData().getPackID() == QLatin1String("ThemeBlue");
        m_lblbtn->setPixmap(
            VoteMsgItemWidget_mark(blue ? VoteMsgItemWidget_PressedBlue : VoteMsgItemWidget_Pressed, m_lblbtn->size()));
        m_bar->setChecked(m_bCanSelect);
        return;
    }
    m_lblbtn->setPixmap(VoteMsgItemWidget_mark(VoteMsgItemWidget_Normal, m_lblbtn->size()));
    m_bar->setValue(Resting, m_fRatio);
    m_bar->setChecked(false);
}

// The skin data is not needed; the current pack is read in updateCheckMark.
void VoteMsgItemWidget::slot_skinChange(const SysUIData &)
{
    updateCheckMark(m_bChecked);
}

// Every path returns false (QObject's default included), so no event is consumed and each one
// still reaches its target.
bool VoteMsgItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The bar and the picture see every kind of event; only mouse events
    // carry a button.
    const auto isLeftButton = [event](QEvent::Type type) {
        return event->type() == type && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
    };
    if (watched == m_bar) {
        // The voter lookup is checked before selection. A left release either requests the list
        // or, while the user's own data is not refreshed, shows the offline tip instead.
        if (m_bShowVoters && isLeftButton(QEvent::MouseButtonRelease)) {
            if (MainEventProcess::isMyDataRefreshed()) {
                requestVoters();
                return false;
            }
            CVoteTips::showTip(QObject::tr("offlinenooptiondetail"));
            return QWidget::eventFilter(watched, event);
        }
        // Past this point, only choosable rows react to the pointer.
        if (!m_bCanSelect)
            return QWidget::eventFilter(watched, event);
        // Leaving keeps the hovered look on a checked row. A left press only emits; the mark
        // changes when setChecked is called from outside.
        if (event->type() == QEvent::Enter)
            m_bar->setValue(Hovered, m_fRatio);
        else if (event->type() == QEvent::Leave && !m_bChecked)
            m_bar->setValue(Resting, m_fRatio);
        else if (isLeftButton(QEvent::MouseButtonPress))
            emit signal_OptionSelect(m_strOptionId);
        return QWidget::eventFilter(watched, event);
    }
    // A double click opens the viewer on this one picture, which is passed both as the current
    // item and as the whole list.
    if (watched == m_piclbl && isLeftButton(QEvent::MouseButtonDblClick))
        MainEventProcess::showImageInViewer(picturePath(), { picturePath() });
    return QWidget::eventFilter(watched, event);
}

void VoteMsgItemWidget::requestVoters()
{
    // Registers the list type with the meta-type system before the request can emit it.
    qRegisterMetaType<QList<VoteOptionSelectInfo>>();
    // Each click creates a new request as a child of the row, so it is deleted with the row.
    auto *request = new HttpVote(this);
    connect(request, &HttpVote::signal_getVoteUserFinished, this, &VoteMsgItemWidget::slot_getVoteUserFinished);
    request->getVoteUser(m_strVoteId, m_strOptionId);
}

// Any code other than 1 passes the flag and list on; failures included, which the panel shows as
// its fail page.
void VoteMsgItemWidget::slot_getVoteUserFinished(bool bSucced, const QList<VoteOptionSelectInfo> &list, int nCode)
{
    if (nCode == 1) {
        // The vote is gone: the detail window says so; the list learns it elsewhere.
        if (m_nHostKind == VoteConstants::DetailWindowHost) {
            // window() is the top-level widget. The cast yields null in any other window, and then
            // nothing is shown.
            if (VoteDetailWidget *detail = qobject_cast<VoteDetailWidget *>(window()))
                detail->showDeletedVote(m_strVoteId, m_strVoteTitle);
        }
        return;
    }
    showVoters(bSucced, list);
}

void VoteMsgItemWidget::showVoters(bool bSucced, const QList<VoteOptionSelectInfo> &list)
{
    // Only these two window types can draw the mask, so a reply in any other window is dropped.
    QWidget *host = window();
    auto *voteWindow = qobject_cast<VoteWidget *>(host);
    auto *detailWindow = qobject_cast<VoteDetailWidget *>(host);
    if (!voteWindow && !detailWindow)
        return;
    if (!m_pOptionDetail) {
        // A child of the window, which deletes it; one per row, kept.
        m_pOptionDetail = new VoteOptionDetail(host);
        // The close signal lifts the mask on whichever window hosts the panel.
        if (voteWindow)
            connect(m_pOptionDetail, &VoteOptionDetail::signal_close, voteWindow, &VoteWidget::slot_closeMask);
        else
            connect(m_pOptionDetail, &VoteOptionDetail::signal_close, detailWindow, &VoteDetailWidget::slot_closeMask);
    }
    if (voteWindow)
        voteWindow->showMask();
    else
        detailWindow->showMask();
    // The panel is centred in host coordinates: an 800×600 window and the fixed 520×360 panel give
    // (140, 120).
    const QPoint centre((host->width() - m_pOptionDetail->width()) / 2,
                        (host->height() - m_pOptionDetail->height()) / 2);
    // The option is set before the voters, so the caption, count and picture match the list that
    // follows.
    m_pOptionDetail->setOptionData(m_strVoteId, m_option, m_bPicture);
    m_pOptionDetail->setVoteUsers(bSucced, list);
    m_pOptionDetail->show();
    // raise puts the panel above its siblings in the host.
    m_pOptionDetail->raise();
    m_pOptionDetail->move(centre);
}

void VoteMsgItemWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handler runs first; only language changes are handled here.
    if (event->type() != QEvent::LanguageChange)
        return;
    setWindowTitle(QCoreApplication::translate("VoteMsgItemWidget", "Form"));
    // The option's own texts are no translations; they stay as they were.
    m_titleLabel->setText(m_strTitle);
    // The count is rewritten only while results are shown, matching updateView.
    if (m_bShowResult)
        m_countLabel->setText(countText());
}
