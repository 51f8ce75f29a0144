/*
 * Drives FavoriteUrlDialog, the view that opens a saved link, against the loopback HTTP server of
 * InnerBrowserTestWorld. The UrlPage wrapper owns one dialog per test and finds its web view,
 * stacked widget and labels by object name; the stacked widget's index tells whether the failure,
 * loading or web page is shown. Before each test, init resets the sign-on values and the server's
 * replies and request log, so request counts start at zero. Slots such as slot_openLink,
 * slot_timeoutLoad and slot_loadProgress are called directly where waiting for the real signal or
 * timer is not wanted.
 */
#include "../webwindows/InnerBrowserTestWorld.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "FavoriteUrlDialog.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QStackedWidget>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

namespace {

// Indexes into the dialog's stackedWidget, as read back by shownPage.
enum Page { FailurePage = 0, LoadingPage = 1, WebPage = 2 };

// A page of a test, deleted at the end unless it closed (and so deleted)
// itself.
class UrlPage
{
public:
    UrlPage()
        : m_page(new FavoriteUrlDialog)
    {
    }
    // The QPointer becomes null if the dialog deleted itself on close, and deleting a null pointer
    // does nothing.
    ~UrlPage() { delete m_page.data(); }

    FavoriteUrlDialog *operator->() const { return m_page.data(); }
    FavoriteUrlDialog *get() const { return m_page.data(); }
    QWebView *webView() const { return m_page->findChild<QWebView *>(QStringLiteral("webView")); }
    // Precondition: the dialog has a QStackedWidget child named stackedWidget.
    int shownPage() const { return m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(); }
    QString labelText(const char *name) const { return m_page->findChild<QLabel *>(QLatin1String(name))->text(); }

    // Loads the address and waits until the web view is done with it.
    bool load(const QString &url)
    {
        // The spy is set up before loadUrl, so a loadFinished emitted during the call itself is
        // still counted.
        QSignalSpy loaded(webView(), &QWebView::loadFinished);
        m_page->loadUrl(url);
        // True if loading finished during the call or within ten seconds; a failed load also
        // counts, because only the signal is awaited.
        return !loaded.isEmpty() || loaded.wait(10000);
    }

private:
    QPointer<FavoriteUrlDialog> m_page;
};

QStringList cookiesOf(const QList<CTestHttpServer::Request> &requests)
{
    // Anything other than exactly one request becomes a one-item list naming the count, so a
    // mismatch in signOnCookies shows how many requests arrived.
    if (requests.size() != 1)
        return { QStringLiteral("requests: %1").arg(requests.size()) };
    // The header is split on "; " and sorted case-sensitively, so "IMTGC=TGC" sorts before
    // "im_ids_r_me=RME" whatever order they were sent in.
    QStringList cookies = QString::fromLatin1(requests.first().header("Cookie")).split(QStringLiteral("; "),
                                                                                        Qt::SkipEmptyParts);
    cookies.sort();
    return cookies;
}

} // namespace

// The page behind a saved link: which addresses it shows, the sign-on
// cookies it sends, its loading, failure and time-out states, and its own
// web settings.
class TstFavoriteUrlDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startsOnTheFailureText();
    void settingsAreThePagesOwn();
    void addressesGetAWebScheme_data();
    void addressesGetAWebScheme();
    void signOnCookies_data();
    void signOnCookies();
    void clickedLinksOnlyForTheWeb_data();
    void clickedLinksOnlyForTheWeb();
    void pageCannotLeaveTheWeb();
    void timeOutKeepsTheFailure();
    void failureStaysUntilTheNextAddress();
    void progressShowsThePercentage();
    void systemProxyCarriesTheRequests();
    void languageChangeRewritesTheTexts();

private:
    InnerBrowserTestWorld m_world;
    // English translation installed for the whole case; the label texts compared below are its
    // strings.
    CTestTranslation m_english;
};

void TstFavoriteUrlDialog::initTestCase()
{
    QVERIFY(m_world.setUp());
    QVERIFY(m_english.install(QStringLiteral("en")));
    // Proxy variables inherited from the environment are cleared so requests go straight to the
    // loopback server; systemProxyCarriesTheRequests sets one itself.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
}

void TstFavoriteUrlDialog::init()
{
    // Default sign-on values for every test; signOnCookies replaces them per row.
    m_world.setPassport(QStringLiteral("AUTH"), QStringLiteral("TGC"), QStringLiteral("RME"));
    m_world.server().clearReplies();
    m_world.server().setDefaultReply(InnerBrowserTestWorld::html("<html><body>page</body></html>"));
    m_world.server().clearRequests();
}

void TstFavoriteUrlDialog::startsOnTheFailureText()
{
    UrlPage page;
    QCOMPARE(page->objectName(), QStringLiteral("favoiteUrlDialog"));
    QCOMPARE(page.shownPage(), int(FailurePage));
    QVERIFY(!page->isLoadOk());
    QCOMPARE(page.labelText("label"),
             QStringLiteral("The page could not be loaded: it no longer exists, or check your network settings"));
    QCOMPARE(page.labelText("label_2"), QStringLiteral("Loading the page, please wait..."));
    // A fresh dialog has loaded nothing, so its view still shows about:blank while the failure
    // page is shown.
    QCOMPARE(page.webView()->url(), QUrl(QStringLiteral("about:blank")));
    QCOMPARE(page.webView()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(page->testAttribute(Qt::WA_DeleteOnClose));
    // Gives the kept screenshot a fixed size.
    page->resize(769, 513);
    QVERIFY(keepTestShot(page.get(), QStringLiteral("favoriteurldialog-failure")));
}

void TstFavoriteUrlDialog::settingsAreThePagesOwn()
{
    // Whatever another view switched on for the whole program.
    QWebSettings *global = QWebSettings::globalSettings();
    // Global attributes are switched on first to show that the page's own settings ignore them;
    // they are reset at the end so later tests see the defaults again.
    global->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    global->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    UrlPage page;
    QWebSettings *own = page.webView()->page()->settings();
    QVERIFY(!own->testAttribute(QWebSettings::DeveloperExtrasEnabled));
    QVERIFY(!own->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(!own->testAttribute(QWebSettings::LocalContentCanAccessFileUrls));
    // DelegateAllLinks makes WebKit emit linkClicked instead of following a link, which leaves the
    // choice per link to the dialog.
    QCOMPARE(page.webView()->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    global->resetAttribute(QWebSettings::DeveloperExtrasEnabled);
    global->resetAttribute(QWebSettings::LocalContentCanAccessRemoteUrls);
}

void TstFavoriteUrlDialog::addressesGetAWebScheme_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("shown");
    // The server's port is only known at run time, so the addresses are built here; a scheme-less
    // host:port/path must be loaded as http.
    const QString base = QStringLiteral("127.0.0.1:%1").arg(m_world.server().port());
    QTest::newRow("no scheme") << base + "/a" << "http://" + base + "/a" << int(WebPage);
    QTest::newRow("capital scheme kept") << "HTTP://" + base + "/b" << "http://" + base + "/b" << int(WebPage);
    QTest::newRow("script") << "javascript:alert(1)" << "" << int(FailurePage);
    QTest::newRow("empty") << "" << "" << int(FailurePage);
}

void TstFavoriteUrlDialog::addressesGetAWebScheme()
{
    QFETCH(QString, address);
    QFETCH(QString, loaded);
    QFETCH(int, shown);
    UrlPage page;
    // An empty expected address marks a row that must be refused; loadUrl is called without
    // waiting because no loadFinished is due.
    if (loaded.isEmpty()) {
        // Turned down before anything goes out.
        page->loadUrl(address);
        QCOMPARE(m_world.server().requestCount(), 0);
        QCOMPARE(page.webView()->url(), QUrl(QStringLiteral("about:blank")));
    } else {
        QVERIFY(page.load(address));
        QCOMPARE(page.webView()->url(), QUrl(loaded));
        // Exactly one request for the path shows the page was fetched once and not retried.
        QCOMPARE(m_world.server().requestCount(QUrl(loaded).path()), 1);
    }
    QCOMPARE(page.shownPage(), shown);
    QCOMPARE(page->isLoadOk(), shown == WebPage);
}

void TstFavoriteUrlDialog::signOnCookies_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("passportHost");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("cookies");
    const QStringList all{ "AUTH", "TGC", "RME" };
    // A passport address gets IMTGC and im_ids_r_me from the second and third values, and a
    // sign-on address gets imAuthId from the first; an empty value sends no cookie, and an address
    // under neither path gets none.
    QTest::newRow("passport address") << all << true << "/ids/page" << QStringList{ "IMTGC=TGC", "im_ids_r_me=RME" };
    QTest::newRow("sign-on address") << all << false << "/center/page" << QStringList{ "imAuthId=AUTH" };
    QTest::newRow("only the ticket") << QStringList{ "", "TGC", "" } << true << "/ids/page"
                                     << QStringList{ "IMTGC=TGC" };
    QTest::newRow("none set") << QStringList{ "", "", "" } << true << "/ids/page" << QStringList();
    QTest::newRow("another address gets none") << all << true << "/elsewhere" << QStringList();
}

void TstFavoriteUrlDialog::signOnCookies()
{
    QFETCH(QStringList, values);
    QFETCH(bool, passportHost);
    QFETCH(QString, path);
    QFETCH(QStringList, cookies);
    // The three values are passed in the order setPassport takes them.
    m_world.setPassport(values.at(0), values.at(1), values.at(2));
    UrlPage page;
    QVERIFY(page.load(passportHost ? m_world.passportUrl(path) : m_world.signOnUrl(path)));
    QCOMPARE(cookiesOf(m_world.server().requests(path)), cookies);
    QCOMPARE(page.shownPage(), int(WebPage));
}

void TstFavoriteUrlDialog::clickedLinksOnlyForTheWeb_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("followed");
    QTest::newRow("web page") << m_world.signOnUrl(QStringLiteral("/next")) << true;
    QTest::newRow("local file") << "file:///etc/hostname" << false;
    QTest::newRow("script") << "javascript:document.write('X')" << false;
    QTest::newRow("program's scheme") << "orvane-test://run" << false;
}

void TstFavoriteUrlDialog::clickedLinksOnlyForTheWeb()
{
    QFETCH(QString, href);
    QFETCH(bool, followed);
    // The reply to /links holds only the link under test; the click at 20,20 below is aimed at it.
    m_world.server().setReply(QStringLiteral("/links"), InnerBrowserTestWorld::linkPage(href, false));
    UrlPage page;
    page->resize(400, 300);
    // The dialog is shown and sized so the mouse click has a real position to land on.
    page->show();
    QVERIFY(page.load(m_world.signOnUrl(QStringLiteral("/links"))));
    // The spies are created after the first load, so they count only what the click causes.
    QSignalSpy loaded(page.webView(), &QWebView::loadFinished);
    QSignalSpy clicked(page.webView(), &QWebView::linkClicked);
    QTest::mouseClick(page.webView(), Qt::LeftButton, {}, QPoint(20, 20));
    if (followed) {
        QCOMPARE(clicked.size(), 1);
        QVERIFY(!loaded.isEmpty() || loaded.wait(10000));
        QCOMPARE(page.webView()->url(), QUrl(href));
    } else {
        // WebKit may keep such a click to itself; handed over, it is refused.
        page->slot_openLink(QUrl(href));
        // The view stays on /links, and the script's document.write never ran, so no X appears in
        // the text.
        QCOMPARE(page.webView()->url(), QUrl(m_world.signOnUrl(QStringLiteral("/links"))));
        QVERIFY(!page.webView()->page()->mainFrame()->toPlainText().contains(QLatin1Char('X')));
    }
    QCOMPARE(page.shownPage(), int(WebPage));
}

void TstFavoriteUrlDialog::pageCannotLeaveTheWeb()
{
    // A page's own script cannot take the view to a local file either.
    m_world.server().setReply(QStringLiteral("/move"),
                              InnerBrowserTestWorld::html("<html><body>page<script>"
                                                          "location.href='file:///etc/hostname';</script></body></html>"));
    UrlPage page;
    QVERIFY(page.load(m_world.signOnUrl(QStringLiteral("/move"))));
    // Gives queued events one turn before checking that the script did not move the view.
    QTest::qWait(0);
    QCOMPARE(page.webView()->url(), QUrl(m_world.signOnUrl(QStringLiteral("/move"))));
}

void TstFavoriteUrlDialog::timeOutKeepsTheFailure()
{
    // The reply to /slow is held for a minute, longer than the test runs, until releaseStalls lets
    // it go.
    m_world.server().setReply(QStringLiteral("/slow"), CTestHttpServer::Reply::delayed(60000));
    UrlPage page;
    QSignalSpy loaded(page.webView(), &QWebView::loadFinished);
    page->loadUrl(m_world.signOnUrl(QStringLiteral("/slow")));
    // Waiting for the request to arrive puts the dialog in its loading state before the time-out
    // is triggered by hand.
    QVERIFY(m_world.server().waitForRequests(QStringLiteral("/slow"), 1));
    QCOMPARE(page.shownPage(), int(LoadingPage));
    // What the timer does after its 15 seconds.
    page->slot_timeoutLoad();
    QCOMPARE(page.shownPage(), int(FailurePage));
    QVERIFY(!page->isLoadOk());
    // The page arrives late and succeeds; the failure text stays.
    m_world.server().releaseStalls();
    QVERIFY(loaded.wait(10000));
    // loadFinished(true) shows the late load succeeded, yet the failure page stays.
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(page.shownPage(), int(FailurePage));
}

void TstFavoriteUrlDialog::failureStaysUntilTheNextAddress()
{
    // The dropped reply makes the load fail; load still returns true because loadFinished did
    // arrive.
    m_world.server().setReply(QStringLiteral("/broken"), CTestHttpServer::Reply::dropped());
    UrlPage page;
    QVERIFY(page.load(m_world.signOnUrl(QStringLiteral("/broken"))));
    QCOMPARE(page.shownPage(), int(FailurePage));
    QVERIFY(!page->isLoadOk());

    QSignalSpy loaded(page.webView(), &QWebView::loadFinished);
    // Loading /fine through slot_openLink succeeds but leaves the failure page in place; only the
    // loadUrl path below brings the web page back.
    page->slot_openLink(QUrl(m_world.signOnUrl(QStringLiteral("/fine"))));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(page.shownPage(), int(FailurePage));

    QVERIFY(page.load(m_world.signOnUrl(QStringLiteral("/fine"))));
    QCOMPARE(page.shownPage(), int(WebPage));
    QVERIFY(page->isLoadOk());
}

void TstFavoriteUrlDialog::progressShowsThePercentage()
{
    UrlPage page;
    page->slot_loadProgress(42);
    // The percentage is appended to the loading text; without a progress call, the label holds the
    // plain text checked in startsOnTheFailureText.
    QCOMPARE(page.labelText("label_2"), QStringLiteral("Loading the page... 42%"));
}

void TstFavoriteUrlDialog::systemProxyCarriesTheRequests()
{
    // The variable points at the loopback server; it is set before the dialog is made and cleared
    // only after the load.
    qputenv("http_proxy", m_world.signOnUrl(QString()).toUtf8());
    UrlPage page;
    // Through the proxy the host need not resolve: the loopback server gets
    // the request for the whole address.
    page.load(QStringLiteral("http://favourites.invalid/proxied"));
    // Cleared at once so no later test goes through the proxy.
    qunsetenv("http_proxy");
    // The network manager still holds the proxy it picked up while the variable was set.
    const QNetworkProxy proxy = page.webView()->page()->networkAccessManager()->proxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("127.0.0.1"));
    QCOMPARE(proxy.port(), m_world.server().port());
    // Checks for at least one request, because the proxied load is not required to succeed.
    QVERIFY(m_world.server().requestCount() >= 1);
}

void TstFavoriteUrlDialog::languageChangeRewritesTheTexts()
{
    UrlPage page;
    // After both language changes the English label reads the loading text with nothing after it,
    // so the 42 set here is not carried over.
    page->slot_loadProgress(42);
    {
        CTestTranslation chinese;
        // English is removed before Chinese is installed, so the Chinese strings take effect.
        m_english.remove();
        QVERIFY(chinese.install(QStringLiteral("zh_CN")));
        // Delivers the posted LanguageChange events now instead of on a later turn of the event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(page.labelText("label"), QStringLiteral("服务消息加载失败，服务消息不存在或网络原因请检查网络设置"));
        QCOMPARE(page.labelText("label_2"), QStringLiteral("正在加载"));
    }
    // The Chinese translation was removed when its scope ended; English is installed again for the
    // tests that follow.
    QVERIFY(m_english.install(QStringLiteral("en")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(page.labelText("label_2"), QStringLiteral("Loading the page... "));
}

ORVANE_TEST_MAIN(TstFavoriteUrlDialog)
#include "tst_favoriteurldialog.moc"
