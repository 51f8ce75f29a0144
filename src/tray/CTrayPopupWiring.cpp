/*
 * Fills the tray manager's pop-up hooks with lambdas that call the corner windows' singletons, and
 * connects the windows' signals back to the manager's slots. connectAll runs the four groups in
 * turn. It is to run once: the hooks are plain assignments, but each connection made without
 * Qt::UniqueConnection would be added again on every run.
 */
#include "CTrayPopupWiring.h"

#include "AVMsgBox.h"
#include "AndroidMsg.h"
#include "BiuMsgBox.h"
#include "CHostServices.h"
#include "CTrayIconBackend.h"
#include "CTrayPopupHooks.h"
#include "FileMsgBox.h"
#include "MainWindowServices.h"
#include "RemidePage.h"
#include "SipPhoneMsgBox.h"
#include "SmallMsgBox.h"
#include "SystemTrayManager.h"
#include "VNCMsgBox.h"

void CTrayPopupWiring::connectAll(SystemTrayManager &tray)
{
    connectUnreadBox(tray);
    connectNotices(tray);
    connectRemoteControl(tray);
    connectCalls(tray);
}

void CTrayPopupWiring::connectUnreadBox(SystemTrayManager &tray)
{
    CTrayPopupHooks &hooks = tray.popups();
    // The box pointer is taken once, here, and every hook below captures it by value.
    SmallMsgBox *box = SmallMsgBox::instance();
    hooks.unreadAdd = [box](const QString &jid, const MessageData &message) { box->setdata(jid, message); };
    hooks.unreadRemoveBySequence = [box](const QString &jid, const QString &sequence) {
        box->removeMsgBySequenceAndUpdate(jid, sequence);
    };
    hooks.unreadRemoveAll = [box] { box->removeAll(); };
    hooks.unreadOpened = [box](const QString &jid) { box->slot_handleDataAfterOpenDialog(jid); };
    hooks.unreadIgnoreAll = [box] { box->removeAll(); };
    hooks.unreadGroupName = [box](const QString &jid, const QString &name) { box->updateGroupName(jid, name); };
    hooks.unreadServiceAccount = [box](const QString &jid, const QString &headPath, const QString &name) {
        box->updateServiceAccount(jid, headPath, name);
    };
    hooks.unreadIsVisible = [box] { return box->isVisible(); };
    // The box is placed from the tray icon's screen place at the moment it is shown; the backend
    // may report an empty rectangle.
    hooks.unreadShow = [box, &tray] { box->showSmallMsgBox(tray.trayIcon()->geometry()); };
    hooks.unreadHide = [box] { box->slot_close(); };
    hooks.unreadHideTimerActive = [box] { return box->isHideTimerActive(); };
    hooks.unreadKeepShown = [box] {
        box->stopHideTimer();
        box->updateShowSmallMsgBox();
    };
    hooks.unreadStartHideTimer = [box](int delayMs) { box->startHideTimer(delayMs); };
    // frameGeometry includes the window frame, so the test covers the whole window as it stands on
    // screen.
    hooks.unreadContains = [box](const QPoint &globalPos) { return box->frameGeometry().contains(globalPos); };

    // The box has already let its rows go when it answers; the tray stops
    // blinking and forgets its list.
    const auto open = [&tray](const QString &jid, bool serviceAccount) {
        CHostServices::instance().mainWindow->openChatDialog(jid, serviceAccount);
        tray.abortAllShake();
    };
    // Both signals carry a jid and a service-account flag, so one lambda serves both. With the
    // tray as the context object, these connections end when the tray is destroyed, so the
    // captured reference is never used after that.
    QObject::connect(box, &SmallMsgBox::signal_openChat, &tray, open);
    QObject::connect(box, &SmallMsgBox::signal_viewAll, &tray, open);
    QObject::connect(box, &SmallMsgBox::signal_ignoreAll, &tray, &SystemTrayManager::abortAllShake);
}

void CTrayPopupWiring::connectNotices(SystemTrayManager &tray)
{
    CTrayPopupHooks &hooks = tray.popups();
    hooks.fileAdd = [](const QString &jid, const MessageData &message) {
        FileMsgBox::instance()->setdata(jid, message);
    };
    // closeFileMsgBox only closes a box that already exists, so this hook never builds one.
    hooks.fileClose = [](const QString &jid) { FileMsgBox::closeFileMsgBox(jid); };
    hooks.otherTerminalLogin = [](bool login) {
        AndroidMsg *notice = AndroidMsg::instance();
        notice->showBox();
        notice->setLoginInfo(AndroidMsg::androidClient, login);
    };
    // Every urgent message gets a toast of its own, which deletes itself.
    hooks.urgentMessage = [](const DingMsgData &message) { (new BiuMsgBox)->showNewBiu(message); };
    hooks.urgentReply = [](const DingReplyData &reply) { (new BiuMsgBox)->showReplyMention(reply); };
    hooks.reminders = [](const QList<ReminderData> &reminders) { RemidePage::instance()->setReminderList(reminders); };
}

void CTrayPopupWiring::connectRemoteControl(SystemTrayManager &tray)
{
    CTrayPopupHooks &hooks = tray.popups();
    VNCMsgBox *box = VNCMsgBox::instance();
    hooks.controlShow = [box](const TrayNoticeData &notice) { box->showRemoteRequest(notice); };
    hooks.controlReshow = [box] { box->reshowAtCorner(); };
    hooks.controlClose = [box] { box->slot_close(); };
    hooks.controlCloseFor = [box](const QString &jid) { box->closeRequest(jid); };
    // Answered or withdrawn: the tray stops blinking for it and no longer
    // brings the pop-up back.
    QObject::connect(box, &VNCMsgBox::signal_requestEnded, &tray, &SystemTrayManager::clearRemoteControlFlag);
}

void CTrayPopupWiring::connectCalls(SystemTrayManager &tray)
{
    CTrayPopupHooks &hooks = tray.popups();
    // The call toast's pointer is also taken once and captured by value.
    SipPhoneMsgBox *call = SipPhoneMsgBox::instance();
    hooks.callShow = [call](const MessageData &message) { call->showCallMessage(message); };
    hooks.callReshow = [call] { call->reshowAtCorner(); };
    hooks.callClose = [call] { call->slot_close(); };
    hooks.callCloseFor = [call](const QString &key) { call->closeCall(key); };
    QObject::connect(call, &SipPhoneMsgBox::signal_callDismissed, &tray, &SystemTrayManager::clearCallingState);
    // While the unread box shows, the call toast counts as part of it.
    SmallMsgBox *box = SmallMsgBox::instance();
    // Qt::UniqueConnection keeps these two connections from doubling if connectCalls runs again.
    // The mouse entering or leaving the call toast reaches the unread box's own enter and leave
    // slots.
    QObject::connect(call, &SipPhoneMsgBox::signal_enterEvent, box, &SmallMsgBox::slot_enterEvent,
                     Qt::UniqueConnection);
    QObject::connect(call, &SipPhoneMsgBox::signal_leaveEvent, box, &SmallMsgBox::slot_leaveEvent,
                     Qt::UniqueConnection);

    hooks.invitationIsShown = [] { return AVMsgBox::isShowing(); };
    // Only a shown invitation can be ended; asking builds no toast.
    hooks.invitationClose = [](const QString &jid) {
        if (AVMsgBox::isShowing())
            AVMsgBox::existing()->closeInvitation(jid);
    };
    // The two invitation hooks take their parameters in different orders and pass them unchanged
    // to the matching AVMsgBox call.
    hooks.conferenceInvite = [](const QString &id, const QString &jid, const QString &subject, const QString &unused,
                                int kind) {
        AVMsgBox::instance()->showConferenceInvitation(id, jid, subject, unused, kind);
    };
    hooks.callInvite = [](const QString &id, const QString &jid, int video, const QString &unused1,
                          const QString &unused2) {
        AVMsgBox::instance()->showCallInvitation(id, jid, video, unused1, unused2);
    };
}
