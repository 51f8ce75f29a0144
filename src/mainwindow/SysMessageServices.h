#pragma once

#include "MessageData.h"

// The system-message pop-up of the tray subsystem, of which the main window
// keeps one for its whole life. The tray registers its maker with
// CShellServices; until it does, the window holds this base, which shows
// nothing.
class SysMessageServices
{
public:
    virtual ~SysMessageServices() = default;

    virtual void slot_showMessage(const MessageData &) {}
};
