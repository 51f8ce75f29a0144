/*
 * Collects bus traffic for tests in one journal shared by every recorder and by anything that
 * calls record. Each CBusRecorder registers with the plug-in manager. Its customEvent stores a
 * snapshot of each BaseEvent as a RecordedEvent, can replace a synchronous query's payload with a
 * canned answer, and then calls onEvent. deliverPosted drains posted events while a flag marks
 * them as coming from the event loop. describe gives the same text for a recorded event and an
 * expected event that match, so tests compare plain string lists.
 */
#include "CBusRecorder.h"

#include "BaseEvent.h"
#include "PluginManager.h"

#include <QCoreApplication>

namespace {

QVector<RecordedEvent> &sharedJournal()
{
    // A function-local static, so the journal exists before any recorder first uses it.
    static QVector<RecordedEvent> journal;
    return journal;
}

// Set only inside deliverPosted. RecordedEvent::of copies it into fromEventLoop, so an event
// handed over during sendPostedEvents counts as coming from the event loop.
bool deliveringPosted = false;

QString nameOf(const QString &guid)
{
    static const QHash<QString, QString> names{
        {QLatin1String(PLUGIN_ID_MAIN), QStringLiteral("MAIN")},
        {QLatin1String(PLUGIN_ID_LIBCTRLS), QStringLiteral("LIBCTRLS")},
        {QLatin1String(PLUGIN_ID_QUELLIN), QStringLiteral("QUELLIN")},
        {QLatin1String(PLUGIN_ID_KESTOVIEW), QStringLiteral("KESTOVIEW")},
        {QLatin1String(PLUGIN_ID_PELLITVIEW), QStringLiteral("PELLITVIEW")},
        {QLatin1String(PLUGIN_ID_SOLLENVIEW), QStringLiteral("SOLLENVIEW")},
        {QLatin1String(PLUGIN_ID_TABREL), QStringLiteral("TABREL")},
        {QLatin1String(PLUGIN_ID_DOVREL), QStringLiteral("DOVREL")},
        {QLatin1String(PLUGIN_ID_MOSTRAK), QStringLiteral("MOSTRAK")},
        {QLatin1String(PLUGIN_ID_LOGIN), QStringLiteral("LOGIN")},
        {QLatin1String(PLUGIN_ID_ACCOUNT), QStringLiteral("ACCOUNT")},
        {QLatin1String(PLUGIN_ID_USERDATA), QStringLiteral("USERDATA")},
        {QLatin1String(PLUGIN_ID_CONTACTS), QStringLiteral("CONTACTS")},
        {QLatin1String(PLUGIN_ID_CHAT), QStringLiteral("CHAT")},
        {QLatin1String(PLUGIN_ID_SETTINGS), QStringLiteral("SETTINGS")},
        {QLatin1String(PLUGIN_ID_672DE83E), QStringLiteral("672DE83E")},
    };
    // An empty GUID shows as two quote marks so it stands out; a GUID not in the table shows as
    // itself.
    return guid.isEmpty() ? QStringLiteral("\"\"") : names.value(guid, guid);
}

// A synchronous event is handed over while its sender runs, a posted one
// only from the event loop; anything else is a fault worth seeing.
QString handOver(bool async, bool fromEventLoop)
{
    // A posted event delivered from the loop reads "posted" and a synchronous one delivered during
    // its sender reads "sent". A posted event delivered during its sender gets the fault text
    // instead.
    if (async == fromEventLoop)
        return async ? QStringLiteral("posted") : QStringLiteral("sent");
    return async ? QStringLiteral("posted yet handed over at once")
                 : QStringLiteral("sent yet handed over from the event loop");
}

} // namespace

RecordedEvent RecordedEvent::of(const QString &receiver, const BaseEvent &event)
{
    return {receiver,        event.getMessageId(), event.getPayload(),     event.getSourceId(),
            event.getTargetId(), event.getFlag(),  event.isAsync(),        event.getList().size(),
            deliveringPosted};
}

QString RecordedEvent::describe() const
{
    return QStringLiteral("%1 to %2: target %3, source %4, flag %5, %6, list %7, payload %8")
        .arg(QString::number(messageId), nameOf(receiver), nameOf(targetId), nameOf(sourceId),
             QString::number(flag), handOver(async, fromEventLoop), QString::number(listSize),
             QString::fromLatin1(payload.toHex()));
}

QString ExpectedEvent::describe() const
{
    // An event for every plug-in has no single target, so receiver names who gets it; otherwise
    // the target itself receives it.
    const QString gets = receiver.isEmpty() ? target : receiver;
    // listSize 0 and fromEventLoop equal to async state the expectation: no list, synchronous
    // events during the sender, posted ones from the loop.
    return RecordedEvent{gets, messageId, payload, source, target, flag, async, 0, async}.describe();
}

QVector<ExpectedEvent> ExpectedEvent::toEach(const QStringList &targets) const
{
    QVector<ExpectedEvent> events;
    for (const QString &each : targets) {
        events.append(*this);
        // Only the target changes in each copy, so a receiver set on the original stays in every
        // copy.
        events.last().target = each;
    }
    return events;
}

QStringList describe(const QVector<RecordedEvent> &events)
{
    QStringList lines;
    for (const RecordedEvent &event : events)
        lines.append(event.describe());
    return lines;
}

QStringList describe(const QVector<ExpectedEvent> &events)
{
    QStringList lines;
    for (const ExpectedEvent &event : events)
        lines.append(event.describe());
    return lines;
}

QStringList describe(const ExpectedEvent &event)
{
    return {event.describe()};
}

CBusRecorder::CBusRecorder(const QString &pluginId)
    : m_pluginId(pluginId)
{
}

CBusRecorder *CBusRecorder::install(const QString &pluginId)
{
    auto *recorder = new CBusRecorder(pluginId);
    PluginManager::instance()->addPlugin(recorder);
    return recorder;
}

QHash<QString, CBusRecorder *> CBusRecorder::installEach(const QStringList &pluginIds)
{
    QHash<QString, CBusRecorder *> recorders;
    for (const QString &pluginId : pluginIds)
        recorders.insert(pluginId, install(pluginId));
    return recorders;
}

void CBusRecorder::reset()
{
    // Posted events still queued are delivered first, so they land in this journal before it is
    // cleared and not in the next test's.
    deliverPosted();
    PluginManager::instance()->unloadPlugin();
    sharedJournal().clear();
}

const QVector<RecordedEvent> &CBusRecorder::journal()
{
    return sharedJournal();
}

QVector<RecordedEvent> CBusRecorder::events(int messageId)
{
    QVector<RecordedEvent> found;
    for (const RecordedEvent &event : sharedJournal()) {
        // A negative id, including the default -1, selects every event.
        if (messageId < 0 || event.messageId == messageId)
            found.append(event);
    }
    return found;
}

void CBusRecorder::deliverPosted()
{
    // Saves the outer value so that a nested call, such as one from an onEvent callback, does not
    // clear the flag while the outer delivery still runs.
    const bool outer = deliveringPosted;
    deliveringPosted = true;
    // A posted event reaches the bus first, which posts a clone per receiver.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
    deliveringPosted = outer;
}

QStringList CBusRecorder::journalAfter(const std::function<void()> &send)
{
    // The journal is not cleared first, so the texts include anything recorded before send; call
    // reset beforehand to see only what send caused.
    send();
    deliverPosted();
    return describe(sharedJournal());
}

void CBusRecorder::record(const QString &receiver, const BaseEvent &event)
{
    sharedJournal().append(RecordedEvent::of(receiver, event));
}

QStringList CBusRecorder::receiversOf(const QVector<RecordedEvent> &events)
{
    QStringList receivers;
    for (const RecordedEvent &event : events)
        receivers.append(event.receiver);
    return receivers;
}

QList<int> CBusRecorder::idsOf(const QVector<RecordedEvent> &events)
{
    QList<int> ids;
    for (const RecordedEvent &event : events)
        ids.append(event.messageId);
    return ids;
}

void CBusRecorder::customEvent(QEvent *event)
{
    // Qt events of other types also reach customEvent; they are ignored and not recorded.
    if (event->type() != BaseEvent::EventType)
        return;
    auto *busEvent = static_cast<BaseEvent *>(event);
    // Recorded before the answer is applied, so the journal shows the payload as the sender sent
    // it.
    record(m_pluginId, *busEvent);
    const auto answer = m_answers.constFind(busEvent->getMessageId());
    // Only synchronous events get the canned answer; posted ones keep their payload.
    if (answer != m_answers.cend() && !busEvent->isAsync())
        busEvent->setPayload(*answer);
    if (onEvent)
        onEvent(busEvent);
}
