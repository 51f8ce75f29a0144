/*
 * Keeps the library's single event receiver and forwards events to the bus given to
 * setEventManager, posting or sending each one according to its async flag.
 */
#include "LibCtrlsMessageProcess.h"

#include "BaseEvent.h"
#include "CLogManger.h"

#include <QCoreApplication>

LibCtrlsMessageProcess *LibCtrlsMessageProcess::instance()
{
    // Built once, in a thread-safe way, on the first call.
    static LibCtrlsMessageProcess *const receiver = new LibCtrlsMessageProcess;
    return receiver;
}

void LibCtrlsMessageProcess::setEventManager(QObject *eventManager)
{
    m_pEventManager = eventManager;
}

void LibCtrlsMessageProcess::sendEvent(BaseEvent *event)
{
    if (!event)
        return;
    if (!m_pEventManager) {
        LOG_WARN << "LibCtrlsMessageProcess::sendEvent no event manager, event " << event->getMessageId()
                 << " dropped";
        if (event->isAsync())
            delete event;
        return;
    }
    // Once posted, the event belongs to Qt, which deletes it; a sent event stays the caller's.
    if (event->isAsync())
        QCoreApplication::postEvent(m_pEventManager, event, Qt::NormalEventPriority);
    else
        QCoreApplication::sendEvent(m_pEventManager, event);
}

void LibCtrlsMessageProcess::customEvent(QEvent *)
{
    // Accepted and left alone: the library handles no event id.
}
