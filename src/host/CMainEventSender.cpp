/*
 * Builds bus events from a route and a payload and either queues them or delivers them at once and
 * reads back the payload a receiver put in place. A synchronous event is owned by a unique_ptr and
 * freed once its answer has been read; a queued one is handed to the bus.
 */
#include "CMainEventSender.h"

#include "BaseEvent.h"
#include "EventManager.h"

#include <memory>

namespace {

BaseEvent *makeEvent(int messageId, const CMainEventSender::Route &route, const QByteArray &payload,
                     bool async)
{
    // The last argument picks queued (true) or synchronous (false) delivery.
    return new BaseEvent(messageId, payload, route.target, route.source, {}, route.flag, async);
}

} // namespace

void CMainEventSender::post(int messageId, const Route &route, const QByteArray &payload)
{
    EventManager::instance()->sendEvent(makeEvent(messageId, route, payload, true));
}

QByteArray CMainEventSender::send(int messageId, const Route &route, const QByteArray &payload)
{
    QByteArray answer;
    // The lambda copies the reply, so the returned bytes stay valid after sendAndRead frees the
    // event.
    sendAndRead(messageId, route, payload, [&answer](const QByteArray &reply) { answer = reply; });
    return answer;
}

void CMainEventSender::sendAndRead(int messageId, const Route &route, const QByteArray &payload,
                                   const std::function<void(const QByteArray &)> &reader)
{
    const std::unique_ptr<BaseEvent> event(makeEvent(messageId, route, payload, false));
    EventManager::instance()->sendEvent(event.get());
    // Receivers answer by replacing the payload. Still holding the request's
    // own bytes means nobody answered: the request must not be read as an
    // answer, least of all as an address.
    const QByteArray answer = event->getPayload();
    // isSharedWith compares storage, not content, so a receiver that wrote equal bytes of its own
    // still counts as an answer.
    reader(answer.isSharedWith(payload) ? QByteArray() : answer);
}

void CMainEventSender::postToEach(int messageId, const QStringList &targets, const QByteArray &payload)
{
    for (const QString &target : targets)
        post(messageId, {target}, payload);
}

void CMainEventSender::sendToEach(int messageId, const QStringList &targets, const QByteArray &payload)
{
    // Each send waits for its target before the next one starts, and every answer is dropped.
    for (const QString &target : targets)
        send(messageId, {target}, payload);
}
