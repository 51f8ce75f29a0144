/*
 * Events for the plug-in come in through customEvent, which keeps only bus events addressed to the
 * plug-in or to no one. It looks up each message id in a fixed table and runs the action found
 * there; each action reads the payload in the sender's write order and calls CQuellin. The two
 * queries answer by writing a bool back into the payload, which only a synchronous sender reads.
 * Outgoing events leave through postEvent, queued or sent according to their async flag.
 */
#include "QuellinMessageProcess.h"

#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CLogManger.h"
#include "CQuellin.h"
#include "CRecordAddress.h"
#include "PluginIds.h"

#include <QCoreApplication>
#include <QHash>

namespace {
namespace quellinReceiver {

using Action = void (*)(BaseEvent &event);

// The reply replaces the whole payload, so a sender must read it after a synchronous send returns
// and before the event is deleted.
void reply(BaseEvent &event, bool answer)
{
    event.setPayload(CEventPayload::write(answer));
}

// The card travels by address after the user id; a payload that does not end
// in exactly one non-zero address is dropped rather than followed.
void updateUserInfo(BaseEvent &event)
{
    const QByteArray payload = event.getPayload();
    QDataStream stream(payload);
    QString userId;
    stream >> userId;
    const VcardInfo *card = CRecordAddress::readLast<VcardInfo>(stream);
    if (!card) {
        LOG_WARN << "card event without a card address, userId=" << userId;
        return;
    }
    CQuellin::instance()->updateUserInfo(userId, *card);
}

// What each event id addressed to the plug-in does, its payload read in order.
const QHash<int, Action> &actions()
{
    // Built once, on the first call. The lambdas capture nothing, so they convert to the plain
    // function pointer Action.
    static const QHash<int, Action> table{
        {4105, &updateUserInfo},
        {4135,
         [](BaseEvent &event) {
             // The read types and their order must match the sending plug-in's write order.
             const auto [loggedIn] = CEventPayload::read<bool>(event.getPayload());
             CQuellin::instance()->onLoginStateChanged(loggedIn);
         }},
        {4470,
         [](BaseEvent &event) {
             const auto [isVideo, userId] = CEventPayload::read<bool, QString>(event.getPayload());
             CQuellin::instance()->callUser(userId, isVideo);
         }},
        {4491, [](BaseEvent &event) { reply(event, CQuellin::instance()->isBusy()); }},
        {4492, [](BaseEvent &event) { reply(event, CQuellin::instance()->isInVideoCall()); }},
        {4747,
         [](BaseEvent &event) {
             const auto [accept] = CEventPayload::read<bool>(event.getPayload());
             CQuellin::instance()->answerCallRequest(accept);
         }},
        {4750, [](BaseEvent &) { CQuellin::instance()->showVoiceConference(); }},
        {4777, [](BaseEvent &) { CQuellin::instance()->exitClient(); }},
    };
    return table;
}

// An event without a target is also taken as addressed to this plug-in.
bool isForThisPlugin(const BaseEvent &event)
{
    const QString target = event.getTargetId();
    return target.isEmpty() || target == QLatin1String(PLUGIN_ID_QUELLIN);
}

} // namespace quellinReceiver
} // namespace

QuellinMessageProcess *QuellinMessageProcess::instance()
{
    static QuellinMessageProcess *const receiver = new QuellinMessageProcess;
    return receiver;
}

QWidget *QuellinMessageProcess::getWidget(int) const
{
    return nullptr;
}

void QuellinMessageProcess::setEventManager(QObject *manager)
{
    m_pEventManager = manager;
}

void QuellinMessageProcess::postEvent(BaseEvent *event)
{
    if (!event)
        return;
    // With no bus, a posted event is deleted here because nothing else would own it; a synchronous
    // one stays with its caller.
    if (!m_pEventManager) {
        LOG_WARN << "no event manager for event " << event->getMessageId();
        if (event->isAsync())
            delete event;
        return;
    }
    if (event->isAsync())
        QCoreApplication::postEvent(m_pEventManager, event);
    else
        QCoreApplication::sendEvent(m_pEventManager, event);
}

void QuellinMessageProcess::customEvent(QEvent *event)
{
    // Any user event may reach a QObject; only the bus's own are read.
    auto *temp = event && event->type() == BaseEvent::EventType ? dynamic_cast<BaseEvent *>(event) : nullptr;
    if (!temp) {
        LOG_WARN << "temp is null";
        return;
    }
    if (!quellinReceiver::isForThisPlugin(*temp))
        return;
    // An id missing from the table yields a null Action, so the event is ignored.
    const quellinReceiver::Action action = quellinReceiver::actions().value(temp->getMessageId());
    if (action)
        action(*temp);
}
