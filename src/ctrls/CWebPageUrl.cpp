#include "CWebPageUrl.h"

#include <QUrl>

bool CWebPageUrl::isWebPage(const QUrl &url)
{
    // QUrl keeps schemes in lower case.
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
