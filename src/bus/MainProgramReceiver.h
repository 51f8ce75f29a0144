#pragma once

class BaseEvent;

// What the bus needs of the main program above it. Start-up registers the
// program's implementation with the bus; until then events addressed to the
// main program are dropped.
class MainProgramReceiver
{
public:
    virtual ~MainProgramReceiver() = default;

    // Every event addressed to the main program's GUID: a synchronous one
    // while its sender waits, a posted one as the posted object itself.
    virtual void processMainEvent(BaseEvent *event) = 0;
    // A new server feature list has been stored.
    virtual void applyFeatureSwitches() = 0;
};
