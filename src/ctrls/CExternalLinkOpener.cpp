/*
 * Opens a valid http, https or mailto link through the desktop opener; any other scheme returns
 * false without opening.
 */
#include "CExternalLinkOpener.h"

#include "CDesktopOpener.h"

#include <QUrl>

bool CExternalLinkOpener::isAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

bool CExternalLinkOpener::open(const QUrl &url)
{
    return isAllowed(url) && CDesktopOpener::openUrl(url);
}
