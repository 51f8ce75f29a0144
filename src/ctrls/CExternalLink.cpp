#include "CExternalLink.h"

#include "CLogManger.h"

#include <QDesktopServices>
#include <QUrl>

bool CExternalLink::isOpenable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool CExternalLink::open(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!isOpenable(url)) {
        // Only the scheme: the rest of a link may carry a token.
        LOG_WARN << "CExternalLink::open refused a link with the scheme \"" << url.scheme() << "\"";
        return false;
    }
    return QDesktopServices::openUrl(url);
}
