#pragma once

#include "CExportDownload.h"
#include "CInnerBrowserWindow.h"

#include <QNetworkReply>
#include <QString>

#include <functional>
#include <memory>

class CBaseFormEx;
class CIconButtonEx;
class NoticeWidget;
class QWebView;
class SysUIData;

// A small frameless window around a web view that opens pages of the service
// inside the client, with the user's single-sign-on cookies in place: each
// cookie goes only to the host (and below the folder) of the sign-on address
// it belongs to. The window deletes itself when closed and says so through
// signal_close(). The main window reaches it as a CInnerBrowserWindow.
//
// In export mode it has no title bar and saves what the page hands over as
// a download (a form the page exports): the user picks the file, and the
// window fetches it again with the page's cookies. Only the final answer's
// body is saved, and only when it arrived whole; otherwise the user is told
// and no partial file is left.
//
// Links the page sends out of the window (into a new window, mail links) go
// to the desktop only when they are web or mail links.
class InnerBrowserWithNoBtn : public CInnerBrowserWindow
{
    Q_OBJECT

public:
    // Asks where to save a download; an empty answer cancels it.
    using SaveFileAsker =
        std::function<QString(const QString &caption, const QString &proposedPath, const QString &filter)>;
    // Replaces the save dialog (QFileDialog::getSaveFileName) for every
    // window; an empty function brings the dialog back.
    static void setSaveFileAsker(const SaveFileAsker &asker);

    explicit InnerBrowserWithNoBtn(bool exportMode, QWidget *parent = nullptr);
    ~InnerBrowserWithNoBtn() override;

    void loadSendBlessings() override;
    void openUrl(int height, int width, const QString &url) override;
    void skinChange(const SysUIData &skin) override;

public slots:
    void slot_close();
    void slot_min();
    // What the page cannot show; in export mode it is saved as a file.
    void slot_unsupportReply(QNetworkReply *pReply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    QWidget *buildTitleBar();
    CIconButtonEx *addTitleButton(QLayout *layout, const char *name);
    void setupTitleButtons();
    void setupWebView();
    void retranslate();
    void setSignOnCookies();
    void startDownload(QUrl url, const QString &path);
    void slot_exportFinished(CExportDownload::Failure failure);
    void showNotice(const QString &text);

    CBaseFormEx *m_bgWidget = nullptr;
    QWidget *m_titleWidget = nullptr;
    CIconButtonEx *m_btnMin = nullptr;
    CIconButtonEx *m_btnClose = nullptr;
    QWebView *m_webView = nullptr;
    bool m_bExportMode = false;
    // The running download, a child of the window.
    CExportDownload *m_pDownload = nullptr;
    std::unique_ptr<NoticeWidget> m_notice;
};
