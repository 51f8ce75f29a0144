/*
 * Sets the page's own web settings once, when it is made, then rules on each navigation: a request
 * with a frame loads only if CWebPageUrl calls it a web page or it is the blank page, and a
 * request with no frame never loads here at all.
 */
#include "CWebOnlyPage.h"

#include "CDesktopOpener.h"
#include "CWebPageUrl.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSettings>

CWebOnlyPage::CWebOnlyPage(QObject *parent)
    : QWebPage(parent)
{
    QWebSettings *web = settings();
    web->setAttribute(QWebSettings::DeveloperExtrasEnabled, false);
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
}

bool CWebOnlyPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                             NavigationType type)
{
    const QUrl url = request.url();
    // No frame: the page asks for a window of its own.
    if (!frame) {
        if (CWebPageUrl::isWebPage(url))
            CDesktopOpener::openUrl(url);
        // Returning false in both cases keeps a new-window request from opening anything inside
        // this page.
        return false;
    }
    if (CWebPageUrl::isWebPage(url) || url == QUrl(QStringLiteral("about:blank")))
        return QWebPage::acceptNavigationRequest(frame, request, type);
    return false;
}
