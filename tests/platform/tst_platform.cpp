/*
 * Tests the platform probes (idle time, full-screen check, disk space, screen DPI and the X11
 * session) in four settings. The first setting uses answers taken before any application object
 * existed. The second expects the offscreen Qt platform. The third swaps in fake backends, and the
 * fourth runs against a private Xvfb server. The X server is started on the first X11 test and
 * shared by the rest; if it fails to start, the reason is kept and every X11 test skips with it.
 * cleanup resets all four backends after each test, so a fake never outlives its test. runTests
 * reads the probes before creating QGuiApplication and hands those answers to the test object.
 */
#include "CDiskSpace.h"
#include "CFullScreenCheck.h"
#include "CIdleTime.h"
#include "CScreenDpi.h"
#include "CTestRunner.h"
#include "CX11Session.h"
#include "FakePlatformProbes.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// What the probes answered before any application object existed.
struct AnswersWithoutApplicationData
{
    // Each default differs from what answersWithoutApplication expects (0, false, 96 and false),
    // so any field runTests left unfilled fails there.
    int idleSeconds = -1;
    bool fullScreen = true;
    int dpi = 0;
    bool x11Session = true;
};

// A private X server (Xvfb) for the X11 probes, with a client of its own
// that plays the window manager: it makes windows and sets the properties a
// window manager would.
class XServerFixture
{
public:
    // Disconnects the client first, then stops Xvfb. If Xvfb does not end within 5 s, it is
    // killed, and the final wait reaps it.
    ~XServerFixture()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // Empty when it could not start.
    QString start()
    {
        // Searches PATH. If Xvfb is absent, the returned reason makes the X11 tests skip rather
        // than fail.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed");
        // -displayfd picks a free display and prints its number.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        // The 640x480 screen at depth 24 matches the screen rectangle used in x11FullScreen, and
        // -nolisten tcp leaves only local connections.
        if (!m_server.waitForStarted(10000))
            return QStringLiteral("Xvfb did not start");
        QByteArray number;
        QDeadlineTimer deadline(10000);
        // Reads standard output until a newline arrives or the shared 10 s deadline runs out. For
        // example, the output "99\n" becomes the display ":99".
        while (!number.contains('\n') && !deadline.hasExpired() && m_server.waitForReadyRead(int(deadline.remainingTime())))
            number += m_server.readAllStandardOutput();
        if (!number.contains('\n'))
            return QStringLiteral("Xvfb did not report its display");
        m_display = ':' + number.trimmed();
        int screen = 0;
        // xcb_connect returns a connection object even when it fails, so failure is detected with
        // xcb_connection_has_error. The object is stored either way, and the destructor
        // disconnects it.
        m_connection = xcb_connect(m_display.constData(), &screen);
        if (xcb_connection_has_error(m_connection))
            return QStringLiteral("cannot connect to Xvfb");
        // The root window of the server's first screen.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        return {};
    }

    QByteArray display() const { return m_display; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char *name)
    {
        // xcb replies must be released with free. Passing 0 for only_if_exists creates the atom
        // when it is missing, and a failed request yields XCB_ATOM_NONE.
        const auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)>(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The override-redirect attribute tells a window manager to leave the window alone, so it
    // stays at exactly the given geometry. Coordinates are cast to X's 16-bit fields.
    xcb_window_t createWindow(const QRect &geometry)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, int16_t(geometry.x()),
                          int16_t(geometry.y()), uint16_t(geometry.width()), uint16_t(geometry.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                          &overrideRedirect);
        xcb_map_window(m_connection, window);
        return window;
    }

    void destroyWindow(xcb_window_t window) { xcb_destroy_window(m_connection, window); }

    void setAtoms(xcb_window_t window, const char *property, const QList<xcb_atom_t> &values)
    {
        const QVector<xcb_atom_t> data = values.toVector();
        // Replaces the property with a list of 32-bit atoms, so an earlier value never lingers.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(property), XCB_ATOM_ATOM, 32,
                            uint32_t(data.size()), data.constData());
    }

    void setActiveWindow(xcb_window_t window)
    {
        // Writes a single window id into _NET_ACTIVE_WINDOW on the root window, where the probe
        // reads it.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &window);
    }

    void clearActiveWindow() { xcb_delete_property(m_connection, m_root, atom("_NET_ACTIVE_WINDOW")); }

    // A round trip: everything sent before is done when another client asks.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

private:
    QProcess m_server;
    QByteArray m_display;
    // Stays null until start, so the destructor only disconnects a connection that was made.
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// Each kind is one arrangement of the active window that x11FullScreen builds before asking the
// session.
enum class ActiveWindowKind {
    None,
    Root,
    Small,
    SmallMarkedFullScreen,
    MarkedAmongOtherStates,
    Covering,
    CoveringButShifted,
    CoveringDesktop,
    CoveringDock,
    Vanished,
};

} // namespace

// Needed so the enum can be a QTest data column.
Q_DECLARE_METATYPE(ActiveWindowKind)

class TstPlatform : public QObject
{
    Q_OBJECT

public:
    // Takes the answers measured in runTests before the application existed.
    explicit TstPlatform(const AnswersWithoutApplicationData &withoutApplication)
        : m_withoutApplication(withoutApplication)
    {
    }

private slots:
    void cleanup();
    void cleanupTestCase();

    void answersWithoutApplication();
    void offscreenAnswersHarmlessly();
    void doublesReplaceAndRestore();
    void diskSpace();

    void x11IdleTime();
    void x11FullScreen_data();
    void x11FullScreen();
    void x11UnreachableDisplay();

private:
    XServerFixture *xServer();

    AnswersWithoutApplicationData m_withoutApplication;
    std::unique_ptr<XServerFixture> m_xServer;
    // Non-empty after a failed start, which stops xServer from trying again.
    QString m_xServerProblem;
};

void TstPlatform::cleanup()
{
    // Runs after every test function. Setting a null backend brings back the real probe, as
    // doublesReplaceAndRestore checks.
    CIdleTime::setBackend(nullptr);
    CFullScreenCheck::setBackend(nullptr);
    CDiskSpace::setBackend(nullptr);
    CScreenDpi::setBackend(nullptr);
}

void TstPlatform::cleanupTestCase()
{
    m_xServer.reset();
}

XServerFixture *TstPlatform::xServer()
{
    // The server starts at most once. It either starts and is kept, or it fails, in which case the
    // fixture is destroyed and the problem string blocks any retry.
    if (!m_xServer && m_xServerProblem.isEmpty()) {
        m_xServer = std::make_unique<XServerFixture>();
        m_xServerProblem = m_xServer->start();
        if (!m_xServerProblem.isEmpty())
            m_xServer.reset();
    }
    return m_xServer.get();
}

void TstPlatform::answersWithoutApplication()
{
    QCOMPARE(m_withoutApplication.idleSeconds, 0);
    QCOMPARE(m_withoutApplication.fullScreen, false);
    QCOMPARE(m_withoutApplication.dpi, 96);
    QCOMPARE(m_withoutApplication.x11Session, false);
}

void TstPlatform::offscreenAnswersHarmlessly()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!CX11Session::forApplication());
    QCOMPARE(CIdleTime::idleSeconds(), 0);
    QCOMPARE(CFullScreenCheck::isFullScreenAppActive(), false);
    // The offscreen screen still has a DPI, and it is the one reported.
    QVERIFY(QGuiApplication::primaryScreen());
    // The reported DPI is the rounded horizontal logical DPI of the primary screen.
    QCOMPARE(CScreenDpi::logicalDpi(), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

void TstPlatform::doublesReplaceAndRestore()
{
    FakeIdleTime idle;
    FakeFullScreenCheck fullScreen;
    FakeDiskSpace disk;
    disk.bytes = 42;
    FakeScreenDpi dpi;
    dpi.dpi = 144;
    CIdleTime::setBackend(&idle);
    CFullScreenCheck::setBackend(&fullScreen);
    CDiskSpace::setBackend(&disk);
    CScreenDpi::setBackend(&dpi);
    // These values come from the fakes: 125 s of idle time and full screen from theirs, and the
    // disk bytes and DPI from the fields set above.
    QCOMPARE(CIdleTime::idleSeconds(), 125);
    QCOMPARE(CFullScreenCheck::isFullScreenAppActive(), true);
    QCOMPARE(CDiskSpace::freeBytes(QStringLiteral("/nowhere")), std::optional<qint64>(42));
    QCOMPARE(CScreenDpi::logicalDpi(), 144);

    // Calling cleanup here restores the real backends partway through the test. The real disk
    // probe then has no answer for a path that does not exist.
    cleanup();
    QCOMPARE(CIdleTime::idleSeconds(), 0);
    QCOMPARE(CFullScreenCheck::isFullScreenAppActive(), false);
    QVERIFY(!CDiskSpace::freeBytes(QStringLiteral("/nowhere")));
    QCOMPARE(CScreenDpi::logicalDpi(), qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
}

void TstPlatform::diskSpace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::optional<qint64> free = CDiskSpace::freeBytes(dir.path());
    QVERIFY(free.has_value());
    QVERIFY(*free > 0);
    // All free bytes, the root-reserved ones included; other processes may
    // write meanwhile, hence the slack.
    const qint64 expected = QStorageInfo(dir.path()).bytesFree();
    // Allows up to 256 MiB of difference between the two readings.
    QVERIFY2(qAbs(*free - expected) < 256LL * 1024 * 1024, qPrintable(QStringLiteral("%1 vs %2").arg(*free).arg(expected)));

    // A missing folder and an empty path both give no value rather than the free space of some
    // parent folder.
    QVERIFY(!CDiskSpace::freeBytes(dir.filePath(QStringLiteral("missing/folder"))));
    QVERIFY(!CDiskSpace::freeBytes(QString()));
}

void TstPlatform::x11IdleTime()
{
    XServerFixture *server = xServer();
    if (!server)
        QSKIP(qPrintable(m_xServerProblem));
    // The session opens its own connection to the fixture's display, independent of the
    // application's platform.
    CX11Session session(server->display());
    QVERIFY(session.isConnected());
    // Nobody has touched this server's keyboard or mouse since it started.
    const qint64 idle = session.idleMilliseconds();
    QVERIFY2(idle >= 0, "the X server lacks the screen-saver extension");
    // Less than ten minutes, which is far longer than the time since Xvfb started.
    QVERIFY(idle < 10LL * 60 * 1000);
}

void TstPlatform::x11FullScreen_data()
{
    QTest::addColumn<ActiveWindowKind>("kind");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("no active window") << ActiveWindowKind::None << false;
    QTest::newRow("root window active") << ActiveWindowKind::Root << false;
    QTest::newRow("small window") << ActiveWindowKind::Small << false;
    QTest::newRow("small, marked full screen") << ActiveWindowKind::SmallMarkedFullScreen << true;
    QTest::newRow("marked among other states") << ActiveWindowKind::MarkedAmongOtherStates << true;
    QTest::newRow("covers the screen") << ActiveWindowKind::Covering << true;
    QTest::newRow("shifted one pixel") << ActiveWindowKind::CoveringButShifted << false;
    QTest::newRow("desktop covers the screen") << ActiveWindowKind::CoveringDesktop << false;
    QTest::newRow("panel covers the screen") << ActiveWindowKind::CoveringDock << false;
    QTest::newRow("active window vanished") << ActiveWindowKind::Vanished << false;
}

void TstPlatform::x11FullScreen()
{
    QFETCH(ActiveWindowKind, kind);
    QFETCH(bool, fullScreen);
    XServerFixture *server = xServer();
    if (!server)
        QSKIP(qPrintable(m_xServerProblem));

    // Matches Xvfb's 640x480 screen.
    const QRect screen(0, 0, 640, 480);
    const QRect small(10, 10, 100, 80);
    const bool covers = kind == ActiveWindowKind::Covering || kind == ActiveWindowKind::CoveringDesktop
        || kind == ActiveWindowKind::CoveringDock;
    // Covering kinds get the full screen. The shifted kind is moved one pixel right, so x runs
    // from 1 to 640 and leaves column 0 uncovered. Every other kind gets the 100x80 window at
    // (10,10).
    const xcb_window_t window = server->createWindow(
        covers ? screen : kind == ActiveWindowKind::CoveringButShifted ? screen.translated(1, 0) : small);
    const xcb_atom_t fullScreenState = server->atom("_NET_WM_STATE_FULLSCREEN");

    // Small, Covering, CoveringButShifted and Vanished fall through to default and set no
    // properties.
    switch (kind) {
    case ActiveWindowKind::None:
        server->clearActiveWindow();
        break;
    case ActiveWindowKind::Root:
        server->setActiveWindow(server->root());
        break;
    case ActiveWindowKind::SmallMarkedFullScreen:
        server->setAtoms(window, "_NET_WM_STATE", {fullScreenState});
        break;
    case ActiveWindowKind::MarkedAmongOtherStates:
        server->setAtoms(window, "_NET_WM_STATE",
                         {server->atom("_NET_WM_STATE_ABOVE"), fullScreenState, server->atom("_NET_WM_STATE_STICKY")});
        break;
    case ActiveWindowKind::CoveringDesktop:
        server->setAtoms(window, "_NET_WM_WINDOW_TYPE", {server->atom("_NET_WM_WINDOW_TYPE_DESKTOP")});
        // A desktop marks itself so at times; it still never counts.
        server->setAtoms(window, "_NET_WM_STATE", {fullScreenState});
        break;
    case ActiveWindowKind::CoveringDock:
        server->setAtoms(window, "_NET_WM_WINDOW_TYPE", {server->atom("_NET_WM_WINDOW_TYPE_DOCK")});
        break;
    default:
        break;
    }
    // Every kind except None and Root makes the new window the active one.
    if (kind != ActiveWindowKind::None && kind != ActiveWindowKind::Root)
        server->setActiveWindow(window);
    // The window is destroyed after it has been made active, so _NET_ACTIVE_WINDOW names a window
    // that no longer exists.
    if (kind == ActiveWindowKind::Vanished)
        server->destroyWindow(window);
    // The session reads over a different connection, so the fixture waits until the server has
    // handled all the requests above.
    server->sync();

    CX11Session session(server->display());
    QVERIFY(session.isConnected());
    QCOMPARE(session.isActiveWindowFullScreen(screen), fullScreen);

    // The server is shared across rows, so each row removes its window and the active-window
    // property before the next row starts.
    if (kind != ActiveWindowKind::Vanished)
        server->destroyWindow(window);
    server->clearActiveWindow();
    server->sync();
}

void TstPlatform::x11UnreachableDisplay()
{
    // The test assumes nothing listens on display 4242. An unconnected session must answer -1 for
    // idle time and false for full screen.
    CX11Session session(QByteArrayLiteral(":4242"));
    QVERIFY(!session.isConnected());
    QCOMPARE(session.idleMilliseconds(), -1);
    QCOMPARE(session.isActiveWindowFullScreen(QRect(0, 0, 640, 480)), false);
}

static int runTests(int argc, char **argv)
{
    AnswersWithoutApplicationData withoutApplication;
    // These calls run while no QGuiApplication exists yet.
    withoutApplication.idleSeconds = CIdleTime::idleSeconds();
    withoutApplication.fullScreen = CFullScreenCheck::isFullScreenAppActive();
    withoutApplication.dpi = CScreenDpi::logicalDpi();
    withoutApplication.x11Session = CX11Session::forApplication() != nullptr;

    QGuiApplication app(argc, argv);
    TstPlatform test(withoutApplication);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

ORVANE_TEST_ENTRY(runTests)
#include "tst_platform.moc"
