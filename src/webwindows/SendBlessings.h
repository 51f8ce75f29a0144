#pragma once

#include <QString>
#include <QWidget>

class CBaseFormEx;
class CIconButtonEx;
class QNetworkCookieJar;
class QWebView;
class SysUIData;

// A small frameless window showing the service's send-blessings web page,
// signed on with the user's single-sign-on cookies. Choosing, writing and
// sending a card all happen inside the page. Each load gives the page a new
// jar with the current sign-on values. Only web pages (http, https) load.
//
// The window deletes itself when it is closed, however that happens, and
// tells its owner through signal_close().
class SendBlessings : public QWidget
{
    Q_OBJECT

public:
    explicit SendBlessings(QWidget *parent = nullptr);

    void loadBlessingsPage();
    // Fixes the window to width x height (DPI-scaled), then loads url. Note
    // the order: height first.
    void loadPageUrl(int height, int width, const QString &url);

signals:
    void signal_close();

public slots:
    void slot_close();
    void slot_min();
    void slot_skinChange(const SysUIData &skin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupForm();
    QWidget *setupTitle();
    void setupWebView();
    void load(const QUrl &url);

    CBaseFormEx *m_bgWidget = nullptr;
    CIconButtonEx *m_btnMin = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QWebView *m_webView = nullptr;
    // The page's network manager owns it; null until a page is loaded.
    QNetworkCookieJar *m_cookieJar = nullptr;
};
