#pragma once

#include "CTrayPopupHooks.h"
#include "TrayServices.h"

#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class CMenuEx;
class CTrayIconBackend;
class QAction;
class QTimer;

// The program's one notification-area icon: it shows the user's presence,
// turns while a login runs, blinks while conversations are unread or a call
// or a remote-control request waits, keeps the unread conversations (newest
// first) and drives the corner windows while the mouse rests on it. It never
// talks to the server: presence and exit are its signals to the main
// window, logins and look-ups go out through the main program's senders.
class SystemTrayManager : public TrayServices
{
    Q_OBJECT

public:
    // Presence codes as the icon shows them.
    enum Status { Offline = 0, Online = 1, Leave = 2, Busy = 4 };

    static constexpr int LoginAnimationMs = 1000;
    static constexpr int BlinkMs = 500;
    static constexpr int MouseCheckMs = 300;
    static constexpr int UnreadBoxHideMs = 1000;

    // The program's manager over the desktop's tray, made on first use.
    static SystemTrayManager *instance();

    // With no icon given, the desktop's tray icon.
    explicit SystemTrayManager(std::unique_ptr<CTrayIconBackend> icon = nullptr);
    ~SystemTrayManager() override;

    // A tray picture below the program folder ("/Resources/..."): plain at
    // the normal DPI, otherwise cut to a circle of the scaled icon size.
    static QPixmap loadTrayPixmap(const QString &path);
    // The presence picture's path below the program folder; any code that is
    // not offline, leave or busy shows online.
    static QString presencePicturePath(int status);

    CTrayIconBackend *trayIcon() const { return m_pTrayIcon; }
    CMenuEx *menu() const { return m_pMenu.get(); }
    CTrayPopupHooks &popups() { return m_popups; }
    // Where the mouse is; the cursor's position unless a test says otherwise.
    void setCursorSource(std::function<QPoint()> source) { m_cursorSource = std::move(source); }

    // TrayServices.
    void showMobileLoginNotice(bool login) override;
    void setLoginMenu() override;
    void hideTrayIcon() override;
    void hide() override;
    void startLoginIconTimer() override;
    void loginFinished(int status) override;
    void showTimeOutErrorMsg() override;
    void slot_showMainwindow() override;
    void clearCallingState() override;
    void setStatus(int status) override;
    void clearLoggerChanged() override;
    void setIsUserQuit(bool quit) override;
    void retranslateMenu() override;
    bool hasUnreadMessage() const override;
    // The conversations with unread messages, newest first.
    QStringList unreadConversations() const { return m_unreadJids; }
    void clickTrayIcon() override;
    void abortUnreadBox() override;
    void slot_removeActJid(const QString &jid) override;
    void addUnreadMessage(const QString &jid, const MessageData &message) override;
    void delfrdMsgById(const QString &jid, const QString &sequence) override;
    void updateGroupEntry(const QString &jid, const QString &name) override;
    void updateServiceEntry(const QString &jid, const QString &headPath, const QString &name) override;
    void addControlRequest(const QString &jid, const TrayNoticeData &notice) override;
    void showUrgentMessage(const DingMsgData &message) override;
    void showUrgentReply(const DingReplyData &reply) override;
    bool isCallInvitationShown() const override;
    void closeCallInvitation(const QString &callId) override;
    void showConferenceInvitation(const QString &a, const QString &b, const QString &c, const QString &d,
                                  int kind) override;
    void showCallInvitation(const QString &a, const QString &b, int kind, const QString &d,
                            const QString &e) override;
    void closeSipPhoneBox(const QString &key) override;
    void closeFileMsgBox(const QString &jid) override;
    void closeRemoteControlBox(const QString &jid) override;
    void closeRemoteControlBoxAlways() override;
    void showReminders(const QList<ReminderData> &reminders) override;

    // Forgets every unread conversation; a waiting call or request stays.
    void abortAllShake();
    // The remote-control pop-up was answered or closed.
    void clearRemoteControlFlag();
    void setMouseCheck(bool on);

public slots:
    void slot_setSystemToolTip() override;

private slots:
    void slot_pAct1();
    void slot_pAct2();
    void slot_pAct3();
    void slot_pAct5();
    void slot_changeUser();
    void slot_quit();
    void slot_showLoginNew();
    void slot_QuitLoginUi();
    void slot_trayActivated(QSystemTrayIcon::ActivationReason reason);
    void slot_timeOutShakeHead();
    void slot_changeLoginIcon();
    void slot_checkMousePos();
    void slot_trayMenuChange();
    void slot_offlineToolInit();
    void slot_disconnectnet();
    void slot_flagchange(const QString &deviceId);
    void slot_IsConnected(bool connected);

private:
    void createActions();
    QAction *addAction(const char *key);
    void connectSignalHub();
    void createTimers();
    void applyMenuStyle();
    void showPicture(const QPixmap &picture);
    void showPresenceToolTip(const QString &statusText);
    void refreshToolTipWhenEmpty();
    void startBlink();
    QPixmap blinkPicture();
    QPixmap newestConversationPicture() const;
    void activateForClick();
    void checkMouseOverIcon();
    void checkMouseAwayFromIcon();
    bool isMouseOverIcon() const;

    int m_nStatus = Offline;
    bool m_bLoggerChanged = false;
    QStringList m_unreadJids;
    bool m_bSipCall = false;
    bool m_bRemoteControl = false;
    MessageData m_callMessage;
    TrayNoticeData m_controlNotice;
    CTrayIconBackend *m_pTrayIcon = nullptr;
    std::unique_ptr<CMenuEx> m_pMenu;
    QAction *m_pActOnline = nullptr;
    QAction *m_pActLeave = nullptr;
    QAction *m_pActBusy = nullptr;
    QAction *m_pActOffline = nullptr;
    QAction *m_pActOpenMainPanel = nullptr;
    QAction *m_pActChangeUser = nullptr;
    QAction *m_pActQuit = nullptr;
    QAction *m_pActOpenLogin = nullptr;
    QAction *m_pActQuitLogin = nullptr;
    QTimer *m_pLoginTimer = nullptr;
    int m_nLoginFrame = 1;
    bool m_bReconnected = false;
    bool m_bIsUserQuit = false;
    bool m_bLoginMenu = true;
    QTimer *m_pShakeTimer = nullptr;
    QTimer *m_pMouseTimer = nullptr;
    bool m_bShakeShow = true;
    QStringList m_serviceJids;

    CTrayPopupHooks m_popups;
    std::function<QPoint()> m_cursorSource;
};
