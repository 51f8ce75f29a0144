/*
 * Builds and drives one picture-vote option tile. setupForm lays out a picture area with a
 * check-mark corner button, a title label and a result label; the constructor then adds the
 * view/save menu, the event filters and the style templates. setOptionInfo loads an option's data
 * and share, and setChecked picks one of three looks that applyLook and applyTileStyle turn into
 * style sheets for the tile and the result gradient. Mouse handling runs through eventFilter on
 * the child widgets and the tile's own enter, leave and context-menu events. The menu shows the
 * picture in the viewer or runs savePicture, which proposes a name, copies through savePictureCopy
 * and remembers the chosen folder.
 */
#include "VotePicItemWidget.h"

#include "CMenuEx.h"
#include "CVoteFigures.h"
#include "CVoteFileDialogs.h"
#include "CVoteOptionPicture.h"
#include "CVoteTips.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Mark images, appended to the application directory by showMark; the Blue variants are used while
// the blue skin pack is active.
const char VotePicItemWidget_Normal[] = "/Resources/images/icon/zelk_ic_vote_normal.png";
const char VotePicItemWidget_Pressed[] = "/Resources/images/icon/zelk_ic_vote_pressed.png";
const char VotePicItemWidget_PressedBlue[] = "/Resources/images/icon/zelk_ic_vote_pressed02.png";
const char VotePicItemWidget_Hover[] = "/Resources/images/icon/zelk_ic_vote_hover.png";
const char VotePicItemWidget_HoverBlue[] = "/Resources/images/icon/zelk_ic_vote_hover02.png";

// True when the current skin pack ID equals ThemeBlue; it is read on every call, so the mark
// follows a skin switch the next time it is drawn.
bool VotePicItemWidget_isBlueSkin()
{
    return CommonFun::getSysUIData().getPackID() == QLatin1String("ThemeBlue");
}

// Creates a Widget owned by parent, names it so style-sheet selectors such as QWidget#backWidget
// match it, and appends it to layout, which belongs to parent or to one of parent's nested
// layouts.
template<typename Widget>
Widget *VotePicItemWidget_child(QWidget *parent, QBoxLayout *layout, const char *name)
{
    auto *child = new Widget(parent);
    child->setObjectName(QLatin1String(name));
    layout->addWidget(child);
    return child;
}

} // namespace

// setupForm must run first because the menu, actions and filters hang off the widgets it creates.
// updateCheckMark runs before the style templates are set, which is fine because it only touches
// the mark; applyLook and applyTileStyle return early while the templates are empty.
VotePicItemWidget::VotePicItemWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    // The menu and both actions are owned by the picture area and deleted with it; slot_menuClick
    // tells the actions apart by pointer.
    m_pMenu = new CMenuEx(m_pictureArea);
    m_pMenu->setMenuStyle(2);
    m_pLookAction = new QAction(QObject::tr("lookupOriginalPic"), m_pictureArea);
    m_pSaveAction = new QAction(QObject::tr("saveas"), m_pictureArea);
    m_pMenu->addAction(m_pLookAction);
    m_pMenu->addAction(m_pSaveAction);
    // Filtering these four children lets the tile react to presses on the mark, double clicks on
    // the picture and the pointer entering the tile body without subclassing them.
    for (QWidget *watched : { m_btnWidget, m_pictureArea, static_cast<QWidget *>(m_lblbtn), m_backWidget })
        watched->installEventFilter(this);
    updateCheckMark(false);
    m_strBackStyle = QStringLiteral("QWidget{background-color: rgba(%1, %2);}");
    m_strBorderStyle = QStringLiteral("QWidget#backWidget{border:1px solid %1;}");
    // Placeholders: %1/%2 are the text colour; %3/%4 and %6/%7 are the fill colour at stop 0 and
    // at stop %5; %8 starts the transparent part that runs to stop 1. The gradient goes from y 0
    // to y 1, so the fill covers the label from the top down to the share.
    m_strProgressStyle = QStringLiteral(
        "padding-left:10px;color: rgba(%1, %2); font-size:12px;background-color: qlineargradient(spread : pad, x1 : "
        "0, y1 : 0, x2 : 0, y2 : 1, stop : 0 rgba(%3, %4), stop : %5 rgba(%6, %7), stop : %8 rgba(%9, %10), stop : "
        "1 rgba(%11, %12)); ");
    // Initial unchecked look: a grey tile, and a result gradient whose stops all sit at 0, so no
    // share is drawn until setOptionInfo sets the ratio.
    setStyleSheet(m_strBackStyle.arg(QStringLiteral("244,244,244")).arg(255));
    m_lblbtn->setStyleSheet(QStringLiteral("background:transparent;"));
    showMark(VotePicItemWidget_Normal);
    m_lblInfo->setStyleSheet(QStringLiteral("font-family:Microsoft YaHei; font-size:12px;padding-left:8px;"));
    m_lblprogress->setStyleSheet(m_strProgressStyle.arg(QStringLiteral("148,148,148"))
                                     .arg(255)
                                     .arg(QStringLiteral("255, 255, 255"))
                                     .arg(255)
                                     .arg(0)
                                     .arg(QStringLiteral("255, 255, 255"))
                                     .arg(255)
                                     .arg(0)
                                     .arg(QStringLiteral("0,0,0"))
                                     .arg(0)
                                     .arg(QStringLiteral("0,0,0"))
                                     .arg(0));
    m_btnWidget->setStyleSheet(QStringLiteral("background:transparent;"));
    // setVoteItemPic and picturePath forward to this object, which is given the picture area to
    // draw into.
    m_picture = new CVoteOptionPicture(m_pictureArea,
                                       { QStringLiteral("QWidget#widget{background-image:%1;}"),
                                         QStringLiteral("QWidget#widget{border-image:%1;}"),
                                         QStringLiteral("QWidget#widget{background-image:%1;}") },
                                       QStringLiteral("VotePicItemWidget"));
    dpiScaleWidget(this);
    connect(m_pMenu, &QMenu::triggered, this, &VotePicItemWidget::slot_menuClick);
    // A skin change only redraws the mark; the accent border is re-read the next time
    // applyTileStyle runs.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &VotePicItemWidget::slot_skinChange);
}

// Fixed geometry: a 144x207 tile whose back widget has a 1 px margin on each side, so the 142x142
// picture area and the 142-wide info label fill its width exactly inside the border (144 - 2 =
// 142).
void VotePicItemWidget::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VotePicItemWidget"));
    setFixedSize(144, 207);
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(QCoreApplication::translate("VotePicItemWidget", "VotePicItemWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_backWidget = VotePicItemWidget_child<QWidget>(this, outer, "backWidget");
    m_backWidget->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(m_backWidget);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    m_pictureArea = VotePicItemWidget_child<QWidget>(m_backWidget, column, "widget");
    m_pictureArea->setFixedSize(142, 142);
    m_pictureArea->setAttribute(Qt::WA_StyledBackground);
    m_pictureArea->setCursor(Qt::ArrowCursor);
    auto *pictureLayout = new QVBoxLayout(m_pictureArea);
    pictureLayout->setObjectName(QStringLiteral("verticalLayout"));
    pictureLayout->setSpacing(6);
    pictureLayout->setContentsMargins(12, 0, 0, 12);
    auto *markRow = new QHBoxLayout;
    markRow->setObjectName(QStringLiteral("horizontalLayout"));
    markRow->setSpacing(6);
    pictureLayout->addLayout(markRow);
    // The expanding spacer pushes the 48x48 mark button to the right edge of the row; its 15 px
    // margins centre the 18x18 mark label, since 15 + 18 + 15 = 48.
    markRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnWidget = VotePicItemWidget_child<QWidget>(m_pictureArea, markRow, "btnWidget");
    m_btnWidget->setFixedSize(48, 48);
    m_btnWidget->setCursor(Qt::PointingHandCursor);
    auto *markLayout = new QVBoxLayout(m_btnWidget);
    markLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    markLayout->setSpacing(6);
    markLayout->setContentsMargins(15, 15, 15, 15);
    m_lblbtn = VotePicItemWidget_child<QLabel>(m_btnWidget, markLayout, "lblbtn");
    m_lblbtn->setFixedSize(18, 18);
    m_lblbtn->setCursor(Qt::PointingHandCursor);
    // Keeps the mark row at the top of the picture area.
    pictureLayout->addItem(new QSpacerItem(20, 121, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_lblInfo = VotePicItemWidget_child<QLabel>(m_backWidget, column, "lblInfo");
    m_lblInfo->setFixedSize(142, 38);
    m_lblInfo->setCursor(Qt::ArrowCursor);
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblInfo->setTextFormat(Qt::PlainText);
    m_lblprogress = VotePicItemWidget_child<QLabel>(m_backWidget, column, "lblprogress");
    m_lblprogress->setMinimumSize(0, 25);
    m_lblprogress->setMaximumSize(QWIDGETSIZE_MAX, 25);
    m_lblprogress->setCursor(Qt::ArrowCursor);
    m_lblprogress->setTextFormat(Qt::PlainText);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Order matters: the share has to be computed before setChecked, whose applyLook writes m_fRatio
// and m_fRatioEnd into the gradient. m_bChecked taken from the option is passed back through
// setChecked, which redraws both the mark and the look.
void VotePicItemWidget::setOptionInfo(const VoteOptionData &option, bool showResult, bool canSelect, int voteNum)
{
    m_strOptionId = option.optionId;
    m_bChecked = option.optionSelect;
    m_bCanSelect = canSelect;
    m_lblprogress->setVisible(showResult);
    setVoteItemPic(option.objectId);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(dpiScaleInt(12));
    // The room for the title is the label width less twice the scaled 8 px left padding from its
    // style sheet; for example 142 - 2 * 8 = 126 when nothing is scaled. The text is elided to fit
    // that width.
    m_lblInfo->setText(CommonFun::getElidedMultiLineText(m_lblInfo->width() - 2 * dpiScaleInt(8), option.title,
                                                         QFontMetrics(font), 0));
    m_lblprogress->setText(CVoteFigures::countText(option.selectNum, voteNum, option.totalPercentage));
    m_fRatio = float(CVoteFigures::shareOf(option.totalPercentage));
    // The gradient needs a stop after the share's, so a full share stops just short.
    if (m_fRatio >= 1)
        m_fRatio = 0.999f;
    // m_fRatioEnd is where the fill turns transparent, which gives a hard edge: a share of 0.4
    // yields stops 0.4 and 0.401, and a full share yields 0.999 and 1.0.
    m_fRatioEnd = m_fRatio + 0.001f;
    setChecked(m_bChecked);
}

void VotePicItemWidget::setVoteItemPic(const QString &strObjectId)
{
    m_picture->setVoteItemPic(strObjectId);
}

QString VotePicItemWidget::picturePath() const
{
    return m_picture->picturePath();
}

// m_bHover is set only by enterEvent and leaveEvent, so an unchecked tile that is still under the
// pointer keeps the hover look.
void VotePicItemWidget::setChecked(bool checked)
{
    m_bChecked = checked;
    updateCheckMark(checked);
    applyLook(checked ? CheckedLook : (m_bHover ? HoverLook : NormalLook));
}

// Sets the tile's own style sheet: grey for NormalLook, light green for HoverLook, and light green
// plus a 1 px border in the accent colour on backWidget for CheckedLook. The accent is read on
// each call, so a skin change shows at the next look change. Only the non-normal sheets go through
// dpiScaleStyleSheet.
void VotePicItemWidget::applyTileStyle(Look look)
{
    if (m_strBackStyle.isEmpty())
        return;
    if (look == NormalLook) {
        setStyleSheet(m_strBackStyle.arg(QStringLiteral("244,244,244")).arg(255));
        return;
    }
    QString style = m_strBackStyle.arg(QStringLiteral("235,251,235")).arg(255);
    if (look == CheckedLook)
        style += m_strBorderStyle.arg(CommonFun::getSysUIData().getAccentColor());
    setStyleSheet(dpiScaleStyleSheet(style));
}

// Applies the tile style and then restyles the result label. The fill is grey for NormalLook and
// green for hover and checked, with the share edge at m_fRatio and m_fRatioEnd.
void VotePicItemWidget::applyLook(Look look)
{
    if (m_strProgressStyle.isEmpty())
        return;
    applyTileStyle(look);
    const QString colour = look == NormalLook ? QStringLiteral("221,221,221") : QStringLiteral("165,231,176");
    m_lblprogress->setStyleSheet(dpiScaleStyleSheet(m_strProgressStyle.arg(QStringLiteral("148,148,148"))
                                                        .arg(255)
                                                        .arg(colour)
                                                        .arg(255)
                                                        .arg(QString::number(m_fRatio))
                                                        .arg(colour)
                                                        .arg(255)
                                                        .arg(QString::number(m_fRatioEnd))
                                                        .arg(QStringLiteral("0,0,0"))
                                                        .arg(0)
                                                        .arg(QStringLiteral("0,0,0"))
                                                        .arg(0)));
}

// Loads the image from the application directory on each call. A missing file gives a null pixmap,
// which is set as is and leaves the mark empty. Otherwise the image is stretched to the label's
// size with the aspect ratio ignored.
void VotePicItemWidget::showMark(const char *relative)
{
    const QPixmap picture(QCoreApplication::applicationDirPath() + QLatin1String(relative));
    m_lblbtn->setPixmap(picture.isNull() ? picture
                                         : picture.scaled(m_lblbtn->size(), Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation));
}

// Checked shows the pressed image. Unchecked always goes back to the normal image, even under the
// pointer, until backWidget sees its next Enter.
void VotePicItemWidget::updateCheckMark(bool checked)
{
    if (checked)
        showMark(VotePicItemWidget_isBlueSkin() ? VotePicItemWidget_PressedBlue : VotePicItemWidget_Pressed);
    else
        showMark(VotePicItemWidget_Normal);
}

void VotePicItemWidget::slot_skinChange(const SysUIData &)
{
    updateCheckMark(m_bChecked);
}

// Tiles that cannot be selected never change look. A checked tile reapplies the checked look
// without setting m_bHover.
void VotePicItemWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_bCanSelect)
        return;
    if (m_bChecked) {
        applyLook(CheckedLook);
        return;
    }
    m_bHover = true;
    applyLook(HoverLook);
}

// Clears the hover state and falls back to the checked or normal look, so leaving a checked tile
// keeps its border.
void VotePicItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_bCanSelect)
        return;
    m_bHover = false;
    applyLook(m_bChecked ? CheckedLook : NormalLook);
}

bool VotePicItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A press and a double click on the mark are both swallowed by returning true, so neither
    // reaches the mark widget or the tile behind it. This holds even when the tile cannot be
    // selected.
    if (watched == m_btnWidget && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The second press of a double click is not a second choice.
        if (m_bCanSelect && type == QEvent::MouseButtonPress) {
            // Only the tile border changes here; the mark and m_bChecked stay as they are until
            // setChecked is called.
            applyTileStyle(CheckedLook);
            emit signal_OptionSelect(m_strOptionId);
        }
        return true;
    }
    if (watched == m_pictureArea && type == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Opens the viewer with this picture as its only entry.
        MainEventProcess::showImageInViewer(picturePath(), { picturePath() });
    } else if (watched == m_backWidget && !m_bChecked) {
        if (type == QEvent::Enter)
            showMark(VotePicItemWidget_isBlueSkin() ? VotePicItemWidget_HoverBlue : VotePicItemWidget_Hover);
        else if (type == QEvent::Leave)
            showMark(VotePicItemWidget_Normal);
    }
    // All other events, including those on m_lblbtn, continue to normal delivery.
    return QWidget::eventFilter(watched, event);
}

// Both points are mapped from tile coordinates. The menu opens over the picture area but not over
// the 18x18 mark label: a right click in the lower half of the picture opens it, and one on the
// mark does not.
void VotePicItemWidget::contextMenuEvent(QContextMenuEvent *event)
{
    const QPoint inPicture = m_pictureArea->mapFrom(this, event->pos());
    const QPoint inMark = m_lblbtn->mapFrom(this, event->pos());
    if (m_pictureArea->rect().contains(inPicture) && !m_lblbtn->rect().contains(inMark))
        m_pMenu->popup(event->globalPos());
}

// Look opens the viewer with the single picture; Save runs the save-dialog flow.
void VotePicItemWidget::slot_menuClick(QAction *action)
{
    if (action == m_pLookAction)
        MainEventProcess::showImageInViewer(picturePath(), { picturePath() });
    else if (action == m_pSaveAction)
        savePicture();
}

void VotePicItemWidget::savePicture()
{
    // The stored folder is normalised to forward slashes so it can be compared with the folder
    // taken from the chosen file below.
    QString folder = CommonFun::getSavePicPath().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString picture = picturePath();
    const QString suffix = QFileInfo(picture).suffix();
    // The proposed name is the folder, a translated prefix, a 17-digit timestamp down to
    // milliseconds and the picture's own suffix, made absolute.
    const QString proposal = QFileInfo(folder + QLatin1Char('/') + QObject::tr("plimsaPhoto")
                                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))
                                       + QLatin1Char('.') + suffix)
                                 .absoluteFilePath();
    // The dialog opens even if the picture file is missing; in that case nothing is copied and no
    // tip is shown.
    QString chosen = CVoteFileDialogs::getSaveFileName(QObject::tr("saveas"), proposal, CommonFun::getSaveImageFilter(suffix));
    if (QFile::exists(picture)) {
        if (!chosen.isEmpty() && !savePictureCopy(picture, chosen))
            CVoteTips::showTip(QObject::tr("votePictureSaveFailed"));
        window()->activateWindow();
    }
    // The folder of the chosen file becomes the new default only when it differs from the proposed
    // folder. A cancelled dialog gives an empty name, so nothing is stored.
    chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = chosen.lastIndexOf(QLatin1Char('/'));
    const QString chosenFolder = slash < 0 ? chosen : chosen.left(slash);
    if (!chosenFolder.isEmpty() && chosenFolder != folder)
        CommonFun::setSavePicPath(chosenFolder);
}

// canonicalFilePath is empty for a file that does not exist, hence the exists check before
// comparing. Matching paths count as success and nothing is written.
bool VotePicItemWidget::savePictureCopy(const QString &picture, const QString &target)
{
    const QFileInfo source(picture);
    const QFileInfo destination(target);
    if (destination.exists() && source.canonicalFilePath() == destination.canonicalFilePath())
        return true;
    QFile in(picture);
    // If either open fails the result is false and the target is left unchanged; both files close
    // when they go out of scope, and an uncommitted QSaveFile discards its temporary file.
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The whole picture is read into memory and written in one call. A short write cancels,
    // leaving the target untouched; only commit replaces the target.
    const QByteArray bytes = in.readAll();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
