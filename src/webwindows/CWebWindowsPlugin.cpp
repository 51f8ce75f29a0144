/*
 * Each inner browser is a new InnerBrowserWithNoBtn; the favourites are the plugin's own member.
 */
#include "CWebWindowsPlugin.h"

#include "InnerBrowserWithNoBtn.h"

CInnerBrowserWindow *CWebWindowsPlugin::createInnerBrowser(bool exportMode)
{
    return new InnerBrowserWithNoBtn(exportMode);
}

FavoriteServices *CWebWindowsPlugin::favorites()
{
    return &m_favorites;
}
