#pragma once

#include <QWebPage>

// A page of the program's web windows that shows web pages only: http and
// https (and the blank start page) load inside; a web link the page sends
// into a new window goes to the desktop's browser; anything else (local
// files, data, scripts, other programs' schemes) is neither loaded nor
// handed out. Its settings are its own, whatever the program's global web
// settings say: no developer tools, no plug-ins, and local content may read
// neither remote pages nor local files.
class CWebOnlyPage : public QWebPage
{
    Q_OBJECT

public:
    explicit CWebOnlyPage(QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
};
