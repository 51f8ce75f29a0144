/*
 * Checks a link's scheme and target before handing it to the desktop opener.
 */
#include "CExternalLink.h"

#include "CDesktopOpener.h"
#include "CLogManger.h"

#include <QUrl>

bool CExternalLink::isOpenable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto link needs a recipient in its path; a web link needs a host, which rejects e.g.
    // "http:relative".
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool CExternalLink::open(const QString &link)
{
    // StrictMode makes a malformed link invalid, which isOpenable then refuses.
    return open(QUrl(link.trimmed(), QUrl::StrictMode));
}

bool CExternalLink::open(const QUrl &url)
{
    if (!isOpenable(url)) {
        // Only the scheme: the rest of a link may carry a token.
        LOG_WARN << "CExternalLink::open refused a link with the scheme \"" << url.scheme() << "\"";
        return false;
    }
    return CDesktopOpener::openUrl(url);
}
