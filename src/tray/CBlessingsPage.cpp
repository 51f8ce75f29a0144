/*
 * Configures a web page with developer tools and plugins off, and with local content barred from
 * remote and file URLs, and filters where it may go. Loads inside a frame pass only for http or
 * https URLs with a host, or for about:blank. Requests for a new window never open inside the app.
 */
#include "CBlessingsPage.h"

#include "CDesktopOpener.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSettings>

CBlessingsPage::CBlessingsPage(QObject *parent)
    : QWebPage(parent)
{
    QWebSettings *web = settings();
    web->setAttribute(QWebSettings::DeveloperExtrasEnabled, false);
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
}

bool CBlessingsPage::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case; a file URL fails both on its empty host and on its
    // scheme.
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool CBlessingsPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                             NavigationType type)
{
    const QUrl url = request.url();
    // No frame: the page asks for a window of its own.
    if (!frame) {
        if (isWebUrl(url))
            CDesktopOpener::openUrl(url);
        return false;
    }
    if (isWebUrl(url) || url == QUrl(QStringLiteral("about:blank")))
        return QWebPage::acceptNavigationRequest(frame, request, type);
    return false;
}
