/*
 * Routes plug-in notices to the tray and, for one id, to the main window. addTo takes the address
 * of the context's services and passes it to five groups of registrations. Each lambda looks up
 * services->tray only when its event arrives, not at registration, so it uses whatever tray the
 * services hold at that moment. Records sent by address are copied; TrayNoticeData records are
 * taken over and freed. No route answers the sender.
 */
#include "CTrayEventRoutes.h"

#include "CHostServices.h"
#include "CMainEventTable.h"
#include "CServiceNumData.h"
#include "CommonFun.h"
#include "MainEventContext.h"

#include <memory>
#include <utility>

namespace {

using TrayAction = void (TrayServices::*)();

// Ids that only trigger an action of the tray, without payload. Older and
// newer plug-ins use two ids for the login animation.
const std::pair<int, TrayAction> kTrayActions[] = {
    {4173, &TrayServices::setLoginMenu},
    {4388, &TrayServices::hideTrayIcon},
    {4199, &TrayServices::hide},
    {4243, &TrayServices::startLoginIconTimer},
    {4185, &TrayServices::startLoginIconTimer},
    {4184, &TrayServices::showTimeOutErrorMsg},
    {4205, &TrayServices::slot_showMainwindow},
};

void addIconRoutes(CMainEventTable &table, CHostServices *services)
{
    // Structured bindings cannot be captured by name in a lambda before C++20, hence the
    // init-capture of action. 4243 and 4185 both start the login icon timer.
    for (const auto &[id, action] : kTrayActions)
        table.on<>(id, [services, action = action] { (services->tray.get()->*action)(); });
    // 4098 and 4099 differ only in the flag passed to showMobileLoginNotice; 4244 and 4186 both
    // end with loginFinished(0).
    table.on<>(4098, [services] { services->tray->showMobileLoginNotice(false); });
    table.on<>(4099, [services] { services->tray->showMobileLoginNotice(true); });
    for (int id : {4244, 4186})
        table.on<>(id, [services] { services->tray->loginFinished(0); });
}

void addUnreadRoutes(CMainEventTable &table, CHostServices *services)
{
    for (int id : {4442, 4699})
        table.on<QString>(id, [services](const QString &jid) { services->tray->slot_removeActJid(jid); });
    table.on<AddressOf<MessageData>>(4563, [services](const MessageData *message) {
        // The message is filed under its own sender jid and copied, since the address belongs to
        // the plug-in that sent it.
        services->tray->addUnreadMessage(message->getFromJid(), MessageData(*message));
    });
    table.on<QString, QString>(4490, [services](const QString &jid, const QString &text) {
        // 4490 has no record: the text is wrapped in an otherwise empty MessageData with show kind
        // 12 and filed under the given jid.
        MessageData notice;
        notice.setNoticeText(text);
        notice.setShowKind(12);
        services->tray->addUnreadMessage(jid, notice);
    });
    // The third string of 4149 and the flag of 4432 are ignored; both routes only refresh a
    // group's name.
    table.on<QString, QString, QString>(4149, [services](const QString &jid, const QString &name, const QString &) {
        services->tray->updateGroupEntry(jid, name);
    });
    table.on<AddressOf<MucData>, bool>(4432, [services](const MucData *group, bool) {
        services->tray->updateGroupEntry(group->getRoomJid(), group->getRoomName());
    });
    table.on<QString, AddressOf<CServiceNumData>>(4170, [services](const QString &jid, const CServiceNumData *account) {
        services->tray->updateServiceEntry(jid, account->getIconPath(), account->getName());
    });
    // An empty jid and id stand for "all of it": the remote-control request
    // goes with the entries.
    table.on<QString, QString>(4524, [services](const QString &jid, const QString &messageId) {
        services->tray->delfrdMsgById(jid, messageId);
        if (jid.isEmpty() && messageId.isEmpty())
            services->tray->closeRemoteControlBoxAlways();
    });
}

// The sender allocated the notice for us; it is ours to free.
TrayNoticeData takeNotice(TrayNoticeData *sent)
{
    // The copy is made before the unique_ptr frees the sent object at the end of this call.
    std::unique_ptr<TrayNoticeData> owned(sent);
    return *owned;
}

void addRemoteControlRoutes(CMainEventTable &table, CHostServices *services)
{
    table.on<AddressOf<TrayNoticeData>>(4624, [services](TrayNoticeData *sent) {
        // The notice is copied out and the sent object freed before the tray is called, so the
        // object is freed whatever the tray does.
        const TrayNoticeData notice = takeNotice(sent);
        services->tray->addControlRequest(notice.getContactJid(), notice);
    });
    table.on<AddressOf<TrayNoticeData>>(4580, [services](TrayNoticeData *sent) {
        const TrayNoticeData notice = takeNotice(sent);
        services->tray->closeRemoteControlBox(notice.getContactJid());
    });
}

// Urgent messages reach every participant's plug-in; only a fresh one that
// still waits for this user's acknowledgement pops up.
bool isUrgentForMe(bool fresh, int state, const DingMsgData &message)
{
    // Worked case: fresh true, state 0 and a list holding this user's jid give true; state 1, or a
    // list without the jid, gives false. The match is case-sensitive.
    return fresh && state == 0 && message.getUnAckUserIdList().contains(CommonFun::getMyJid(), Qt::CaseSensitive);
}

void addUrgentRoutes(CMainEventTable &table, CHostServices *services)
{
    table.on<bool, int, bool, int, AddressOf<DingMsgData>>(
        4824, [services](bool fresh, int state, bool, int, const DingMsgData *sent) {
            const DingMsgData message(*sent);
            if (isUrgentForMe(fresh, state, message))
                services->tray->showUrgentMessage(message);
        });
    table.on<bool, int, int, int, int, AddressOf<QList<DingReplyData>>>(
        4826, [services](bool, int, int, int, int, const QList<DingReplyData> *replies) {
            // Only the first reply is shown; an empty list shows nothing.
            if (!replies->isEmpty())
                services->tray->showUrgentReply(DingReplyData(replies->first()));
        });
}

void addBoxRoutes(CMainEventTable &table, CHostServices *services)
{
    table.on<QString>(4345, [services](const QString &callId) {
        // With no invitation shown, the call id is ignored.
        if (services->tray->isCallInvitationShown())
            services->tray->closeCallInvitation(callId);
    });
    table.on<QString, QString, QString, QString, int>(
        4868, [services](const QString &a, const QString &b, const QString &c, const QString &d, int e) {
            services->tray->showConferenceInvitation(a, b, c, d, e);
        });
    table.on<QString, QString, int, QString, QString>(
        4961, [services](const QString &a, const QString &b, int c, const QString &d, const QString &e) {
            services->tray->showCallInvitation(a, b, c, d, e);
        });
    // The tray ends the ringing only when the ended call is the one it shows.
    table.on<QString>(4346, [services](const QString &jid) { services->tray->closeSipPhoneBox(jid); });
    table.on<QString>(4347, [services](const QString &jid) { services->tray->closeFileMsgBox(jid); });
    table.on<QString, bool>(4204, [services](const QString &jid, bool flag) {
        // 4204 goes to the main window, not the tray, through the same services.
        services->mainWindow->showContactWarning(jid, flag);
    });
}

} // namespace

void CTrayEventRoutes::addTo(CMainEventTable &table, const MainEventContext &context)
{
    // Each lambda keeps this pointer, so the context's services must outlive the table's routes.
    CHostServices *services = &context.services;
    addIconRoutes(table, services);
    addUnreadRoutes(table, services);
    addRemoteControlRoutes(table, services);
    addUrgentRoutes(table, services);
    addBoxRoutes(table, services);
}
