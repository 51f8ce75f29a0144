/*
 * Routes bus events on the process's single bus. sendEvent posts asynchronous events to the bus
 * itself and sends synchronous ones at once. customEvent then dispatches by target GUID to the
 * main program, to the UI-controls library's receiver or to the plug-ins. deliver keeps the
 * event's mode for each receiver: a synchronous event is passed as itself, and a posted one is
 * sent as a separate clone per receiver. Qt deletes each posted event after delivery, so the
 * clones keep one receiver's deletion from touching another's copy. A completed feature list is
 * relayed to the main program.
 */
#include "EventManager.h"

#include "BaseEvent.h"
#include "CFeatureControl.h"
#include "CLogManger.h"
#include "MainProgramReceiver.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginListSource.h"

#include <QCoreApplication>

EventManager *EventManager::instance()
{
    // Allocated once on the heap and never deleted here.
    static EventManager *const bus = new EventManager;
    return bus;
}

EventManager::EventManager()
    : m_featureControl(new CFeatureControl)
{
    connect(m_featureControl, &CFeatureControl::signal_GetFeatureFinished, this,
            &EventManager::slot_GetFeatureFinished);
}

EventManager::~EventManager() = default;

void EventManager::sendEvent(BaseEvent *event)
{
    if (!event)
        return;
    // After customEvent returns, Qt deletes the posted event together with everything it owns.
    if (event->isAsync())
        QCoreApplication::postEvent(this, event, Qt::NormalEventPriority);
    else
        QCoreApplication::sendEvent(this, event);
}

void EventManager::customEvent(QEvent *event)
{
    // Other user events may reach any QObject; only ours are routed.
    auto *busEvent = event->type() == BaseEvent::EventType ? dynamic_cast<BaseEvent *>(event) : nullptr;
    if (!busEvent)
        return;
    const QString target = busEvent->getTargetId();
    // The GUIDs are compared as exact texts, so a target differing only in letter case goes to the
    // plug-ins instead.
    if (target == QLatin1String(PLUGIN_ID_MAIN))
        processMainEvent(busEvent);
    else if (target == QLatin1String(PLUGIN_ID_LIBCTRLS))
        sendToLibCtrls(busEvent);
    else
        sendToPlugins(busEvent);
}

void EventManager::processMainEvent(BaseEvent *event)
{
    if (event && m_mainProgram)
        m_mainProgram->processMainEvent(event);
}

void EventManager::sendToLibCtrls(BaseEvent *event)
{
    // Checked again because this method is public and callable with any event.
    if (!event || event->getTargetId() != QLatin1String(PLUGIN_ID_LIBCTRLS))
        return;
    if (m_libCtrls)
        deliver(m_libCtrls(), event);
}

void EventManager::sendToPlugins(BaseEvent *event)
{
    // A copy: receivers may load plug-ins or send nested events meanwhile.
    const QList<PluginInterface *> plugins = m_pluginSource ? m_pluginSource->getPluginList()
                                                            : QList<PluginInterface *>();
    const QString target = event->getTargetId();
    const QString source = event->getSourceId();
    for (PluginInterface *plugin : plugins) {
        if (!plugin) {
            LOG_WARN << "lists.at(i) is null";
            continue;
        }
        const QString id = plugin->pluginId();
        // An empty target reaches every plug-in, and the source is always skipped: with an empty
        // target and source X, every plug-in but X receives the event.
        if ((id == target || target.isEmpty()) && id != source)
            deliver(plugin->getMessageProcess(), event);
    }
}

void EventManager::deliver(QObject *receiver, BaseEvent *event)
{
    if (!receiver)
        return;
    // Each receiver gets its own clone, which Qt deletes after delivery; the clone carries no list
    // objects.
    if (event->isAsync())
        QCoreApplication::postEvent(receiver, event->clone(), Qt::NormalEventPriority);
    else
        QCoreApplication::sendEvent(receiver, event);
}

bool EventManager::isFeatureEnabled(int featureId) const
{
    return m_featureControl->isFeatureEnabled(featureId);
}

void EventManager::requestFeatureList()
{
    m_featureControl->requestFeatureList();
}

void EventManager::slot_GetFeatureFinished()
{
    // Without a registered main program the announcement is dropped.
    if (m_mainProgram)
        m_mainProgram->applyFeatureSwitches();
}
