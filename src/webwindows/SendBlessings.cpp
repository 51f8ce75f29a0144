/*
 * Builds a fixed-size frameless dialog with a title band above a QWebView, then loads a signed-on
 * web page into it. The constructor runs setupForm first, which creates the layout, the title band
 * with its minimise and close buttons, and the web view with a CWebOnlyPage; it then wires the
 * buttons and calls setupWebView. Every load goes through load(), which installs a fresh cookie
 * jar from CSignOnCookies before starting the request. Skin changes from MainSignalSender are
 * forwarded to the background widget. An event filter on the web view drops input-method events
 * that carry only composition text.
 */
#include "SendBlessings.h"

#include "CBaseFormEx.h"
#include "CWebOnlyPage.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CSignOnCookies.h"
#include "CUrlInfo.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

namespace {

// Height in pixels, used both for the title band itself and for m_bgWidget->setTitleHeight, so the
// two agree on where the page begins.
const int SendBlessings_titleHeight = 30;
const ushort SendBlessings_minGlyph = 0xE62A;
const ushort SendBlessings_closeGlyph = 0xE62C;
// Relative to the application directory: setupWebView prepends applicationDirPath, and the leading
// slash joins the two parts.
const char SendBlessings_styleSheet[] = "/Resources/Html/messageTemplate/index/css/FavoriteWebkit.css";

} // namespace

SendBlessings::SendBlessings(QWidget *parent)
    : QWidget(parent)
{
    // Must come first, because every later step dereferences m_bgWidget, m_webView or the buttons
    // that setupForm creates.
    setupForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // Because of this, every close ends in deletion, whether it comes from slot_close or the
    // system menu. A holder must drop its pointer once signal_close arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    setWindowTitle(QObject::tr("sendblessings"));
    // Sends the web view's events through eventFilter below before the view handles them.
    m_webView->installEventFilter(this);
    // The band above the page is the title bar's.
    m_bgWidget->setTitleHeight(SendBlessings_titleHeight);
    m_bgWidget->skinChange(CommonFun::getSysUIData());
    m_btnClose->setToolTip(QObject::tr("close"));
    m_btnMin->setToolTip(QObject::tr("min"));
    connect(m_btnMin, &CIconButtonEx::clicked, this, &SendBlessings::slot_min);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &SendBlessings::slot_close);
    setupWebView();
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &SendBlessings::slot_skinChange);
    new CWindowDragger(this);
    // Called last, once every child widget and the fixed size exist.
    dpiScaleWidget(this);
}

void SendBlessings::setupForm()
{
    setObjectName(QStringLiteral("SendBlessings"));
    // Default size only; loadPageUrl replaces it with a DPI-scaled size chosen by the caller.
    setFixedSize(400, 600);
    CDialogParts::hbox(this, "horizontalLayout_2", 0, QMargins());
    m_bgWidget = new CBaseFormEx(this);
    m_bgWidget->setObjectName(QStringLiteral("bgWidget"));
    layout()->addWidget(m_bgWidget);
    // The 3-pixel margins inset both the title band and the page inside the background widget.
    QVBoxLayout *frame = CDialogParts::vbox(m_bgWidget, "verticalLayout", 0, QMargins(3, 3, 3, 3));
    frame->addWidget(setupTitle());
    m_webView = new QWebView(m_bgWidget);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The page is installed before any URL is set, so even the blank start page goes through
    // CWebOnlyPage.
    m_webView->setPage(new CWebOnlyPage(m_webView));
    // Stays blank until loadBlessingsPage or loadPageUrl is called.
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));
    frame->addWidget(m_webView);
}

QWidget *SendBlessings::setupTitle()
{
    QWidget *title = CDialogParts::band(m_bgWidget, "titleWidget", SendBlessings_titleHeight);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title->setMouseTracking(true);
    QHBoxLayout *bar = CDialogParts::hbox(title, "horizontalLayout", 1, QMargins(title->style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 4, 5, 4));
    // Placed before the buttons so that they sit at the right end of the bar.
    bar->addItem(CDialogParts::hSpacer(302, 19));
    m_btnMin = CDialogParts::titleButton(title, "btnMin", SendBlessings_minGlyph, 2);
    m_btnClose = CDialogParts::titleButton(title, "btnClose", SendBlessings_closeGlyph, 3);
    // Both buttons get the same icon size, tracking and flat look, and are added in this order, so
    // minimise sits left of close.
    for (CIconButtonEx *button : { m_btnMin, m_btnClose }) {
        button->setIconSize(QSize(18, 18));
        button->setMouseTracking(true);
        button->setFlat(true);
        bar->addWidget(button);
    }
    return title;
}

void SendBlessings::setupWebView()
{
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    QWebFrame *frame = m_webView->page()->mainFrame();
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAsNeeded);
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAsNeeded);
    // A user style sheet applies to every page this view loads, on top of the site's own styles.
    m_webView->settings()->setUserStyleSheetUrl(
        QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1String(SendBlessings_styleSheet)));
}

void SendBlessings::load(const QUrl &url)
{
    // A new jar on each call, so a later load carries the sign-on values current at that moment
    // rather than those of the first load.
    m_cookieJar = CSignOnCookies::newJar();
    // The manager takes the jar and frees the one it held before.
    m_webView->page()->networkAccessManager()->setCookieJar(m_cookieJar);
    m_webView->load(url);
}

void SendBlessings::loadBlessingsPage()
{
    load(QUrl(CUrlInfo::getSendBlessingsUrl()));
}

void SendBlessings::loadPageUrl(int height, int width, const QString &url)
{
    // Swaps into QSize order: loadPageUrl(600, 400, url) gives a window 400 wide and 600 tall
    // before scaling.
    setFixedSize(dpiScaleSize(QSize(width, height)));
    load(QUrl(url));
}

void SendBlessings::slot_close()
{
    // Leads to closeEvent, which emits signal_close; WA_DeleteOnClose then deletes the window.
    close();
}

void SendBlessings::slot_min()
{
    showMinimized();
}

void SendBlessings::slot_skinChange(const SysUIData &skin)
{
    m_bgWidget->skinChange(skin);
    // Repaints at once so the new skin shows without waiting for another paint.
    update();
}

void SendBlessings::closeEvent(QCloseEvent *event)
{
    // Emitted on every close path, before the base handling, so the owner always hears of it.
    emit signal_close();
    QWidget::closeEvent(event);
}

bool SendBlessings::eventFilter(QObject *watched, QEvent *event)
{
    // The page sees only committed input, never the input method's
    // composition.
    if (watched == m_webView && event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        // Only pure composition is swallowed: a preedit of "ni" with no commit is dropped, while
        // the event that commits the chosen character passes. An event with both strings empty
        // also passes.
        if (input->commitString().isEmpty() && !input->preeditString().isEmpty())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
