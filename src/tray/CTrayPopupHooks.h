#pragma once

#include "DingMsgData.h"
#include "DingReplyData.h"
#include "MessageData.h"
#include "ReminderData.h"
#include "TrayNoticeData.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

// The corner windows the tray drives: the box of unread conversations, the
// call toast, the remote-control pop-up, the incoming-file box and the other
// notices. Each window fills its own entries when it is linked in; an empty
// entry does nothing and a query left empty answers "no".
struct CTrayPopupHooks
{
    // The box of unread conversations.
    std::function<void(const QString &jid, const MessageData &message)> unreadAdd;
    std::function<void(const QString &jid, const QString &sequence)> unreadRemoveBySequence;
    std::function<void()> unreadRemoveAll;
    // The conversation was opened elsewhere.
    std::function<void(const QString &jid)> unreadOpened;
    // The box's own ignore-all action, which also tells the tray.
    std::function<void()> unreadIgnoreAll;
    std::function<void(const QString &jid, const QString &name)> unreadGroupName;
    std::function<void(const QString &jid, const QString &headPath, const QString &name)> unreadServiceAccount;
    std::function<bool()> unreadIsVisible;
    // Brings the box up to date and shows it at the corner.
    std::function<void()> unreadShow;
    std::function<void()> unreadHide;
    std::function<bool()> unreadHideTimerActive;
    // Brings the shown box up to date and keeps it up.
    std::function<void()> unreadKeepShown;
    std::function<void(int ms)> unreadStartHideTimer;
    std::function<bool(const QPoint &globalPos)> unreadContains;

    // The incoming-call toast; the key names the call's peer.
    std::function<void(const MessageData &message)> callShow;
    std::function<void()> callReshow;
    std::function<void()> callClose;
    std::function<void(const QString &key)> callCloseFor;

    // The remote-control pop-up.
    std::function<void(const TrayNoticeData &notice)> controlShow;
    std::function<void()> controlReshow;
    std::function<void()> controlClose;
    std::function<void(const QString &jid)> controlCloseFor;

    // The incoming-file box; an empty jid closes it whatever it shows.
    std::function<void(const QString &jid, const MessageData &message)> fileAdd;
    std::function<void(const QString &jid)> fileClose;

    // Call and conference invitations.
    std::function<bool()> invitationIsShown;
    std::function<void(const QString &callId)> invitationClose;
    std::function<void(const QString &, const QString &, const QString &, const QString &, int)> conferenceInvite;
    std::function<void(const QString &, const QString &, int, const QString &, const QString &)> callInvite;

    // The other notices.
    std::function<void(bool login)> otherTerminalLogin;
    std::function<void(const DingMsgData &message)> urgentMessage;
    std::function<void(const DingReplyData &reply)> urgentReply;
    std::function<void(const QList<ReminderData> &reminders)> reminders;
};
