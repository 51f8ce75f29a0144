#pragma once

#include "CFavoriteShell.h"
#include "WebWindowsServices.h"

#include <QObject>

// The root object of the web windows library that the program loads on
// demand (CWebWindowsLoader): it makes the inner browser and hands out the
// favourites, whose pages show web views.
class CWebWindowsPlugin : public QObject, public WebWindowsServices
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebWindowsServices_iid)
    Q_INTERFACES(WebWindowsServices)

public:
    CInnerBrowserWindow *createInnerBrowser(bool exportMode) override;
    FavoriteServices *favorites() override;

private:
    CFavoriteShell m_favorites;
};
