#include "CMainWindowNew.h"

#include "ActivityWidget.h"
#include "BaseDialogEx.h"
#include "BaseMainFormEx.h"
#include "CCheckDiskFreeSpace.h"
#include "CExternalLink.h"
#include "CHostServices.h"
#include "CFullScreenCheck.h"
#include "CIdleTime.h"
#include "CDBCheckThread.h"
#include "CDatabaseRepair.h"
#include "CGrayRelease.h"
#include "CLogManger.h"
#include "CMainFrameGeometry.h"
#include "CMainWindowExit.h"
#include "CMainWindowNewForm.h"
#include "CMenuEx.h"
#include "CMobileDownUrl.h"
#include "CNavigationBadges.h"
#include "CNavigationPages.h"
#include "COwnProfileStore.h"
#include "CPinyinBackfill.h"
#include "CProcessStarter.h"
#include "CProgramHandOver.h"
#include "CPromptNotice.h"
#include "CRememberedSize.h"
#include "CRestartCommand.h"
#include "CRestartPassword.h"
#include "CShellServices.h"
#include "CTaskbarAlert.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "ClearRes.h"
#include "CommonFun.h"
#include "CWaitLoading.h"
#include "ContactBtn.h"
#include "DBSignalSender.h"
#include "DBUpdateNamePinyin.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "EventManager.h"
#include "EventAddress.h"
#include "GrayUpdateMsgBox.h"
#include "HttpMgr.h"
#include "HttpReminder.h"
#include "CInnerBrowserWindow.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "MainWindowWarn.h"
#include "MyRubberBand.h"
#include "PluginInterface.h"
#include "TipLabel.h"
#include "VcardHeadLabel.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

constexpr int kMainWindowClockMs = 1000;
constexpr int kMainWindowAutoUpdateMs = 14400000;
// The tasks that follow a login, each after its own delay in seconds.
constexpr int kMainWindowApplicationsDelay = 2;
constexpr int kMainWindowRemindersDelay = 5;
constexpr int kMainWindowPinyinDelay = 20;
constexpr int kMainWindowGrayVersionDelay = 600;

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

bool mainWindowIsLeftPress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress
           && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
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
    // A check still running finishes and deletes itself unheard; its wait
    // window has no parent to go with.
    delete m_dbCheckWait;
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
    // the window's scaling pass leaves it alone: it is scaled as it is made.
    m_appRedDot = CNavigationBadges::createDot(ui->btnApplication, m_badgeStyle);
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
    m_defaultDataLoader = loader;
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
    const int second = m_loginTaskSecondMs;
    QTimer::singleShot(kMainWindowApplicationsDelay * second, this, &CMainWindowNew::slot_getMyApplication);
    QTimer::singleShot(kMainWindowRemindersDelay * second, this, &CMainWindowNew::slot_showRemindPage);
    QTimer::singleShot(kMainWindowPinyinDelay * second, this, &CMainWindowNew::slot_updateDBNamePinyin);
    QTimer::singleShot(kMainWindowGrayVersionDelay * second, this, &CMainWindowNew::slot_checkGrayVersion);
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

namespace {

// What the navigation buttons report when clicked.
enum MainWindowNavigationType {
    kNavMessages = 0,
    kNavContacts = 1,
    kNavWorkbench = 2,
    kNavFeed = 3,
    kNavFavorites = 4,
    kNavNewWorkbench = 5,
    kNavMore = 6,
    kNavMessageManager = 7,
    kNavCustomerService = 8,
    kNavFileManager = 9,
};

// The server's switches that show or hide navigation entries.
constexpr int kNavFeatureColleagueCircle = 0;  // WEIBO_TOPIC
constexpr int kNavFeatureApplications = 6;     // IAPP
constexpr int kNavFeatureTopic = 10;           // TOPIC
constexpr int kNavFeatureForum = 13;           // BBS
constexpr int kNavFeatureBlessings = 14;       // SEND_BLESSINGS

constexpr int kNavShakeMs = 50;
constexpr int kNavShakeTicks = 10;
// The top the window is brought back to when it went above the screen.
constexpr int kNavHighestTop = -2;
// The activity button's distance from the window's lower right corner.
constexpr int kNavActivityRight = 95;
constexpr int kNavActivityBottom = 130;
constexpr int kNavMoreMenuOffset = 50;

bool navFeature(int feature)
{
    return MainEventProcess::isFeatureEnabled(feature);
}

int navMinimumWidthFor(int leftWidth)
{
    return dpiScaleInt(kMainWindowMinWidth) + leftWidth - dpiScaleInt(kMainWindowListWidth);
}

// Where the window stands at a tick of a shake: up, left, back, by turns,
// and back where it started at the last tick. The steps are small enough
// to be left unscaled.
QPoint navShakePosition(const QPoint &origin, int tick)
{
    if (tick >= kNavShakeTicks)
        return origin;
    switch (tick % 3) {
    case 1:
        return origin + QPoint(0, -8);
    case 2:
        return origin + QPoint(-4, -4);
    default:
        return origin;
    }
}

// A sender may come as a full address; the account's id is its first part.
QString navAccountIdOf(const QString &jid)
{
    return jid.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('@'), 0, 0);
}

} // namespace

CNavigationPages &CMainWindowNew::pages()
{
    if (!m_pages) {
        m_pages = std::make_unique<CNavigationPages>(this, *ui);
        m_pages->bindPage(kNavMessages, &m_chatPage, &m_chatEmbedded);
        m_pages->bindPage(kNavContacts, &m_contactPage, &m_contactEmbedded);
        m_pages->bindPage(kNavWorkbench, &m_workbenchPage, &m_workbenchEmbedded);
        m_pages->bindPage(kNavFeed, &m_dynamicPage, &m_dynamicEmbedded);
        m_pages->bindPage(kNavFavorites, &m_favoritePage, &m_favoriteEmbedded);
    }
    return *m_pages;
}

void CMainWindowNew::slot_buttonClicked(int btnType)
{
    LOG_DEBUG << "entry fun CMainWindowNew::slot_buttonClicked(int btnType): " << btnType;
    // Whether the page is filled is asked of the chat page, whatever the
    // type: until the chat page is in, every click goes through.
    if (btnType == ui->mainStackedWidget->currentIndex() && m_chatEmbedded) {
        LOG_DEBUG << "exit fun CMainWindowNew::slot_buttonClicked(int btnType):  has selected";
        return;
    }
    if (!openNavigationEntry(btnType))
        return;
    pages().refreshButtons();
    LOG_DEBUG << "exit fun CMainWindowNew::slot_buttonClicked(int btnType)";
}

bool CMainWindowNew::openNavigationEntry(int btnType)
{
    switch (btnType) {
    case kNavMessages:
        return showChatPage();
    case kNavContacts:
        return showContactPage();
    case kNavWorkbench:
        showWorkbenchPage();
        return true;
    case kNavFeed:
        showDynamicWidget(QString());
        return true;
    case kNavFavorites:
        showFavoritePage();
        return true;
    case kNavMore:
        updateMoreMenu();
        m_moreMenu->exec(moreMenuPosition());
        return true;
    case kNavMessageManager:
        MainEventProcess::openChatWindow(QString());
        return true;
    case kNavCustomerService:
        return openCustomerService();
    case kNavFileManager:
        openFileManager(QStringLiteral("mucsharefile"), QString());
        return true;
    default:
        // The new workbench's entry never shows; it only refreshes the column.
        return true;
    }
}

bool CMainWindowNew::showChatPage()
{
    pages().select(kNavMessages);
    if (m_chatEmbedded) {
        // The chat page hears that it was chosen again.
        MainEventProcess::send4688();
        return true;
    }
    return embedPluginPage(kNavMessages);
}

bool CMainWindowNew::showContactPage()
{
    pages().select(kNavContacts);
    return m_contactEmbedded || embedContactPage();
}

void CMainWindowNew::showWorkbenchPage()
{
    pages().select(kNavWorkbench);
    embedWorkbenchPage();
    m_appRedDot->hide();
    if (!m_tipAppCode.isEmpty())
        CShellServices::instance().workbench->updateAppTip(m_tipAppCode, false);
}

void CMainWindowNew::showFavoritePage()
{
    pages().select(kNavFavorites);
    FavoriteServices *favorites = CShellServices::instance().favorites.get();
    if (!m_favoriteEmbedded)
        pages().embed(kNavFavorites, favorites->favoriteWidget());
    favorites->refreshList();
}

bool CMainWindowNew::openCustomerService()
{
    if (m_serviceBadge)
        m_serviceBadge->hide();
    if (!CNavigationPages::owner(kNavCustomerService))
        return false;
    MainEventProcess::openCustomerServicePage();
    return true;
}

bool CMainWindowNew::embedPluginPage(int btnType)
{
    PluginInterface *plugin = CNavigationPages::owner(btnType);
    if (plugin)
        pages().embed(btnType, plugin->getWidget(0));
    return plugin != nullptr;
}

// The contacts window hears how the window stands before its page is in.
bool CMainWindowNew::embedContactPage()
{
    PluginInterface *plugin = CNavigationPages::owner(kNavContacts);
    if (!plugin)
        return false;
    QWidget *page = plugin->getWidget(0);
    MainEventProcess::openContactPage(m_maximized);
    pages().embed(kNavContacts, page);
    return true;
}

void CMainWindowNew::embedWorkbenchPage()
{
    if (!m_workbenchEmbedded)
        pages().embed(kNavWorkbench, CShellServices::instance().workbench->applicationMainWidget());
}

void CMainWindowNew::showDynamicWidget(const QString &id)
{
    LOG_INFO << "entry fun CMainWindowNew::showDynamicWidget()";
    slot_showMainWindow();
    pages().select(kNavFeed);
    const bool firstShowing = !m_dynamicEmbedded;
    if (firstShowing && !embedPluginPage(kNavFeed))
        return;
    handDynamicData(firstShowing, id);
}

void CMainWindowNew::showDynamicFromFavorite(const QString &id)
{
    LOG_INFO << "entry fun CMainWindowNew::showDynamicFromFavorite()";
    m_pendingDynamicKind = 3;
    showDynamicWidget(id);
}

// The feed page is told what to show by whichever feed the server offers,
// the colleague circle first.
void CMainWindowNew::handDynamicData(bool firstShowing, const QString &id)
{
    if (navFeature(kNavFeatureColleagueCircle)) {
        sendDynamicData(false, firstShowing, id);
        MainEventProcess::send4700();
    } else if (navFeature(kNavFeatureTopic)) {
        MainEventProcess::send4314(m_maximized);
    } else if (navFeature(kNavFeatureForum)) {
        sendDynamicData(true, firstShowing, id);
    }
}

// A post to show goes with the id; a detail waiting since before the page
// was shown goes with the next request; a page shown for the first time
// hears of it even with nothing to show.
void CMainWindowNew::sendDynamicData(bool forum, bool firstShowing, const QString &id)
{
    const auto send = forum ? &MainEventProcess::openDynamicPage2 : &MainEventProcess::openDynamicPage;
    const bool pending = !m_pendingDynamicData.isEmpty();
    if (!id.isEmpty()) {
        send(m_maximized, id, m_pendingDynamicData, m_pendingDynamicKind);
        pages().refreshButtons();
    } else if (pending) {
        send(m_maximized, QString(), m_pendingDynamicData, m_pendingDynamicKind);
    } else if (firstShowing) {
        send(m_maximized, QString(), QByteArray(), 0);
    }
    m_pendingDynamicData.clear();
}

void CMainWindowNew::showDynamicDetail(const QByteArray &data, int kind)
{
    LOG_INFO << "entry fun CMainWindowNew::showDynamicDetail()";
    m_pendingDynamicKind = kind;
    m_pendingDynamicData = data;
    slot_buttonClicked(kNavFeed);
    // Not handed over: the feed page was already the one shown.
    if (!m_pendingDynamicData.isEmpty())
        MainEventProcess::openDynamicPageByFeature(m_maximized, QString(), m_pendingDynamicData, kind);
    m_pendingDynamicData.clear();
}

void CMainWindowNew::setPendingDynamicKind(int kind)
{
    m_pendingDynamicKind = kind;
}

void CMainWindowNew::openChatSession(const QString &first, const QString &second, const QStringList &list)
{
    LOG_INFO << "entry fun CMainWindowNew::openChatSession()";
    relayToPage(kNavMessages, [&] { MainEventProcess::openChatSession(first, second, list); });
}

void CMainWindowNew::openChatDialog(const QString &jid, bool flag)
{
    LOG_INFO << "entry fun CMainWindowNew::openChatDialog()";
    relayToPage(kNavMessages, [&] { MainEventProcess::openChatDialog(jid, flag); });
}

// The plug-in sees its page up and chosen before the request reaches it.
void CMainWindowNew::relayToPage(int btnType, const std::function<void()> &passOn)
{
    LOG_INFO << "entry fun CMainWindowNew::relayToPage()";
    slot_showMainWindow();
    slot_buttonClicked(btnType);
    if (passOn)
        passOn();
}

void CMainWindowNew::openAddContact()
{
    LOG_INFO << "entry fun CMainWindowNew::openAddContact()";
    if (!m_contactEmbedded && !embedContactPage())
        return;
    MainEventProcess::openAddContactPage();
}

void CMainWindowNew::openApplicationCenter()
{
    LOG_INFO << "entry fun CMainWindowNew::openApplicationCenter()";
    embedWorkbenchPage();
    CShellServices::instance().workbench->showApplicationCenter();
}

void CMainWindowNew::openFileManager(const QString &kind, const QString &extra)
{
    LOG_INFO << "entry fun CMainWindowNew::openFileManager()";
    // Loaded on first use; it brings a window of its own.
    CNavigationPages::owner(kNavFileManager);
    MainEventProcess::openFileManager(kind, extra);
}

// An agent's entry shows, marked the first time the account is one.
void CMainWindowNew::setupCustomerService()
{
    LOG_INFO << "entry fun CMainWindowNew::setupCustomerService()";
    const bool wasAgent = CommonFun::getIsagent();
    if (!m_loginRecord.getIsAgent()) {
        if (wasAgent)
            CommonFun::setIsagent(false);
        return;
    }
    ui->btnCustomerService->show();
    if (!wasAgent) {
        createServiceDot();
        CommonFun::setIsagent(true);
    }
    // It brings its own window; nothing is embedded.
    CNavigationPages::owner(kNavCustomerService);
}

void CMainWindowNew::applyFeatureSwitches()
{
    LOG_INFO << "entry fun CMainWindowNew::applyFeatureSwitches()";
    setDynamicEntryVisible(navFeature(kNavFeatureColleagueCircle)
                           || navFeature(kNavFeatureTopic)
                           || navFeature(kNavFeatureForum));
    ui->btnApplication->setVisible(navFeature(kNavFeatureApplications));
    ui->btnWorkBench->hide();
    if (!navFeature(kNavFeatureBlessings) || m_activityWidget)
        return;
    m_activityWidget = new ActivityWidget(this);
    m_activityWidget->show();
    m_activityWidget->move(width() - m_activityWidget->width() - dpiScaleInt(kNavActivityRight),
                           height() - m_activityWidget->height() - dpiScaleInt(kNavActivityBottom));
    connect(m_activityWidget, &ActivityWidget::signal_clickActivityWidget, this,
            &CMainWindowNew::slot_openInnerBrowser);
}

void CMainWindowNew::setDynamicEntryVisible(bool visible)
{
    if (!visible) {
        ui->btnDynamic->hide();
        return;
    }
    ui->btnDynamic->show();
    if (navFeature(kNavFeatureColleagueCircle)) {
        ui->btnDynamic->setToolTip(QObject::tr("colleagueCircle"));
        m_dynamicKind = 0;
    } else if (navFeature(kNavFeatureForum)) {
        ui->btnDynamic->setToolTip(QObject::tr("forum"));
        m_dynamicKind = 1;
    } else {
        return;
    }
    CShellServices::instance().http->getNoticeCount(m_dynamicKind);
}

void CMainWindowNew::setDynamicNoticeCount(int count, const QString &imageId)
{
    LOG_INFO << "entry fun CMainWindowNew::setDynamicNoticeCount()";
    const bool circle = navFeature(kNavFeatureColleagueCircle);
    if (!circle && !navFeature(kNavFeatureForum))
        return;
    if (!m_dynamicBadge)
        m_dynamicBadge = CNavigationBadges::createCountBadge(ui->btnDynamic, m_badgeStyle);
    CNavigationBadges::showCount(m_dynamicBadge, count);
    if (count <= 0) {
        // The image id of the last notice stays for whoever asks.
        m_dynamicNoticeCount = 0;
        return;
    }
    MainEventProcess::notifyDynamicOffline(false, count, circle ? 0 : 1, imageId);
    m_dynamicNoticeCount = count;
    m_dynamicNoticeImageId = imageId;
}

void CMainWindowNew::notifyNewMessage(const QString &conversation, const MessageData &message)
{
    LOG_INFO << "entry fun CMainWindowNew::notifyNewMessage()";
    const QString me = navAccountIdOf(m_loginRecord.getJid());
    if (!me.isEmpty() && navAccountIdOf(message.getFromJid()) == me)
        return;
    if (isHidden())
        CHostServices::instance().tray->addUnreadMessage(conversation, message);
    else
        QApplication::alert(this);
}

void CMainWindowNew::shakeWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::shakeWindow()";
    if (!isVisible())
        show();
    m_shakeCount = 0;
    m_shakeOrigin = pos();
    if (!m_shakeTimer) {
        m_shakeTimer = new QTimer(this);
        connect(m_shakeTimer, &QTimer::timeout, this, &CMainWindowNew::slot_shakeTimeout);
    }
    m_shakeTimer->start(kNavShakeMs);
}

// Ticks every 50 ms while the window shakes: it logs nothing.
void CMainWindowNew::slot_shakeTimeout()
{
    ++m_shakeCount;
    move(navShakePosition(m_shakeOrigin, m_shakeCount));
    if (m_shakeCount >= kNavShakeTicks)
        m_shakeTimer->stop();
}

// The list column inside the pages changed width. Mode 0 with a new width
// only moves the minimum; otherwise the page area keeps its width and the
// window grows or shrinks by the difference.
void CMainWindowNew::setLeftWidth(int mode, int width)
{
    LOG_INFO << "entry fun CMainWindowNew::setLeftWidth()";
    const int minimum = navMinimumWidthFor(width);
    if (mode == 0 && width != m_leftWidth) {
        m_leftWidth = width;
        setMinimumWidth(minimum);
        return;
    }
    const int newWidth = this->width() + width - m_leftWidth;
    // The minimum never stands in the way of the new width.
    if (newWidth < minimumWidth()) {
        setMinimumWidth(minimum);
        resize(newWidth, height());
    } else {
        resize(newWidth, height());
        setMinimumWidth(minimum);
    }
    m_leftWidth = width;
}

void CMainWindowNew::showUrlInInnerBrowser(int width, int height, const QString &url)
{
    LOG_INFO << "entry fun CMainWindowNew::showUrlInInnerBrowser()";
    if (!m_innerBrowser && !createInnerBrowser())
        return;
    m_innerBrowser->openUrl(height, width, url);
    raiseInnerBrowser();
}

void CMainWindowNew::slot_showReceiveMessage()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showReceiveMessage()";
    TrayServices *tray = CHostServices::instance().tray.get();
    if (tray->hasUnreadMessage())
        tray->clickTrayIcon();
    else if (!isActiveWindow())
        slot_showMainWindow();
    else
        hide();
}

void CMainWindowNew::slot_showScreenshot()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showScreenshot()";
    MainEventProcess::showScreenshot();
}

void CMainWindowNew::slot_showMainWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showMainWindow()";
    keepTopOnScreen();
    if (isHidden())
        show();
    if (isMinimized()) {
        CHostServices::instance().tray->abortUnreadBox();
        showNormal();
        keepTopOnScreen();
    }
    setMinimumHeight(kMainWindowMinHeight);
    setMinimumWidth(navMinimumWidthFor(m_leftWidth));
    activateWindow();
}

void CMainWindowNew::keepTopOnScreen()
{
    if (y() < kNavHighestTop)
        move(x(), kNavHighestTop);
}

void CMainWindowNew::slot_skinChangeWidgetShow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_skinChangeWidgetShow()";
    CShellServices::instance().skins->showSkinChangeWidget();
    if (m_skinHintSeen)
        return;
    CommonFun::setSkinWidgetOpen(true);
    m_skinHintSeen = true;
    delete m_skinRedDot;
    m_skinRedDot = nullptr;
    delete m_skinHint;
    m_skinHint = nullptr;
}

// Closing only hides the window; the program goes on in the tray.
void CMainWindowNew::slot_hideByBtnClose()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_hideByBtnClose()";
    close();
}

// Built on first use, its texts set again at every opening; the back
// office is offered only while the user's profile allows it.
void CMainWindowNew::updateMoreMenu()
{
    const std::pair<QAction *CMainWindowNew::*, const char *> entries[] = {
        {&CMainWindowNew::m_actSystemSetting, QT_TRANSLATE_NOOP("QObject", "systemSetting")},
        {&CMainWindowNew::m_actDatabaseRepair, QT_TRANSLATE_NOOP("QObject", "databaseRepair")},
        {&CMainWindowNew::m_actCheckNewVersion, QT_TRANSLATE_NOOP("QObject", "checkNewVersion")},
        {&CMainWindowNew::m_actMobile, QT_TRANSLATE_NOOP("QObject", "mobileplimsa")},
        {&CMainWindowNew::m_actEnterpriseManage, QT_TRANSLATE_NOOP("QObject", "enterpriseManage")},
    };
    if (!m_moreMenu) {
        m_moreMenu = new CMenuEx(QObject::tr("mucsetting"));
        // A menu of its own, without the window's looks, gone with the window.
        connect(this, &QObject::destroyed, m_moreMenu, &QObject::deleteLater);
        connect(m_moreMenu, &QMenu::triggered, this, &CMainWindowNew::slot_handleMenu);
    }
    m_moreMenu->setTitle(QObject::tr("mucsetting"));
    const bool manager = CommonFun::canManageEnterprise();
    for (const auto &[field, key] : entries) {
        QAction *&action = this->*field;
        const bool offered = field != &CMainWindowNew::m_actEnterpriseManage || manager;
        if (!action && offered)
            action = m_moreMenu->addAction(QString());
        if (action) {
            action->setText(QObject::tr(key));
            action->setVisible(offered);
        }
    }
}

// Beside the settings button, a little to its right.
QPoint CMainWindowNew::moreMenuPosition() const
{
    const QPoint inColumn = ui->btnSetting->mapToParent(ui->titleWidget->mapToParent(ui->centralWidget->pos()));
    return mapToGlobal(inColumn) + QPoint(dpiScaleInt(kNavMoreMenuOffset), 0);
}

void CMainWindowNew::slot_handleMenu(QAction *pAction)
{
    LOG_DEBUG << "entry CMainWindowNew::slot_handleMenu(QAction *action)";
    if (!pAction)
        return;
    if (pAction == m_actSystemSetting)
        MainEventProcess::showSystemSettings(0);
    else if (pAction == m_actDatabaseRepair)
        checkDB();
    else if (pAction == m_actCheckNewVersion)
        slot_checkUpdate();
    else if (pAction == m_actMobile)
        CMobileDownUrl::showFromMenu();
    else if (pAction == m_actEnterpriseManage && !openEnterpriseBackOffice())
        return;
    LOG_DEBUG << "exit CMainWindowNew::slot_handleMenu(QAction *action)";
}

// The back office is reached through a sign-on address, resolved with the
// user's sign-on cookies into the link the browser opens.
bool CMainWindowNew::openEnterpriseBackOffice()
{
    const QString url = CUrlInfo::getEnterpriseBackgroundSingleUrl();
    if (url.isEmpty())
        return false;
    HttpServices *http = CShellServices::instance().http.get();
    connect(http, &HttpServices::signal_GetThirdPartyRealLinkFinish, this,
            &CMainWindowNew::slot_GetThirdPartyRealLinkFinish, Qt::UniqueConnection);
    http->getThirdPartyRealLink(url);
    return true;
}

void CMainWindowNew::slot_refreshOrgWidget()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_refreshOrgWidget()";
    MainEventProcess::refreshOrgWidget();
}

// A failed sign-on gives no link the user should be sent to, and only a
// web link goes to the browser.
void CMainWindowNew::slot_GetThirdPartyRealLinkFinish(bool bSuccess, const QString &url)
{
    LOG_DEBUG << "entry fun CMainWindowNew::slot_GetThirdPartyRealLinkFinish(),bSuccess=" << bSuccess;
    if (bSuccess && !url.isEmpty())
        CExternalLink::open(url);
    LOG_DEBUG << "exit fun CMainWindowNew::slot_GetThirdPartyRealLinkFinish().";
}

void CMainWindowNew::slot_openInnerBrowser()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_openInnerBrowser()";
    if (m_activityHint) {
        delete m_activityHint;
        m_activityHint = nullptr;
        CommonFun::setActivityWidgetOpen(true);
    }
    if (!m_innerBrowser) {
        if (!createInnerBrowser())
            return;
        m_innerBrowser->loadSendBlessings();
    }
    raiseInnerBrowser();
}

// The browser window has no parent and deletes itself when closed; it is
// missing when the web windows cannot be loaded (the user has been told).
bool CMainWindowNew::createInnerBrowser()
{
    m_innerBrowser = CShellServices::instance().webWindows->createInnerBrowser(false);
    if (m_innerBrowser)
        connect(m_innerBrowser, &CInnerBrowserWindow::signal_close, this, &CMainWindowNew::slot_closeInnerBrowser);
    return m_innerBrowser != nullptr;
}

void CMainWindowNew::raiseInnerBrowser()
{
    m_innerBrowser->activateWindow();
    m_innerBrowser->showNormal();
    m_innerBrowser->raise();
}

void CMainWindowNew::slot_closeInnerBrowser()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_closeInnerBrowser()";
    m_innerBrowser = nullptr;
}

// ---- Frame and skin ---------------------------------------------------------
// The window has no system frame: it is dragged, resized through a rubber
// band, maximised and closed by its own handlers; the rules live in
// CMainFrameGeometry.

namespace {

QRect mainFrameAvailableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Hints of the skin and activity windows sit this far left of the body's
// right edge (DPI).
constexpr int kMainFrameRedDotRight = 100;
constexpr int kMainFrameRedDotTop = 10;
constexpr int kMainFrameSkinHintRight = 128;
constexpr int kMainFrameSkinHintTop = 26;
constexpr int kMainFrameActivityHintRight = 145;
constexpr int kMainFrameActivityRight = 20;
constexpr int kMainFrameActivityBottom = 60;
constexpr int kMainFrameHoverDelayMs = 500;
// The server feature that carries the skin and blessings activity hints.
constexpr int kMainFrameSendBlessings = 14;

TipLabel *mainFrameHint(QWidget *parent, const QSize &size, const char *key)
{
    auto *hint = new TipLabel(parent);
    hint->setTipSize(size);
    hint->setTipText(QObject::tr(key));
    hint->hide();
    return hint;
}

} // namespace

void CMainWindowNew::closeMainWindow()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    const QString warn = setting ? setting->getMainwindowWarn() : QString();
    LOG_DEBUG << "enter fun CMainWindowNew::closeMainWindow()." << warn;
    switch (CMainFrameGeometry::closeAction(warn, setting ? setting->getCloseMainWindow() : QString())) {
    case CMainFrameGeometry::AskUser: {
        // The dialog's own signals say what happens next.
        MainWindowWarn *dialog = MainWindowWarn::instance();
        dialog->showMainPage();
        dialog->exec();
        break;
    }
    case CMainFrameGeometry::ExitProgram:
        slot_exit();
        break;
    case CMainFrameGeometry::HideWindow:
        slot_hideByBtnClose();
        break;
    case CMainFrameGeometry::MinimiseWindow:
        showMinimized();
        break;
    }
}

void CMainWindowNew::minMainWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::minMainWindow()";
    showMinimized();
}

void CMainWindowNew::maxMainWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::maxMainWindow()";
    if (m_maximized) {
        m_maximized = false;
        setGeometry(m_normalRect);
    } else {
        m_maximized = true;
        m_normalRect = frameGeometry();
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        const QRect full = screen->geometry();
        if (available.contains(full)) {
            LOG_DEBUG << "fun CMainWindowNew::maxMainWindow() showRect(H):" << available.height()
                      << "  screenRect(H):" << full.height();
        }
        setGeometry(CMainFrameGeometry::maximisedGeometry(available, full));
    }
    emit signal_notifyWindowsSize();
}

void CMainWindowNew::setRememberedSize()
{
    LOG_INFO << "entry fun CMainWindowNew::setRememberedSize()";
    const QRect available = mainFrameAvailableArea();
    const QSize size = CMainFrameGeometry::rememberedSize(CommonFun::getRectNewSize(), available);
    m_normalRect = QRect(frameGeometry().topLeft(), size);
    setGeometry(m_normalRect);
    if (!m_savedPos.isNull() && !m_geometrySavedOffline) {
        move(m_savedPos);
        // The size kept with the place; the window stays resizable.
        if (m_savedWidth != 0)
            resize(m_savedWidth, m_savedHeight);
    } else {
        bool centredAtZero = false;
        const QPoint pos = CMainFrameGeometry::openingPosition(size, available, &centredAtZero);
        if (centredAtZero)
            LOG_WARN << "pointx is null";
        move(pos);
    }
    placeHints();
    LOG_INFO << "exit fun CMainWindowNew::setRememberedSize()";
}

void CMainWindowNew::applyLoginSkin(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::applyLoginSkin()";
    // The saved skin is looked up in the loader's lists. A sign-in that
    // comes at once (a stored password, no network wait) can be quicker
    // than two small files, so the lists are awaited rather than missed.
    if (m_defaultDataLoader)
        m_defaultDataLoader->wait();
    const QString savedName = CommonFun::getSkinName();
    SysUIData skin = CommonFun::getSysUIData();
    for (const SysUIData &theme : CommonFun::getThemeList()) {
        if (theme.getPackID() == savedName) {
            skin = theme;
            break;
        }
    }
    CommonFun::setSkinName(skin.getPackID());
    const QString savedBubbles = CommonFun::getChatBubble();
    for (const ChatBubbleData &bubbles : CommonFun::getBubbleList()) {
        if (bubbles.getPackID() == savedBubbles) {
            // Each image before its margin: the padding is what the
            // image's borders leave of the margin.
            skin.borderImageStyle(bubbles.getLeftImage());
            skin.boxStyleString(bubbles.getLeftMargin());
            skin.borderImageStyle2(bubbles.getRightImage());
            skin.boxStyleString2(bubbles.getRightMargin());
            break;
        }
    }
    CommonFun::setSysUIData(skin);
    applyNavigationSkin(skin);
    if (CommonFun::isFeatureEnabled(kMainFrameSendBlessings)) {
        buildLoginHints();
        // The window is usually shown and sized before the skin arrives:
        // without this the hints would wait for the next resize.
        if (isVisible())
            placeHints();
    }
}

void CMainWindowNew::buildLoginHints()
{
    if (!CommonFun::getSkinWidgetOpen()) {
        m_skinHintSeen = false;
        if (!m_skinRedDot)
            m_skinRedDot = makeRedDot(ui->centralWidget);
        if (!m_skinHint)
            m_skinHint = mainFrameHint(ui->centralWidget, QSize(120, 35),
                                       QT_TRANSLATE_NOOP("QObject", "clickchangeskin"));
    }
    if (!CommonFun::getActivityWidgetOpen()) {
        if (!m_activityHint)
            m_activityHint = mainFrameHint(ui->centralWidget, QSize(140, 60),
                                           QT_TRANSLATE_NOOP("QObject", "clickopenactivity"));
    } else if (m_activityWidget) {
        m_activityWidget->move(width() - m_activityWidget->width() - dpiScaleInt(kMainFrameActivityRight),
                               height() - m_activityWidget->height() - dpiScaleInt(kMainFrameActivityBottom));
    }
}

QLabel *CMainWindowNew::makeRedDot(QWidget *parent) const
{
    // Without an object name the window's scaling pass leaves it alone,
    // so it is scaled here.
    auto *dot = new QLabel(parent);
    dot->setFixedSize(dpiScaleSize(QSize(8, 8)));
    dot->setStyleSheet(dpiScaleStyleSheet(m_badgeStyle.arg(4)));
    dot->setAlignment(Qt::AlignCenter);
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot->hide();
    return dot;
}

void CMainWindowNew::placeHints()
{
    const int bodyRight = ui->centralWidget->width();
    if (!m_skinHintSeen && m_skinRedDot) {
        m_skinRedDot->move(bodyRight - dpiScaleInt(kMainFrameRedDotRight), dpiScaleInt(kMainFrameRedDotTop));
        m_skinRedDot->show();
    }
    if (m_skinHint) {
        m_skinHint->move(bodyRight - dpiScaleInt(kMainFrameSkinHintRight), dpiScaleInt(kMainFrameSkinHintTop));
        m_skinHint->show();
    }
    if (m_activityWidget)
        m_activityWidget->updatePosition(m_activityWidget->parentWidget());
    // The activity hint points at the activity button: without one it
    // waits, hidden.
    if (m_activityHint && m_activityWidget) {
        m_activityHint->move(bodyRight - dpiScaleInt(kMainFrameActivityHintRight),
                             m_activityWidget->geometry().bottom());
        m_activityHint->show();
    }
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
    // Pack themes bring no status pictures of their own. A built-in theme's
    // id names its pictures: its theme name turns into a bubble pack's id
    // once a pack's bubbles are laid on it.
    m_statusIconTheme = skin.getIsPackTheme() ? QStringLiteral("ThemeGreen") : skin.getPackID();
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
    if (m_signTimer)
        m_signTimer->stop();
    MainEventProcess::showSignatureEditor(CommonFun::getMyJid(), m_hoverX, m_hoverY, 0, true, false);
}

bool CMainWindowNew::eventFilter(QObject *watched, QEvent *event)
{
    const QObject *pages[] = {m_chatPage, m_contactPage, m_workbenchPage, m_dynamicPage, m_favoritePage};
    if (event->type() == QEvent::Enter && std::find(std::begin(pages), std::end(pages), watched) != std::end(pages))
        setResizeCursor(CMainFrameGeometry::NoEdge);  // from the border into a page
    else if (watched == ui->lblPhoto)
        filterHeadPicture(event);
    else if (watched == ui->lblStatus && mainWindowIsLeftPress(event))
        showPresenceMenu();
    else if (watched == ui->titleWidget && event->type() == QEvent::MouseButtonPress)
        MainEventProcess::post4698();
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindowNew::filterHeadPicture(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // The card shows where the cursor came in, not where it rests.
        m_hoverX = QCursor::pos().x();
        m_hoverY = QCursor::pos().y();
        if (!m_signTimer) {
            m_signTimer = new QTimer(this);
            connect(m_signTimer, &QTimer::timeout, this, &CMainWindowNew::slot_signShow);
        }
        m_signTimer->start(kMainFrameHoverDelayMs);
        break;
    case QEvent::Leave:
        if (m_signTimer && m_signTimer->isActive())
            m_signTimer->stop();
        MainEventProcess::post4272();
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            break;
        if (m_signTimer && m_signTimer->isActive())
            m_signTimer->stop();
        MainEventProcess::post4272();
        MainEventProcess::post4907();
        break;
    default:
        break;
    }
}

void CMainWindowNew::setResizeCursor(int region)
{
    m_resizeRegion = region;
    setCursor(CMainFrameGeometry::cursorForRegion(region));
}

bool CMainWindowNew::isOverAny(const QPoint &pos, std::initializer_list<QWidget *> widgets) const
{
    return std::any_of(widgets.begin(), widgets.end(), [this, pos](QWidget *widget) {
        return QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()).contains(pos);
    });
}

void CMainWindowNew::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || m_maximized) {
        m_leftPressed = false;
        return;
    }
    pressOnFrame(event);
}

void CMainWindowNew::pressOnFrame(QMouseEvent *event)
{
    // Where the press is, not where the last tracked move was: moves over
    // children that track nothing never reach the window, so a region kept
    // from the border would make a press in the middle resize.
    setResizeCursor(CMainFrameGeometry::hitTestEdges(rect(), event->pos()));
    // The head picture and the buttons near the border click; they never resize.
    if (isOverAny(event->pos(), {ui->btnMessage, ui->btnContact, ui->btnApplication, ui->btnDynamic, ui->btnCollect,
                                 ui->btnSetting, ui->lblPhoto}))
        m_resizeRegion = CMainFrameGeometry::NoEdge;
    m_leftPressed = true;
    m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    m_resizing = false;
    if (m_resizeRegion != CMainFrameGeometry::NoEdge && cursor().shape() != Qt::ArrowCursor)
        showRubberBand(frameGeometry());
}

void CMainWindowNew::showRubberBand(const QRect &rect)
{
    // A top-level band: it may reach beyond the window it previews.
    if (!m_rubberBand)
        m_rubberBand = new MyRubberBand(QRubberBand::Rectangle);
    m_rubberBand->setGeometry(rect);
    m_rubberBand->show();
}

void CMainWindowNew::mouseMoveEvent(QMouseEvent *event)
{
    QMainWindow::mouseMoveEvent(event);
    if (m_leftPressed && event->buttons().testFlag(Qt::LeftButton)) {
        dragOrResize(event);
    } else if (m_maximized) {
        setResizeCursor(CMainFrameGeometry::NoEdge);
    } else {
        setResizeCursor(CMainFrameGeometry::hitTestEdges(rect(), event->pos()));
    }
}

void CMainWindowNew::dragOrResize(QMouseEvent *event)
{
    const QRect available = mainFrameAvailableArea();
    if (m_resizeRegion == CMainFrameGeometry::NoEdge || cursor().shape() == Qt::ArrowCursor) {
        m_resizing = false;
        if (m_maximized)
            return;
        const QPoint pos = CMainFrameGeometry::dragPosition(event->globalPos(), m_dragOffset, available);
        if (!pos.isNull())
            move(pos);
        return;
    }
    // Only the band follows the cursor: the pages are laid out once, on release.
    m_resizing = true;
    const auto limits = CMainFrameGeometry::resizeLimits(available, minimumWidth(), m_leftWidth);
    m_rubberRect = CMainFrameGeometry::rubberRect(m_resizeRegion, event->globalPos(), geometry(), m_rubberRect, limits);
    showRubberBand(m_rubberRect);
}

void CMainWindowNew::mouseReleaseEvent(QMouseEvent *event)
{
    QMainWindow::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressed = false;
    if (m_rubberBand)
        m_rubberBand->hide();
    // A maximised window reaches 2 pixels (DPI) above the screen on purpose;
    // a click on it must not nudge it down.
    const QPoint allowed = CMainFrameGeometry::releasePosition(pos(), mainFrameAvailableArea());
    if (!m_maximized && allowed != pos())
        move(allowed);
    if (m_resizing) {
        m_resizing = false;
        setGeometry(m_rubberRect);
        m_normalRect = m_rubberRect;
    }
}

void CMainWindowNew::mouseDoubleClickEvent(QMouseEvent *event)
{
    QMainWindow::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (isOverAny(event->pos(), {ui->btnMessage})) {
        MainEventProcess::send4687();
    } else if (!isOverAny(event->pos(), {ui->photoWidget, ui->btnContact, ui->btnApplication, ui->btnDynamic,
                                         ui->btnCollect, ui->btnHistoyMessage, ui->btnSetting})) {
        maxMainWindow();
        MainEventProcess::notifyWindowMaximized();
    }
}

void CMainWindowNew::leaveEvent(QEvent *event)
{
    if (!frameGeometry().contains(QCursor::pos()) && isActiveWindow())
        show();
    QMainWindow::leaveEvent(event);
}

void CMainWindowNew::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
}

void CMainWindowNew::resizeEvent(QResizeEvent *event)
{
    placeHints();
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
    showCompanyRegisterTip();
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
// Every way out of the signed-in state ends in slot_exitWithoutNotice; the
// restarts start the next copy first and stay signed in when it cannot start.

namespace {

const char kMainWindowExpiredSignOn[] = "loginPassportByWrongParam";
const char kMainWindowRegisterTipKey[] = "/ShowCompanyRegister/showFlag";
// The hot-key conflict the user is never told about.
constexpr int kMainWindowSilentHotKey = 3;

} // namespace

void CMainWindowNew::onHttpLoginFailed(const QString &strErrorCode, const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::onHttpLoginFailed(). strErrorCode = " << strErrorCode;
    if (strErrorCode != QLatin1String(kMainWindowExpiredSignOn) || m_loginNotice)
        return;
    m_loginNotice = CPromptNotice::create(QObject::tr("reloginbecauseofexpiredaccount"));
    m_loginNotice->setModal(true);
    connect(m_loginNotice, &BaseDialogEx::signal_OkBtnClicked, this, &CMainWindowNew::slot_backToLoginWindow);
    connect(m_loginNotice, &BaseDialogEx::signal_CloseBtnClicked, this, &CMainWindowNew::slot_closeLoginNoticeDlg);
    // Forgotten however else it ends (OK, Escape) too: a restart that fails
    // or a notice put away must not keep the next one from showing.
    connect(m_loginNotice, &QDialog::finished, this, &CMainWindowNew::slot_closeLoginNoticeDlg);
    m_loginNotice->show();
    m_loginNotice->activateWindow();
}

void CMainWindowNew::showHotKeyConflictNotice(int type)
{
    LOG_INFO << "entry fun CMainWindowNew::showHotKeyConflictNotice(), type=" << type;
    if (type == kMainWindowSilentHotKey)
        return;
    auto *box = new ErrorMessage(QString(), QStringLiteral("确定"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    connect(box, &ErrorMessage::signal_OpenSysSetUi, this, &CMainWindowNew::slot_OpenHotKeySetUi);
    box->showHotKeyConflict(QObject::tr("hotkeyConflict"), type);
}

void CMainWindowNew::restartLoginWidget(int action, const QString &platform)
{
    LOG_INFO << "entry fun CMainWindowNew::restartLoginWidget().";
    MainEventProcess::notifyReloginAfterRegister();
    if (!CProcessStarter::startDetached(QCoreApplication::applicationFilePath(),
                                        CRestartCommand::arguments(action, m_loginRecord, platform)))
        return;
    LOG_INFO << "exit fun CMainWindowNew::restartLoginWidget().";
    slot_exitWithoutNotice();
}

void CMainWindowNew::showCompanyRegisterTip()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    if (!setting || !CommonFun::getMyCompanyCode().isEmpty())
        return;
    const QString path = setting->getUserDataPath() + QLatin1String("/newConfig.ini");
    if (!QFileInfo::exists(path))
        return;
    const QString key = QLatin1String(kMainWindowRegisterTipKey);
    if (CommonFun::hasConfigKey(path, key) && !CommonFun::getConfigValue(path, key).toBool())
        return;
    CommonFun::setConfigValue(path, key, false);
    BaseDialogEx *tip = CPromptNotice::create(QObject::tr("registerEnterpriseTip"));
    connect(tip, &BaseDialogEx::signal_OkBtnClicked, this, &CMainWindowNew::slot_openEnterpriseRegisterWidget);
    tip->showNormal();
    tip->activateWindow();
}

void CMainWindowNew::slot_login()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_login()";
    m_loggedIn = true;
}

void CMainWindowNew::slot_logout()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_logout()";
    m_loggedIn = false;
}

void CMainWindowNew::slot_reopen()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_reopen()";
    activateWindow();
    showNormal();
    CHostServices::instance().tray->clickTrayIcon();
}

void CMainWindowNew::slot_loggerChanged(const QString &strDeviceId)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_loggerChanged()";
    slot_pActOffline();
    m_isloggerChange = true;
    MainEventProcess::notifyLoggerChanged();
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.setBtnText(QObject::tr("relogin"), QObject::tr("sure"));
    box.showHistoryTip(QObject::tr("offlineNotify"), QObject::tr("accountLoginInOtherPlace").arg(strDeviceId));
    if (!box.m_bAccepted)
        return;
    // The record keeps its presence, so the relogin comes back in it.
    MainEventProcess::notifyPresenceChanged(m_loginRecord.getPresenceFirstText(),
                                            m_loginRecord.getPresenceSecondText(),
                                            EventAddress::toValue(&m_loginRecord), false);
    m_isloggerChange = false;
}

void CMainWindowNew::slot_changeUser(const QString &)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_changeUser()";
    restartLoginWidget(CRestartCommand::ChangeUser, QString());
}

void CMainWindowNew::slot_forceLogoutByMobile(const QString &strPlatForm)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_forceLogoutByMobile()";
    restartLoginWidget(CRestartCommand::ForceLogout, strPlatForm);
}

void CMainWindowNew::slot_accountHasLocked()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_accountHasLocked()";
    CPromptNotice::run(QObject::tr("accountIsLocked"));
    restartLoginWidget(CRestartCommand::ChangeUser, QString());
}

void CMainWindowNew::slot_openEnterpriseRegisterWidget()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_openEnterpriseRegisterWidget()";
    EnterpriseRegisterServices *enterprise = CShellServices::instance().enterprise.get();
    connect(enterprise, &EnterpriseRegisterServices::signal_loginAgain, this,
            &CMainWindowNew::slot_reloginAfterEnterpriseRegister, Qt::UniqueConnection);
    enterprise->showEnterpriseRegister(this);
}

// The password is never logged nor put on the new copy's command line: it
// waits in the private hand-over file that the new copy reads and deletes.
void CMainWindowNew::slot_reloginAfterEnterpriseRegister(const QString &strPassword)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_reloginAfterEnterpriseRegister()";
    MainEventProcess::notifyReloginAfterRegister();
    const QString phone = m_loginRecord.getPresenceFirstText();
    // Without the hand-over the new copy's login simply asks for the password.
    CRestartPassword::write(phone, strPassword);
    CShellServices::instance().database->deleteUid(m_loginRecord.getJid());
    if (!CProcessStarter::startDetached(QCoreApplication::applicationFilePath(),
                                        CRestartCommand::registerArguments(phone))) {
        // No copy will read it.
        CRestartPassword::take(phone);
        return;
    }
    LOG_INFO << "exit fun CMainWindowNew::slot_reloginAfterEnterpriseRegister()";
    slot_exitWithoutNotice();
}

void CMainWindowNew::slot_exitWithoutNotice()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_exitWithoutNotice()";
    m_leftWidth = CMainWindowExit::run(size(), m_normalRect, m_maximized, m_leftWidth);
}

void CMainWindowNew::slot_exit()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_exit()";
    slot_exitWithoutNotice();
}

void CMainWindowNew::slot_UserOverdue()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_UserOverdue()";
    CPromptNotice::run(QObject::tr("contactadminstrator"));
    slot_backToLoginWindow();
}

void CMainWindowNew::slot_backToLoginWindow()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_backToLoginWindow()";
    restartLoginWidget(CRestartCommand::Relogin, QString());
}

void CMainWindowNew::slot_closeLoginNoticeDlg()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_closeLoginNoticeDlg()";
    m_loginNotice = nullptr;
}

void CMainWindowNew::slot_LoginTip(const QString &text)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_LoginTip()";
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.showTip(QObject::tr("tip"), text);
}

void CMainWindowNew::slot_notifyRegisterState(int nState)
{
    LOG_INFO << "entry fun CMainWindowNew::slot_notifyRegisterState(), nState=" << nState;
}

void CMainWindowNew::slot_showSysSettingDig()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_showSysSettingDig()";
    if (CommonFun::isConnected())
        MainEventProcess::showSystemSettings(0);
    else
        CPromptNotice::run(QObject::tr("setupwithlogin"));
}

void CMainWindowNew::slot_OpenHotKeySetUi()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_OpenHotKeySetUi()";
    MainEventProcess::openHotKeySettings();
}

void CMainWindowNew::slot_openClearFileUI()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_openClearFileUI()";
    MainEventProcess::openClearFileWindow();
}

// ---- Database check and pinyin back-fill ------------------------------------

void CMainWindowNew::checkDB()
{
    LOG_INFO << "entry CMainWindowNew::checkDB(const QString &strUserName)";
    m_bCheckDB = true;
    const CUserSetting *setting = CommonFun::getUserSetting();
    const QString dataFolder = setting ? setting->getUserDataPath() : QString();
    if (dataFolder.isEmpty()) {
        LOG_INFO << "CMainWindowNew::checkDB:strDataPath.isEmpty()";
        return;
    }
    if (CDatabaseRepair::sqliteShell().isEmpty()) {
        LOG_INFO << "CMainWindowNew::checkDB:sqlite3.exe not exists";
        return;
    }
    if (!m_dbCheckWait) {
        m_dbCheckWait = new CWaitLoading;
        connect(m_dbCheckWait, &CWaitLoading::signal_cancel, this, &CMainWindowNew::slot_cancelCheck);
    }
    m_dbCheckWait->setWindowTitleText(QObject::tr("checkDatabase"));
    m_dbCheckWait->setText(QObject::tr("waitMonmentForDatabaseCheck"));
    m_dbCheckWait->show();
    if (!m_dbCheckThread) {
        m_dbCheckThread = new CDBCheckThread;
        connect(m_dbCheckThread, &CDBCheckThread::signal_dbCheckResult, this, &CMainWindowNew::slot_dbCheckResult);
    }
    // A check still running from before a cancel keeps going; its result
    // answers this one.
    m_dbCheckThread->startCheck(dataFolder, dbCheckAgentFolder());
}

QThread *CMainWindowNew::databaseCheckThread() const
{
    return m_dbCheckThread;
}

// An agent's conversations lie in a sub-folder of the user folder that the
// user-data service names; others have none.
QString CMainWindowNew::dbCheckAgentFolder() const
{
    if (!m_loginRecord.getIsAgent())
        return QString();
    return MainEventProcess::checkDatabase(m_loginRecord.getJid()).getUserName();
}

void CMainWindowNew::slot_cancelCheck()
{
    LOG_INFO << "entry CMainWindowNew::slot_cancelCheck()";
    m_bCheckDB = false;
    if (m_dbCheckThread)
        m_dbCheckThread->quit();
}

void CMainWindowNew::slot_dbCheckResult(int nResult)
{
    LOG_INFO << "enter CMainWindowNew::slot_dbCheckResult";
    dropDatabaseCheck();
    if (!m_bCheckDB) {
        LOG_INFO << "exit CMainWindowNew::slot_dbCheckResult:m_bCheckDB is false";
        return;
    }
    const CUserSetting *setting = CommonFun::getUserSetting();
    const QString dataFolder = setting ? setting->getUserDataPath() : QString();
    if (CDatabaseRepair::offerRepair(nResult, dataFolder, dbCheckAgentFolder())) {
        CShellServices::instance().launcher->quit();
        return;
    }
    LOG_INFO << "exit CMainWindowNew::slot_dbCheckResult";
}

// The thread deletes itself once it has finished; the window only lets go.
void CMainWindowNew::dropDatabaseCheck()
{
    if (m_dbCheckWait) {
        disconnect(m_dbCheckWait, &CWaitLoading::signal_cancel, this, &CMainWindowNew::slot_cancelCheck);
        m_dbCheckWait->hide();
        m_dbCheckWait->deleteLater();
        m_dbCheckWait = nullptr;
    }
    if (m_dbCheckThread) {
        disconnect(m_dbCheckThread, nullptr, this, nullptr);
        m_dbCheckThread = nullptr;
    }
}

void CMainWindowNew::slot_updateDBNamePinyin()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_updateDBNamePinyin()";
    const CUserSetting *setting = CommonFun::getUserSetting();
    if (!setting)
        return;
    for (int kind : CPinyinBackfill::kindsToFill()) {
        LOG_INFO << "CMainWindowNew::slot_updateDBNamePinyin starts kind " << kind;
        // The pair deletes itself once the run has ended.
        auto *sender = new DBSignalSender;
        connect(sender, &DBSignalSender::signal_idPyData, this, &CMainWindowNew::slot_updateFriendNamePY);
        auto *update = new DBUpdateNamePinyin;
        update->startUpdate(setting->getLocalDbPath(), sender, kind);
    }
    LOG_INFO << "exit fun CMainWindowNew::slot_updateDBNamePinyin()";
}

void CMainWindowNew::slot_updateFriendNamePY(int nType, QMap<QString, QString> mapData)
{
    if (!CPinyinBackfill::write(nType, mapData))
        LOG_WARN << "CMainWindowNew::slot_updateFriendNamePY, unknown kind " << nType;
}

// ---- Versions -----------------------------------------------------------------

// Only the upgrade check acts on a new version.
void CMainWindowNew::slot_receiveNewVersion() {}

void CMainWindowNew::slot_appStatusFinish(bool) {}

void CMainWindowNew::slot_checkGrayVersion()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_checkGrayVersion()";
    if (!CGrayRelease::isOffered())
        return;
    GrayUpdateMsgBox *box = GrayUpdateMsgBox::instance();
    if (GrayUpdateMsgBox::isShowing())
        box->closeBox();
    box->setChangeLog();
    box->showAtCorner();
}

void CMainWindowNew::slot_updateNewestGrayVersion()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_updateNewestGrayVersion()";
    CGrayRelease::rememberAccepted();
    GrayUpdateMsgBox::instance()->closeBox();
    const QStringList arguments = CGrayRelease::updaterArguments();
    if (arguments.isEmpty()) {
        LOG_ERROR << "CMainWindowNew::slot_updateNewestGrayVersion ERROR, the download address is not https";
        CPromptNotice::run(QObject::tr("updateAddressNotSecure"));
        return;
    }
    if (CProgramHandOver::start(CProgramHandOver::Updater, arguments))
        CShellServices::instance().launcher->quit();
}

void CMainWindowNew::slot_noMoreRemindCurtGrayUpdate()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_noMoreRemindCurtGrayUpdate()";
    CGrayRelease::rememberDeclined();
    GrayUpdateMsgBox::instance()->closeBox();
}

// The four-hour check: a silent version check unless the checker waits for
// the user, and the server's feature switches fetched again; the bus's
// feature control applies them.
void CMainWindowNew::slot_autoUpdate()
{
    m_autoUpdateTimer->stop();
    if (!m_upgrade->isPromptShowing()) {
        m_upgrade->setManualCheck(false);
        m_upgrade->setShowSearching(false);
        m_upgrade->connectToServer(true);
    }
    m_autoUpdateTimer->start(kMainWindowAutoUpdateMs);
    EventManager::instance()->requestFeatureList();
}

// The check the user asked for shows its search window and its outcome.
void CMainWindowNew::slot_checkUpdate()
{
    LOG_INFO << "entry fun CMainWindowNew::slot_checkUpdate()";
    if (m_upgrade->isPromptShowing())
        return;
    m_upgrade->setManualCheck(true);
    m_upgrade->setShowSearching(true);
    m_upgrade->connectToServer(false);
}

// ---- Counters ------------------------------------------------------------------

// The counters: the unread message badge.
void CMainWindowNew::slot_showMessageCount(int nCount)
{
    if (!m_messageBadge)
        m_messageBadge = CNavigationBadges::createCountBadge(ui->btnMessage, m_badgeStyle);
    CNavigationBadges::showUnreadCount(m_messageBadge, nCount);
}

// The counters: the feed notice count.
void CMainWindowNew::slot_getNoticeCountDone(bool bSucced, int count, int, const QString &noticeImgId)
{
    LOG_INFO << "entry CMainWindowNew::slot_getNoticeCountDone()";
    // A failed request leaves the badge as it was.
    if (bSucced)
        setDynamicNoticeCount(count, noticeImgId);
    else
        LOG_INFO << "exit CMainWindowNew::slot_getNoticeCountDone() ::fail ";
    LOG_INFO << "exit CMainWindowNew::slot_getNoticeCountDone()";
}

// The counters: the birthday and anniversary reminders.
void CMainWindowNew::slot_showRemindPage()
{
    // The request frees itself once it has answered, and after an expired
    // sign-on, where it answers nothing.
    auto *reminder = new HttpReminder;
    connect(reminder, &HttpReminder::signal_getReminderListFinished, this,
            &CMainWindowNew::slot_getReminderListFinished);
    reminder->getReminderList();
}

// The counters: the new-application mark.
void CMainWindowNew::slot_updateRootTip()
{
    WorkbenchServices *workbench = CShellServices::instance().workbench.get();
    bool tip = false;
    workbench->getRootTip(m_tipAppCode, tip);
    if (ui->mainStackedWidget->currentIndex() == kNavWorkbench) {
        // The user is looking at the workbench: the new application is seen.
        m_appRedDot->hide();
        if (!m_tipAppCode.isEmpty())
            workbench->updateAppTip(m_tipAppCode, false);
    } else if (!m_tipAppCode.isEmpty()) {
        m_appRedDot->setVisible(tip);
    }
}

// The counters: the user's applications.
void CMainWindowNew::slot_getMyApplication()
{
    WorkbenchServices *workbench = CShellServices::instance().workbench.get();
    // Every login loads them again; one connection serves them all.
    connect(workbench, &WorkbenchServices::signal_subServiceNum, this, &CMainWindowNew::slot_subServiceNum,
            Qt::UniqueConnection);
    workbench->loadApplicationFromDB();
}

// The counters: the emoticon picker.
bool CMainWindowNew::isImageSelectVisible() const
{
    return m_emoticons.isImageSelectVisible();
}

void CMainWindowNew::showImageSelect(const QString &requester, const QPoint &pos, int type, bool extras)
{
    m_emoticons.showImageSelect(requester, pos, type, extras);
}

void CMainWindowNew::showAddEmoticon(const QStringList &files)
{
    // Opened again and again, the window says once that a picture is gone.
    connect(CShellServices::instance().emoticons.get(), &EmoticonServices::signal_picNotexist, this,
            &CMainWindowNew::slot_picNotexist, Qt::UniqueConnection);
    m_emoticons.showAddEmoticon(files);
}

void CMainWindowNew::slot_picNotexist()
{
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.showTip(QObject::tr("tip"), QObject::tr("noexistpicture"));
}

void CMainWindowNew::setAgentUnreadMessageCount(int nCount, bool alert)
{
    LOG_DEBUG << "entry fun CMainWindowNew::setAgentUnreadMessageCount(),nCount=" << nCount;
    if (nCount < 1) {
        if (m_serviceBadge)
            m_serviceBadge->hide();
    } else {
        createServiceDot();
        // Closed to the tray, the window has no entry that could flash.
        if (alert && !isHidden())
            CTaskbarAlert::alert(windowHandle());
    }
    LOG_DEBUG << "exit fun CMainWindowNew::setAgentUnreadMessageCount().";
}

void CMainWindowNew::createServiceDot()
{
    if (!m_serviceBadge)
        m_serviceBadge = CNavigationBadges::createDot(ui->btnCustomerService, m_badgeStyle);
    m_serviceBadge->show();
}

void CMainWindowNew::slot_getLatestStatusId()
{
    HttpMgr *http = HttpMgr::getInstance();
    connect(http, &HttpMgr::signal_getLatestStatusIdDone, this, &CMainWindowNew::slot_getLatestStatusIdDone,
            Qt::UniqueConnection);
    if (navFeature(kNavFeatureColleagueCircle)) {
        m_dynamicKind = 0;
        http->getLatestStatusId(false, 0);
    } else if (navFeature(kNavFeatureForum)) {
        m_dynamicKind = 1;
        http->getLatestStatusId(true, 1);
    }
}

// Nothing reads the newest status yet.
void CMainWindowNew::slot_getLatestStatusIdDone(bool, int, const DynamicResponseData &) {}

void CMainWindowNew::slot_getReminderListFinished(bool bSucced, const QList<ReminderData> &reminderList)
{
    // A failed request shows nothing; the next login asks again.
    if (bSucced)
        CHostServices::instance().tray->showReminders(reminderList);
}

void CMainWindowNew::slot_subServiceNum(const CServiceNumData &serviceData)
{
    MainEventProcess::subscribeServiceNumber(serviceData);
}

void CMainWindowNew::slot_getFileTransferMaxSize(bool bSuccess, qlonglong iMaxSize)
{
    CommonFun::setFileTransferMaxSize(bSuccess ? iMaxSize : 0);
}

void CMainWindowNew::slot_checkDiskFreeSpace()
{
    createDiskChecker();
}

void CMainWindowNew::slot_checkDiskTimeOut()
{
    createDiskChecker();
}

void CMainWindowNew::createDiskChecker()
{
    auto *checker = new CCheckDiskFreeSpace;
    connect(checker, &CCheckDiskFreeSpace::signal_noFreeSpace, this, &CMainWindowNew::slot_noFreeSpace,
            Qt::QueuedConnection);
    connect(checker, &QThread::finished, checker, &QObject::deleteLater);
    checker->start();
}

void CMainWindowNew::slot_noFreeSpace()
{
    LOG_WARN << "CMainWindowNew::slot_noFreeSpace(),less than " << CCheckDiskFreeSpace::MinimumFreeMB
             << " MB free on the disk of the data or the received files";
}

// The weather pictures behind the skin are not shown.
void CMainWindowNew::slot_SkinBGChange(const QString &) {}
