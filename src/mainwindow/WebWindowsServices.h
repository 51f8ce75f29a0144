#pragma once

#include <QtPlugin>

class CInnerBrowserWindow;
class FavoriteServices;

// The windows that show web pages: the inner browser and the favourites
// window with its pages. They live in a library of their own beside the
// program, loaded the first time one of them is asked for, so that neither
// start-up nor a user who never opens them pays for the web engine. Until it
// is loaded, and when it cannot be, this base makes nothing.
class WebWindowsServices
{
public:
    virtual ~WebWindowsServices() = default;

    // A new inner browser window (export mode: no title bar, and what the
    // page hands over is saved as a file); null when there is none.
    virtual CInnerBrowserWindow *createInnerBrowser(bool exportMode)
    {
        Q_UNUSED(exportMode)
        return nullptr;
    }
    // The favourites window as the main window embeds it; null when there
    // is none.
    virtual FavoriteServices *favorites() { return nullptr; }
};

#define WebWindowsServices_iid "com.orvane.OrvaneIM.WebWindowsServices/1.0"
Q_DECLARE_INTERFACE(WebWindowsServices, WebWindowsServices_iid)
