#pragma once

#include "DingMsgData.h"
#include "DingReplyData.h"
#include "MessageData.h"
#include "TrayNoticeData.h"

#include <QString>

// What the main program's event handler asks of the tray icon and its
// pop-up boxes (call and conference invitations, file offers, remote control,
// SIP calls). The tray implements it and registers with CHostServices; until
// it does, this base does nothing.
class TrayServices
{
public:
    virtual ~TrayServices() = default;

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
};
