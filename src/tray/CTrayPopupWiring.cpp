#include "CTrayPopupWiring.h"

#include "AndroidMsg.h"
#include "CTrayPopupHooks.h"
#include "FileMsgBox.h"
#include "RemidePage.h"

void CTrayPopupWiring::connectAll(CTrayPopupHooks &hooks)
{
    hooks.fileAdd = [](const QString &jid, const MessageData &message) {
        FileMsgBox::instance()->setdata(jid, message);
    };
    hooks.fileClose = [](const QString &jid) { FileMsgBox::closeFileMsgBox(jid); };
    hooks.otherTerminalLogin = [](bool login) {
        AndroidMsg *notice = AndroidMsg::instance();
        notice->showBox();
        notice->setLoginInfo(AndroidMsg::androidClient, login);
    };
    hooks.reminders = [](const QList<ReminderData> &reminders) { RemidePage::instance()->setReminderList(reminders); };
}
