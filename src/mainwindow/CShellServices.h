#pragma once

#include "CServiceFactory.h"
#include "CServiceProvider.h"
#include "DatabaseServices.h"
#include "EmoticonServices.h"
#include "EnterpriseRegisterServices.h"
#include "FavoriteServices.h"
#include "HttpServices.h"
#include "LauncherServices.h"
#include "SkinServices.h"
#include "SysMessageServices.h"
#include "UpgradeServices.h"
#include "WebWindowsServices.h"
#include "WorkbenchServices.h"

// What the main window needs of the subsystems it cannot link: those built
// on top of it (tray pop-ups, workbench, favourites, emoticons, skins,
// enterprise registration, the web windows) and those not there yet
// (version checker, HTTP client, local database). Each registers its object (or, for what the
// window keeps one of, its maker) at start-up; until then the window works
// on the interfaces' inert bases. The tray itself is reached through the
// host's CHostServices, whose event handler needs it too.
//
// The process keeps one set; tests fill their own into it and clear it.
class CShellServices
{
public:
    static CShellServices &instance();

    CServiceFactory<SysMessageServices> sysMessage;
    CServiceFactory<UpgradeServices> upgrade;
    CServiceProvider<HttpServices> http;
    CServiceProvider<DatabaseServices> database;
    CServiceProvider<SkinServices> skins;
    CServiceProvider<WorkbenchServices> workbench;
    CServiceProvider<FavoriteServices> favorites;
    CServiceProvider<EmoticonServices> emoticons;
    CServiceProvider<EnterpriseRegisterServices> enterprise;
    CServiceProvider<WebWindowsServices> webWindows;
    // Unset, the real starts and the real quit.
    CServiceProvider<LauncherServices> launcher;
};
