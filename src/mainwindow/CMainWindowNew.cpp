#include "CMainWindowNew.h"

#include "BaseMainFormEx.h"
#include "CHostServices.h"
#include "CFullScreenCheck.h"
#include "CIdleTime.h"
#include "CLogManger.h"
#include "CMainWindowNewForm.h"
#include "CMenuEx.h"
#include "COwnProfileStore.h"
#include "CRememberedSize.h"
#include "CShellServices.h"
#include "CUserSetting.h"
#include "ClearRes.h"
#include "CommonFun.h"
#include "ContactBtn.h"
#include "DpiScale.h"
#include "EventAddress.h"
#include "GrayUpdateMsgBox.h"
#include "InnerBrowserWithNoBtn.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "MainWindowWarn.h"
#include "MyRubberBand.h"
#include "VcardHeadLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

#include <initializer_list>
#include <limits>
#include <utility>

namespace {

constexpr int kMainWindowClockMs = 1000;
constexpr int kMainWindowAutoUpdateMs = 14400000;
// The tasks that follow a login, each after its own delay.
constexpr int kMainWindowApplicationsDelayMs = 2000;
constexpr int kMainWindowRemindersDelayMs = 5000;
constexpr int kMainWindowPinyinDelayMs = 20000;
constexpr int kMainWindowGrayVersionDelayMs = 600000;

// The list column inside the pages is 247 pixels wide by default; a
// remembered width outside 247 to 320 is not taken.
constexpr int kMainWindowListWidth = 247;
constexpr int kMainWindowListWidthMax = 320;
constexpr int kMainWindowMinWidth = 880;
constexpr int kMainWindowMinHeight = 610;

// The navigation buttons with their types and the tr() keys of their
// tooltips, in the order the navigation is set up.
struct MainWindowNavRow
{
    ContactBtn *CMainWindowNewForm::*button;
    int type;
    const char *tooltip;
};

const MainWindowNavRow kMainWindowNavigation[] = {
    {&CMainWindowNewForm::btnMessage, 0, QT_TRANSLATE_NOOP("QObject", "messageChat")},
    {&CMainWindowNewForm::btnContact, 1, QT_TRANSLATE_NOOP("QObject", "contactButton")},
    {&CMainWindowNewForm::btnApplication, 2, QT_TRANSLATE_NOOP("QObject", "workBench")},
    {&CMainWindowNewForm::btnDynamic, 3, QT_TRANSLATE_NOOP("QObject", "colleagueCircle")},
    {&CMainWindowNewForm::btnCollect, 4, QT_TRANSLATE_NOOP("QObject", "favorite")},
    {&CMainWindowNewForm::btnSetting, 6, QT_TRANSLATE_NOOP("QObject", "more")},
    {&CMainWindowNewForm::btnFileManage, 9, QT_TRANSLATE_NOOP("QObject", "fileManager")},
    {&CMainWindowNewForm::btnHistoyMessage, 7, QT_TRANSLATE_NOOP("QObject", "msgManager")},
    {&CMainWindowNewForm::btnCustomerService, 8, QT_TRANSLATE_NOOP("QObject", "serviceonline")},
    {&CMainWindowNewForm::btnWorkBench, 5, QT_TRANSLATE_NOOP("QObject", "workBench")},
};

// The tooltips a language change sets again; the application button then
// reads "discovery".
const MainWindowNavRow kMainWindowRetranslated[] = {
    {&CMainWindowNewForm::btnMessage, 0, QT_TRANSLATE_NOOP("QObject", "messageChat")},
    {&CMainWindowNewForm::btnContact, 1, QT_TRANSLATE_NOOP("QObject", "contactButton")},
    {&CMainWindowNewForm::btnApplication, 2, QT_TRANSLATE_NOOP("QObject", "discovery")},
    {&CMainWindowNewForm::btnCollect, 4, QT_TRANSLATE_NOOP("QObject", "favorite")},
    {&CMainWindowNewForm::btnSetting, 6, QT_TRANSLATE_NOOP("QObject", "more")},
    {&CMainWindowNewForm::btnHistoyMessage, 7, QT_TRANSLATE_NOOP("QObject", "msgManager")},
};

// The buttons whose clicks the window handles, in the order they are connected.
ContactBtn *CMainWindowNewForm::*const kMainWindowClickedButtons[] = {
    &CMainWindowNewForm::btnMessage,       &CMainWindowNewForm::btnContact,
    &CMainWindowNewForm::btnApplication,   &CMainWindowNewForm::btnDynamic,
    &CMainWindowNewForm::btnSetting,       &CMainWindowNewForm::btnCollect,
    &CMainWindowNewForm::btnHistoyMessage, &CMainWindowNewForm::btnCustomerService,
    &CMainWindowNewForm::btnFileManage,    &CMainWindowNewForm::btnWorkBench,
};

QString mainWindowStatusIconPath(const QString &fileName)
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/Resources/Images/MainWindow/") + fileName;
}

// A login again that has not connected by then is told so.
constexpr int kMainWindowReconnectTipMs = 45000;

// An automatic presence the user's settings switch on with "1"; off before
// the user's settings exist.
bool mainWindowSettingIsOn(QString (CUserSetting::*setting)() const)
{
    const CUserSetting *settings = CommonFun::getUserSetting();
    return settings && (settings->*setting)().toInt() == 1;
}

// Away is due once the user has left keyboard and mouse alone for the
// minutes set; without a number of minutes, at once.
bool mainWindowAwayIsDue(int idleSeconds)
{
    if (!mainWindowSettingIsOn(&CUserSetting::getChangeToAway))
        return false;
    const qint64 minutes = CommonFun::getUserSetting()->getAwayMinute().toLongLong();
    return idleSeconds >= 60 * qBound<qint64>(0, minutes, std::numeric_limits<int>::max());
}

} // namespace

CMainWindowNew *CMainWindowNew::s_instance = nullptr;

CMainWindowNew *CMainWindowNew::instance()
{
    if (!s_instance)
        s_instance = new CMainWindowNew;
    return s_instance;
}

CMainWindowNew *CMainWindowNew::existingInstance()
{
    return s_instance;
}

CMainWindowNew::CMainWindowNew(QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<CMainWindowNewForm>())
    , m_sysMessage(CShellServices::instance().sysMessage.create())
    , m_upgrade(CShellServices::instance().upgrade.create())
{
    ui->setupUi(this);
    setupWindow();
    setupTimers();
    setMinimumHeight(kMainWindowMinHeight);
    resize(sizeHint());
    connectSignalSlot();
    // The presence flags start as their members say.
    initNavigation();
    m_normalRect = frameGeometry();
    installEventFilter(this);
    ui->lblStatus->installEventFilter(this);
    setupAppRedDot();
    dpiScaleWidget(this);
    applyMinimumWidth();
    m_appRedDot->move(ui->btnApplication->x() + dpiScaleInt(45), dpiScaleInt(8));
    placeStatusIcon();
    // Until the user's profile arrives, the head shows the default picture
    // (cut to the label's scaled width, so after the scaling pass).
    ui->lblPhoto->setHeadImage(QStringLiteral("Resources/images/FriendDetail/defaultHead.png"));
    startDefaultDataLoader();
}

CMainWindowNew::~CMainWindowNew()
{
    // The band's parent is the desktop, not the window.
    if (m_rubberBand)
        m_rubberBand->deleteLater();
    if (s_instance == this)
        s_instance = nullptr;
}

void CMainWindowNew::setupWindow()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(CommonFun::getProductShowName());
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));

    // Tracking on the whole column is what lets the window see the cursor
    // reach its edges without a button held.
    setMouseTracking(true);
    ui->lblPhoto->installEventFilter(this);
    ui->lblPhoto->setMouseTracking(true);
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->centralWidget, ui->mainStackedWidget, ui->titleWidget})
        widget->setMouseTracking(true);
    ui->titleWidget->installEventFilter(this);
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->lblName, ui->btnApplication, ui->btnContact,
                                                            ui->btnSetting, ui->btnHistoyMessage, ui->btnDynamic,
                                                            ui->btnMessage, ui->spaceWidget, ui->btnWorkBench})
        widget->setMouseTracking(true);
    activateWindow();
}

void CMainWindowNew::setupTimers()
{
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &CMainWindowNew::slot_timeUpDate);
    clock->start(kMainWindowClockMs);
    m_autoUpdateTimer = new QTimer(this);
    m_autoUpdateTimer->setInterval(kMainWindowAutoUpdateMs);
    connect(m_autoUpdateTimer, &QTimer::timeout, this, &CMainWindowNew::slot_autoUpdate);
}

void CMainWindowNew::setupAppRedDot()
{
    // Built after the navigation's styles and without an object name, so
    // the window's scaling pass leaves it alone: it is scaled here.
    m_appRedDot = new QLabel(ui->btnApplication);
    m_appRedDot->setFixedSize(dpiScaleSize(QSize(8, 8)));
    m_appRedDot->setStyleSheet(dpiScaleStyleSheet(m_badgeStyle.arg(4)));
    m_appRedDot->setAlignment(Qt::AlignCenter);
    m_appRedDot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_appRedDot->hide();
}

void CMainWindowNew::applyMinimumWidth()
{
    m_leftWidth = CommonFun::getRectNewLeftwidth();
    if (m_leftWidth < dpiScaleInt(kMainWindowListWidth) || m_leftWidth > dpiScaleInt(kMainWindowListWidthMax))
        m_leftWidth = dpiScaleInt(kMainWindowListWidth);
    setMinimumWidth(dpiScaleInt(kMainWindowMinWidth) + m_leftWidth - dpiScaleInt(kMainWindowListWidth));
}

void CMainWindowNew::placeStatusIcon()
{
    QLabel *status = ui->lblStatus;
    status->setFixedSize(dpiScaleSize(QSize(12, 12)));
    status->move(ui->photoWidget->width() - status->width(), ui->photoWidget->height() - status->height());
}

void CMainWindowNew::startDefaultDataLoader()
{
    QThread *loader = CShellServices::instance().skins->createDefaultDataThread();
    if (!loader)
        return;
    // Connected before the start, so a loader that is done at once still goes.
    connect(loader, &QThread::finished, loader, &QObject::deleteLater);
    loader->start();
}

void CMainWindowNew::connectSignalSlot()
{
    LOG_INFO << "entry fun CMainWindowNew::connectSignalSlot()";
    connectTray();
    connectSignalSender();
    connect(this, &CMainWindowNew::signal_showSysMsg, this,
            [this](const MessageData &message) { m_sysMessage->slot_showMessage(message); });
    MainSignalSender *sender = MainSignalSender::instance();
    connect(sender, &MainSignalSender::signal_skinChange, this, &CMainWindowNew::slot_skinChange);
    connect(sender, &MainSignalSender::signal_receiveNewVersion, this, &CMainWindowNew::slot_receiveNewVersion);
    connect(sender, &MainSignalSender::signal_notifyRegisterState, this, &CMainWindowNew::slot_notifyRegisterState);
    connect(sender, &MainSignalSender::signal_login, this, &CMainWindowNew::slot_login);
    connect(sender, &MainSignalSender::signal_logout, this, &CMainWindowNew::slot_logout);
    connect(sender, &MainSignalSender::signal_forceLogoutByMobile, this, &CMainWindowNew::slot_forceLogoutByMobile);
    connect(sender, &MainSignalSender::signal_UpdateFrdHead, this, &CMainWindowNew::slot_updateFrdHead);
    connect(sender, &MainSignalSender::signal_accountHasLocked, this, &CMainWindowNew::slot_accountHasLocked);
    connectNavigationButtons();
    connect(CShellServices::instance().http.get(), &HttpServices::signal_getNoticeCountDone, this,
            &CMainWindowNew::slot_getNoticeCountDone);
    GrayUpdateMsgBox *grayBox = GrayUpdateMsgBox::instance();
    connect(grayBox, &GrayUpdateMsgBox::signal_updateNewestGrayVersion, this,
            &CMainWindowNew::slot_updateNewestGrayVersion);
    connect(grayBox, &GrayUpdateMsgBox::signal_noMoreRemind, this, &CMainWindowNew::slot_noMoreRemindCurtGrayUpdate);
    LOG_INFO << "exit fun CMainWindowNew::connectSignalSlot()";
}

void CMainWindowNew::connectTray()
{
    TrayServices *tray = CHostServices::instance().tray.get();
    connect(tray, &TrayServices::signal_showMainWindow, this, &CMainWindowNew::slot_showMainWindow);
    connect(tray, &TrayServices::signal_pAct1, this, &CMainWindowNew::slot_pActOnline);
    connect(tray, &TrayServices::signal_pAct2, this, &CMainWindowNew::slot_pActAway);
    connect(tray, &TrayServices::signal_pAct3, this, &CMainWindowNew::slot_pActBusy);
    connect(tray, &TrayServices::signal_pAct5, this, &CMainWindowNew::slot_pActOffline);
    connect(tray, &TrayServices::signal_changeuser, this, &CMainWindowNew::slot_changeUser);
    connect(tray, &TrayServices::signal_closeMainWindow, this, &CMainWindowNew::slot_exitWithoutNotice);
}

// The signal hub's part of the table up to the close dialog's two signals,
// which sit between its entries.
void CMainWindowNew::connectSignalSender()
{
    MainSignalSender *sender = MainSignalSender::instance();
    connect(sender, &MainSignalSender::signal_updateRootTip, this, &CMainWindowNew::slot_updateRootTip);
    connect(sender, &MainSignalSender::signal_myProfileReceived, this, &CMainWindowNew::slot_setMyProfileData);
    // Between the hub and the tray, so it outlives the window: made once.
    connect(sender, &MainSignalSender::signal_myProfileReceived, CHostServices::instance().tray.get(),
            &TrayServices::slot_setSystemToolTip, Qt::UniqueConnection);
    connect(sender, &MainSignalSender::signal_loggerChanged, this, &CMainWindowNew::slot_loggerChanged);
    // Direct: the flag must be set before whatever the sender does next.
    connect(sender, &MainSignalSender::signal_disConnectNet, this, &CMainWindowNew::slot_disconnectnet,
            Qt::DirectConnection);
    connect(sender, &MainSignalSender::signal_isConnected, this, &CMainWindowNew::slot_IsConnected);
    connect(sender, &MainSignalSender::signal_changeSocketError, this, &CMainWindowNew::slot_changeSocketError);
    MainWindowWarn *warn = MainWindowWarn::instance();
    connect(warn, &MainWindowWarn::signal_close, this, &CMainWindowNew::slot_exit);
    connect(warn, &MainWindowWarn::signal_hide, this, &CMainWindowNew::slot_hideByBtnClose);
    connect(sender, &MainSignalSender::signal_noHide, this, &CMainWindowNew::slot_nohide);
    connect(sender, &MainSignalSender::signal_application_reopen, this, &CMainWindowNew::slot_reopen);
}

void CMainWindowNew::connectNavigationButtons()
{
    for (ContactBtn *CMainWindowNewForm::*button : kMainWindowClickedButtons)
        connect(ui.get()->*button, &ContactBtn::sign_btnClicked, this, &CMainWindowNew::slot_buttonClicked);
}

void CMainWindowNew::initNavigation()
{
    m_badgeStyle = QStringLiteral("border-radius:%3px;background-color:%1;color:%2;font-size:12px;")
                       .arg(QStringLiteral("#ff383c"), QStringLiteral("#ffffff"));
    m_nameStyle = QStringLiteral("QLabel#lblName{font: 14px '微软雅黑';color:%1;}");
    ui->lblName->setStyleSheet(m_nameStyle.arg(QStringLiteral("#ffffff")));
    m_statusIconPattern = mainWindowStatusIconPath(QStringLiteral("zqOffline_%1.png"));
    ui->lblStatus->setPixmap(statusIconPixmap(m_statusIconPattern.arg(m_statusIconTheme)));

    for (const MainWindowNavRow &row : kMainWindowNavigation) {
        ContactBtn *button = ui.get()->*row.button;
        button->setIconType(row.type);
        button->setToolTip(QObject::tr(row.tooltip));
    }
    ui->btnMessage->setSelected(true);
    ui->btnCustomerService->hide();
    // The new workbench's entry never shows; it stays in the column only
    // for the plug-ins that still name it.
    ui->btnWorkBench->hide();
}

void CMainWindowNew::retranslate()
{
    retranslatePresenceMenu();
    for (const MainWindowNavRow &row : kMainWindowRetranslated)
        (ui.get()->*row.button)->setToolTip(QObject::tr(row.tooltip));
    CHostServices::instance().tray->retranslateMenu();
}

void CMainWindowNew::retranslatePresenceMenu()
{
    const std::pair<QAction *, const char *> presenceTexts[] = {
        {m_actOnline, QT_TRANSLATE_NOOP("QObject", "online")},
        {m_actAway, QT_TRANSLATE_NOOP("QObject", "leave")},
        {m_actBusy, QT_TRANSLATE_NOOP("QObject", "busy")},
        {m_actOffline, QT_TRANSLATE_NOOP("QObject", "offline")}};
    for (const auto &[action, key] : presenceTexts) {
        if (action)
            action->setText(QObject::tr(key));
    }
}

void CMainWindowNew::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
    }
}

QPixmap CMainWindowNew::statusIconPixmap(const QString &path)
{
    QString file = path;
    if (!CommonFun::isConnected()) {
        // Offline shows whatever presence was asked for.
        m_statusIconPattern = mainWindowStatusIconPath(QStringLiteral("zqOffline_%1.png"));
        file = m_statusIconPattern.arg(m_statusIconTheme);
    }
    // The pictures are drawn for 96 DPI: on a denser screen they are scaled
    // to the label, cut round so their edge stays smooth.
    if (dpiScaleReal(1.0) != 1.0)
        return CommonFun::getRoundPixmap(file, dpiScaleInt(12));
    return QPixmap(file);
}

// ---- Sign-in and the questions the plug-ins ask ----------------------------

void CMainWindowNew::setLoginRecord(const ProxyConfig &record)
{
    m_loginRecord = record;
    setupCustomerService();
}

void CMainWindowNew::onLoginFinished()
{
    LOG_INFO << "entry fun CMainWindowNew::onLoginFinished()";
    if (m_firstLogin) {
        slot_buttonClicked(0);
        startCacheTrimmer();
    }
    QTimer::singleShot(kMainWindowApplicationsDelayMs, this, &CMainWindowNew::slot_getMyApplication);
    QTimer::singleShot(kMainWindowRemindersDelayMs, this, &CMainWindowNew::slot_showRemindPage);
    QTimer::singleShot(kMainWindowPinyinDelayMs, this, &CMainWindowNew::slot_updateDBNamePinyin);
    QTimer::singleShot(kMainWindowGrayVersionDelayMs, this, &CMainWindowNew::slot_checkGrayVersion);
    LOG_INFO << "exit fun CMainWindowNew::onLoginFinished()";
}

void CMainWindowNew::startCacheTrimmer()
{
    ClearRes::startTrimmer();
}

void CMainWindowNew::republishPresence()
{
    LOG_INFO << "entry fun CMainWindowNew::republishPresence()";
    if (const int code = CPresenceState::codeOf(m_presence.statusChosen()))
        m_loginRecord.setPresence(code);
    // The receivers read the record through its address; it is the window's
    // own copy and lives as long as the window.
    MainEventProcess::notifyPresenceChanged(m_loginRecord.getPresenceFirstText(),
                                            m_loginRecord.getPresenceSecondText(),
                                            EventAddress::toValue(&m_loginRecord), true);
}

void CMainWindowNew::queryCloudUser(CloudUserData &record)
{
    if (record.getUserId().isEmpty())
        CShellServices::instance().http->queryCloudUser(record);
}

void CMainWindowNew::setMessageCount(int count)
{
    slot_showMessageCount(count);
}

void CMainWindowNew::handleSystemCommand(int command)
{
    switch (command) {
    case 1:
        slot_checkUpdate();
        break;
    case 2:
        slot_changeUser(QString());
        break;
    case 3:
        slot_exitWithoutNotice();
        break;
    default:
        LOG_WARN << "CMainWindowNew::handleSystemCommand ERROR, unknown command " << command;
        break;
    }
}

int CMainWindowNew::getMyStatus() const
{
    return isSocketError ? m_loginRecord.getPresence() : m_presence.statusCode();
}

// ---- Navigation and embedded pages ------------------------------------------
// The navigation's work fills these.

void CMainWindowNew::showDynamicWidget(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::showDynamicWidget()";
}

void CMainWindowNew::showDynamicFromFavorite(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::showDynamicFromFavorite()";
}

void CMainWindowNew::showDynamicDetail(const QByteArray &, int)
{
    LOG_INFO << "entry fun CMainWindowNew::showDynamicDetail()";
}

void CMainWindowNew::setPendingDynamicKind(int kind)
{
    m_pendingDynamicKind = kind;
}

void CMainWindowNew::openChatSession(const QString &, const QString &, const QStringList &)
{
    LOG_INFO << "entry fun CMainWindowNew::openChatSession()";
}

void CMainWindowNew::openChatDialog(const QString &, bool)
{
    LOG_INFO << "entry fun CMainWindowNew::openChatDialog()";
}

void CMainWindowNew::relayToPage(int, const std::function<void()> &)
{
    LOG_INFO << "entry fun CMainWindowNew::relayToPage()";
}

void CMainWindowNew::openAddContact()
{
    LOG_INFO << "entry fun CMainWindowNew::openAddContact()";
}

void CMainWindowNew::openApplicationCenter()
{
    LOG_INFO << "entry fun CMainWindowNew::openApplicationCenter()";
}

void CMainWindowNew::openFileManager(const QString &, const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::openFileManager()";
}

void CMainWindowNew::setupCustomerService()
{
    LOG_INFO << "entry fun CMainWindowNew::setupCustomerService()";
}

void CMainWindowNew::applyFeatureSwitches()
{
    LOG_INFO << "entry fun CMainWindowNew::applyFeatureSwitches()";
}

void CMainWindowNew::setDynamicNoticeCount(int, const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::setDynamicNoticeCount()";
}

void CMainWindowNew::notifyNewMessage(const QString &, const MessageData &)
{
    LOG_INFO << "entry fun CMainWindowNew::notifyNewMessage()";
}

void CMainWindowNew::shakeWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::shakeWindow()";
}

void CMainWindowNew::setLeftWidth(int, int)
{
    LOG_INFO << "entry fun CMainWindowNew::setLeftWidth()";
}

void CMainWindowNew::showUrlInInnerBrowser(int, int, const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::showUrlInInnerBrowser()";
}

void CMainWindowNew::slot_showReceiveMessage()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showReceiveMessage()";
}

void CMainWindowNew::slot_showScreenshot()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showScreenshot()";
}

void CMainWindowNew::slot_showMainWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showMainWindow()";
}

void CMainWindowNew::slot_skinChangeWidgetShow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_skinChangeWidgetShow()";
}

void CMainWindowNew::slot_hideByBtnClose()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_hideByBtnClose()";
}

void CMainWindowNew::slot_buttonClicked(int btnType)
{
    LOG_DEBUG << "entry fun CMainWindowNew::slot_buttonClicked(int btnType): " << btnType;
}

// Ticks every 50 ms while the window shakes: it logs nothing.
void CMainWindowNew::slot_shakeTimeout()
{
}

void CMainWindowNew::slot_handleMenu(QAction *)
{
    LOG_DEBUG << "entry CMainWindowNew::slot_handleMenu(QAction *action)";
}

void CMainWindowNew::slot_refreshOrgWidget()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_refreshOrgWidget()";
}

void CMainWindowNew::slot_GetThirdPartyRealLinkFinish(bool bSuccess, const QString &)
{
    LOG_DEBUG << "entry fun CMainWindowNew::slot_GetThirdPartyRealLinkFinish(),bSuccess=" << bSuccess;
}

void CMainWindowNew::slot_openInnerBrowser()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_openInnerBrowser()";
}

void CMainWindowNew::slot_closeInnerBrowser()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_closeInnerBrowser()";
}

// ---- Frame and skin ---------------------------------------------------------
// The frame's work fills these; the navigation column's skin is applied
// already, so the window shows in the user's colours.

void CMainWindowNew::closeMainWindow()
{
    LOG_DEBUG << "enter fun CMainWindowNew::closeMainWindow().";
}

void CMainWindowNew::minMainWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::minMainWindow()";
}

void CMainWindowNew::maxMainWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::maxMainWindow()";
}

void CMainWindowNew::setRememberedSize()
{
    LOG_INFO << "entry fun CMainWindowNew::setRememberedSize()";
    LOG_INFO << "exit fun CMainWindowNew::setRememberedSize()";
}

// The saved theme and bubble set are chosen, and the hints built, by the
// frame's work; until then the current skin is applied as it is.
void CMainWindowNew::applyLoginSkin(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::applyLoginSkin()";
    applyNavigationSkin(CommonFun::getSysUIData());
}

void CMainWindowNew::slot_skinChange(const SysUIData &skindata)
{
    LOG_INFO << " entry CMainWindowNew::slot_skinChange()";
    applyNavigationSkin(skindata);
    ui->centralWidget->setSkin(skindata);
    if (m_innerBrowser)
        m_innerBrowser->skinChange(skindata);
    LOG_INFO << " exit CMainWindowNew::slot_skinChange()";
}

void CMainWindowNew::applyNavigationSkin(const SysUIData &skin)
{
    // Pack themes bring no status pictures of their own.
    m_statusIconTheme = skin.getIsPackTheme() ? QStringLiteral("ThemeGreen") : skin.getThemeName();
    ui->lblStatus->setPixmap(statusIconPixmap(m_statusIconPattern.arg(m_statusIconTheme)));
    const QString trans = QStringLiteral("QWidget#transWidget{%1 background-color: qlineargradient(spread:pad, "
                                         "x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);}")
                              .arg(skin.getTransWidgetStyle(), skin.getTransGradientStart(),
                                   skin.getTransGradientEnd());
    ui->transWidget->setStyleSheet(trans);
    ui->bgWidget->setStyleSheet(QStringLiteral("QWidget#bgWidget{%1}").arg(skin.getBgWidgetStyle()));
}

void CMainWindowNew::slot_signShow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_signShow()";
}

bool CMainWindowNew::eventFilter(QObject *watched, QEvent *event)
{
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindowNew::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
}

void CMainWindowNew::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
}

void CMainWindowNew::mouseDoubleClickEvent(QMouseEvent *event)
{
    QMainWindow::mouseDoubleClickEvent(event);
}

void CMainWindowNew::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
}

void CMainWindowNew::leaveEvent(QEvent *event)
{
    QMainWindow::leaveEvent(event);
}

void CMainWindowNew::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
}

void CMainWindowNew::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

// ---- Presence and connection ------------------------------------------------

void CMainWindowNew::applyLoginPresence(int status)
{
    LOG_INFO << "entry fun CMainWindowNew::applyLoginPresence(), status=" << status;
    status = CPresenceState::loginStatus(status, getMyStatus());
    m_offline = false;
    MainEventProcess::sendPresenceState(status);
    CHostServices::instance().tray->clearLoggerChanged();
    announceToTray(status);
    m_presence.applyLogin(status);
    CommonFun::setMyStatus(m_presence.statusCode());
    const std::unique_ptr<ProxyConfig> account = MainEventProcess::getAccountData();
    showOwnName(COwnProfileStore::storedName(*account));
    if (!isVisible()) {
        showNormal();
        activateWindow();
        if (m_firstLogin)
            setRememberedSize();
    }
    if (isSocketError) {
        isSocketError = false;
        slot_IsConnected(true);
    }
    // A login after going offline looks for a new version at once.
    if (!m_firstLogin)
        slot_autoUpdate();
    MainEventProcess::send4605();
    loadEmoticonsOnce(account->getJid());
}

void CMainWindowNew::showMyName()
{
    showOwnName(COwnProfileStore::storedName(*MainEventProcess::getAccountData()));
}

void CMainWindowNew::showOwnName(const QString &name)
{
    if (name.isEmpty())
        return;
    m_myName = name;
    QLabel *label = ui->lblName;
    // The name is the user's own text: "<" shows as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(CommonFun::escapeLessThan(name));
    label->ensurePolished();
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, ui->titleWidget->width() - 10));
}

void CMainWindowNew::loadEmoticonsOnce(const QString &userId)
{
    if (m_emoticonsLoaded)
        return;
    CShellServices::instance().emoticons->loadSysEmoticons(userId);
    m_emoticonsLoaded = true;
}

void CMainWindowNew::showPresenceMenu()
{
    if (!m_presenceMenu) {
        m_presenceMenu = new CMenuEx(this);
        m_presenceMenu->setMenuStyle(2);
        TrayServices *tray = CHostServices::instance().tray.get();
        for (QAction **action : {&m_actOnline, &m_actAway, &m_actBusy, &m_actOffline}) {
            *action = m_presenceMenu->addAction(QString());
            connect(*action, &QAction::triggered, this, &CMainWindowNew::slot_changePresenceStatus);
            connect(*action, &QAction::triggered, tray, &TrayServices::slot_setSystemToolTip);
        }
        retranslatePresenceMenu();
    }
    m_presenceMenu->exec(ui->lblStatus->mapToGlobal(ui->lblStatus->rect().bottomLeft()));
}

void CMainWindowNew::slot_changePresenceStatus()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_changePresenceStatus()";
    stopReconnectTip();
    QObject *action = sender();
    if (action == m_actOffline) {
        slot_pActOffline();
        return;
    }
    const int presence = action == m_actOnline ? CPresenceState::Online
                         : action == m_actAway ? CPresenceState::Away
                         : action == m_actBusy ? CPresenceState::Busy
                                               : 0;
    if (!presence)
        return;
    if ((m_isloggerChange || isSocketError) && !m_connected)
        armReconnectTip();
    choosePresence(presence);
}

// A login again that finds no server within 45 seconds is told so by the
// tray, unless the connection came back meanwhile.
void CMainWindowNew::armReconnectTip()
{
    CHostServices::instance().tray->startLoginIconTimer();
    if (!m_reconnectTipTimer) {
        m_reconnectTipTimer = new QTimer(this);
        m_reconnectTipTimer->setSingleShot(true);
        m_reconnectTipTimer->setInterval(kMainWindowReconnectTipMs);
        connect(m_reconnectTipTimer, &QTimer::timeout, this, &CMainWindowNew::slot_ReconnectOutMsgTip);
    }
    m_reconnectTipTimer->start();
}

void CMainWindowNew::stopReconnectTip()
{
    if (m_reconnectTipTimer && m_reconnectTipTimer->isActive())
        m_reconnectTipTimer->stop();
}

void CMainWindowNew::slot_ReconnectOutMsgTip()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_ReconnectOutMsgTip()";
    stopReconnectTip();
    CHostServices::instance().tray->showTimeOutErrorMsg();
}

void CMainWindowNew::slot_pActOnline()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_pActOnline()";
    choosePresence(CPresenceState::Online);
}

void CMainWindowNew::slot_pActAway()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_pActAway()";
    choosePresence(CPresenceState::Away);
}

void CMainWindowNew::slot_pActBusy()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_pActBusy()";
    choosePresence(CPresenceState::Busy);
}

void CMainWindowNew::choosePresence(int presence)
{
    switch (m_presence.routeOf(m_isloggerChange || isSocketError)) {
    case CPresenceState::Route::Relogin:
        reloginWithPresence(presence);
        break;
    case CPresenceState::Route::Wish:
        // Shown once the connection is back; the tray shows the login going on.
        MainEventProcess::setPresence(CPresenceState::codeOf(presence), ownPresenceValue());
        CHostServices::instance().tray->startLoginIconTimer();
        m_geometrySavedOffline = false;
        m_presence.wish(presence);
        break;
    case CPresenceState::Route::Change:
        changePresence(presence);
        break;
    }
    CommonFun::setMyStatus(m_presence.statusCode());
}

void CMainWindowNew::reloginWithPresence(int presence)
{
    m_loginRecord.setPresence(m_presence.relogin(presence, isSocketError, m_loginRecord.getPresence()));
    MainEventProcess::notifyLoggerChanged();
    CHostServices::instance().tray->startLoginIconTimer();
    // The contacts service reads the record through its address; it is the
    // window's own copy and lives as long as the window.
    MainEventProcess::notifyPresenceChanged(m_loginRecord.getPresenceFirstText(),
                                            m_loginRecord.getPresenceSecondText(),
                                            EventAddress::toValue(&m_loginRecord), false);
    if (presence == CPresenceState::Online)
        m_isloggerChange = false;
}

void CMainWindowNew::changePresence(int presence)
{
    const int code = CPresenceState::codeOf(presence);
    MainEventProcess::sendPresenceState(code);
    showStatusIcon(CPresenceState::iconFileOf(presence));
    MainEventProcess::setPresence(code, ownPresenceValue());
    announceToTray(code);
    m_geometrySavedOffline = false;
    m_presence.change(presence);
}

void CMainWindowNew::slot_pActOffline()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_pActOffline()";
    announceToTray(CPresenceState::kOfflineCode);
    if (m_dynamicBadge && m_dynamicBadge->isVisible())
        m_dynamicBadge->hide();
    MainEventProcess::notifyDynamicOffline(true, 0, 0, QString());
    keepOfflineGeometry();
    showStatusIcon(CPresenceState::iconFileOf(CPresenceState::Offline));
    MainEventProcess::setPresence(CPresenceState::kOfflineCode, 0);
    m_firstLogin = false;
    m_presence.chooseOffline();
    m_geometrySavedOffline = true;
    m_offline = true;
    if (CShellServices::instance().database->hasSavedLogins())
        rememberSizeOffline();
    CommonFun::setMyStatus(m_presence.statusCode());
}

void CMainWindowNew::keepOfflineGeometry()
{
    m_savedPos = pos();
    m_savedHeight = height();
    m_savedWidth = width();
}

void CMainWindowNew::rememberSizeOffline()
{
    CommonFun::setRectNewSize(CRememberedSize::toStore(size(), m_normalRect));
    // A maximised window's list column is as wide as the chat window says.
    if (m_maximized)
        m_leftWidth = MainEventProcess::notifyExitToChat();
    CommonFun::setRectNewLeftwidth(m_leftWidth);
}

void CMainWindowNew::slot_disconnectnet(bool b)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_disconnectnet(), b=" << b;
    isSocketError = !b;
    m_firstLogin = false;
}

void CMainWindowNew::slot_changeSocketError()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_changeSocketError()";
    isSocketError = false;
}

void CMainWindowNew::slot_IsConnected(bool connectednow)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_IsConnected(), connectednow=" << connectednow;
    m_connected = connectednow;
    CommonFun::setConnected(connectednow);
    if (connectednow)
        onConnected();
    else
        onDisconnected();
}

void CMainWindowNew::onConnected()
{
    stopReconnectTip();
    m_autoUpdateTimer->start(kMainWindowAutoUpdateMs);
    m_wasConnected = true;
    m_offline = false;
    m_isloggerChange = false;
    isSocketError = false;
    m_geometrySavedOffline = false;
    ui->lblStatus->setPixmap(QPixmap());
    const int presence = m_presence.connect();
    showStatusIcon(CPresenceState::iconFileOf(presence));
    announceToTray(CPresenceState::codeOf(presence));
}

void CMainWindowNew::onDisconnected()
{
    m_presence.disconnect();
    m_geometrySavedOffline = true;
    m_offline = true;
    showStatusIcon(CPresenceState::iconFileOf(CPresenceState::Offline));
    CHostServices::instance().tray->setStatus(CPresenceState::kOfflineCode);
    slot_showMessageCount(0);
    if (m_autoUpdateTimer->isActive())
        m_autoUpdateTimer->stop();
    // Told once per drop: a second drop finds no connection since the first.
    if (m_wasConnected) {
        m_wasConnected = false;
        MainEventProcess::broadcastConnectionState();
        MainEventProcess::notifyConnectionState(false);
    }
    keepOfflineGeometry();
}

void CMainWindowNew::showStatusIcon(const QString &fileName)
{
    m_statusIconPattern = mainWindowStatusIconPath(fileName);
    ui->lblStatus->setPixmap(statusIconPixmap(m_statusIconPattern.arg(m_statusIconTheme)));
}

// The tray keeps the code and redraws its icon from it.
void CMainWindowNew::announceToTray(int code)
{
    TrayServices *tray = CHostServices::instance().tray.get();
    tray->setStatus(code);
    tray->loginFinished(code);
}

int CMainWindowNew::ownPresenceValue() const
{
    return MainEventProcess::getGlobalRecord(CommonFun::getMyJid()).getPresenceValue();
}

bool CMainWindowNew::isOwnPresenceOnline() const
{
    return MainEventProcess::getGlobalRecord(CommonFun::getMyJid()).getPcShow() == PresenceData::PcShowOnline;
}

// Ticks every second: it logs nothing. A step that needs the server ends the
// tick while the connection is down.
void CMainWindowNew::slot_timeUpDate()
{
    if (applyIdleTime(CIdleTime::idleSeconds()))
        applyFullScreenUse();
}

bool CMainWindowNew::applyIdleTime(int idleSeconds)
{
    if (idleSeconds == 0) {
        // Back at the keyboard: only an automatic away ends by itself.
        if (!m_autoAway)
            return true;
        if (!m_connected)
            return false;
        slot_pActOnline();
        m_autoAway = false;
        MainEventProcess::sendTimerTick(false);
        return true;
    }
    if (m_autoAway || !mainWindowAwayIsDue(idleSeconds))
        return true;
    if (!m_connected)
        return false;
    if (isOwnPresenceOnline()) {
        slot_pActAway();
        m_autoAway = true;
        MainEventProcess::sendTimerTick(true);
    }
    return true;
}

void CMainWindowNew::applyFullScreenUse()
{
    if (!mainWindowSettingIsOn(&CUserSetting::getChangeToBusy))
        return;
    if (CFullScreenCheck::isFullScreenAppActive()) {
        // Shown once: the own record may still read online for a moment.
        if (m_presence.statusNow() == CPresenceState::Busy || !m_connected || !isOwnPresenceOnline())
            return;
        changePresence(CPresenceState::Busy);
        CommonFun::setMyStatus(m_presence.statusCode());
        m_autoBusy = true;
    } else if (m_autoBusy && m_connected) {
        slot_pActOnline();
        m_autoBusy = false;
    }
}

void CMainWindowNew::slot_setMyProfileData()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_setMyProfileData()";
    const LoginUserData me = MainEventProcess::getMyFriendData();
    const VcardInfo card = me.getVcardInfo();
    const QString uid = CommonFun::getMyJid();
    COwnProfileStore::dropOtherUidsOfPhone(uid, card);
    if (!card.getIsEmployee()) {
        LOG_INFO << "CMainWindowNew::slot_setMyProfileData(),user dimission,用户已离职，直接退出.";
        slot_exitWithoutNotice();
        return;
    }
    QString name = card.getNickName();
    if (name.isEmpty())
        name = ui->lblName->text().isEmpty() ? FriendData(me).getShowName() : m_myName;
    showOwnName(name);
    QString lastUser;
    if (!card.getPhotoPath().isEmpty()) {
        const QString head = MainEventProcess::getHeadImagePath(uid, card.getPhotoPath(), 0, QString());
        ui->lblPhoto->setHeadImage(head);
        lastUser = COwnProfileStore::rememberHeadPicture(uid, head);
    }
    COwnProfileStore::saveCard(uid, card, lastUser);
}

void CMainWindowNew::slot_updateFrdHead(const QString &jid, const QString &imgpath)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_updateFrdHead()";
    if (!jid.isEmpty() && jid == CommonFun::getMyJid())
        ui->lblPhoto->setHeadImage(imgpath);
}

void CMainWindowNew::slot_refreshLoginData(const QString &strCompanyName, const QString &strCompanyCode)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_refreshLoginData()";
    MainEventProcess::refreshLoginData(strCompanyName, strCompanyCode);
}

void CMainWindowNew::slot_setToolTip(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_setToolTip()";
}

// The window is never docked at a screen edge, so there is nothing to keep out.
void CMainWindowNew::slot_nohide()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_nohide()";
}

// ---- Sign-out, restart and forced logout ------------------------------------
// The sign-out work fills these.

void CMainWindowNew::onHttpLoginFailed(const QString &strErrorCode, const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::onHttpLoginFailed(). strErrorCode = " << strErrorCode;
}

void CMainWindowNew::showHotKeyConflictNotice(int type)
{
    LOG_INFO << "entry fun CMainWindowNew::showHotKeyConflictNotice(), type=" << type;
}

void CMainWindowNew::slot_login()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_login()";
}

void CMainWindowNew::slot_logout()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_logout()";
}

void CMainWindowNew::slot_reopen()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_reopen()";
}

void CMainWindowNew::slot_loggerChanged(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_loggerChanged()";
}

void CMainWindowNew::slot_changeUser(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_changeUser()";
}

void CMainWindowNew::slot_forceLogoutByMobile(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_forceLogoutByMobile()";
}

void CMainWindowNew::slot_accountHasLocked()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_accountHasLocked()";
}

void CMainWindowNew::slot_openEnterpriseRegisterWidget()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_openEnterpriseRegisterWidget()";
}

// The password is never logged.
void CMainWindowNew::slot_reloginAfterEnterpriseRegister(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_reloginAfterEnterpriseRegister()";
}

void CMainWindowNew::slot_exitWithoutNotice()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_exitWithoutNotice()";
}

void CMainWindowNew::slot_exit()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_exit()";
}

void CMainWindowNew::slot_UserOverdue()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_UserOverdue()";
}

void CMainWindowNew::slot_backToLoginWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_backToLoginWindow()";
}

void CMainWindowNew::slot_closeLoginNoticeDlg()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_closeLoginNoticeDlg()";
}

void CMainWindowNew::slot_LoginTip(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_LoginTip()";
}

void CMainWindowNew::slot_notifyRegisterState(int nState)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_notifyRegisterState(), nState=" << nState;
}

void CMainWindowNew::slot_showSysSettingDig()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showSysSettingDig()";
}

void CMainWindowNew::slot_OpenHotKeySetUi()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_OpenHotKeySetUi()";
}

void CMainWindowNew::slot_openClearFileUI()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_openClearFileUI()";
}

// ---- Database check, versions and counters ----------------------------------
// Empty until their work arrives; each line names the work that fills it.

// The database check's pinyin back-fill.
void CMainWindowNew::slot_updateDBNamePinyin() {}
// The version prompts: a new version was reported.
void CMainWindowNew::slot_receiveNewVersion() {}
// The version prompts: the gray-release check.
void CMainWindowNew::slot_checkGrayVersion() {}
// The version prompts: the gray release was accepted.
void CMainWindowNew::slot_updateNewestGrayVersion() {}
// The version prompts: the gray release was declined for good.
void CMainWindowNew::slot_noMoreRemindCurtGrayUpdate() {}
// The version prompts: the four-hour check.
void CMainWindowNew::slot_autoUpdate() {}
// The version prompts: the check the user asked for.
void CMainWindowNew::slot_checkUpdate() {}
// The counters: the unread message badge.
void CMainWindowNew::slot_showMessageCount(int) {}
// The counters: the feed notice count.
void CMainWindowNew::slot_getNoticeCountDone(bool, int, int, const QString &) {}
// The counters: the birthday and anniversary reminders.
void CMainWindowNew::slot_showRemindPage() {}
// The counters: the new-application mark.
void CMainWindowNew::slot_updateRootTip() {}
// The counters: the user's applications.
void CMainWindowNew::slot_getMyApplication() {}

// The counters: the emoticon picker.
bool CMainWindowNew::isImageSelectVisible() const
{
    return false;
}
