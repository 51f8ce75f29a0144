#pragma once

#include <QUrl>
#include <QWebPage>

// The web page of a favourites viewer that shows one page of the program's
// own, from a local file. The page stays that page: every link it shows is
// handed to the viewer (linkClicked) and no other address is loaded in its
// place, so the bridge the viewer publishes never reaches another
// document. Its settings are its own, whatever the program's global web
// settings say: scripts run, but there are no developer tools, plug-ins,
// new windows or clipboard access, and the local page may not read remote
// addresses.
class CFavoriteLocalPage : public QWebPage
{
    Q_OBJECT

public:
    explicit CFavoriteLocalPage(QObject *parent = nullptr);

    // The one address the page may load.
    void setPageUrl(const QUrl &url) { m_pageUrl = url; }
    QUrl pageUrl() const { return m_pageUrl; }

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
    QWebPage *createWindow(WebWindowType type) override;

private:
    QUrl m_pageUrl;
};
