/*
 * Runs the call window's behaviour. It builds the form, draws the mic, speaker and mute-all
 * toggles from small glyph tables, and fills the display and control pages from what the engine
 * client passes to setCallInfo, setVoipConnect and the member calls. Button clicks and list-view
 * requests go back out as signals. Closing resets every flag, clears the labels and emits a
 * hang-up and a clear-data signal, so the hidden window is ready for the next call. Mouse tracking
 * picks an edge cursor; a press on an edge bands a rectangle that the release applies, while a
 * press elsewhere drags the window.
 */
#include "CVoipWidget.h"

#include "CConferenceListView.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CQuellinContactHooks.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "MyRubberBand.h"
#include "PushButtonEx.h"
#include "VcardHeadLabel.h"
#include "VcardInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

namespace {

// The window's design size; the window is fixed to it, DPI-scaled.
constexpr int CVoipWidget_width = 523;
// The design height is also the height part of the minimum size that resizeRectFor scales and
// passes to the band and limit helpers.
constexpr int CVoipWidget_height = 403;
// How near an edge the cursor turns into a size cursor.
constexpr int CVoipWidget_edgeMargin = 5;
// How much of the window stays above the bottom of the screen.
constexpr int CVoipWidget_bottomKeep = 10;

// The default Clock: milliseconds since this function was first called, taken from a
// function-local static QElapsedTimer that is started once. Only differences between readings
// matter, so the starting point does not.
qint64 CVoipWidget_processClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// One look of a toggle button. The tool tip is a key of the QObject
// context, or a fixed text when it is not translated.
struct CVoipWidget_Glyph
{
    // The glyph goes to setIconInfo as a single QChar, so it must fit in one UTF-16 unit.
    ushort glyph;
    // Passed on unchanged as the third argument of setIconInfo; the two mute-all looks use
    // different values.
    int iconType;
    const char *colour;
    // Must be a string literal that lives for the whole program, since the tables keep only the
    // pointer.
    const char *toolTip;
    bool translated;
};

// Indexed by the muted state.
const CVoipWidget_Glyph CVoipWidget_micGlyphs[] = {
    {0xE64D, 0, "184,184,184", QT_TRANSLATE_NOOP("QObject", "closemic"), true},
    {0xE64C, 0, "184,184,184", QT_TRANSLATE_NOOP("QObject", "openmic"), true},
};
// Index 1 is drawn while the speaker is muted, index 0 while it plays.
const CVoipWidget_Glyph CVoipWidget_speakerGlyphs[] = {
    {0xE669, 0, "184,184,184", QT_TRANSLATE_NOOP("QObject", "silence"), true},
    {0xE66A, 0, "184,184,184", QT_TRANSLATE_NOOP("QObject", "openvioce"), true},
};
// The texts here are used as they stand (translated is false), so they bypass
// QCoreApplication::translate.
const CVoipWidget_Glyph CVoipWidget_muteAllGlyphs[] = {
    {0xE66A, 0, "184,184,184", "全体静音", false},
    {0xF66A, 4, "255, 96, 88", "取消全体静音", false},
};

// Applies one table row to a toggle: glyph at size 16, colour, then the tool tip, translated in
// the "QObject" context only when the row says so.
void CVoipWidget_draw(CIconButtonEx *button, const CVoipWidget_Glyph &look)
{
    button->setIconInfo(QString(QChar(look.glyph)), 16, look.iconType);
    // The button takes a style-sheet colour; the table keeps the components.
    button->updateIcon(QStringLiteral("rgb(%1)").arg(QLatin1String(look.colour)));
    button->setToolTip(look.translated ? QCoreApplication::translate("QObject", look.toolTip)
                                       : QString::fromUtf8(look.toolTip));
}

// Falls back to the design size when there is no primary screen, so the limits stay usable.
QSize CVoipWidget_availableSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(CVoipWidget_width, CVoipWidget_height);
}

// The rectangle a resize drag bands before the limits: the dragged sides
// follow the cursor p, the others stay where the window w has them.
QRect CVoipWidget_bandFor(int edge, const QRect &w, const QPoint &p, const QSize &minimum, const QSize &available)
{
    // Right and bottom are computed as x + width and y + height, one past QRect::right() and
    // bottom(), so the side opposite the dragged one stays where it is.
    const int right = w.x() + w.width();
    const int bottom = w.y() + w.height();
    switch (edge) {
    // Example: the window is at x 100 with width 523, so right is 623, and the minimum width is
    // 523. A cursor at x 50 gives width 573 and left 50. A cursor at x 200 gives width 423, below
    // the minimum, so left becomes 100 while width stays 423. CVoipWidget_limit then widens the
    // band to 523, which is the window's own rectangle again.
    case CVoipWidget::LeftEdge: {
        int width = right - p.x();
        int left = width < minimum.width() ? right - minimum.width() : p.x();
        if (width > available.width()) {
            left = right - available.width();
            width = available.width();
        }
        return QRect(left, w.y(), width, w.height());
    }
    case CVoipWidget::TopEdge: {
        int height = bottom - p.y();
        int top = p.y();
        if (height < minimum.height()) {
            top = bottom - minimum.height();
        } else if (height >= available.height()) {
            top = bottom - available.height();
            height = available.height();
        }
        return QRect(w.x(), top, w.width(), height);
    }
    // On corners the qMin calls keep the fixed right or bottom side at least a minimum size away
    // from the moving corner.
    case CVoipWidget::TopEdge | CVoipWidget::LeftEdge: {
        const int x = qMin(p.x(), right - minimum.width());
        const int y = qMin(p.y(), bottom - minimum.height());
        return QRect(x, y, right - x, bottom - y);
    }
    case CVoipWidget::RightEdge:
        return QRect(w.x(), w.y(), p.x() - w.x(), w.height());
    case CVoipWidget::TopEdge | CVoipWidget::RightEdge: {
        const int y = qMin(p.y(), bottom - minimum.height());
        return QRect(w.x(), y, p.x() - w.x(), bottom - y);
    }
    case CVoipWidget::BottomEdge:
        return QRect(w.x(), w.y(), w.width(), p.y() - w.y());
    case CVoipWidget::BottomEdge | CVoipWidget::LeftEdge: {
        const int x = qMin(p.x(), right - minimum.width());
        return QRect(x, w.y(), right - x, p.y() - w.y());
    }
    case CVoipWidget::BottomEdge | CVoipWidget::RightEdge:
        return QRect(w.x(), w.y(), p.x() - w.x(), p.y() - w.y());
    // Any edge code the switch does not list, including NoEdge, gives back the window's rectangle
    // unchanged.
    default:
        return w;
    }
}

// Keeps a banded rectangle between the window's size and the screen's by
// moving its right and bottom sides.
QRect CVoipWidget_limit(QRect band, const QSize &minimum, const QSize &available)
{
    // Only width() and height() change here, so x and y stay put and the right and bottom sides
    // move. Example: a band 400 wide becomes 523 wide with the same left. A band 1200 high on a
    // screen 1040 high becomes 1040.
    if (band.width() < minimum.width())
        band.setWidth(minimum.width());
    if (band.height() < minimum.height())
        band.setHeight(minimum.height());
    else if (band.height() > available.height())
        band.setHeight(available.height());
    // The width is checked a second time; only this check caps it at the screen width.
    if (band.width() < minimum.width())
        band.setWidth(minimum.width());
    else if (band.width() > available.width())
        band.setWidth(available.width());
    return band;
}

} // namespace

// m_clock starts as the process clock; setClock can replace it with another source.
CVoipWidget::CVoipWidget(QWidget *parent)
    : QWidget(parent)
    , m_clock(CVoipWidget_processClock)
{
    // setupUi has to come first, because every later step reads the ui pointers.
    ui.setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // The window filters its own events, and initForm adds the mic and speaker buttons, so Escape
    // and Leave on any of the three reach eventFilter.
    installEventFilter(this);
    // Fixing the size makes min and max equal, so the geometry applied after a resize band can
    // only move the window.
    setFixedSize(CVoipWidget_width, CVoipWidget_height);
    initForm();
    initStyle();
    ui.currentPlayTimeLabel->hide();
    ui.currentPlayTimeLabel->clear();
    connectForm();
    // These draw the unmuted glyphs without emitting anything, because the toggles start with no
    // look of their own.
    setMicMute(false);
    setSpeakerMute(false);
    setMuteAllState(false);
    dpiScaleWidget(this);
}

// The rubber band is created without a parent, so the window does not own it and deletes it here.
CVoipWidget::~CVoipWidget()
{
    if (m_pRubberBand)
        m_pRubberBand->deleteLater();
}

void CVoipWidget::setClock(Clock clock)
{
    // An empty std::function falls back to the process clock, so m_clock is never empty when
    // slot_RefreshTime calls it.
    m_clock = clock ? std::move(clock) : Clock(CVoipWidget_processClock);
}

void CVoipWidget::initForm()
{
    ui.btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    ui.btnClose->setToolTip(QObject::tr("close"));
    ui.btnMuteAll->setIconInfo(QString(QChar(0xE66A)), 16, 0);
    // Without these filters, Escape typed while a toggle has focus would never reach the
    // confirm-and-hang-up path.
    ui.btnMic->installEventFilter(this);
    ui.btnSpeaker->installEventFilter(this);
    ui.btnCamera->hide();
    ui.btnChangeWindow->hide();
    // Names come from peers: never read as markup.
    ui.lblUserName->setTextFormat(Qt::PlainText);
    ui.lblVoipTipMsg->setTextFormat(Qt::PlainText);
}

void CVoipWidget::initStyle()
{
    // The object-name selectors match the names the form gives its widgets. The two button sheets
    // have no selector, so they also apply to those buttons' children.
    const QList<QPair<QWidget *, const char *>> sheets{
        {ui.lblUserName, "QLabel#lblUserName{ color: #313131; font:20px 微软雅黑; }"},
        {ui.lblStatus, "QLabel#lblStatus{ color: #a5a5a5; font:14px 微软雅黑; }"},
        {ui.titleWidget, "QWidget#titleWidget{ background-color: #f4f4f4;}"},
        {ui.lblVoipTipMsg, "QLabel#lblVoipTipMsg{ color: #313131; font:14px 微软雅黑; }"},
        {ui.controlPaneWidget, "QWidget#controlPaneWidget{ background-color: #4c4c4c;}"},
        {ui.btnAddMember, "QPushButton#btnAddMember {text-align: center; font: 12px \"微软雅黑\"; color: #005cff; "
                          "background:transparent; }"},
        {ui.lblLine, "QLabel#lblLine{background-color: #dbdddd;}"},
        {ui.currentPlayTimeLabel, "QLabel#currentPlayTimeLabel{color: #f3f3f3; font:14px 微软雅黑;}"},
        {ui.btnCancelCall, "background-color: rgb(255, 97, 88);"},
        {ui.HangUp, "background-color: rgb(244, 52, 47);"},
    };
    for (const auto &sheet : sheets)
        sheet.first->setStyleSheet(QString::fromUtf8(sheet.second));
}

// The list view's remove, mute and re-invite requests are forwarded through slots to the window's
// own signals, so the engine client only has to listen to this window.
void CVoipWidget::connectForm()
{
    connect(ui.HangUp, &PushButtonEx::clicked, this, &CVoipWidget::slot_HangUpCall);
    connect(ui.btnClose, &CIconButtonEx::clicked, this, &CVoipWidget::slot_close);
    connect(ui.btnMic, &CIconButtonEx::clicked, this, &CVoipWidget::slot_MicButtonClicked);
    connect(ui.btnSpeaker, &CIconButtonEx::clicked, this, &CVoipWidget::slot_SpeakerButtonClicked);
    connect(&m_timerRefresh, &QTimer::timeout, this, &CVoipWidget::slot_RefreshTime);
    connect(ui.btnCancelCall, &PushButtonEx::clicked, this, &CVoipWidget::slot_CancelVoipCall);
    connect(ui.btnAddMember, &QPushButton::clicked, this, &CVoipWidget::slot_AddConferenceMember);
    connect(ui.btnMuteAll, &CIconButtonEx::clicked, this, &CVoipWidget::slot_MuteAll);
    connect(ui.listView, &CConferenceListView::signal_RemoveUser, this, &CVoipWidget::slot_RemoveConferenceMember);
    connect(ui.listView, &CConferenceListView::signal_MuteUser, this, &CVoipWidget::slot_MuteConferenceMember);
    connect(ui.listView, &CConferenceListView::signal_ReInviteConfUser, this, &CVoipWidget::slot_ReInviteConfUser);
}

void CVoipWidget::setCallInfo(const QStringList &userList, int iType, bool bMyCall, bool bConnected)
{
    LOG_DEBUG << "userlist = " << userList.join(QLatin1Char(',')) << ", iType = " << iType
              << ", bMyCall = " << bMyCall;
    // The three call types differ in title, display page and which member field is filled. Any
    // other value changes neither of these; it falls through to the one-to-one ending below with
    // whatever m_strPeerID already holds.
    switch (iType) {
    case VoiceCall:
    case VideoCall:
        if (userList.isEmpty())
            return;
        setWindowTitle(iType == VoiceCall ? QStringLiteral("语音通话") : QStringLiteral("视频通话"));
        ui.displayPane->setCurrentIndex(iType == VoiceCall ? CVoipWidgetForm::VoiceDisplayPage
                                                           : CVoipWidgetForm::VideoDisplayPage);
        // Only the first id is the peer; any other ids in the list are ignored.
        m_strPeerID = userList.first();
        break;
    case ConferenceCall:
        setWindowTitle(QStringLiteral("语音会议"));
        ui.displayPane->setCurrentIndex(CVoipWidgetForm::ConferenceDisplayPage);
        m_listMembers = userList;
        // One row per member, so the count must not count an id twice.
        m_listMembers.removeDuplicates();
        break;
    default:
        break;
    }
    ui.controlPane->setCurrentIndex(bConnected ? CVoipWidgetForm::CallingControlPage
                                               : CVoipWidgetForm::RequestControlPage);
    // m_iType must be stored before showPeer runs, because showPeer picks the tip text from it.
    m_bMyCall = bMyCall;
    m_iType = iType;

    if (m_iType == ConferenceCall) {
        ui.listView->setCanManage(bMyCall);
        ui.listView->setMemberList(m_listMembers);
        ui.lblVoipTipMsg->setText(QStringLiteral("语音会议通话中"));
        ui.btnMuteAll->setVisible(bMyCall);
        ui.btnAddMember->setVisible(bMyCall);
        ui.lblListCount->clear();
        // The count uses the deduplicated list. For example, "a,b,a" shows a count of 2, the same
        // as the number of rows.
        showMemberCount();
        return;
    }
    // The lookup fills the name and head from whatever card is known now; updateUserInfo redraws
    // them when a fresher card arrives.
    showPeer(CQuellinContactHooks::lookUp(m_strPeerID).getVcardInfo());
    ui.lblStatus->setText(m_bMyCall ? QStringLiteral("正在呼叫...") : QStringLiteral("正在连接..."));
    ui.btnMuteAll->hide();
}

void CVoipWidget::showPeer(const VcardInfo &card)
{
    // The displayed name is the nickname followed by the employee code in parentheses.
    const QString name = card.getNickName() + QLatin1Char('(') + card.getEmployeeCode() + QLatin1Char(')');
    LOG_DEBUG << "voip userName=" << name;
    LOG_DEBUG << "voip photourl = " << card.getPhotoPath();
    ui.lblPhotoIcon->setHeadImage(CQuellinContactHooks::headPicture(card));
    ui.lblUserName->setText(name);
    // Both at once: a "%2" inside the name must stay as it is.
    ui.lblVoipTipMsg->setText(m_iType == VideoCall ? QStringLiteral("与%1(%2)通话中").arg(name, m_strPeerID)
                                                   : QStringLiteral("语音通话"));
}

void CVoipWidget::showMemberCount()
{
    ui.lblListCount->setText(QStringLiteral("参与人员(%1)").arg(m_listMembers.size()));
}

void CVoipWidget::setConferenceConvener(const QString &strUserID)
{
    m_strConvenerID = strUserID;
    ui.listView->setConvener(strUserID);
}

void CVoipWidget::setVoipConnect(bool statu)
{
    LOG_DEBUG << "setVoipConnect statu = " << statu;
    // Going back to the request bar leaves the refresh timer and m_connectedAt as they are.
    if (!statu) {
        ui.controlPane->setCurrentIndex(CVoipWidgetForm::RequestControlPage);
        ui.lblStatus->setText(QStringLiteral("正在呼叫..."));
        return;
    }
    // The start time is read before the timer starts, and slot_RefreshTime runs at once, so the
    // label shows zero seconds immediately instead of one second later.
    m_connectedAt = m_clock();
    m_timerRefresh.start(1000);
    ui.currentPlayTimeLabel->show();
    ui.controlPane->setCurrentIndex(CVoipWidgetForm::CallingControlPage);
    ui.lblStatus->setText(QStringLiteral("已接通"));
    slot_RefreshTime();
}

void CVoipWidget::addConferenceMember(const QString &strUserID)
{
    // Ignoring an id already present keeps m_listMembers and the list rows one-to-one and the
    // count right.
    if (m_listMembers.contains(strUserID))
        return;
    ui.listView->addMember(strUserID);
    m_listMembers.append(strUserID);
    showMemberCount();
}

void CVoipWidget::removeConferenceMember(const QString &strUserID)
{
    ui.listView->removeMember(strUserID);
    // An id that is not in the list leaves it unchanged, and the count is simply redrawn.
    m_listMembers.removeOne(strUserID);
    showMemberCount();
}

void CVoipWidget::updateConnectedMembers(const QStringList &userIds)
{
    ui.listView->setConnectedMembers(userIds);
}

void CVoipWidget::setCallFailedMembers(const QStringList &userIds)
{
    ui.listView->setCallFailedMembers(userIds);
}

void CVoipWidget::setMemberCallState(const QString &strUserID, qint64 state)
{
    ui.listView->setMemberState(strUserID, state);
}

void CVoipWidget::updateUserInfo(const QString &strUserID, const VcardInfo &card)
{
    // In a conference every card goes to the list rows. Otherwise only a non-empty id equal to the
    // peer's redraws the header; other cards are dropped.
    if (m_iType == ConferenceCall)
        ui.listView->updateMemberInfo(strUserID, card);
    else if (!strUserID.isEmpty() && strUserID == m_strPeerID)
        showPeer(card);
}

void CVoipWidget::slot_RefreshTime()
{
    // Integer division drops the partial second. For example, 61500 ms since connecting gives 61
    // seconds.
    const qint64 seconds = (m_clock() - m_connectedAt) / 1000;
    ui.currentPlayTimeLabel->setText(CommonFun::getClockDurationText(seconds));
}

void CVoipWidget::setMicMute(bool bMute)
{
    LOG_DEBUG << "setmic bMute = " << bMute;
    // A muted mic draws row 1 of the table and an open one row 0; this function only draws and
    // emits nothing.
    CVoipWidget_draw(ui.btnMic, CVoipWidget_micGlyphs[bMute ? 1 : 0]);
}

void CVoipWidget::setSpeakerMute(bool bMute)
{
    LOG_DEBUG << "set speaker bMute = " << bMute;
    CVoipWidget_draw(ui.btnSpeaker, CVoipWidget_speakerGlyphs[bMute ? 1 : 0]);
}

void CVoipWidget::setMuteAllState(bool bMute)
{
    CVoipWidget_draw(ui.btnMuteAll, CVoipWidget_muteAllGlyphs[bMute ? 1 : 0]);
}

void CVoipWidget::slot_MicButtonClicked()
{
    LOG_DEBUG << "click mic button!";
    // The flag flips before it is drawn and emitted, and the signal carries the opposite value:
    // muting emits enable false.
    m_bMicMute = !m_bMicMute;
    setMicMute(m_bMicMute);
    emit signal_SetMicEnable(!m_bMicMute);
}

void CVoipWidget::slot_SpeakerButtonClicked()
{
    LOG_DEBUG << "click speaker button!";
    m_bSpeakerMute = !m_bSpeakerMute;
    setSpeakerMute(m_bSpeakerMute);
    emit signal_SetSpeakerEnable(!m_bSpeakerMute);
}

void CVoipWidget::slot_MuteAll()
{
    m_bMuteAll = !m_bMuteAll;
    setMuteAllState(m_bMuteAll);
    // The list rows follow the same state as the button, so member rows and the mute-all glyph
    // agree.
    ui.listView->setAllMuted(m_bMuteAll);
    emit signal_MuteAll(m_bMuteAll);
}

void CVoipWidget::slot_AddConferenceMember()
{
    emit signal_AddConferenceMember();
}

void CVoipWidget::slot_RemoveConferenceMember(QString strUserID)
{
    emit signal_RemoveUser(strUserID);
}

void CVoipWidget::slot_MuteConferenceMember(QString strUserID, bool bMute)
{
    emit signal_MuteUser(strUserID, bMute);
}

void CVoipWidget::slot_ReInviteConfUser(QString strUserID)
{
    emit signal_ReInviteConfUser(strUserID);
}

void CVoipWidget::slot_HangUpCall()
{
    LOG_DEBUG << "click hangup button!";
    // The engine client closes the window once the call has ended.
    emit signal_HangupCurrentCall();
}

void CVoipWidget::slot_CancelVoipCall()
{
    LOG_DEBUG << "cancel button click!";
    // close() then runs closeEvent, which emits signal_HangupCurrentCall again and also emits
    // signal_ClearCallData.
    emit signal_HangupCurrentCall();
    close();
}

void CVoipWidget::slot_close()
{
    LOG_DEBUG << "click close button!";
    // Closing only proceeds if the user confirms; closeEvent then does the hang-up and the reset.
    if (confirmCloseCall())
        close();
}

bool CVoipWidget::confirmCloseCall()
{
    // The answer is whatever m_bAccepted holds once showHistoryTip has returned.
    ErrorMessage box(QString(), QStringLiteral("确定"), nullptr);
    box.setBtnText(QObject::tr("sure"), QObject::tr("cancel"));
    box.showHistoryTip(QObject::tr("tip"), QObject::tr("beSureToCloseCalling"));
    return box.m_bAccepted;
}

bool CVoipWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects go straight to the base filter.
    if (watched != this && watched != ui.btnMic && watched != ui.btnSpeaker)
        return QWidget::eventFilter(watched, event);
    // Leave events on the window and the two toggles are swallowed.
    if (event->type() == QEvent::Leave)
        return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (confirmCloseCall())
            slot_HangUpCall();
        // Returning false lets the key press continue to its target after the confirm, whatever
        // the answer was.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void CVoipWidget::closeEvent(QCloseEvent *event)
{
    // The reset comes before the signals, so receivers find the window already unmuted, with its
    // timer stopped and its labels empty.
    clearCallInfo();
    clearVoipWidgetUi();
    emit signal_HangupCurrentCall();
    emit signal_ClearCallData();
    QWidget::closeEvent(event);
}

void CVoipWidget::clearCallInfo()
{
    LOG_DEBUG << "clear call info!";
    // m_iType is not reset here; the next setCallInfo sets it.
    m_bMyCall = false;
    m_bMicMute = false;
    m_bSpeakerMute = false;
    m_bMuteAll = false;
    m_bLeftPressed = false;
    m_bResizing = false;
    m_listMembers.clear();
    m_strPeerID.clear();
    m_strConvenerID.clear();
    // A closed window has no call left to time.
    m_timerRefresh.stop();
    setMicMute(false);
    // Each device is redrawn as open and its enable signal sent, so the next call starts unmuted
    // at both the window and the receiver.
    emit signal_SetMicEnable(true);
    setSpeakerMute(false);
    emit signal_SetSpeakerEnable(true);
    setMuteAllState(false);
}

void CVoipWidget::clearVoipWidgetUi()
{
    LOG_DEBUG << "clear voipwidget ui!";
    for (QLabel *label : {ui.lblVoipTipMsg, ui.lblListCount, ui.currentPlayTimeLabel, ui.lblUserName, ui.lblStatus})
        label->clear();
    ui.listView->clearMembers();
    ui.lblPhotoIcon->clear();
}

int CVoipWidget::edgeAt(int x, int y) const
{
    // The margin is DPI-scaled in the same way as the window.
    const int margin = dpiScaleInt(CVoipWidget_edgeMargin);
    int edge = NoEdge;
    // Example with a margin of 5: a point at (2, 3) is near both the left and the top side, so the
    // result is LeftEdge | TopEdge, which is 3. rect().right() is width minus one, so the right
    // side is measured from the last pixel column.
    if (qAbs(x) < margin)
        edge |= LeftEdge;
    if (qAbs(y) < margin)
        edge |= TopEdge;
    if (qAbs(rect().right() - x) < margin)
        edge |= RightEdge;
    if (qAbs(rect().bottom() - y) < margin)
        edge |= BottomEdge;
    return edge;
}

void CVoipWidget::setEdgeCursor(int edge)
{
    // Each case is an exact edge code. Codes with opposite sides together, possible only on a
    // window narrower than two margins, fall to the arrow cursor.
    switch (edge) {
    case LeftEdge:
    case RightEdge:
        setCursor(Qt::SizeHorCursor);
        break;
    case TopEdge:
    case BottomEdge:
        setCursor(Qt::SizeVerCursor);
        break;
    case TopEdge | LeftEdge:
    case BottomEdge | RightEdge:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopEdge | RightEdge:
    case BottomEdge | LeftEdge:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// Pressing uses the edge found by the last move without a button. When an edge cursor is showing,
// the band appears at once over the window's frame.
void CVoipWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) {
        m_bLeftPressed = false;
        return;
    }
    m_bLeftPressed = true;
    // The offset between the cursor and the frame's top-left corner keeps the grab point under the
    // cursor while dragging.
    m_ptDragOffset = event->globalPos() - frameGeometry().topLeft();
    m_bResizing = false;
    if (m_iEdge != NoEdge && cursor().shape() != Qt::ArrowCursor)
        showRubberBand(frameGeometry());
}

void CVoipWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Without a button held, every move only updates the edge and the cursor. Mouse tracking on
    // the window and its children is what delivers these moves.
    if (!m_bLeftPressed) {
        m_iEdge = edgeAt(event->pos().x(), event->pos().y());
        setEdgeCursor(m_iEdge);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The resize band is in global coordinates; normalized() flips any negative width or height
    // before the band is shown.
    if (m_iEdge != NoEdge && cursor().shape() != Qt::ArrowCursor) {
        m_bResizing = true;
        m_rectResize = resizeRectFor(event->globalPos());
        showRubberBand(m_rectResize.normalized());
        return;
    }
    // A press away from the edges moves the window on every move, with no band.
    m_bResizing = false;
    moveTo(event->globalPos() - m_ptDragOffset);
}

void CVoipWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    m_bLeftPressed = false;
    // m_bLeftPressed clears on every release, but only a left-button release hides the band and
    // applies the resize.
    if (event->button() != Qt::LeftButton)
        return;
    m_ptDragOffset = QPoint();
    if (m_pRubberBand)
        m_pRubberBand->hide();
    m_iEdge = NoEdge;
    // Only a drag that actually moved while on an edge applies the band; a plain click on an edge
    // changes nothing.
    if (m_bResizing)
        setGeometry(m_rectResize);
}

QRect CVoipWidget::resizeRectFor(const QPoint &cursor) const
{
    // The minimum is the DPI-scaled design size, the same size the constructor scales the window
    // to.
    const QSize minimum(dpiScaleInt(CVoipWidget_width), dpiScaleInt(CVoipWidget_height));
    const QSize available = CVoipWidget_availableSize();
    return CVoipWidget_limit(CVoipWidget_bandFor(m_iEdge, geometry(), cursor, minimum, available), minimum,
                             available);
}

void CVoipWidget::moveTo(const QPoint &topLeft)
{
    // The title bar must stay on the screen, where the user can grab it.
    move(CWindowDragger::keepAboveBottom(topLeft, CVoipWidget_bottomKeep));
}

void CVoipWidget::showRubberBand(const QRect &rect)
{
    // The band is created on first use as a top-level widget, so its geometry is in screen
    // coordinates and can reach outside the window.
    if (!m_pRubberBand)
        m_pRubberBand = new MyRubberBand(QRubberBand::Rectangle, nullptr);
    m_pRubberBand->setGeometry(rect);
    m_pRubberBand->show();
}
