#pragma once

#include "CMainEventTable.h"
#include "MainEventContext.h"
#include "MainProgramReceiver.h"

// The main program's side of the bus: every event addressed to the main
// program lands here and is handled by the branch for its id. Queries get
// their answer written back into the event before the call returns.
//
// Branches are grouped by what they drive, each group in a class of its own
// that adds its branches to the table.
class CMainEventHandler : public MainProgramReceiver
{
public:
    explicit CMainEventHandler(const MainEventContext &context);

    // The program's handler on the program's singletons, registered with the bus.
    static CMainEventHandler *install();

    void processMainEvent(BaseEvent *event) override;
    void applyFeatureSwitches() override;

    QList<int> handledIds() const { return m_table.ids(); }

private:
    MainEventContext m_context;
    CMainEventTable m_table;
};
