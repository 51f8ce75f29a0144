/*
 * Registers itself with the event manager as the main program for its lifetime. Each event it is
 * handed goes into the shared recorder journal before onEvent is called.
 */
#include "CMainProgramRecorder.h"

#include "BaseEvent.h"
#include "CBusRecorder.h"
#include "EventManager.h"
#include "PluginIds.h"

CMainProgramRecorder::CMainProgramRecorder()
{
    EventManager::instance()->setMainProgram(this);
}

CMainProgramRecorder::~CMainProgramRecorder()
{
    EventManager::instance()->setMainProgram(nullptr);
}

void CMainProgramRecorder::processMainEvent(BaseEvent *event)
{
    CBusRecorder::record(QLatin1String(PLUGIN_ID_MAIN), *event);
    if (onEvent)
        onEvent(event);
}
