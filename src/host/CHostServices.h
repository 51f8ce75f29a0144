#pragma once

#include "ApplicationServices.h"
#include "CServiceProvider.h"
#include "MainWindowServices.h"
#include "TrayServices.h"
#include "VoteServices.h"

// The windows and managers of the main program that its event handler and
// start-up reach. Each subsystem registers its object here as it is linked
// in; the process keeps one set, tests make their own with fakes.
class CHostServices
{
public:
    static CHostServices &instance();

    CServiceProvider<MainWindowServices> mainWindow;
    CServiceProvider<TrayServices> tray;
    CServiceProvider<ApplicationServices> applications;
    CServiceProvider<VoteServices> votes;
};
