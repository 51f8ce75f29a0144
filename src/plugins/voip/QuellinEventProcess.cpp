/*
 * Each notification packs its fields with CEventPayload::write and hands a BaseEvent to the
 * plug-in's QuellinMessageProcess. The vcard request goes through post, which queues the event and
 * gives it away. Every other call goes through send, which delivers the event synchronously and
 * keeps ownership; for the two queries, send also lets a reader look at the payload before the
 * event is deleted. A receiver answers by overwriting the payload, so answered means the bytes
 * differ from the request.
 */
#include "QuellinEventProcess.h"

#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CLogManger.h"
#include "CRecordAddress.h"
#include "CommonFun.h"
#include "PluginIds.h"
#include "QuellinMessageProcess.h"

#include <memory>

void QuellinEventProcess::notifyIncomingCall(const QString &userId, bool isConf, bool isVideo)
{
    send(4643, PLUGIN_ID_KESTOVIEW, CEventPayload::write(userId, isConf, isVideo));
}

void QuellinEventProcess::notifyCallFinished(bool isVideo, const QString &peerId, int reason, bool myCall,
                                             bool connected, qint64 durationSeconds)
{
    send(4478, PLUGIN_ID_KESTOVIEW, CEventPayload::write(isVideo, peerId, reason, myCall, connected, durationSeconds));
}

void QuellinEventProcess::notifyMainCallFinished(const QString &peerId)
{
    send(4345, PLUGIN_ID_MAIN, CEventPayload::write(peerId));
}

FriendData QuellinEventProcess::getFriendData(const QString &userId)
{
    // A contact held in the shared map is returned at once, with no event sent.
    const QMap<QString, FriendData> cache = CommonFun::getSharedMap();
    const auto cached = cache.constFind(userId);
    if (cached != cache.cend())
        return *cached;

    FriendData copy;
    bool found = false;
    // The record is copied inside the reader, while the event and so the answering receiver's
    // record still exist.
    send(4157, PLUGIN_ID_USERDATA, CEventPayload::write(userId), [&](const QByteArray &payload, bool answered) {
        // Unanswered, the payload still holds the request, whose bytes must
        // never be taken for an address.
        if (!answered)
            return;
        QDataStream stream(payload);
        if (const FriendData *record = CRecordAddress::readLast<FriendData>(stream)) {
            copy = *record;
            found = true;
        }
    });
    if (!found)
        LOG_WARN << "no contact record for userId=" << userId;
    return copy;
}

void QuellinEventProcess::requestVcard(const QStringList &userIds, const QStringList &fullVersions, bool flag)
{
    post(4159, PLUGIN_ID_CONTACTS, CEventPayload::write(userIds, fullVersions, flag));
}

void QuellinEventProcess::selectConferenceMembers(const QStringList &memberIds)
{
    // The chat window takes this request only from the contact-card plug-in.
    send(4748, PLUGIN_ID_KESTOVIEW, CEventPayload::write(memberIds), {}, PLUGIN_ID_CONTACTS);
}

QStringList QuellinEventProcess::selectMembersToAdd(const QStringList &currentMembers)
{
    QStringList chosen;
    // The answer flag is ignored. With no receiver answering, the payload is still the request, so
    // the list read back is the one sent: ["a","b"] in gives ["a","b"] out.
    send(4749, PLUGIN_ID_KESTOVIEW, CEventPayload::write(currentMembers),
         [&chosen](const QByteArray &payload, bool) { chosen = std::get<0>(CEventPayload::read<QStringList>(payload)); });
    return chosen;
}

void QuellinEventProcess::showUserCard(const QString &userId, int x, int y, int width, bool first, bool second)
{
    send(4271, PLUGIN_ID_PELLITVIEW, CEventPayload::write(userId, x, y, width, first, second));
}

void QuellinEventProcess::hideUserCard()
{
    send(4545, PLUGIN_ID_PELLITVIEW, QByteArray());
}

void QuellinEventProcess::post(int messageId, const char *targetId, const QByteArray &payload)
{
    QuellinMessageProcess::instance()->postEvent(new BaseEvent(messageId, payload, QLatin1String(targetId),
                                                               QLatin1String(PLUGIN_ID_QUELLIN), {}, 1, true));
}

void QuellinEventProcess::send(int messageId, const char *targetId, const QByteArray &payload,
                               const AnswerReader &reader, const char *sourceId)
{
    // A synchronous event is not taken by Qt, so the unique_ptr deletes it when send returns,
    // after the reader has run.
    const std::unique_ptr<BaseEvent> event(
        new BaseEvent(messageId, payload, QLatin1String(targetId),
                      QLatin1String(sourceId ? sourceId : PLUGIN_ID_QUELLIN), {}, 1, false));
    QuellinMessageProcess::instance()->postEvent(event.get());
    if (reader) {
        const QByteArray answer = event->getPayload();
        // An answer that is byte for byte the same as the request counts as unanswered.
        reader(answer, answer != payload);
    }
}
