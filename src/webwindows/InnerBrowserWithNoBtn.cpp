/*
 * Builds a fixed-size frameless window whose web view uses CInnerBrowserPage, and sets a fresh
 * sign-on cookie jar before each load. In export mode the title bar is hidden and content the page
 * cannot show becomes a download: the reply is dropped, the user picks a path through the
 * replaceable save asker, and a CExportDownload fetches the address again over the page's network
 * manager. A window runs one download at a time, since a new one deletes the old. Failures are
 * reported by a notice placed near the window's bottom.
 */
#include "InnerBrowserWithNoBtn.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CExportFileName.h"
#include "CIconButtonEx.h"
#include "CInnerBrowserPage.h"
#include "CSignOnCookies.h"
#include "CUrlInfo.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "NoticeWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

namespace {

// Height of the title bar in unscaled pixels; also the gap kept between a notice and the window's
// bottom edge.
const int InnerBrowser_titleHeight = 30;
const ushort InnerBrowser_minGlyph = 0xE62A;
const ushort InnerBrowser_closeGlyph = 0xE62C;
const int InnerBrowser_noticeSeconds = 3;
// Relative to the application's folder; set as the user style sheet of every page the view shows.
const char InnerBrowser_styleSheet[] = "/Resources/Html/messageTemplate/index/css/FavoriteWebkit.css";

InnerBrowserWithNoBtn::SaveFileAsker &InnerBrowser_saveFileAsker()
{
    // One asker shared by all windows; it starts empty, so the file dialog is used until
    // setSaveFileAsker gives one.
    static InnerBrowserWithNoBtn::SaveFileAsker asker;
    return asker;
}

QString InnerBrowser_askSaveFile(const QString &caption, const QString &proposedPath, const QString &filter)
{
    const auto &asker = InnerBrowser_saveFileAsker();
    if (asker)
        return asker(caption, proposedPath, filter);
    return QFileDialog::getSaveFileName(nullptr, caption, proposedPath, filter);
}

// The reply the page hands over is the receiver's to free.
void InnerBrowser_release(QNetworkReply *reply)
{
    // Aborting first stops any further data; the object itself is freed later, once control is
    // back in the event loop.
    reply->abort();
    reply->deleteLater();
}

} // namespace

void InnerBrowserWithNoBtn::setSaveFileAsker(const SaveFileAsker &asker)
{
    InnerBrowser_saveFileAsker() = asker;
}

InnerBrowserWithNoBtn::InnerBrowserWithNoBtn(bool exportMode, QWidget *parent)
    : CInnerBrowserWindow(parent)
    , m_bExportMode(exportMode)
{
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing deletes the window, which is why slot_unsupportReply guards itself across the save
    // dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    // Lets eventFilter see the view's input method events before the page does.
    m_webView->installEventFilter(this);
    // The band above the page is the title bar's.
    m_bgWidget->setTitleHeight(InnerBrowser_titleHeight);
    m_bgWidget->skinChange(CommonFun::getSysUIData());
    if (m_bExportMode) {
        // The hidden bar still holds the buttons, so retranslate below can set their tool tips in
        // either mode.
        m_titleWidget->hide();
        m_bgWidget->layout()->setContentsMargins(0, 0, 0, 0);
    } else {
        setupTitleButtons();
    }
    retranslate();
    setupWebView();
    new CWindowDragger(this);
    dpiScaleWidget(this);
}

InnerBrowserWithNoBtn::~InnerBrowserWithNoBtn()
{
    // Before the web view goes, and with it the network access the download
    // runs on.
    delete m_pDownload;
}

void InnerBrowserWithNoBtn::buildForm()
{
    setObjectName(QStringLiteral("InnerBrowserWithNoBtn"));
    // Default size; openUrl replaces it with the size it is given.
    setFixedSize(400, 600);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_bgWidget = new CBaseFormEx(this);
    m_bgWidget->setObjectName(QStringLiteral("bgWidget"));
    outer->addWidget(m_bgWidget);
    auto *frame = new QVBoxLayout(m_bgWidget);
    frame->setObjectName(QStringLiteral("verticalLayout"));
    frame->setSpacing(0);
    frame->setContentsMargins(3, 3, 3, 3);
    frame->addWidget(buildTitleBar());

    m_webView = new QWebView(m_bgWidget);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setPage(new CInnerBrowserPage(m_webView));
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));
    frame->addWidget(m_webView);
}

QWidget *InnerBrowserWithNoBtn::buildTitleBar()
{
    m_titleWidget = new QWidget(m_bgWidget);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    m_titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_titleWidget->setFixedHeight(InnerBrowser_titleHeight);
    m_titleWidget->setMouseTracking(true);
    auto *bar = new QHBoxLayout(m_titleWidget);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(1);
    bar->setContentsMargins(m_titleWidget->style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 4, 5, 4);
    bar->addItem(new QSpacerItem(302, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnMin = addTitleButton(bar, "btnMin");
    m_btnClose = addTitleButton(bar, "btnClose");
    return m_titleWidget;
}

CIconButtonEx *InnerBrowserWithNoBtn::addTitleButton(QLayout *layout, const char *name)
{
    CIconButtonEx *button = CDialogParts::barButton(m_titleWidget, name);
    layout->addWidget(button);
    return button;
}

void InnerBrowserWithNoBtn::setupTitleButtons()
{
    m_btnMin->setIconInfo(QString(QChar(InnerBrowser_minGlyph)), 8, 2);
    m_btnClose->setIconInfo(QString(QChar(InnerBrowser_closeGlyph)), 8, 3);
    connect(m_btnMin, &CIconButtonEx::clicked, this, &InnerBrowserWithNoBtn::slot_min);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &InnerBrowserWithNoBtn::slot_close);
}

void InnerBrowserWithNoBtn::setupWebView()
{
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    // Pages are laid out for a 96-DPI screen like the window around them.
    m_webView->setZoomFactor(dpiScaleReal(1.0));
    QWebFrame *frame = m_webView->page()->mainFrame();
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAsNeeded);
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAsNeeded);
    m_webView->settings()->setUserStyleSheetUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1String(InnerBrowser_styleSheet)));
    // Without this, content the view cannot display is dropped and slot_unsupportReply never hears
    // of it.
    m_webView->page()->setForwardUnsupportedContent(true);
    connect(m_webView->page(), &QWebPage::unsupportedContent, this, &InnerBrowserWithNoBtn::slot_unsupportReply);
}

void InnerBrowserWithNoBtn::retranslate()
{
    setWindowTitle(QObject::tr("sendblessings"));
    m_btnClose->setToolTip(QObject::tr("close"));
    m_btnMin->setToolTip(QObject::tr("min"));
}

void InnerBrowserWithNoBtn::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void InnerBrowserWithNoBtn::setSignOnCookies()
{
    // The manager owns the jar and frees the one it held before.
    m_webView->page()->networkAccessManager()->setCookieJar(CSignOnCookies::newJar());
}

void InnerBrowserWithNoBtn::loadSendBlessings()
{
    // A new jar is set before each load rather than once at construction.
    setSignOnCookies();
    m_webView->load(QUrl(CUrlInfo::getSendBlessingsUrl()));
}

void InnerBrowserWithNoBtn::openUrl(int height, int width, const QString &url)
{
    // Height comes before width here: openUrl(600, 400, url) gives a window 400 wide and 600 high
    // before DPI scaling.
    setFixedSize(dpiScaleSize(QSize(width, height)));
    setSignOnCookies();
    m_webView->load(QUrl(url));
}

void InnerBrowserWithNoBtn::skinChange(const SysUIData &skin)
{
    m_bgWidget->skinChange(skin);
    update();
}

void InnerBrowserWithNoBtn::slot_close()
{
    close();
}

void InnerBrowserWithNoBtn::slot_min()
{
    showMinimized();
}

void InnerBrowserWithNoBtn::closeEvent(QCloseEvent *event)
{
    // Emitted before the base handler accepts the close, so listeners hear it while the window
    // still exists; WA_DeleteOnClose then deletes it.
    emit signal_close();
    QWidget::closeEvent(event);
}

bool InnerBrowserWithNoBtn::eventFilter(QObject *watched, QEvent *event)
{
    // The page sees only committed input, never the input method's
    // composition.
    if (watched == m_webView && event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        // Only pure composition updates are swallowed; an event that commits text passes even if
        // it also carries a preedit string.
        if (input->commitString().isEmpty() && !input->preeditString().isEmpty())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InnerBrowserWithNoBtn::slot_unsupportReply(QNetworkReply *pReply)
{
    if (!pReply)
        return;
    // Outside export mode every unsupported reply is dropped, as is a reply that already failed in
    // export mode.
    if (!m_bExportMode || pReply->error() != QNetworkReply::NoError) {
        InnerBrowser_release(pReply);
        return;
    }
    // Name and address are read before the reply is released, since it is not touched after that.
    const QString fileName = CExportFileName::propose(pReply->rawHeaderPairs());
    const QUrl url = pReply->url();
    InnerBrowser_release(pReply);

    // The dialog runs an event loop, in which the window may be closed.
    QPointer<InnerBrowserWithNoBtn> self(this);
    const QString path = InnerBrowser_askSaveFile(QObject::tr("exportCustomerServiceForm"),
                                                  CommonFun::getRecevieFilePath() + QLatin1Char('/') + fileName,
                                                  QStringLiteral("(*.xls)"));
    // An empty path means the user cancelled; a null self means the window was deleted while the
    // dialog ran.
    if (!self || path.isEmpty())
        return;
    startDownload(url, path);
}

void InnerBrowserWithNoBtn::startDownload(QUrl url, const QString &path)
{
    if (url.isEmpty())
        return;
    // The export address is asked for with its query decoded once more, the
    // form the service answers to.
    url.setQuery(url.query(QUrl::FullyDecoded));
    // A download still running gives way, its reply and file with it.
    delete m_pDownload;
    // Parented to the window as well as held here; the destructor deletes it first regardless.
    m_pDownload = new CExportDownload(this);
    connect(m_pDownload, &CExportDownload::signal_finished, this, &InnerBrowserWithNoBtn::slot_exportFinished);
    // The page's own network access manager is used, so the request goes out with the cookie jar
    // setSignOnCookies installed.
    m_pDownload->start(m_webView->page()->networkAccessManager(), url, path);
}

void InnerBrowserWithNoBtn::slot_exportFinished(CExportDownload::Failure failure)
{
    // Any other value shows no notice; the download is released either way.
    if (failure == CExportDownload::FileFailure)
        showNotice(QObject::tr("exportFileNotSaved"));
    else if (failure == CExportDownload::NetworkFailure)
        showNotice(QObject::tr("exportDownloadFailed"));
    // deleteLater because the download may still be emitting this signal; clearing the pointer
    // keeps the destructor and the next startDownload from deleting it again.
    m_pDownload->deleteLater();
    m_pDownload = nullptr;
}

void InnerBrowserWithNoBtn::showNotice(const QString &text)
{
    // Made on first use and kept for the window's life; it has no parent, so it is a top-level
    // window of its own.
    if (!m_notice)
        m_notice = std::make_unique<NoticeWidget>();
    m_notice->setNotice(text, InnerBrowser_noticeSeconds);
    m_notice->adjustSize();
    const QRect area = frameGeometry();
    // Centred on the window and raised above its bottom by the scaled title height: a window from
    // x 100 to 499 with a 200-wide notice puts it at x 199.
    m_notice->move(area.center().x() - m_notice->width() / 2,
                   area.bottom() - m_notice->height() - dpiScaleInt(InnerBrowser_titleHeight));
    m_notice->showNotice();
}
