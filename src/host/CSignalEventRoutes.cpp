/*
 * Registers notice routes that turn plug-in events into signals of one MainSignalSender. Each
 * table.on call pairs an event id with the payload types given as template arguments and a lambda
 * that takes those values; on<> means the event has no payload. Every lambda captures the sender
 * pointer taken from the context at registration, so that sender must outlive the table's routes.
 * The three groups are added in turn, and no lambda returns anything.
 */
#include "CSignalEventRoutes.h"

#include "CMainEventTable.h"
#include "MainEventContext.h"
#include "MainSignalSender.h"

#include <QPixmap>

namespace {

void addContactRoutes(CMainEventTable &table, MainSignalSender *hub)
{
    table.on<QString>(4101, [hub](const QString &jid) { hub->emitDelFriend(jid); });
    // Records come by the sender's address; the signal carries a copy, so
    // nothing downstream holds on to the sender's object.
    table.on<QString, AddressOf<VcardInfo>>(4105, [hub](const QString &jid, const VcardInfo *card) {
        hub->emitFriendInfo(jid, VcardInfo(*card));
    });
    table.on<QString, AddressOf<VcardInfo>>(4106, [hub](const QString &jid, const VcardInfo *card) {
        hub->emitFriendFullVcardInfo(jid, VcardInfo(*card));
    });
    table.on<QString, QString>(4107, [hub](const QString &jid, const QString &path) {
        hub->emitUpdateFrdHead(jid, path);
    });
    // The request list arrives by address too, and it is copied whole before the emit.
    table.on<AddressOf<QList<RequestData>>>(4400, [hub](const QList<RequestData> *requests) {
        hub->emitReqlist(QList<RequestData>(*requests));
    });
    table.on<QString>(4408, [hub](const QString &jid) { hub->emitStrToBlock(jid); });
}

void addSessionRoutes(CMainEventTable &table, MainSignalSender *hub)
{
    table.on<>(4122, [hub] { hub->emitMyProfileReceived(); });
    table.on<bool>(4135, [hub](bool connected) { hub->emitIsConnected(connected); });
    table.on<QString>(4175, [hub](const QString &text) { hub->emitLoginTip(text); });
    // 4194 carries nothing, but it reports the same disconnected state as 4135 does with false.
    table.on<>(4194, [hub] { hub->emitIsConnected(false); });
    table.on<>(4210, [hub] { hub->emitChangeSocketError(); });
    // The text of 4212 is dropped: 4212 sets the login state to true, and 4379 below sets it to
    // false.
    table.on<QString>(4212, [hub](const QString &) { hub->emitLoginState(true); });
    table.on<bool>(4215, [hub](bool flag) { hub->emitDisConnectNet(flag); });
    table.on<QString>(4219, [hub](const QString &deviceId) { hub->emitLoggerChanged(deviceId); });
    // A zero address is the sender's way of saying "no photo", not a fault.
    table.on<qint64>(4280, [hub](qint64 address) {
        // Nothing is emitted when toObject gives null.
        if (const QPixmap *photo = EventAddress::toObject<QPixmap>(address))
            hub->emitSetphoto(*photo);
    });
    table.on<>(4309, [hub] { hub->emitNoHide(); });
    table.on<>(4379, [hub] { hub->emitLoginState(false); });
    table.on<QString>(4811, [hub](const QString &platform) { hub->emitForceLogoutByMobile(platform); });
    table.on<>(4864, [hub] { hub->emitAccountHasLocked(); });
}

void addServiceRoutes(CMainEventTable &table, MainSignalSender *hub)
{
    table.on<QString, int>(4171, [hub](const QString &code, int value) { hub->emitAppInfoChange(code, value); });
    // Passed by reference: the sender keeps the skin alive past the emit.
    table.on<AddressOf<SysUIData>>(4526, [hub](const SysUIData *skin) { hub->emitSkinChange(*skin); });
    table.on<int>(4565, [hub](int count) { hub->emitNotifyMissingCallCount(count); });
    // 4566 clears the missed-call count by sending 0 through the same signal that 4565 uses.
    table.on<>(4566, [hub] { hub->emitNotifyMissingCallCount(0); });
    table.on<int>(4570, [hub](int state) { hub->emitNotifyRegisterState(state); });
    table.on<bool>(4571, [hub](bool available) { hub->emitNotifyRegisterUserIDAvailable(available); });
    table.on<QString, QString>(4625, [hub](const QString &code, const QString &path) {
        hub->emitNotifyDownloadAppIconResult(code, path);
    });
    table.on<QString, QString>(4631, [hub](const QString &code, const QString &path) {
        hub->emitNotifyDownloadServiceIconResult(code, path);
    });
    // Progress passes through unchanged: for example, done 512 and total 2048 reach the signal as
    // those two numbers.
    table.on<QString, qint64, qint64>(4726, [hub](const QString &id, qint64 done, qint64 total) {
        hub->emitFavoriteFileDownloadProgress(id, done, total);
    });
    table.on<QString, bool, QString>(4727, [hub](const QString &id, bool success, const QString &error) {
        hub->emitFavoriteFileDownloadFinished(id, success, error);
    });
}

} // namespace

// All three groups register on the same table with the same sender.
void CSignalEventRoutes::addTo(CMainEventTable &table, const MainEventContext &context)
{
    addContactRoutes(table, context.signalSender);
    addSessionRoutes(table, context.signalSender);
    addServiceRoutes(table, context.signalSender);
}
