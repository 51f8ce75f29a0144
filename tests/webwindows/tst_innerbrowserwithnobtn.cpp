/*
 * Tests of the plain inner browser window: its form in each mode and scale factor, fixed sizing on
 * open, which sign-on cookies reach which host and folder, which links are handed out,
 * input-method text, closing and what is drawn. Each test builds a window through
 * InnerBrowserTestWindow and loads pages from the loopback server in m_world, whose recorded
 * requests show the cookies sent. init installs a fresh holder with AUTH, TGC and RME and clears
 * the recorded requests and caught links, and cleanup resets the scale factor, so no test sees
 * another's values.
 */
#include "CIconButtonEx.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "DpiScale.h"
#include "InnerBrowserTestWorld.h"

#include <QInputMethodEvent>
#include <QLayout>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

namespace {

// The cookies are split on "; " and sorted, so the comparison does not depend on their order; an
// absent or empty header gives an empty list.
QStringList cookiesOf(const CTestHttpServer::Request &request)
{
    const QString header = QString::fromLatin1(request.header("Cookie"));
    QStringList cookies = header.split(QStringLiteral("; "), Qt::SkipEmptyParts);
    cookies.sort();
    return cookies;
}

QString inputValue(QWebView *view)
{
    // Reads the input's value from the page itself, which is what a page script would see.
    return view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('i').value"))
        .toString();
}

} // namespace

class TstInnerBrowserWithNoBtn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formOfEachMode_data();
    void formOfEachMode();
    void openUrlFixesWidthThenHeight_data();
    void openUrlFixesWidthThenHeight();
    void signOnCookiesGoOnlyToTheirHostAndFolder_data();
    void signOnCookiesGoOnlyToTheirHostAndFolder();
    void eachOpenTakesTheCurrentValues();
    void sendBlessingsLoadsItsAddress();
    void linksLeaveOnlyForTheWebAndMail_data();
    void linksLeaveOnlyForTheWebAndMail();
    void pageSeesOnlyCommittedInput();
    void closingTellsTheOwnerAndDeletes();
    void showsThePageInsideTheFrame();

private:
    InnerBrowserTestWorld m_world;
    // Collects the URLs the window hands out, which linksLeaveOnlyForTheWebAndMail compares.
    CTestLinkCatcher m_links;
};

void TstInnerBrowserWithNoBtn::initTestCase()
{
    QVERIFY(m_world.setUp());
}

void TstInnerBrowserWithNoBtn::init()
{
    // Rebuilt for every test, since some tests empty or change the values.
    m_world.setPassport(QStringLiteral("AUTH"), QStringLiteral("TGC"), QStringLiteral("RME"));
    m_world.server().clearRequests();
    m_links.urls.clear();
}

void TstInnerBrowserWithNoBtn::cleanup()
{
    // Keeps a factor set by one data row from scaling the next test's window.
    dpiResetFactor();
}

void TstInnerBrowserWithNoBtn::formOfEachMode_data()
{
    QTest::addColumn<bool>("exportMode");
    QTest::addColumn<double>("factor");
    QTest::newRow("window, factor 1") << false << 1.0;
    QTest::newRow("window, factor 2") << false << 2.0;
    QTest::newRow("export, factor 1") << true << 1.0;
    QTest::newRow("export, factor 2") << true << 2.0;
}

void TstInnerBrowserWithNoBtn::formOfEachMode()
{
    QFETCH(bool, exportMode);
    QFETCH(double, factor);
    dpiSetFactor(factor);
    InnerBrowserTestWindow window(exportMode);
    // The base size of 400 by 600 is scaled: at factor 2 the window is 800 by 1200.
    QCOMPARE(window->size(), QSize(400, 600) * factor);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("titleWidget"))->isHidden(), exportMode);
    // Window mode has a three-pixel frame, scaled to 6 at factor 2; export mode has none and hides
    // the title.
    const int margin = exportMode ? 0 : int(3 * factor);
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("bgWidget"))->layout()->contentsMargins(),
             QMargins(margin, margin, margin, margin));
    QCOMPARE(window.webView()->url(), QUrl(QStringLiteral("about:blank")));
    QCOMPARE(window.webView()->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(window.webView()->zoomFactor(), factor);
    if (!exportMode) {
        QCOMPARE(window->findChild<CIconButtonEx *>(QStringLiteral("btnClose"))->iconType(), 3);
        QCOMPARE(window->findChild<CIconButtonEx *>(QStringLiteral("btnMin"))->iconType(), 2);
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("btnClose"))->maximumSize(), QSize(24, 24) * factor);
    }
}

void TstInnerBrowserWithNoBtn::openUrlFixesWidthThenHeight_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstInnerBrowserWithNoBtn::openUrlFixesWidthThenHeight()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    InnerBrowserTestWindow window(false);
    // QSize(800, 500) reaches openUrl as height 500 and width 800 (see
    // InnerBrowserTestWindow::open).
    QVERIFY(window.open(m_world.signOnUrl(QStringLiteral("/page")), QSize(800, 500)));
    // Equal minimum and maximum fix the size: at factor 2 both are 1600 by 1000.
    QCOMPARE(window->minimumSize(), QSize(800, 500) * factor);
    QCOMPARE(window->maximumSize(), QSize(800, 500) * factor);
}

void TstInnerBrowserWithNoBtn::signOnCookiesGoOnlyToTheirHostAndFolder_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("passportHost");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("cookies");
    const QStringList all{ "AUTH", "TGC", "RME" };
    QTest::newRow("sign-on host, its folder") << all << false << "/center/page" << QStringList{ "imAuthId=AUTH" };
    QTest::newRow("sign-on host, below its folder")
        << all << false << "/center/list/page" << QStringList{ "imAuthId=AUTH" };
    QTest::newRow("sign-on host, another folder") << all << false << "/ids/page" << QStringList();
    QTest::newRow("passport host, its folder")
        << all << true << "/ids/page" << QStringList{ "IMTGC=TGC", "im_ids_r_me=RME" };
    QTest::newRow("passport host, another folder") << all << true << "/center/page" << QStringList();
    // A cookie with an empty value is not sent; the others still are.
    QTest::newRow("empty ticket") << QStringList{ "AUTH", "", "RME" } << true << "/ids/page"
                                  << QStringList{ "im_ids_r_me=RME" };
    QTest::newRow("empty auth id") << QStringList{ "", "TGC", "RME" } << false << "/center/page" << QStringList();
    QTest::newRow("all empty, passport host") << QStringList{ "", "", "" } << true << "/ids/page" << QStringList();
}

void TstInnerBrowserWithNoBtn::signOnCookiesGoOnlyToTheirHostAndFolder()
{
    QFETCH(QStringList, values);
    QFETCH(bool, passportHost);
    QFETCH(QString, path);
    QFETCH(QStringList, cookies);
    // The holder is fresh, so an empty value here has no stored value to fall back on.
    m_world.setPassport(values.at(0), values.at(1), values.at(2));
    InnerBrowserTestWindow window(false);
    QVERIFY(window.open(passportHost ? m_world.passportUrl(path) : m_world.signOnUrl(path)));
    const QList<CTestHttpServer::Request> requests = m_world.server().requests(path);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(cookiesOf(requests.first()), cookies);
}

void TstInnerBrowserWithNoBtn::eachOpenTakesTheCurrentValues()
{
    InnerBrowserTestWindow window(false);
    QVERIFY(window.open(m_world.signOnUrl(QStringLiteral("/center/first"))));
    m_world.passport()->setImAuthId(QStringLiteral("RENEWED"));
    QVERIFY(window.open(m_world.signOnUrl(QStringLiteral("/center/second"))));
    // value(0) yields an empty request if the second page was never fetched, so the comparison
    // fails instead of indexing out of range.
    QCOMPARE(cookiesOf(m_world.server().requests(QStringLiteral("/center/second")).value(0)),
             QStringList{ "imAuthId=RENEWED" });
}

void TstInnerBrowserWithNoBtn::sendBlessingsLoadsItsAddress()
{
    InnerBrowserTestWindow window(false);
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    // Loads the sendblessingsUrl entry that setUp wrote into allurl.ini.
    window->loadSendBlessings();
    QVERIFY(InnerBrowserTestWindow::waitForLoad(loaded));
    QCOMPARE(window.webView()->url(), QUrl(m_world.signOnUrl(QStringLiteral("/res/wish/index.html"))));
    // The sign-on cookie belongs to the folder of the handshake address.
    QCOMPARE(cookiesOf(m_world.server().requests(QStringLiteral("/res/wish/index.html")).value(0)), QStringList());
}

void TstInnerBrowserWithNoBtn::linksLeaveOnlyForTheWebAndMail_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("handedOut");
    // Only mail links and web links that open a new window are handed out; file and the program's
    // own scheme are not, with or without a new window.
    QTest::newRow("mail link") << "mailto:someone@example.com" << false << true;
    QTest::newRow("web link into a new window") << "http://www.example.com/news" << true << true;
    QTest::newRow("secure web link into a new window") << "https://www.example.com/news" << true << true;
    QTest::newRow("file into a new window") << "file:///etc/passwd" << true << false;
    QTest::newRow("program's scheme") << "orvane-test://run?x=1" << false << false;
    QTest::newRow("program's scheme into a new window") << "orvane-test://run?x=1" << true << false;
}

void TstInnerBrowserWithNoBtn::linksLeaveOnlyForTheWebAndMail()
{
    QFETCH(QString, href);
    QFETCH(bool, newWindow);
    QFETCH(bool, handedOut);
    m_world.server().setReply(QStringLiteral("/links"), InnerBrowserTestWorld::linkPage(href, newWindow));
    InnerBrowserTestWindow window(false);
    // The window is shown and exposed so the mouse click reaches the page.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window.open(m_world.signOnUrl(QStringLiteral("/links"))));
    const QUrl before = window.webView()->url();

    // The link's rectangle comes from the page; its centre, inside the 200 by 50 block, is
    // clicked.
    const QRect link = window.webView()->page()->mainFrame()->findFirstElement(QStringLiteral("#link")).geometry();
    QVERIFY(link.isValid());
    QTest::mouseClick(window.webView(), Qt::LeftButton, Qt::NoModifier, link.center());
    QCoreApplication::processEvents();

    // A handed-out link may arrive after the event loop runs, so that case is retried until it
    // matches.
    if (handedOut)
        QTRY_COMPARE(m_links.urls, QList<QUrl>{ QUrl(href) });
    else
        QCOMPARE(m_links.urls, QList<QUrl>());
    // Either way the view itself stays on the link page.
    QCOMPARE(window.webView()->url(), before);
}

void TstInnerBrowserWithNoBtn::pageSeesOnlyCommittedInput()
{
    InnerBrowserTestWindow window(false);
    window->show();
    window->activateWindow();
    // Input-method events reach the page only through the active window with the focused view and
    // input.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    window.webView()->setHtml(QStringLiteral("<html><body><input id='i'></body></html>"));
    QVERIFY(InnerBrowserTestWindow::waitForLoad(loaded));
    window.webView()->setFocus();
    window.webView()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('i').focus()"));

    // Text still being composed must not appear in the input's value.
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(window.webView(), &composing);
    QCOMPARE(inputValue(window.webView()), QString());

    QInputMethodEvent committed;
    // Only the committed string becomes the value.
    committed.setCommitString(QStringLiteral("你"));
    QCoreApplication::sendEvent(window.webView(), &committed);
    QCOMPARE(inputValue(window.webView()), QStringLiteral("你"));
}

void TstInnerBrowserWithNoBtn::closingTellsTheOwnerAndDeletes()
{
    // A raw window rather than InnerBrowserTestWindow, since it deletes itself; the QPointer shows
    // when that has happened.
    auto *window = new InnerBrowserWithNoBtn(false);
    QPointer<InnerBrowserWithNoBtn> alive(window);
    QSignalSpy closed(window, &InnerBrowserWithNoBtn::signal_close);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The click goes to the pushButton inside btnClose.
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("btnClose"))->findChild<QWidget *>(
                          QStringLiteral("pushButton")),
                      Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    // Runs the pending deleteLater, after which the pointer must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
}

void TstInnerBrowserWithNoBtn::showsThePageInsideTheFrame()
{
    m_world.server().setReply(QStringLiteral("/res/wish/index.html"),
                              InnerBrowserTestWorld::html("<html><body style='margin:0;background:#2b83fd'>"
                                                           "<h1 style='color:white'>Best wishes</h1></body></html>"));
    InnerBrowserTestWindow window(false);
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    window->loadSendBlessings();
    QVERIFY(InnerBrowserTestWindow::waitForLoad(loaded));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shot = window->grab().toImage();
    // Below the title bar, inside the frame's three-pixel margin.
    QCOMPARE(QColor(shot.pixel(200, 500)), QColor(0x2b, 0x83, 0xfd));
    // 400 wide minus the 3-pixel margin on each side leaves 394. The view starts at 33, the
    // 3-pixel margin plus 30 above it, and is 564 tall, ending at 597 with 3 left.
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("webView"))->geometry(), QRect(3, 33, 394, 564));
}

ORVANE_TEST_MAIN(TstInnerBrowserWithNoBtn)
#include "tst_innerbrowserwithnobtn.moc"
