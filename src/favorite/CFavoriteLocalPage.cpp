/*
 * Gives a favourites viewer a page whose settings ignore the global web settings and which can
 * navigate only to its own file. Link clicks pass to the base, which with every link delegated
 * emits linkClicked and does not navigate. Other requests load only the address given to
 * setPageUrl, or about:blank. That address must therefore be set before the page loads, or the
 * load is refused.
 */
#include "CFavoriteLocalPage.h"

#include <QNetworkRequest>
#include <QWebSettings>

CFavoriteLocalPage::CFavoriteLocalPage(QObject *parent)
    : QWebPage(parent)
{
    QWebSettings *web = settings();
    web->setAttribute(QWebSettings::JavascriptEnabled, true);
    // The XSS auditor is on for this page, whatever the global setting says.
    web->setAttribute(QWebSettings::XSSAuditingEnabled, true);
    web->setAttribute(QWebSettings::DeveloperExtrasEnabled, false);
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    web->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    // The page shows the user's pictures from the data folder.
    web->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
}

bool CFavoriteLocalPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                                 NavigationType type)
{
    // With every link delegated, the base hands the click to the viewer and
    // refuses the navigation.
    if (type == NavigationTypeLinkClicked)
        return QWebPage::acceptNavigationRequest(frame, request, type);
    const QUrl url = request.url();
    // A request without a frame is refused, even for the page's own address.
    if (frame && (url == m_pageUrl || url == QUrl(QStringLiteral("about:blank"))))
        return QWebPage::acceptNavigationRequest(frame, request, type);
    return false;
}

QWebPage *CFavoriteLocalPage::createWindow(WebWindowType)
{
    // Returning no page means script-opened windows and links that target a new window get
    // nothing.
    return nullptr;
}
