#include "CTrayPopupWiring.h"

#include "AndroidMsg.h"
#include "BiuMsgBox.h"
#include "CHostServices.h"
#include "CTrayIconBackend.h"
#include "CTrayPopupHooks.h"
#include "FileMsgBox.h"
#include "MainWindowServices.h"
#include "RemidePage.h"
#include "SmallMsgBox.h"
#include "SystemTrayManager.h"
#include "VNCMsgBox.h"

void CTrayPopupWiring::connectAll(SystemTrayManager &tray)
{
    connectUnreadBox(tray);
    connectNotices(tray);
    connectRemoteControl(tray);
}

void CTrayPopupWiring::connectUnreadBox(SystemTrayManager &tray)
{
    CTrayPopupHooks &hooks = tray.popups();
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
    hooks.unreadShow = [box, &tray] { box->showSmallMsgBox(tray.trayIcon()->geometry()); };
    hooks.unreadHide = [box] { box->slot_close(); };
    hooks.unreadHideTimerActive = [box] { return box->isHideTimerActive(); };
    hooks.unreadKeepShown = [box] {
        box->stopHideTimer();
        box->updateShowSmallMsgBox();
    };
    hooks.unreadStartHideTimer = [box](int delayMs) { box->startHideTimer(delayMs); };
    hooks.unreadContains = [box](const QPoint &globalPos) { return box->frameGeometry().contains(globalPos); };

    // The box has already let its rows go when it answers; the tray stops
    // blinking and forgets its list.
    const auto open = [&tray](const QString &jid, bool serviceAccount) {
        CHostServices::instance().mainWindow->openChatDialog(jid, serviceAccount);
        tray.abortAllShake();
    };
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
