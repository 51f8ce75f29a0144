#pragma once

#include "CEventPayload.h"
#include "PluginIds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The one way the main program puts its own events on the bus. Every event
// carries an empty list; what a sender hands over travels in the payload.
class CMainEventSender
{
public:
    struct Route
    {
        QString target;
        QString source = QLatin1String(PLUGIN_ID_MAIN);
        quint8 flag = 1;
    };

    // Queued on the bus; Qt deletes the event after delivery.
    static void post(int messageId, const Route &route, const QByteArray &payload = {});
    // Delivered to every receiver before the call returns; the answer is the
    // payload a receiver put in its place, empty when nobody answered.
    static QByteArray send(int messageId, const Route &route, const QByteArray &payload = {});

    // One event per target in the given order, all with the same bytes.
    static void postToEach(int messageId, const QStringList &targets, const QByteArray &payload = {});
    static void sendToEach(int messageId, const QStringList &targets, const QByteArray &payload = {});

    // A synchronous query whose answer is the given fields; Qt's default
    // values for whatever the answer lacks.
    template<typename... Reply>
    static auto ask(int messageId, const Route &route, const QByteArray &payload = {})
    {
        return CEventPayload::read<Reply...>(send(messageId, route, payload));
    }

    template<typename Reply>
    static Reply askOne(int messageId, const Route &route, const QByteArray &payload = {})
    {
        return std::get<0>(ask<Reply>(messageId, route, payload));
    }

    // A query answered with the address of a record the receiver keeps: a
    // copy of it, or an empty record when the answer holds no address.
    template<typename Record>
    static Record askRecord(int messageId, const Route &route, const QByteArray &payload = {})
    {
        Record copy;
        sendAndRead(messageId, route, payload, [&copy](const QByteArray &answer) {
            if (const Record *record = std::get<0>(CEventPayload::read<AddressOf<Record>>(answer)))
                copy = *record;
        });
        return copy;
    }

private:
    // Sends synchronously and hands the answer to the reader while the event
    // still exists, since the receiver may have put the answer in its list.
    static void sendAndRead(int messageId, const Route &route, const QByteArray &payload,
                            const std::function<void(const QByteArray &)> &reader);
};
