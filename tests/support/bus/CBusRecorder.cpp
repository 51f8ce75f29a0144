#include "CBusRecorder.h"

#include "BaseEvent.h"
#include "PluginManager.h"

#include <QCoreApplication>

namespace {

QVector<RecordedEvent> &sharedJournal()
{
    static QVector<RecordedEvent> journal;
    return journal;
}

} // namespace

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

void CBusRecorder::reset()
{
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
        if (messageId < 0 || event.messageId == messageId)
            found.append(event);
    }
    return found;
}

void CBusRecorder::deliverPosted()
{
    // A posted event reaches the bus first, which posts a clone per receiver.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

void CBusRecorder::customEvent(QEvent *event)
{
    if (event->type() != BaseEvent::EventType)
        return;
    auto *busEvent = static_cast<BaseEvent *>(event);
    sharedJournal().append({m_pluginId, busEvent->getMessageId(), busEvent->getPayload(),
                            busEvent->getSourceId(), busEvent->getTargetId(), busEvent->getFlag(),
                            busEvent->isAsync(), busEvent->getList().size()});
    const auto answer = m_answers.constFind(busEvent->getMessageId());
    if (answer != m_answers.cend() && !busEvent->isAsync())
        busEvent->setPayload(*answer);
    if (onEvent)
        onEvent(busEvent);
}
