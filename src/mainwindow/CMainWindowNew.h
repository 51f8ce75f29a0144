#pragma once

#include "CMainWindowEmoticons.h"
#include "CPresenceState.h"
#include "CServiceNumData.h"
#include "CloudUserData.h"
#include "DynamicResponseData.h"
#include "MessageData.h"
#include "ProxyConfig.h"
#include "ReminderData.h"
#include "SysUIData.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>

class ActivityWidget;
class BaseDialogEx;
class CDBCheckThread;
class CMainWindowNewForm;
class CMenuEx;
class CNavigationPages;
class CWaitLoading;
class CInnerBrowserWindow;
class MyRubberBand;
class QAction;
class QLabel;
class QMouseEvent;
class QThread;
class QTimer;
class SysMessageServices;
class TipLabel;
class UpgradeServices;

// The client's one main window: a frameless, translucent top-level window
// with the navigation column on the left and a stack of pages on the right,
// into which the chat, contacts, workbench, feed and favourites pages are
// embedded on first use. It is created by the first call of instance (when
// the sign-in hands over the account), shown once the login finishes and
// hidden, never destroyed, when the user closes it.
//
// The window's work is split by concern. This class holds the state, the
// form, the timers and the connections; each concern's logic lives in a
// class of its own that the slots below drive, and the slots are grouped in
// the source by the concern that fills them: navigation and pages, frame
// and skin, presence and connection, sign-out and restart, and the later
// database, version and counter work.
class CMainWindowNew : public QMainWindow
{
    Q_OBJECT

public:
    // The window, created with no parent on the first call; not locked.
    static CMainWindowNew *instance();
    // The window if instance has created one, else null; creates nothing.
    static CMainWindowNew *existingInstance();

    // The program goes through instance(); a test may build windows of its own.
    explicit CMainWindowNew(QWidget *parent = nullptr);
    ~CMainWindowNew() override;

    // ---- Sign-in and the questions the plug-ins ask ----------------------
    // The account record the sign-in hands over (a copy is kept).
    void setLoginRecord(const ProxyConfig &record);
    const ProxyConfig &loginRecord() const { return m_loginRecord; }
    // The login has finished: first page and the delayed start-up tasks.
    void onLoginFinished();
    // The length of a second for the delays of those tasks (2, 5, 20 and
    // 600 seconds); tests shorten it.
    void setLoginTaskSecond(int msecs) { m_loginTaskSecondMs = msecs; }
    // Announces the chosen presence again with the account record.
    void republishPresence();
    // Runs the cloud-disk user query on the record when it has no user id.
    void queryCloudUser(CloudUserData &record);
    void setMessageCount(int count);
    // 1 checks for a new version, 2 changes the user, 3 exits.
    void handleSystemCommand(int command);
    // The presence code last announced; the account's own while the
    // connection is broken.
    int getMyStatus() const;
    // The presence the user chose last: 1 online, 2 away, 3 busy.
    int getChosenStatus() const { return m_presence.statusChosen(); }
    bool isOffline() const { return m_offline; }
    bool isLoggerChanged() const { return m_isloggerChange; }

    // ---- Navigation and embedded pages -----------------------------------
    void showDynamicWidget(const QString &id);
    void showDynamicFromFavorite(const QString &id);
    void showDynamicDetail(const QByteArray &data, int kind);
    // The kind the feed page is handed with its next data.
    void setPendingDynamicKind(int kind);
    void openChatSession(const QString &first, const QString &second, const QStringList &list);
    void openChatDialog(const QString &jid, bool flag);
    // Brings the window up on the page of the button type, then lets the
    // caller pass the request on to the plug-in that owns the page.
    void relayToPage(int btnType, const std::function<void()> &passOn);
    void openAddContact();
    void openApplicationCenter();
    void openFileManager(const QString &kind, const QString &extra);
    void setupCustomerService();
    void applyFeatureSwitches();
    void setDynamicNoticeCount(int count, const QString &imageId);
    int getDynamicNoticeCount() const { return m_dynamicNoticeCount; }
    QString getDynamicNoticeImageId() const { return m_dynamicNoticeImageId; }
    void notifyNewMessage(const QString &conversation, const MessageData &message);
    void shakeWindow();
    void setLeftWidth(int mode, int width);
    void showUrlInInnerBrowser(int width, int height, const QString &url);

    // ---- Frame and skin --------------------------------------------------
    // The close button's action, as the user's settings decide.
    void closeMainWindow();
    void minMainWindow();
    void maxMainWindow();
    bool isMaxWindow() const { return m_maximized; }
    void setRememberedSize();
    // The user's saved skin and bubble set; the text is not read.
    void applyLoginSkin(const QString &unused);

    // ---- Presence and connection -----------------------------------------
    // The presence the user picked on the login window (1, 2, 3, 4 or 0).
    void applyLoginPresence(int status);
    // The user's name under the head picture, from the local tables.
    void showMyName();
    // The menu of the four presences under the status icon.
    void showPresenceMenu();

    // ---- Sign-out and restart --------------------------------------------
    // An expired sign-on: one notice at a time offers the relogin.
    void onHttpLoginFailed(const QString &strErrorCode, const QString &text);
    void showHotKeyConflictNotice(int type);
    // Starts a new copy of the program for the action (CRestartCommand's
    // numbers), then exits; when the copy cannot start, this one stays.
    void restartLoginWidget(int action, const QString &platform);
    // Once per user without an enterprise: the tip to register one.
    void showCompanyRegisterTip();

    // ---- Database check ---------------------------------------------------
    // Checks the user's databases behind a wait window; damage found is
    // offered for repair when the result arrives.
    void checkDB();
    // The check running now, if any; it deletes itself once finished.
    QThread *databaseCheckThread() const;

    // ---- Counters and notices --------------------------------------------
    // A customer-service count: the red dot while there is one, and the
    // task-bar entry flashes for it when alert is set and the window shows.
    void setAgentUnreadMessageCount(int nCount, bool alert);
    // Opens the emoticon picker for the requester, its bottom edge at pos.
    void showImageSelect(const QString &requester, const QPoint &pos, int type, bool extras);
    bool isImageSelectVisible() const;
    void showAddEmoticon(const QStringList &files);

signals:
    void signal_showSysMsg(const MessageData &message);
    // After every maximise or restore; the workbench and favourites re-lay.
    void signal_notifyWindowsSize();

public slots:
    // Frame and skin.
    void slot_skinChange(const SysUIData &skindata);
    void slot_signShow();

    // Navigation and embedded pages.
    void slot_showReceiveMessage();
    void slot_showScreenshot();
    void slot_showMainWindow();
    void slot_skinChangeWidgetShow();
    void slot_hideByBtnClose();
    void slot_buttonClicked(int btnType);
    void slot_shakeTimeout();
    void slot_handleMenu(QAction *pAction);
    void slot_refreshOrgWidget();
    void slot_GetThirdPartyRealLinkFinish(bool bSuccess, const QString &url);
    void slot_openInnerBrowser();
    void slot_closeInnerBrowser();

    // Presence and connection.
    void slot_setMyProfileData();
    void slot_pActOnline();
    void slot_pActAway();
    void slot_pActBusy();
    void slot_pActOffline();
    void slot_disconnectnet(bool b);
    void slot_timeUpDate();
    void slot_IsConnected(bool connectednow);
    void slot_changeSocketError();
    void slot_setToolTip(const QString &str);
    void slot_ReconnectOutMsgTip();
    void slot_changePresenceStatus();
    void slot_updateFrdHead(const QString &jid, const QString &imgpath);
    void slot_nohide();
    void slot_refreshLoginData(const QString &strCompanyName, const QString &strCompanyCode);

    // Sign-out, restart and forced logout.
    void slot_login();
    void slot_logout();
    void slot_reopen();
    void slot_loggerChanged(const QString &strDeviceId);
    void slot_changeUser(const QString &theurl);
    void slot_forceLogoutByMobile(const QString &strPlatForm);
    void slot_accountHasLocked();
    void slot_openEnterpriseRegisterWidget();
    void slot_reloginAfterEnterpriseRegister(const QString &strPassword);
    void slot_exitWithoutNotice();
    void slot_exit();
    void slot_UserOverdue();
    void slot_backToLoginWindow();
    void slot_closeLoginNoticeDlg();
    void slot_LoginTip(const QString &text);
    void slot_notifyRegisterState(int nState);
    void slot_showSysSettingDig();
    void slot_OpenHotKeySetUi();
    void slot_openClearFileUI();

    // Database check and pinyin back-fill.
    void slot_dbCheckResult(int nResult);
    void slot_cancelCheck();
    void slot_updateDBNamePinyin();
    void slot_updateFriendNamePY(int nType, QMap<QString, QString> mapData);

    // Versions.
    void slot_receiveNewVersion();
    void slot_appStatusFinish(bool bNeedUpdated);
    void slot_checkGrayVersion();
    void slot_updateNewestGrayVersion();
    void slot_noMoreRemindCurtGrayUpdate();
    void slot_autoUpdate();
    void slot_checkUpdate();

    // Counters, the ones the connections and the start-up timers need until
    // their work arrives.
    void slot_showMessageCount(int nCount);
    void slot_getNoticeCountDone(bool bSucced, int count, int nSendReqType, const QString &noticeImgId);
    void slot_showRemindPage();
    void slot_updateRootTip();
    void slot_getMyApplication();

    // Counters, reminders and notices. Those the window connects nowhere are
    // here for whoever calls them by name.
    void slot_getLatestStatusId();
    void slot_getLatestStatusIdDone(bool bSucced, int nSendReqType, const DynamicResponseData &data);
    void slot_getReminderListFinished(bool bSucced, const QList<ReminderData> &reminderList);
    void slot_subServiceNum(const CServiceNumData &serviceData);
    void slot_getFileTransferMaxSize(bool bSuccess, qlonglong iMaxSize);
    void slot_checkDiskFreeSpace();
    void slot_checkDiskTimeOut();
    void slot_noFreeSpace();
    void slot_SkinBGChange(const QString &weatherPicPath);
    void slot_picNotexist();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupWindow();
    void setupTimers();
    void setupAppRedDot();
    void applyMinimumWidth();
    void placeStatusIcon();
    void startDefaultDataLoader();
    void connectSignalSlot();
    void connectTray();
    void connectSignalSender();
    void connectNavigationButtons();
    void initNavigation();
    void retranslate();
    void retranslatePresenceMenu();
    // Creates the picture-cache trimmer with the chat window's keep list.
    void startCacheTrimmer();
    // The status icon's picture for the path; offline's while disconnected.
    QPixmap statusIconPixmap(const QString &path);
    // The navigation column's look and the status icon's theme from the skin.
    void applyNavigationSkin(const SysUIData &skin);

    // Frame and skin.
    void setResizeCursor(int region);
    // Whether the point (window coordinates) lies on one of the widgets.
    bool isOverAny(const QPoint &pos, std::initializer_list<QWidget *> widgets) const;
    void pressOnFrame(QMouseEvent *event);
    void dragOrResize(QMouseEvent *event);
    void showRubberBand(const QRect &rect);
    // Places the skin and activity hints that exist at the body's right.
    void placeHints();
    void buildLoginHints();
    // The red dot the navigation buttons and the skin hint wear.
    QLabel *makeRedDot(QWidget *parent) const;
    void filterHeadPicture(QEvent *event);

    static CMainWindowNew *s_instance;

    std::unique_ptr<CMainWindowNewForm> ui;
    QPoint m_dragOffset;
    ProxyConfig m_loginRecord;

    // Presence and connection: the steps the slots share.
    void choosePresence(int presence);
    void reloginWithPresence(int presence);
    void changePresence(int presence);
    void showStatusIcon(const QString &fileName);
    void announceToTray(int code);
    void keepOfflineGeometry();
    void rememberSizeOffline();
    void onConnected();
    void onDisconnected();
    bool applyIdleTime(int idleSeconds);
    void applyFullScreenUse();
    void armReconnectTip();
    void stopReconnectTip();
    void showOwnName(const QString &name);
    void loadEmoticonsOnce(const QString &userId);
    int ownPresenceValue() const;
    bool isOwnPresenceOnline() const;

    // Presence and connection.
    bool m_connected = false;
    bool m_autoAway = false;
    bool m_autoBusy = false;
    bool m_isloggerChange = false;
    bool isSocketError = false;
    bool m_offline = true;
    bool m_wasConnected = true;

    // Frame.
    QRect m_normalRect;
    int m_resizeRegion = 0;  // 1 left, 2 top, 4 right, 8 bottom
    QRect m_rubberRect;
    bool m_leftPressed = false;
    bool m_resizing = false;
    MyRubberBand *m_rubberBand = nullptr;
    QPoint m_savedPos;
    int m_savedWidth = 0;
    int m_savedHeight = 0;
    bool m_geometrySavedOffline = false;

    // The presence shown, wanted and chosen, and the code announced.
    CPresenceState m_presence;
    // The name under the head picture as it reads (its tool tip is escaped).
    QString m_myName;

    std::unique_ptr<SysMessageServices> m_sysMessage;

    // Navigation and embedded pages: the steps of the operations above.
    CNavigationPages &pages();
    // One button type's action; false when it stopped for a missing plug-in.
    bool openNavigationEntry(int btnType);
    bool showChatPage();
    bool showContactPage();
    void showWorkbenchPage();
    void showFavoritePage();
    bool openCustomerService();
    // Each false only when the plug-in that owns the page is missing.
    bool embedPluginPage(int btnType);
    bool embedContactPage();
    void embedWorkbenchPage();
    void handDynamicData(bool firstShowing, const QString &id);
    void sendDynamicData(bool forum, bool firstShowing, const QString &id);
    void setDynamicEntryVisible(bool visible);
    void updateMoreMenu();
    QPoint moreMenuPosition() const;
    // False when no back-office address is configured.
    bool openEnterpriseBackOffice();
    bool createInnerBrowser();
    void raiseInnerBrowser();
    // Brings a window whose top went above the screen back down.
    void keepTopOnScreen();
    std::unique_ptr<CNavigationPages> m_pages;

    // Embedded pages.
    QWidget *m_chatPage = nullptr;
    QWidget *m_contactPage = nullptr;
    QWidget *m_workbenchPage = nullptr;
    QWidget *m_dynamicPage = nullptr;
    QWidget *m_favoritePage = nullptr;
    QString m_tipAppCode;

    std::unique_ptr<UpgradeServices> m_upgrade;

    // Badges of the navigation buttons.
    QLabel *m_messageBadge = nullptr;
    QLabel *m_dynamicBadge = nullptr;
    QLabel *m_appRedDot = nullptr;
    QLabel *m_serviceBadge = nullptr;
    // The customer-service button's dot, shown; made on first use.
    void createServiceDot();
    // A free-disk-space check that runs once and goes.
    void createDiskChecker();
    CMainWindowEmoticons m_emoticons;

    QTimer *m_reconnectTipTimer = nullptr;
    bool m_firstLogin = true;
    int m_loginTaskSecondMs = 1000;
    QTimer *m_signTimer = nullptr;
    QTimer *m_autoUpdateTimer = nullptr;
    int m_hoverX = 0;
    int m_hoverY = 0;

    bool m_chatEmbedded = false;
    bool m_contactEmbedded = false;
    bool m_workbenchEmbedded = false;
    bool m_dynamicEmbedded = false;
    bool m_favoriteEmbedded = false;
    bool m_maximized = false;

    CMenuEx *m_presenceMenu = nullptr;
    QAction *m_actOnline = nullptr;
    QAction *m_actAway = nullptr;
    QAction *m_actBusy = nullptr;
    QAction *m_actOffline = nullptr;

    int m_shakeCount = 0;
    QTimer *m_shakeTimer = nullptr;
    QPoint m_shakeOrigin;

    int m_dynamicNoticeCount = 0;
    QString m_dynamicNoticeImageId;
    QByteArray m_pendingDynamicData;
    int m_pendingDynamicKind = 0;

    CMenuEx *m_moreMenu = nullptr;
    QAction *m_actSystemSetting = nullptr;
    QAction *m_actDatabaseRepair = nullptr;
    QAction *m_actCheckNewVersion = nullptr;
    QAction *m_actMobile = nullptr;
    QAction *m_actEnterpriseManage = nullptr;

    // The database check: a check the user asked for is pending (false
    // after a cancel), its wait window and its thread, the last two null
    // between checks.
    bool m_bCheckDB = false;
    QPointer<CWaitLoading> m_dbCheckWait;
    QPointer<CDBCheckThread> m_dbCheckThread;
    // The loader of the theme and bubble lists, until it is done.
    QPointer<QThread> m_defaultDataLoader;
    QString dbCheckAgentFolder() const;
    void dropDatabaseCheck();
    bool m_loggedIn = false;
    BaseDialogEx *m_loginNotice = nullptr;

    QString m_badgeStyle;
    QString m_nameStyle;
    QString m_statusIconTheme;
    QString m_statusIconPattern;
    int m_dynamicKind = 0;  // 0 colleague circle, 1 forum
    int m_leftWidth = 0;
    bool m_emoticonsLoaded = false;

    bool m_skinHintSeen = true;
    QLabel *m_skinRedDot = nullptr;
    ActivityWidget *m_activityWidget = nullptr;
    TipLabel *m_activityHint = nullptr;
    TipLabel *m_skinHint = nullptr;
    CInnerBrowserWindow *m_innerBrowser = nullptr;
};
