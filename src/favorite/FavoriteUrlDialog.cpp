/*
 * Shows the web page behind a saved link in a frameless tool window; getInstance hands out one
 * shared dialog. A stacked widget holds a failure page, a loading page and the web view. loadUrl
 * shows the loading page, completes the address, gives the page's network manager a new sign-on
 * cookie jar and the system proxy, and starts a timeout. Whichever comes first, loadFinished or
 * the timeout, picks the page shown; m_loadOk remembers a timeout so that a later finish cannot
 * bring the web view back. Clicked links come back here and open only when they are web pages.
 */
#include "FavoriteUrlDialog.h"

#include "CChildSignals.h"
#include "CDialogParts.h"
#include "CLogManger.h"
#include "CSignOnCookies.h"
#include "CWebOnlyPage.h"
#include "CWebPageUrl.h"
#include "DpiScale.h"
#include "ProgramConstants.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

namespace {

const char FavoriteUrlDialog_formContext[] = "favoiteUrlDialog";
const char FavoriteUrlDialog_failText[] = QT_TRANSLATE_NOOP("favoiteUrlDialog", "服务消息加载失败，服务消息不存在或网络原因请检查网络设置");
const char FavoriteUrlDialog_loadingText[] = QT_TRANSLATE_NOOP("favoiteUrlDialog", "服务消息加载中,请稍等...");
const char FavoriteUrlDialog_styleSheet[] = "/Resources/Html/messageTemplate/index/css/FavoriteWebkit.css";

// The dialog getInstance hands out; the destructor clears it, so after a close, which deletes the
// dialog, the next call builds a new one.
FavoriteUrlDialog *FavoriteUrlDialog_instance = nullptr;

// The domain suffix shared by every dialog: setServiceDomainSuffix writes it, isInnerUrl reads it,
// and it stays empty until set.
QString &FavoriteUrlDialog_domainSuffix()
{
    static QString suffix;
    return suffix;
}

} // namespace

FavoriteUrlDialog::FavoriteUrlDialog(QWidget *parent)
    : QWidget(parent)
    , m_network(new QNetworkAccessManager)
{
    // setupForm must run first: it creates the labels, stack and web view that the following lines
    // style and connect.
    setupForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    for (QLabel *label : { m_failLabel, m_loadingLabel }) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(dpiScaleStyleSheet(m_labelStyle.arg(QStringLiteral("35,35,35")).arg(255)));
    }
    connect(m_webView, &QWebView::loadFinished, this, &FavoriteUrlDialog::slot_loadFinished);
    connect(m_webView, &QWebView::loadProgress, this, &FavoriteUrlDialog::slot_loadProgress);
    // The dialog filters its own events to swap the scroll bar style on enter and leave.
    installEventFilter(this);
    setupWebView();
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, &FavoriteUrlDialog::slot_timeoutLoad);
    setFormTexts();
}

FavoriteUrlDialog::~FavoriteUrlDialog()
{
    // A page still loading reports its end while the children are being
    // deleted; by then nothing here may hear it.
    CChildSignals::disconnectFrom(this);
    // The web page may still hold replies of the manager.
    m_network->deleteLater();
    if (FavoriteUrlDialog_instance == this)
        FavoriteUrlDialog_instance = nullptr;
}

FavoriteUrlDialog *FavoriteUrlDialog::getInstance()
{
    if (!FavoriteUrlDialog_instance)
        FavoriteUrlDialog_instance = new FavoriteUrlDialog;
    return FavoriteUrlDialog_instance;
}

void FavoriteUrlDialog::setupForm()
{
    setObjectName(QLatin1String(FavoriteUrlDialog_formContext));
    resize(769, 513);
    CDialogParts::hbox(this, "horizontalLayout_4", 0, QMargins());
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout()->addWidget(m_stack);
    const char *failLayouts[4] = { "horizontalLayout_2", "verticalLayout", "horizontalLayout", nullptr };
    const char *loadingLayouts[4] = { "horizontalLayout_6", "verticalLayout_2", "horizontalLayout_5", nullptr };
    m_stack->addWidget(centredLabelPage("page", failLayouts, 6, m_failLabel, "label"));
    m_stack->addWidget(centredLabelPage("page_3", loadingLayouts, 0, m_loadingLabel, "label_2"));
    QWidget *webPage = CDialogParts::widget(m_stack, "page_2");
    CDialogParts::hbox(webPage, "horizontalLayout_3", 0, QMargins());
    m_webView = new QWebView(webPage);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setPage(new CWebOnlyPage(m_webView));
    // Set before the first load: a web page cannot change its manager once
    // it has used one.
    m_webView->page()->setNetworkAccessManager(m_network);
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));
    webPage->layout()->addWidget(m_webView);
    m_stack->addWidget(webPage);
    // Pages were added in the order failure, loading, web; the dialog shows the failure page until
    // a load starts.
    m_stack->setCurrentIndex(FailurePage);
}

// Builds a stack page whose label sits in the middle, with spacers above and below it in a column
// and left and right of it in the row; the new label is returned through label.
QWidget *FavoriteUrlDialog::centredLabelPage(const char *pageName, const char *layoutNames[4], int innerSpacing,
                                             QLabel *&label, const char *labelName)
{
    QWidget *page = CDialogParts::widget(m_stack, pageName);
    QHBoxLayout *outer = CDialogParts::hbox(page, layoutNames[0], 0, QMargins());
    QVBoxLayout *column = CDialogParts::nestedVBox(outer, layoutNames[1], innerSpacing, QMargins());
    column->addItem(CDialogParts::vSpacer(20, 40));
    QHBoxLayout *row = CDialogParts::nestedHBox(column, layoutNames[2], 6, QMargins());
    row->addItem(CDialogParts::hSpacer(40, 20));
    label = CDialogParts::label(page, labelName);
    row->addWidget(label);
    row->addItem(CDialogParts::hSpacer(40, 20));
    column->addItem(CDialogParts::vSpacer(20, 40));
    return page;
}

void FavoriteUrlDialog::setupWebView()
{
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    QWebFrame *frame = m_webView->page()->mainFrame();
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAsNeeded);
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAsNeeded);
    // The page does not follow clicks itself but reports them through linkClicked, so
    // slot_openLink decides what opens.
    m_webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(m_webView, &QWebView::linkClicked, this, &FavoriteUrlDialog::slot_openLink);
    m_webView->settings()->setUserStyleSheetUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1String(FavoriteUrlDialog_styleSheet)));
}

void FavoriteUrlDialog::loadUrl(const QString &url)
{
    m_url = url;
    m_stack->setCurrentIndex(LoadingPage);
    LOG_DEBUG << "entry fun FavoriteUrlDialog::loadUrl m_url:" << m_url;
    if (!m_url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !m_url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        m_url.prepend(QStringLiteral("http://"));
    const QUrl address(m_url);
    // The manager takes the jar and frees the one it held before; each load
    // carries the values of the moment.
    m_network->setCookieJar(CSignOnCookies::newJar());
    useSystemProxyFor(address);
    // Reset so that a timeout or failure of an earlier load does not mark this one failed.
    m_loadOk = true;
    m_timeout->start(LoadTimeoutMs);
    if (!CWebPageUrl::isWebPage(address)) {
        // "http://" in front of something that is no address at all.
        slot_loadFinished(false);
        return;
    }
    m_webView->load(address);
}

void FavoriteUrlDialog::useSystemProxyFor(const QUrl &url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    if (proxies.isEmpty())
        return;
    // Only the first proxy the system offers is used; an empty list or NoProxy leaves the
    // manager's proxy as it was.
    const QNetworkProxy &proxy = proxies.first();
    LOG_DEBUG << "systemProxyForQuery proxyList.size():" << proxies.size() << " port:" << proxy.port()
              << " hostname:" << proxy.hostName() << " ProxyType:" << int(proxy.type());
    if (proxy.type() != QNetworkProxy::NoProxy)
        m_network->setProxy(proxy);
}

void FavoriteUrlDialog::slot_loadProgress(int progress)
{
    // The loading text followed by the percentage: progress 42 gives the translated
    // favoriteUrlLoading text, then "42%", with any double quotes removed.
    m_loadingLabel->setText(QStringLiteral("%1%2%").arg(QObject::tr("favoriteUrlLoading")).arg(progress).remove(
        QLatin1Char('"')));
}

void FavoriteUrlDialog::slot_loadFinished(bool res)
{
    LOG_DEBUG << "entry fun FavoriteUrlDialog::slot_loadFinished(bool res) " << int(res);
    m_timeout->stop();
    // A timeout already showed failure for this load, so a late finish, even a successful one,
    // leaves the failure page up.
    if (!m_loadOk) {
        m_stack->setCurrentIndex(FailurePage);
        return;
    }
    // A failed result is kept, so later finishes also show failure until loadUrl resets the flag.
    m_loadOk = res;
    m_stack->setCurrentIndex(res ? WebPage : FailurePage);
}

void FavoriteUrlDialog::slot_timeoutLoad()
{
    m_timeout->stop();
    // The page may still be loading; clearing m_loadOk makes its eventual finish keep this failure
    // page.
    m_stack->setCurrentIndex(FailurePage);
    m_loadOk = false;
}

void FavoriteUrlDialog::slot_openLink(const QUrl &url)
{
    LOG_DEBUG << "entry fun FavoriteUrlDialog::slot_openLink(const QUrl &url)";
    // A page may link to anything; only web pages open here.
    if (CWebPageUrl::isWebPage(url))
        m_webView->load(url);
    LOG_DEBUG << "exit fun FavoriteUrlDialog::slot_openLink(const QUrl &url)";
}

bool FavoriteUrlDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the dialog's own enter and leave events switch the style; every event is still passed
    // on to QWidget.
    if (watched == this && event->type() == QEvent::Enter)
        setStyleSheet(scrollBarShowStyle);
    else if (watched == this && event->type() == QEvent::Leave)
        setStyleSheet(scrollBarHideStyle);
    return QWidget::eventFilter(watched, event);
}

void FavoriteUrlDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // setFormTexts translates in the form's context, then both labels are set again from the tr
    // keys, and those later texts stay shown.
    setFormTexts();
    m_failLabel->setText(QObject::tr("favoriteUrlLoadFail"));
    m_loadingLabel->setText(QObject::tr("favoriteUrlLoading"));
}

void FavoriteUrlDialog::setFormTexts()
{
    m_failLabel->setText(QCoreApplication::translate(FavoriteUrlDialog_formContext, FavoriteUrlDialog_failText));
    m_loadingLabel->setText(QCoreApplication::translate(FavoriteUrlDialog_formContext, FavoriteUrlDialog_loadingText));
}

void FavoriteUrlDialog::setServiceDomainSuffix(const QString &suffix)
{
    FavoriteUrlDialog_domainSuffix() = suffix;
}

bool FavoriteUrlDialog::isInnerUrl(const QString &url)
{
    QString rest = url;
    if (rest.size() >= 8 && rest.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        rest.remove(0, 7);
    else if (rest.size() >= 9 && rest.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        rest.remove(0, 8);
    // These are plain text prefixes of the rest, so "10." also matches a host name such as
    // "10.example.com".
    for (const char *prefix : { "10.", "localhost", "172.", "192.168.", "127.0.0.1" }) {
        if (rest.startsWith(QLatin1String(prefix)))
            return true;
    }
    const QString &suffix = FavoriteUrlDialog_domainSuffix();
    // The suffix may occur anywhere in the rest, path included; with no suffix set, only the
    // prefixes count.
    return !suffix.isEmpty() && rest.contains(suffix);
}
