#pragma once

#include "DingMsgData.h"
#include "DingReplyData.h"
#include "MessageData.h"
#include "ReminderData.h"
#include "TrayNoticeData.h"

#include <QList>
#include <QObject>
#include <QString>

// What the main program's event handler and the main window ask of the tray
// icon and its pop-up boxes (call and conference invitations, file offers,
// remote control, SIP calls), and the tray menu's requests to the main
// window as signals. The tray implements it and registers with
// CHostServices; until it does, this base does nothing and never signals.
class TrayServices : public QObject
{
    Q_OBJECT

public:
    ~TrayServices() override = default;

    // The tray icon and its menu.
    virtual void showMobileLoginNotice(bool) {}
    virtual void setLoginMenu() {}
    virtual void hideTrayIcon() {}
    virtual void hide() {}
    virtual void startLoginIconTimer() {}
    virtual void loginFinished(int) {}
    virtual void showTimeOutErrorMsg() {}
    virtual void slot_showMainwindow() {}
    virtual void clearCallingState() {}

    // What the main window drives. The presence the icon shows (0 offline,
    // 1 online, 2 away, 4 busy) without redrawing it; loginFinished draws.
    virtual void setStatus(int) {}
    // Forgets that the account was taken over by another login.
    virtual void clearLoggerChanged() {}
    // The user is quitting: the icon stays hidden for good.
    virtual void setIsUserQuit(bool) {}
    virtual void retranslateMenu() {}
    virtual bool hasUnreadMessage() const { return false; }
    // Opens the newest unread conversation.
    virtual void clickTrayIcon() {}
    // Stops the unread-conversation box blinking.
    virtual void abortUnreadBox() {}

    // Unread messages and requests.
    virtual void slot_removeActJid(const QString &) {}
    virtual void addUnreadMessage(const QString &, const MessageData &) {}
    virtual void delfrdMsgById(const QString &, const QString &) {}
    virtual void updateGroupEntry(const QString &, const QString &) {}
    virtual void updateServiceEntry(const QString &, const QString &, const QString &) {}
    virtual void addControlRequest(const QString &, const TrayNoticeData &) {}
    virtual void showUrgentMessage(const DingMsgData &) {}
    virtual void showUrgentReply(const DingReplyData &) {}

    // The pop-up boxes.
    virtual bool isCallInvitationShown() const { return false; }
    virtual void closeCallInvitation(const QString &) {}
    virtual void showConferenceInvitation(const QString &, const QString &, const QString &,
                                          const QString &, int)
    {
    }
    virtual void showCallInvitation(const QString &, const QString &, int, const QString &,
                                    const QString &)
    {
    }
    virtual void closeSipPhoneBox(const QString &) {}
    virtual void closeFileMsgBox(const QString &) {}
    virtual void closeRemoteControlBox(const QString &) {}
    virtual void closeRemoteControlBoxAlways() {}
    // The reminder page with the birthdays and work anniversaries of the list.
    virtual void showReminders(const QList<ReminderData> &) {}

public slots:
    // Re-reads the tool tip from the signed-in user's profile.
    virtual void slot_setSystemToolTip() {}

signals:
    // The tray menu's entries for the main window.
    void signal_showMainWindow();
    void signal_pAct1();  // online
    void signal_pAct2();  // away
    void signal_pAct3();  // busy
    void signal_pAct5();  // offline
    void signal_changeuser(const QString &theurl);
    void signal_closeMainWindow();
};
