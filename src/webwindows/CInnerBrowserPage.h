#pragma once

#include <QWebPage>

// The page of the inner browser window. Pages of the service show inside
// the window; what a page sends elsewhere (a link into a new window, a mail
// link, a link of a scheme the web view cannot show) is not followed inside
// but handed to the desktop, and only when it is a web or mail link.
class CInnerBrowserPage : public QWebPage
{
    Q_OBJECT

public:
    explicit CInnerBrowserPage(QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
};
