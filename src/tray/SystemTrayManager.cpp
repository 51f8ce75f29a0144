#include "SystemTrayManager.h"

#include "CHostServices.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CSystemTrayIconBackend.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Below the program folder; the pictures' folders are spelt as the
// resources name them, with a capital or a small "i".
const char kOnlinePicture[] = "/Resources/Images/SysTrayIcon/zelk_ic_taskbar.png";
const char kOfflinePicture[] = "/Resources/Images/SysTrayIcon/zelk_ic_taskbar_offline.png";
const char kLeavePicture[] = "/Resources/Images/SysTrayIcon/zelk_ic_taskbar_away.png";
const char kBusyPicture[] = "/Resources/Images/SysTrayIcon/zelk_ic_taskbar_busy.png";
const char kLoadingPicture1[] = "/Resources/Images/SysTrayIcon/loading1.png";
const char kLoadingPicture2[] = "/Resources/Images/SysTrayIcon/loading2.png";
const char kCallingPicture[] = "/Resources/images/VoIP/ic_voip_calling.png";
const char kControlPicture[] = "/Resources/images/SysTrayIcon/ic_tray_control.png";
const char kGroupPicture[] = "/Resources/Images/SysTrayIcon/ic_portrait_group.png";
const char kDefaultHeadPicture[] = "/Resources/images/FriendDetail/defaultHead.png";

// Message type codes the tray tells apart.
constexpr int kCallMessage = 22;
constexpr int kServiceAccountMessage = 38;
const int kFileMessages[] = {1, 14, 17, 18};

// A remote-control request waits for an answer.
constexpr int kControlRequestKind = 1;

constexpr int kTrayIconSize = 16;
constexpr int kNormalDpiSize = 1;

QString programPath(const char *path)
{
    return QCoreApplication::applicationDirPath() + QLatin1String(path);
}

template<typename Hook, typename... Args>
void runHook(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

// An unanswered question is answered "no".
template<typename... Args, typename... Given>
bool askHook(const std::function<bool(Args...)> &hook, Given &&...given)
{
    return hook && hook(std::forward<Given>(given)...);
}

// What the tool tips name the signed-in user by.
QString identityText()
{
    const VcardInfo card = MainEventProcess::getMyFriendData().getVcardInfo();
    const QString code = card.getEmployeeCode();
    return code.isEmpty() ? card.getMobile() : code;
}

// The status text of the tool tip; codes the menu does not offer have none.
QString statusText(int status)
{
    switch (status) {
    case SystemTrayManager::Offline:
        return QObject::tr("offline");
    case SystemTrayManager::Online:
        return QObject::tr("online");
    case SystemTrayManager::Leave:
        return QObject::tr("leave");
    case SystemTrayManager::Busy:
        return QObject::tr("busy");
    default:
        return QString();
    }
}

bool isFileMessage(int typeCode)
{
    return std::find(std::begin(kFileMessages), std::end(kFileMessages), typeCode) != std::end(kFileMessages);
}

} // namespace

SystemTrayManager *SystemTrayManager::instance()
{
    static SystemTrayManager *manager = new SystemTrayManager();
    return manager;
}

SystemTrayManager::SystemTrayManager(std::unique_ptr<CTrayIconBackend> icon)
    : m_pMenu(std::make_unique<CMenuEx>())
{
    createActions();
    m_pMenu->clear();
    m_pTrayIcon = icon ? icon.release() : new CSystemTrayIconBackend();
    m_pTrayIcon->setParent(this);
    m_pTrayIcon->setIcon(loadTrayPixmap(QLatin1String(kOfflinePicture)));
    m_pTrayIcon->show();
    connect(m_pTrayIcon, &CTrayIconBackend::activated, this, &SystemTrayManager::slot_trayActivated);
    connectSignalHub();
    createTimers();
    m_pTrayIcon->setContextMenu(m_pMenu.get());
    setLoginMenu();
}

SystemTrayManager::~SystemTrayManager() = default;

QAction *SystemTrayManager::addAction(const char *key)
{
    return new QAction(QObject::tr(key), this);
}

void SystemTrayManager::createActions()
{
    m_pActOnline = addAction("online");
    m_pActLeave = addAction("leave");
    m_pActBusy = addAction("busy");
    m_pActOffline = addAction("offline");
    connect(m_pActOnline, &QAction::triggered, this, &SystemTrayManager::slot_pAct1);
    connect(m_pActLeave, &QAction::triggered, this, &SystemTrayManager::slot_pAct2);
    connect(m_pActBusy, &QAction::triggered, this, &SystemTrayManager::slot_pAct3);
    connect(m_pActOffline, &QAction::triggered, this, &SystemTrayManager::slot_pAct5);
    m_pActOpenMainPanel = addAction("openMainPanel");
    m_pActOpenLogin = addAction("openlogindialog");
    m_pActQuitLogin = addAction("exit");
    m_pActChangeUser = addAction("changeUser");
    m_pActQuit = addAction("exit");
    connect(m_pActOpenMainPanel, &QAction::triggered, this, &SystemTrayManager::slot_showMainwindow);
    connect(m_pActChangeUser, &QAction::triggered, this, &SystemTrayManager::slot_changeUser);
    connect(m_pActQuitLogin, &QAction::triggered, this, &SystemTrayManager::slot_QuitLoginUi);
    connect(m_pActOpenLogin, &QAction::triggered, this, &SystemTrayManager::slot_showLoginNew);
    connect(m_pActQuit, &QAction::triggered, this, &SystemTrayManager::slot_quit);
}

void SystemTrayManager::connectSignalHub()
{
    MainSignalSender *hub = MainSignalSender::instance();
    connect(hub, &MainSignalSender::signal_login, this, &SystemTrayManager::slot_trayMenuChange);
    connect(hub, &MainSignalSender::signal_logout, this, &SystemTrayManager::slot_offlineToolInit);
    connect(hub, &MainSignalSender::signal_disConnectNetForSys, this, &SystemTrayManager::slot_disconnectnet);
    connect(hub, &MainSignalSender::signal_loggerChanged, this, &SystemTrayManager::slot_flagchange);
    connect(hub, &MainSignalSender::signal_isConnected, this, &SystemTrayManager::slot_IsConnected);
    connect(hub, &MainSignalSender::signal_StrToBlock, this, &SystemTrayManager::slot_removeActJid);
}

void SystemTrayManager::createTimers()
{
    m_pLoginTimer = new QTimer(this);
    m_pShakeTimer = new QTimer(this);
    m_pMouseTimer = new QTimer(this);
    connect(m_pLoginTimer, &QTimer::timeout, this, &SystemTrayManager::slot_changeLoginIcon);
    connect(m_pShakeTimer, &QTimer::timeout, this, &SystemTrayManager::slot_timeOutShakeHead);
    connect(m_pMouseTimer, &QTimer::timeout, this, &SystemTrayManager::slot_checkMousePos);
}

QPixmap SystemTrayManager::loadTrayPixmap(const QString &path)
{
    const QString file = QCoreApplication::applicationDirPath() + path;
    if (dpiScaleInt(kNormalDpiSize) == kNormalDpiSize)
        return QPixmap(file);
    return CommonFun::getRoundPixmap(file, dpiScaleInt(kTrayIconSize));
}

QString SystemTrayManager::presencePicturePath(int status)
{
    switch (status) {
    case Offline:
        return QLatin1String(kOfflinePicture);
    case Leave:
        return QLatin1String(kLeavePicture);
    case Busy:
        return QLatin1String(kBusyPicture);
    default:
        return QLatin1String(kOnlinePicture);
    }
}

// ---- Menus ------------------------------------------------------------------

void SystemTrayManager::applyMenuStyle()
{
    m_pMenu->setMenuStyle(2);
}

void SystemTrayManager::setLoginMenu()
{
    m_bLoginMenu = true;
    m_pMenu->clear();
    m_pMenu->addAction(m_pActOpenLogin);
    m_pMenu->addAction(m_pActQuitLogin);
    applyMenuStyle();
    m_pTrayIcon->setToolTip(CommonFun::getProductShowName());
}

void SystemTrayManager::slot_trayMenuChange()
{
    LOG_INFO << "entry fun SystemTrayIcon::slot_traymenuchange()";
    m_pMenu->clear();
    m_pMenu->addActions({m_pActOnline, m_pActLeave, m_pActBusy, m_pActOffline});
    m_pMenu->addSeparator();
    m_pMenu->addAction(m_pActChangeUser);
    m_pMenu->addSeparator();
    m_pMenu->addActions({m_pActOpenMainPanel, m_pActQuit});
    applyMenuStyle();
    m_bLoginMenu = false;
    LOG_INFO << "exit fun SystemTrayIcon::slot_traymenuchange()";
}

void SystemTrayManager::retranslateMenu()
{
    m_pActOnline->setText(QObject::tr("online"));
    m_pActLeave->setText(QObject::tr("leave"));
    m_pActBusy->setText(QObject::tr("busy"));
    m_pActOffline->setText(QObject::tr("offline"));
    slot_setSystemToolTip();
    m_pActOpenMainPanel->setText(QObject::tr("openMainPanel"));
    m_pActOpenLogin->setText(QObject::tr("openlogindialog"));
    m_pActQuitLogin->setText(QObject::tr("exit"));
    m_pActQuit->setText(QObject::tr("exit"));
    m_pActChangeUser->setText(QObject::tr("changeUser"));
}

void SystemTrayManager::slot_pAct1()
{
    emit signal_pAct1();
    m_nStatus = Online;
}

void SystemTrayManager::slot_pAct2()
{
    emit signal_pAct2();
    m_nStatus = Leave;
}

void SystemTrayManager::slot_pAct3()
{
    emit signal_pAct3();
    m_nStatus = Busy;
}

void SystemTrayManager::slot_pAct5()
{
    emit signal_pAct5();
    m_nStatus = Offline;
}

void SystemTrayManager::slot_showMainwindow()
{
    emit signal_showMainWindow();
    abortAllShake();
}

void SystemTrayManager::slot_changeUser()
{
    LOG_INFO << "entry fun SystemTrayIcon::slot_changeUser()";
    emit signal_changeuser(QString());
}

void SystemTrayManager::slot_quit()
{
    emit signal_closeMainWindow();
}

void SystemTrayManager::slot_showLoginNew()
{
    MainEventProcess::showLoginWindow();
}

void SystemTrayManager::slot_QuitLoginUi()
{
    LOG_INFO << "SystemTrayManager::slot_QuitLoginUi(),右键菜单退出.";
    MainEventProcess::quitLoginWindow();
}

// ---- Presence and tool tip --------------------------------------------------

void SystemTrayManager::showPicture(const QPixmap &picture)
{
    m_pTrayIcon->setIcon(QIcon(picture));
    m_pTrayIcon->show();
}

void SystemTrayManager::showPresenceToolTip(const QString &text)
{
    m_pTrayIcon->setToolTip(QObject::tr("user") + identityText() + QLatin1Char('\n') + QObject::tr("status") + QStringLiteral("：")
                            + text);
}

void SystemTrayManager::setStatus(int status)
{
    m_nStatus = status;
}

void SystemTrayManager::loginFinished(int status)
{
    if (m_bIsUserQuit) {
        m_pTrayIcon->hide();
        LOG_INFO << "entry fun SystemTrayManager::loginFinished(),用户退出,";
        return;
    }
    if (m_pLoginTimer->isActive())
        m_pLoginTimer->stop();
    m_nStatus = status;
    showPicture(loadTrayPixmap(presencePicturePath(status)));
    const QString text = statusText(status);
    showPresenceToolTip(text.isEmpty() ? QObject::tr("online") : text);
}

void SystemTrayManager::slot_setSystemToolTip()
{
    LOG_INFO << "entry fun SystemTrayIcon::slot_setSystemToolTip()";
    showPresenceToolTip(statusText(m_nStatus));
    LOG_INFO << "exit fun SystemTrayIcon::slot_setSystemToolTip()";
}

void SystemTrayManager::slot_offlineToolInit()
{
    showPresenceToolTip(QObject::tr("offline"));
}

void SystemTrayManager::refreshToolTipWhenEmpty()
{
    if (m_pTrayIcon->toolTip().isEmpty())
        slot_setSystemToolTip();
}

// ---- Login animation and connection ----------------------------------------

void SystemTrayManager::startLoginIconTimer()
{
    if (!m_pLoginTimer->isActive())
        m_pLoginTimer->start(LoginAnimationMs);
}

void SystemTrayManager::slot_changeLoginIcon()
{
    showPicture(loadTrayPixmap(QLatin1String(m_nLoginFrame == 2 ? kLoadingPicture2 : kLoadingPicture1)));
    m_nLoginFrame = m_nLoginFrame == 1 ? 2 : 1;
    if (MainEventProcess::isMyDataRefreshed())
        loginFinished(m_nStatus);
}

void SystemTrayManager::slot_disconnectnet()
{
    if (m_bLoggerChanged)
        return;
    m_nStatus = Offline;
    m_pTrayIcon->setToolTip(QObject::tr("offline"));
    startLoginIconTimer();
    emit signal_pAct1();
}

void SystemTrayManager::slot_flagchange(const QString &)
{
    m_bLoggerChanged = true;
}

void SystemTrayManager::clearLoggerChanged()
{
    m_bLoggerChanged = false;
}

void SystemTrayManager::slot_IsConnected(bool connected)
{
    if (connected)
        m_bReconnected = false;
}

// The main window arms its reconnect tip whenever a login again is under
// way, so the tip is shown unless one is already open.
void SystemTrayManager::showTimeOutErrorMsg()
{
    LOG_INFO << "entry fun SystemTrayManager::showTimeOutErrorMsg(),m_bReconnected=" << m_bReconnected;
    loginFinished(Offline);
    if (m_bReconnected)
        return;
    m_bReconnected = true;
    ErrorMessage message(QString(), QStringLiteral("确定"));
    message.showTip(QObject::tr("tip"), QObject::tr("linkServerTimeoutRetry"));
    m_bReconnected = false;
}

void SystemTrayManager::setIsUserQuit(bool quit)
{
    m_bIsUserQuit = quit;
    if (quit) {
        m_pTrayIcon->hide();
        LOG_INFO << "fun SystemTrayManager::setIsUserQuit(),用户退出,m_bIsUserQuit=true.";
    }
}

void SystemTrayManager::hide()
{
    LOG_INFO << "entry fun SystemTrayManager::hide()";
    m_pTrayIcon->hide();
}

void SystemTrayManager::hideTrayIcon()
{
    m_pTrayIcon->hide();
}

// ---- Unread conversations, calls and requests ------------------------------

void SystemTrayManager::startBlink()
{
    if (!m_pShakeTimer->isActive())
        m_pShakeTimer->start(BlinkMs);
}

void SystemTrayManager::addUnreadMessage(const QString &jid, const MessageData &message)
{
    const int typeCode = message.getShowKind();
    if (typeCode == kCallMessage) {
        m_bSipCall = true;
        setMouseCheck(true);
        startBlink();
        runHook(m_popups.callShow, message);
        m_callMessage = message;
        return;
    }
    startBlink();
    m_pTrayIcon->setToolTip(QString());
    m_unreadJids.removeAll(jid);
    m_unreadJids.prepend(jid);
    runHook(m_popups.unreadAdd, jid, message);
    if (typeCode == kServiceAccountMessage && !m_serviceJids.contains(jid))
        m_serviceJids << jid;
    if (isFileMessage(typeCode))
        runHook(m_popups.fileAdd, jid, message);
    if (!m_unreadJids.isEmpty())
        setMouseCheck(true);
}

void SystemTrayManager::addControlRequest(const QString &, const TrayNoticeData &notice)
{
    if (notice.getKind() != kControlRequestKind) {
        runHook(m_popups.controlShow, notice);
        return;
    }
    m_bRemoteControl = true;
    setMouseCheck(true);
    startBlink();
    runHook(m_popups.controlShow, notice);
    m_controlNotice = notice;
}

bool SystemTrayManager::hasUnreadMessage() const
{
    return !m_unreadJids.isEmpty();
}

void SystemTrayManager::delfrdMsgById(const QString &jid, const QString &sequence)
{
    LOG_INFO << "entry fun SystemTrayIcon::delfrdMsgById()";
    if (!sequence.isEmpty()) {
        if (MainEventProcess::getUnreadCount(jid) == 0)
            slot_removeActJid(jid);
        runHook(m_popups.fileClose, QString());
        runHook(m_popups.unreadRemoveBySequence, jid, sequence);
    } else if (jid.isEmpty()) {
        runHook(m_popups.unreadRemoveAll);
        runHook(m_popups.fileClose, QString());
        abortAllShake();
    } else {
        runHook(m_popups.unreadOpened, jid);
        runHook(m_popups.fileClose, jid);
        slot_removeActJid(jid);
    }
    LOG_INFO << "exit fun SystemTrayIcon::delfrdMsgById()";
}

void SystemTrayManager::slot_removeActJid(const QString &jid)
{
    m_unreadJids.removeAll(jid);
    if (m_unreadJids.isEmpty()) {
        setMouseCheck(false);
        refreshToolTipWhenEmpty();
    }
}

void SystemTrayManager::abortAllShake()
{
    LOG_INFO << "entry fun SystemTrayIcon::abortAllShake()";
    m_unreadJids.clear();
    m_serviceJids.clear();
    setMouseCheck(false);
    refreshToolTipWhenEmpty();
    LOG_INFO << "exit fun SystemTrayIcon::abortAllShake()";
}

void SystemTrayManager::abortUnreadBox()
{
    runHook(m_popups.unreadIgnoreAll);
    abortAllShake();
}

void SystemTrayManager::clickTrayIcon()
{
    LOG_INFO << "entry fun SystemTrayIcon::clickTrayIcon()";
    if (!m_unreadJids.isEmpty()) {
        const QString jid = m_unreadJids.first();
        CHostServices::instance().mainWindow->openChatDialog(jid, m_serviceJids.contains(jid));
        delfrdMsgById(jid, QString());
        abortAllShake();
    }
    LOG_INFO << "exit fun SystemTrayIcon::clickTrayIcon()";
}

void SystemTrayManager::clearCallingState()
{
    m_bSipCall = false;
}

void SystemTrayManager::clearRemoteControlFlag()
{
    m_bRemoteControl = false;
}

// ---- Blinking ---------------------------------------------------------------

void SystemTrayManager::slot_timeOutShakeHead()
{
    if (m_bShakeShow)
        showPicture(blinkPicture());
    else
        m_pTrayIcon->setIcon(QIcon());
    m_bShakeShow = !m_bShakeShow;
}

QPixmap SystemTrayManager::blinkPicture()
{
    if (m_bSipCall)
        return QPixmap(programPath(kCallingPicture));
    if (m_bRemoteControl)
        return CommonFun::getRoundPixmap(programPath(kControlPicture), kTrayIconSize);
    if (m_unreadJids.isEmpty()) {
        m_pShakeTimer->stop();
        return loadTrayPixmap(presencePicturePath(m_nStatus));
    }
    return newestConversationPicture();
}

QPixmap SystemTrayManager::newestConversationPicture() const
{
    const QString &jid = m_unreadJids.first();
    if (CommonFun::isRoomJid(jid))
        return loadTrayPixmap(QLatin1String(kGroupPicture));
    const QString head = MainEventProcess::getFriendData(jid).getVcardInfo().getPhotoPath();
    if (!head.isEmpty() && !QPixmap(head).isNull())
        return CommonFun::getRoundPixmap(head, dpiScaleInt(kTrayIconSize));
    return CommonFun::getRoundPixmap(programPath(kDefaultHeadPicture), dpiScaleInt(kTrayIconSize));
}

// ---- Clicks and the mouse ---------------------------------------------------

void SystemTrayManager::slot_trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    LOG_INFO << "entry fun SystemTrayIcon::slot_trayActivated()";
    if (reason == QSystemTrayIcon::Trigger)
        activateForClick();
    LOG_INFO << "exit fun SystemTrayIcon::slot_trayActivated()";
}

// What a click opens, the most pressing first.
void SystemTrayManager::activateForClick()
{
    if (m_bSipCall) {
        MainEventProcess::lookupSipCall(m_callMessage.getSpareText4(), m_callMessage.getSpareText5());
        runHook(m_popups.callClose);
        m_bSipCall = false;
    } else if (m_bRemoteControl) {
        MainEventProcess::lookupRemoteDesktop(m_controlNotice);
        runHook(m_popups.controlClose);
        m_bRemoteControl = false;
    } else if (!m_unreadJids.isEmpty()) {
        if (askHook(m_popups.unreadIsVisible))
            runHook(m_popups.unreadHide);
        clickTrayIcon();
    } else if (m_bLoginMenu) {
        MainEventProcess::showLoginWindow();
    } else {
        emit signal_showMainWindow();
    }
}

void SystemTrayManager::setMouseCheck(bool on)
{
    if (!on)
        m_pMouseTimer->stop();
    else if (!m_pMouseTimer->isActive())
        m_pMouseTimer->start(MouseCheckMs);
}

bool SystemTrayManager::isMouseOverIcon() const
{
    const QPoint pos = m_cursorSource ? m_cursorSource() : QCursor::pos();
    const QRect area = m_pTrayIcon->geometry();
    return pos.x() > area.left() && pos.x() < area.left() + area.width() && pos.y() > area.top()
           && pos.y() < area.top() + area.height();
}

void SystemTrayManager::slot_checkMousePos()
{
    if (isMouseOverIcon())
        checkMouseOverIcon();
    else
        checkMouseAwayFromIcon();
}

void SystemTrayManager::checkMouseOverIcon()
{
    if (m_bSipCall)
        runHook(m_popups.callReshow);
    else if (m_bRemoteControl)
        runHook(m_popups.controlReshow);
    if (m_unreadJids.isEmpty())
        return;
    if (!askHook(m_popups.unreadIsVisible))
        runHook(m_popups.unreadShow);
    else if (askHook(m_popups.unreadHideTimerActive))
        runHook(m_popups.unreadKeepShown);
}

void SystemTrayManager::checkMouseAwayFromIcon()
{
    const QPoint pos = m_cursorSource ? m_cursorSource() : QCursor::pos();
    if (!askHook(m_popups.unreadContains, pos) && askHook(m_popups.unreadIsVisible)
        && !askHook(m_popups.unreadHideTimerActive))
        runHook(m_popups.unreadStartHideTimer, UnreadBoxHideMs);
}

// ---- Passed on to the corner windows ---------------------------------------

void SystemTrayManager::updateGroupEntry(const QString &jid, const QString &name)
{
    runHook(m_popups.unreadGroupName, jid, name);
}

void SystemTrayManager::updateServiceEntry(const QString &jid, const QString &headPath, const QString &name)
{
    runHook(m_popups.unreadServiceAccount, jid, headPath, name);
}

void SystemTrayManager::showMobileLoginNotice(bool login)
{
    runHook(m_popups.otherTerminalLogin, login);
}

void SystemTrayManager::showUrgentMessage(const DingMsgData &message)
{
    runHook(m_popups.urgentMessage, message);
}

void SystemTrayManager::showUrgentReply(const DingReplyData &reply)
{
    runHook(m_popups.urgentReply, reply);
}

bool SystemTrayManager::isCallInvitationShown() const
{
    return askHook(m_popups.invitationIsShown);
}

void SystemTrayManager::closeCallInvitation(const QString &callId)
{
    runHook(m_popups.invitationClose, callId);
}

void SystemTrayManager::showConferenceInvitation(const QString &a, const QString &b, const QString &c,
                                                 const QString &d, int kind)
{
    runHook(m_popups.conferenceInvite, a, b, c, d, kind);
}

void SystemTrayManager::showCallInvitation(const QString &a, const QString &b, int kind, const QString &d,
                                           const QString &e)
{
    runHook(m_popups.callInvite, a, b, kind, d, e);
}

// Only the end of the ringing call stops the ringing; the end of an earlier
// call leaves a newer one ringing.
void SystemTrayManager::closeSipPhoneBox(const QString &key)
{
    runHook(m_popups.callCloseFor, key);
    if (m_bSipCall && key == m_callMessage.getFromJid())
        clearCallingState();
}

void SystemTrayManager::closeFileMsgBox(const QString &jid)
{
    runHook(m_popups.fileClose, jid);
}

// Only the peer whose request waits ends it; a notice about another peer
// leaves the request and the blinking alone.
void SystemTrayManager::closeRemoteControlBox(const QString &jid)
{
    runHook(m_popups.controlCloseFor, jid);
    if (m_bRemoteControl && m_controlNotice.getContactJid() == jid)
        clearRemoteControlFlag();
}

void SystemTrayManager::closeRemoteControlBoxAlways()
{
    runHook(m_popups.controlClose);
    clearRemoteControlFlag();
}

void SystemTrayManager::showReminders(const QList<ReminderData> &reminders)
{
    runHook(m_popups.reminders, reminders);
}
