#include "CInnerBrowserPage.h"

#include "CExternalLink.h"

#include <QNetworkRequest>
#include <QUrl>

namespace {

// What the web view loads and shows itself.
bool CInnerBrowserPage_showsInside(const QUrl &url)
{
    static const QStringList schemes{ QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                      QStringLiteral("data"), QStringLiteral("file"), QStringLiteral("qrc") };
    return schemes.contains(url.scheme().toLower());
}

} // namespace

CInnerBrowserPage::CInnerBrowserPage(QObject *parent)
    : QWebPage(parent)
{
}

bool CInnerBrowserPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                                NavigationType type)
{
    // No frame: the page asks for a window of its own.
    if (frame && CInnerBrowserPage_showsInside(request.url()))
        return QWebPage::acceptNavigationRequest(frame, request, type);
    CExternalLink::open(request.url());
    return false;
}
