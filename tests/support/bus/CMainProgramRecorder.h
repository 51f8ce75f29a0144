#pragma once

#include "MainProgramReceiver.h"

#include <functional>

// The main program's side of the bus in a test: from construction to
// destruction every event the bus hands to the main program goes into the
// recorders' journal, under the main program's GUID.
class CMainProgramRecorder : public MainProgramReceiver
{
public:
    CMainProgramRecorder();
    ~CMainProgramRecorder() override;

    CMainProgramRecorder(const CMainProgramRecorder &) = delete;
    CMainProgramRecorder &operator=(const CMainProgramRecorder &) = delete;

    // Called for every event after it is recorded.
    std::function<void(BaseEvent *)> onEvent;

    void processMainEvent(BaseEvent *event) override;
    void applyFeatureSwitches() override {}
};
