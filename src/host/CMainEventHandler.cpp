/*
 * Builds the main program's handler from four route groups, registers one instance with the bus
 * and hands its table each event addressed to the main program.
 */
#include "CMainEventHandler.h"

#include "CHostServices.h"
#include "CLogManger.h"
#include "CMainWindowEventRoutes.h"
#include "CQueryEventRoutes.h"
#include "CSignalEventRoutes.h"
#include "CTrayEventRoutes.h"
#include "EventManager.h"
#include "MainSignalSender.h"
#include "PluginIds.h"
#include "PluginManager.h"

CMainEventHandler::CMainEventHandler(const MainEventContext &context)
    : m_context(context)
{
    // The groups get the member copy rather than the argument because their branches keep
    // addresses taken from the context; the argument can be a temporary, as it is in install().
    CSignalEventRoutes::addTo(m_table, m_context);
    CTrayEventRoutes::addTo(m_table, m_context);
    CMainWindowEventRoutes::addTo(m_table, m_context);
    CQueryEventRoutes::addTo(m_table, m_context);
}

CMainEventHandler *CMainEventHandler::install()
{
    // Lives as long as the bus, which is never deleted.
    static CMainEventHandler handler({CHostServices::instance(), MainSignalSender::instance(),
                                      PluginManager::instance(), EventManager::instance()});
    EventManager::instance()->setMainProgram(&handler);
    return &handler;
}

void CMainEventHandler::processMainEvent(BaseEvent *event)
{
    if (!event) {
        LOG_WARN << "temp is null";
        return;
    }
    const QString target = event->getTargetId();
    // An empty target counts as addressed to the main program; an event for any other id is
    // dropped.
    if (!target.isEmpty() && target != QLatin1String(PLUGIN_ID_MAIN))
        return;
    // Dispatch's false result for an id without a branch is not checked, so such ids pass without
    // a log entry.
    m_table.dispatch(*event);
}

void CMainEventHandler::applyFeatureSwitches()
{
    m_context.services.mainWindow->applyFeatureSwitches();
}
