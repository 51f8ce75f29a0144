#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QStackedWidget;
class QTimer;
class QUrl;
class QWebView;

// The web page behind a saved link or service-account message, shown in the
// favourites window's detail stack. It shows a loading text with the
// percentage while the address loads, then the page, or a failure text when
// the load fails or takes longer than 15 seconds.
//
// Only web pages are shown: an address without http or https gets
// "http://" in front, and a page's own links or moves to any other scheme
// are not followed. The page's requests go through a network manager of its
// own that carries the single-sign-on cookies, each only to its own address.
class FavoriteUrlDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LoadTimeoutMs = 15000;

    explicit FavoriteUrlDialog(QWidget *parent = nullptr);
    ~FavoriteUrlDialog() override;

    // A page for the whole process, made on first use; the favourites
    // window builds its own.
    static FavoriteUrlDialog *getInstance();

    void loadUrl(const QString &url);
    bool isLoadOk() const { return m_loadOk; }
    // Addresses of the local network or the service's own domain.
    static bool isInnerUrl(const QString &url);
    static void setServiceDomainSuffix(const QString &suffix);

public slots:
    void slot_openLink(const QUrl &url);
    void slot_loadFinished(bool res);
    void slot_timeoutLoad();
    void slot_loadProgress(int progress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum Page { FailurePage = 0, LoadingPage = 1, WebPage = 2 };

    void setupForm();
    QWidget *centredLabelPage(const char *pageName, const char *layoutNames[4], int innerSpacing, QLabel *&label,
                              const char *labelName);
    void setupWebView();
    void setFormTexts();
    void useSystemProxyFor(const QUrl &url);

    QStackedWidget *m_stack = nullptr;
    QLabel *m_failLabel = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QWebView *m_webView = nullptr;
    // Without parent, released after the page that uses it.
    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_timeout = nullptr;
    QString m_url;
    bool m_loadOk = false;
    const QString m_labelStyle = QStringLiteral("QLabel{font: 14px '微软雅黑';color: rgba(%1, %2)}");
};
