/*
 * Checks addresses with strict URL parsing before building the updater's arguments. An empty url
 * value passes, but an empty download address fails, having no https scheme.
 */
#include "CUpdaterArguments.h"

#include <QUrl>

bool CUpdaterArguments::isSecureUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

QStringList CUpdaterArguments::build(const QString &downloadUrl, const QString &url, const QString &imName)
{
    if (!isSecureUrl(downloadUrl) || (!url.isEmpty() && !isSecureUrl(url)))
        return {};
    return {downloadUrl, url, imName};
}
