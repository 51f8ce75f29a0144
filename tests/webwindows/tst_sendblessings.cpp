/*
 * Tests the SendBlessings window against the loopback server of the sign-on test world. It checks
 * the window's fixed size at each display scale, the argument order of loadPageUrl and which
 * sign-on cookies reach which host and folder. It also checks that non-web addresses are refused,
 * that web links go to a recording desktop opener, that page settings are isolated, and covers
 * input-method commits, closing, title-bar dragging and a screenshot of the rendered page.
 * BlessingsWindow wraps each window so it is deleted at the end of a test unless it already
 * deleted itself. initTestCase sets the world, working folder, opener backend and English
 * translation up once; init restores the default passport values and clears server requests and
 * recorded URLs before each test; cleanup resets the scale factor after each one.
 */
#include "InnerBrowserTestWorld.h"
#include "CDesktopOpener.h"
#include "CIconButtonEx.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "DpiScale.h"
#include "SendBlessings.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QWindow>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QtTest>

// The sign-on world (loopback service, allurl.ini, sign-on values) is the one
// the controls' inner browser is tested in: the same two hosts, one server.

namespace {

// Stands in for the desktop's browser: records what it was asked to open.
class RecordingOpener final : public CDesktopOpener::Backend
{
public:
    // Returns true so the window sees the hand-off as done; tests then compare urls against the
    // links they expect to leave.
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }

    // Cleared in init, so each test sees only the URLs its own window handed out.
    QList<QUrl> urls;
};

// A window of a test, deleted at the end unless it closed (and so deleted)
// itself.
class BlessingsWindow
{
public:
    // The window reads the current scale factor when built, so tests call dpiSetFactor before
    // constructing this wrapper.
    BlessingsWindow()
        : m_window(new SendBlessings)
    {
    }
    // The QPointer turns null once the window deletes itself on close, and deleting a null pointer
    // does nothing, so no window is deleted twice.
    ~BlessingsWindow() { delete m_window.data(); }

    SendBlessings *operator->() const { return m_window.data(); }
    SendBlessings *get() const { return m_window.data(); }
    // Looked up by object name on every call; it is null if the window has no child named webView.
    QWebView *webView() const { return m_window->findChild<QWebView *>(QStringLiteral("webView")); }

    // The default 400x600 matches the window's own fixed size; loadPageUrl takes the height first,
    // so size.height() is passed before size.width().
    bool loadPage(const QString &url, const QSize &size = QSize(400, 600))
    {
        // The spy is made before the call so that a load finishing inside loadPageUrl is still
        // recorded.
        QSignalSpy loaded(webView(), &QWebView::loadFinished);
        m_window->loadPageUrl(size.height(), size.width(), url);
        // False only if no loadFinished arrives within 10 seconds; the signal's success flag is
        // not checked here.
        return waitForLoad(loaded);
    }

    // A page may finish loading before the call that loads it returns.
    static bool waitForLoad(QSignalSpy &loaded) { return !loaded.isEmpty() || loaded.wait(10000); }

private:
    QPointer<SendBlessings> m_window;
};

// Gives the cookies of the single request made for a path, sorted. For the header "b=2; a=1" it
// yields {"a=1", "b=2"}. For any other request count it yields one entry such as "requests: 0", so
// the comparison fails and shows the count. A missing Cookie header gives an empty list because
// empty parts are skipped.
QStringList cookiesOf(const QList<CTestHttpServer::Request> &requests)
{
    if (requests.size() != 1)
        return { QStringLiteral("requests: %1").arg(requests.size()) };
    QStringList cookies = QString::fromLatin1(requests.first().header("Cookie")).split(QStringLiteral("; "),
                                                                                        Qt::SkipEmptyParts);
    cookies.sort();
    return cookies;
}

// Reads the current value of the page's input with id 'i' through JavaScript in the main frame.
QString inputValue(QWebView *view)
{
    return view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('i').value"))
        .toString();
}

} // namespace

class TstSendBlessings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAtEachScale_data();
    void formAtEachScale();
    void loadPageUrlTakesHeightFirst_data();
    void loadPageUrlTakesHeightFirst();
    void signOnCookiesGoToTheirOwnAddresses_data();
    void signOnCookiesGoToTheirOwnAddresses();
    void eachLoadTakesTheCurrentValues();
    void blessingsPageComesFromTheUrlTable();
    void onlyWebPagesLoad_data();
    void onlyWebPagesLoad();
    void linksLeaveOnlyForTheWeb_data();
    void linksLeaveOnlyForTheWeb();
    void pageSettingsAreItsOwn();
    void pageSeesOnlyCommittedInput();
    void everyCloseTellsTheOwnerOnceAndDeletes_data();
    void everyCloseTellsTheOwnerOnceAndDeletes();
    void titleBarDragsTheWindow();
    void showsThePageInsideTheFrame();

private:
    InnerBrowserTestWorld m_world;
    RecordingOpener m_opener;
    CTestTranslation m_english;
};

void TstSendBlessings::initTestCase()
{
    // Every later step relies on the loopback server and URL table this sets up.
    QVERIFY(m_world.setUp());
    // As the program does at start: the icon font of the title buttons is
    // found beside the program.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The opener is a member, so the backend pointer stays valid for the whole run.
    CDesktopOpener::setBackend(&m_opener);
    // English is installed so the window title and the tooltip can be compared with their English
    // text.
    QVERIFY(m_english.install(QStringLiteral("en")));
}

void TstSendBlessings::init()
{
    // Tests such as the cookie rows and eachLoadTakesTheCurrentValues change the passport, so
    // every test starts again from these three values.
    m_world.setPassport(QStringLiteral("AUTH"), QStringLiteral("TGC"), QStringLiteral("RME"));
    m_world.server().clearRequests();
    m_opener.urls.clear();
}

void TstSendBlessings::cleanup()
{
    // Keeps a scale factor set by one data row from leaking into the next test.
    dpiResetFactor();
}

void TstSendBlessings::formAtEachScale_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstSendBlessings::formAtEachScale()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    BlessingsWindow window;
    QCOMPARE(window->objectName(), QStringLiteral("SendBlessings"));
    // At factor 2 both the minimum and maximum sizes are 800x1200, so the window cannot be
    // resized.
    QCOMPARE(window->minimumSize(), QSize(400, 600) * factor);
    QCOMPARE(window->maximumSize(), QSize(400, 600) * factor);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->isHidden());
    QCOMPARE(window->windowTitle(), QStringLiteral("Send blessings"));
    QCOMPARE(window.webView()->url(), QUrl(QStringLiteral("about:blank")));
    QCOMPARE(window.webView()->contextMenuPolicy(), Qt::NoContextMenu);
    auto *btnClose = window->findChild<CIconButtonEx *>(QStringLiteral("btnClose"));
    auto *btnMin = window->findChild<CIconButtonEx *>(QStringLiteral("btnMin"));
    QCOMPARE(btnClose->iconType(), 3);
    QCOMPARE(btnMin->iconType(), 2);
    QCOMPARE(btnClose->maximumSize(), QSize(24, 24) * factor);
    QCOMPARE(btnClose->toolTip(), QStringLiteral("Close"));
    // The title bar's height scales too: 30 at factor 1 and 60 at factor 2.
    QCOMPARE(window->findChild<QWidget *>(QStringLiteral("titleWidget"))->maximumHeight(), int(30 * factor));
}

void TstSendBlessings::loadPageUrlTakesHeightFirst_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstSendBlessings::loadPageUrlTakesHeightFirst()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    BlessingsWindow window;
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    // Asked for 500 then 300; the expected size is 300 wide and 500 high (600x1000 at factor 2),
    // which shows the height comes first.
    window->loadPageUrl(500, 300, m_world.signOnUrl(QStringLiteral("/page")));
    // The size is checked before the load finishes, so the call must apply it immediately.
    QCOMPARE(window->minimumSize(), QSize(300, 500) * factor);
    QCOMPARE(window->maximumSize(), QSize(300, 500) * factor);
    QVERIFY(BlessingsWindow::waitForLoad(loaded));
}

void TstSendBlessings::signOnCookiesGoToTheirOwnAddresses_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("passportHost");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("cookies");
    // Values in setPassport order: auth id, ticket, remember-me.
    const QStringList all{ "AUTH", "TGC", "RME" };
    // Only the sign-on host under /center gets imAuthId, only the passport host under /ids gets
    // IMTGC and im_ids_r_me, and a mismatched host and folder get nothing.
    QTest::newRow("sign-on address") << all << false << "/center/page" << QStringList{ "imAuthId=AUTH" };
    QTest::newRow("passport address") << all << true << "/ids/page" << QStringList{ "IMTGC=TGC", "im_ids_r_me=RME" };
    QTest::newRow("sign-on host, passport folder") << all << false << "/ids/page" << QStringList();
    QTest::newRow("passport host, sign-on folder") << all << true << "/center/page" << QStringList();
    // An empty ticket drops only its own IMTGC cookie; the remember-me cookie is still sent.
    QTest::newRow("empty ticket") << QStringList{ "AUTH", "", "RME" } << true << "/ids/page"
                                  << QStringList{ "im_ids_r_me=RME" };
    QTest::newRow("all empty, sign-on address") << QStringList{ "", "", "" } << false << "/center/page"
                                                << QStringList();
    QTest::newRow("all empty, passport address") << QStringList{ "", "", "" } << true << "/ids/page"
                                                 << QStringList();
}

void TstSendBlessings::signOnCookiesGoToTheirOwnAddresses()
{
    QFETCH(QStringList, values);
    QFETCH(bool, passportHost);
    QFETCH(QString, path);
    QFETCH(QStringList, cookies);
    // Overrides init's defaults before the window exists.
    m_world.setPassport(values.at(0), values.at(1), values.at(2));
    BlessingsWindow window;
    // The page loads whether or not there is anything to sign on with.
    QVERIFY(window.loadPage(passportHost ? m_world.passportUrl(path) : m_world.signOnUrl(path)));
    // Only requests for this test's path are counted, so the window's other requests do not
    // disturb the check.
    QCOMPARE(cookiesOf(m_world.server().requests(path)), cookies);
}

void TstSendBlessings::eachLoadTakesTheCurrentValues()
{
    BlessingsWindow window;
    QVERIFY(window.loadPage(m_world.signOnUrl(QStringLiteral("/center/first"))));
    // Changed between the two loads; the second request must carry the new value, not one captured
    // when the window was built or at the first load.
    m_world.passport()->setImAuthId(QStringLiteral("RENEWED"));
    QVERIFY(window.loadPage(m_world.signOnUrl(QStringLiteral("/center/second"))));
    QCOMPARE(cookiesOf(m_world.server().requests(QStringLiteral("/center/second"))),
             QStringList{ "imAuthId=RENEWED" });
}

void TstSendBlessings::blessingsPageComesFromTheUrlTable()
{
    BlessingsWindow window;
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    window->loadBlessingsPage();
    QVERIFY(BlessingsWindow::waitForLoad(loaded));
    // The blessings page resolves to /res/wish/index.html on the sign-on host and is fetched
    // exactly once.
    QCOMPARE(window.webView()->url(), QUrl(m_world.signOnUrl(QStringLiteral("/res/wish/index.html"))));
    QCOMPARE(m_world.server().requests(QStringLiteral("/res/wish/index.html")).size(), 1);
}

void TstSendBlessings::onlyWebPagesLoad_data()
{
    QTest::addColumn<QString>("url");
    // %1 is replaced with the path of a local file holding the marker text.
    QTest::newRow("local file") << "file://%1";
    QTest::newRow("data") << "data:text/html,<p>SECRET</p>";
    QTest::newRow("script") << "javascript:document.write('SECRET')";
    QTest::newRow("program's scheme") << "orvane-test://run?x=SECRET";
    QTest::newRow("no scheme") << "%1";
}

void TstSendBlessings::onlyWebPagesLoad()
{
    QFETCH(QString, url);
    const QString secret = m_world.env().writeFile(QStringLiteral("secret.html"), "<p>SECRET</p>");
    // Only the rows with a %1 placeholder get the file path.
    if (url.contains(QLatin1String("%1")))
        url = url.arg(secret);
    BlessingsWindow window;
    window->loadPageUrl(600, 400, url);
    // Lets any queued navigation from the refused address run before the next load.
    QCoreApplication::processEvents();
    // A web page loaded afterwards shows that the refused one never took the
    // view's place.
    QVERIFY(window.loadPage(m_world.signOnUrl(QStringLiteral("/after"))));
    QCOMPARE(window.webView()->url(), QUrl(m_world.signOnUrl(QStringLiteral("/after"))));
    QStringList visited;
    for (const QWebHistoryItem &item : window.webView()->history()->items())
        visited << item.url().toString();
    // The history holds only the start page and /after, so the refused address never became a
    // visited entry.
    QCOMPARE(visited, (QStringList{ QStringLiteral("about:blank"), m_world.signOnUrl(QStringLiteral("/after")) }));
    // Refused addresses are not handed to the desktop either.
    QCOMPARE(m_opener.urls, QList<QUrl>());
}

void TstSendBlessings::linksLeaveOnlyForTheWeb_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("handedOut");
    // Only http and https links opened in a new window go to the desktop; every other link neither
    // leaves nor navigates the view.
    QTest::newRow("web link into a new window") << "http://www.example.com/news" << true << true;
    QTest::newRow("secure web link into a new window") << "https://www.example.com/news" << true << true;
    QTest::newRow("mail link") << "mailto:someone@example.com" << false << false;
    QTest::newRow("mail link into a new window") << "mailto:someone@example.com" << true << false;
    QTest::newRow("file") << "file:///etc/hostname" << false << false;
    QTest::newRow("file into a new window") << "file:///etc/hostname" << true << false;
    QTest::newRow("program's scheme into a new window") << "orvane-test://run?x=1" << true << false;
}

void TstSendBlessings::linksLeaveOnlyForTheWeb()
{
    QFETCH(QString, href);
    QFETCH(bool, newWindow);
    QFETCH(bool, handedOut);
    // The server answers /links with a page whose #link element points at href, opening in a new
    // window when newWindow is set.
    m_world.server().setReply(QStringLiteral("/links"), InnerBrowserTestWorld::linkPage(href, newWindow));
    BlessingsWindow window;
    // The window is shown and exposed so the page is laid out and a click can reach the link.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window.loadPage(m_world.signOnUrl(QStringLiteral("/links"))));
    // Recorded so the test can show afterwards that the click did not navigate the view itself.
    const QUrl before = window.webView()->url();

    const QRect link = window.webView()->page()->mainFrame()->findFirstElement(QStringLiteral("#link")).geometry();
    // An invalid rectangle would mean the link was never laid out, and the click would miss it.
    QVERIFY(link.isValid());
    QTest::mouseClick(window.webView(), Qt::LeftButton, Qt::NoModifier, link.center());
    QCoreApplication::processEvents();

    QCOMPARE(m_opener.urls, handedOut ? QList<QUrl>{ QUrl(href) } : QList<QUrl>());
    QCOMPARE(window.webView()->url(), before);
}

void TstSendBlessings::pageSettingsAreItsOwn()
{
    // Whatever another window of the program turned on for every page.
    QWebSettings *global = QWebSettings::globalSettings();
    global->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    global->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    BlessingsWindow window;
    QWebSettings *own = window.webView()->page()->settings();
    // Both attributes are read before the global ones are reset, and the reset comes before the
    // QVERIFYs. A failing check therefore still returns with the global settings restored for
    // later tests.
    const bool developerExtras = own->testAttribute(QWebSettings::DeveloperExtrasEnabled);
    const bool localToRemote = own->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls);
    global->resetAttribute(QWebSettings::DeveloperExtrasEnabled);
    global->resetAttribute(QWebSettings::LocalContentCanAccessRemoteUrls);
    QVERIFY(!developerExtras);
    QVERIFY(!localToRemote);
}

void TstSendBlessings::pageSeesOnlyCommittedInput()
{
    BlessingsWindow window;
    window->show();
    window->activateWindow();
    // The window must be active so that focus given to the view receives the input-method events.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    m_world.server().setReply(QStringLiteral("/input"),
                              InnerBrowserTestWorld::html("<html><body><input id='i'></body></html>"));
    QVERIFY(window.loadPage(m_world.signOnUrl(QStringLiteral("/input"))));
    window.webView()->setFocus();
    // Focuses the input inside the page so that text goes into it.
    window.webView()->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('i').focus()"));

    // Pre-edit text with no attributes, still being composed.
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(window.webView(), &composing);
    // Text still being composed must not appear in the field's value.
    QCOMPARE(inputValue(window.webView()), QString());

    QInputMethodEvent committed;
    // Committing replaces the composition; only this text reaches the page.
    committed.setCommitString(QStringLiteral("你"));
    QCoreApplication::sendEvent(window.webView(), &committed);
    QCOMPARE(inputValue(window.webView()), QStringLiteral("你"));
}

void TstSendBlessings::everyCloseTellsTheOwnerOnceAndDeletes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    QTest::newRow("slot") << "slot";
    QTest::newRow("system menu") << "close";
}

void TstSendBlessings::everyCloseTellsTheOwnerOnceAndDeletes()
{
    QFETCH(QString, how);
    // Made with new rather than BlessingsWindow, because the window is expected to delete itself;
    // the QPointer tracks whether it still exists.
    auto *window = new SendBlessings;
    QPointer<SendBlessings> alive(window);
    QSignalSpy closed(window, &SendBlessings::signal_close);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (how == QLatin1String("button"))
        QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("btnClose"))->findChild<QWidget *>(
                              QStringLiteral("pushButton")),
                          Qt::LeftButton);
    else if (how == QLatin1String("slot"))
        window->slot_close();
    else
        window->windowHandle()->close();
    // Each of the three ways of closing must emit signal_close exactly once.
    QCOMPARE(closed.count(), 1);
    // The deletion is deferred; this delivers pending DeferredDelete events so that it happens
    // now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
}

void TstSendBlessings::titleBarDragsTheWindow()
{
    BlessingsWindow window;
    window->move(300, 200);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget *title = window->findChild<QWidget *>(QStringLiteral("titleWidget"));
    // A point inside the title bar, which is 30 pixels high at factor 1.
    const QPoint start = title->mapToGlobal(QPoint(100, 15));
    const auto send = [title](QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                              Qt::MouseButtons buttons) {
        QMouseEvent event(type, title->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(title, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The press is held while the mouse moves by (-120, 80), so the window goes from (300, 200) to
    // (180, 280).
    send(QEvent::MouseMove, start + QPoint(-120, 80), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(-120, 80), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window->pos(), QPoint(180, 280));
    // Once released, the mouse moves alone.
    send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window->pos(), QPoint(180, 280));
}

void TstSendBlessings::showsThePageInsideTheFrame()
{
    // A solid-colour page replaces the blessings page, so a single pixel shows whether it is
    // rendered.
    m_world.server().setReply(QStringLiteral("/res/wish/index.html"),
                              InnerBrowserTestWorld::html("<html><body style='margin:0;background:#2b83fd'>"
                                                           "<h1 style='color:white'>Best wishes</h1></body></html>"));
    BlessingsWindow window;
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    window->loadBlessingsPage();
    QVERIFY(BlessingsWindow::waitForLoad(loaded));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shot = window->grab().toImage();
    QVERIFY(keepTestShot(shot, QStringLiteral("sendblessings")));
    // Below the title bar, inside the frame's three-pixel margin.
    QCOMPARE(QColor(shot.pixel(200, 500)), QColor(0x2b, 0x83, 0xfd));
    // At factor 1 the frame leaves 3 pixels on each side: 400 - 6 = 394 wide, the top sits at 30 +
    // 3 = 33, and the height is 600 - 33 - 3 = 564.
    QCOMPARE(window.webView()->geometry(), QRect(3, 33, 394, 564));
    // The title bar's buttons sit side by side at its right end.
    const QWidget *btnMin = window->findChild<QWidget *>(QStringLiteral("btnMin"));
    const QWidget *btnClose = window->findChild<QWidget *>(QStringLiteral("btnClose"));
    // The close button ends 6 pixels short of the title bar's width.
    QCOMPARE(btnClose->geometry().right(), window->findChild<QWidget *>(QStringLiteral("titleWidget"))->width() - 6);
    // QRect::right() is the last pixel column, so right() + 2 == left() leaves a one-pixel gap
    // between the two buttons.
    QCOMPARE(btnMin->geometry().right() + 2, btnClose->geometry().left());
}

ORVANE_TEST_MAIN(TstSendBlessings)
#include "tst_sendblessings.moc"
