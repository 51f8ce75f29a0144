/*
 * Drives the frameless main window with synthetic mouse, enter, leave and double-click events, and
 * calls its close, remembered-size and login-skin entry points. Each test then checks cursor
 * shapes, the resize rubber band, window moves, maximise and restore, bus events journaled by
 * CBusRecorder, log lines and what ends up in the user's ini file. init gives each test a fresh
 * signed-in user and tray. cleanup publishes and drops that user and resets the shared singletons
 * and the DPI factor, so no test sees another's state. Data-driven tests pair a _data function
 * with QFETCH columns, and FrameExpectation lets a row carry its own check.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMainWindowNew.h"
#include "CModalDialogDriver.h"
#include "CModifyConfigFile.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainWindowWarn.h"
#include "MyRubberBand.h"
#include "TipLabel.h"
#include "VcardHeadLabel.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Adds nothing to TrayServices. One instance is installed as the host tray in init and removed in
// cleanup, and it outlives every window the tests create.
class FrameTray : public TrayServices
{
};

QWidget *framePart(const CMainWindowNew &window, const char *name)
{
    // findChild searches all descendants by objectName, not just direct children, so nested frame
    // parts are found too.
    auto *widget = window.findChild<QWidget *>(QLatin1String(name));
    // qFatal ends the whole run instead of failing one test, so a renamed widget stops every test
    // at once. The function therefore never returns null.
    if (!widget)
        qFatal("the main window has no %s", name);
    return widget;
}

// The middle of a named element, in the window's coordinates.
QPoint centreOf(const CMainWindowNew &window, const char *name)
{
    const QWidget *widget = framePart(window, name);
    // mapTo needs widget to be a descendant of window, which findChild guarantees. For a 100 x 40
    // child at (0,0), rect().center() is ((0+99)/2, (0+39)/2) = (49,19).
    return widget->mapTo(&window, widget->rect().center());
}

// Mouse events as the window gets them from the system, at a point in its
// own coordinates.
void sendMouse(CMainWindowNew &window, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position comes from the local one, so both agree. sendEvent runs the window's
    // handler before returning, so no event loop is needed, and the event goes to the window
    // itself, not to the child under the point.
    QMouseEvent event(type, pos, window.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// ... and at a global point, for the moves that leave the window.
void sendMouseAt(CMainWindowNew &window, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                 Qt::MouseButtons buttons)
{
    // This is the reverse of sendMouse. A global point outside the window gives a local position
    // that is negative or beyond the window's size, which is what a drag past the edge produces.
    QMouseEvent event(type, window.mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// A move with no buttons held, the kind the window tracks to pick a cursor shape and border region
// before any press.
void hover(CMainWindowNew &window, const QPoint &pos)
{
    sendMouse(window, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

// The left button is both the changed button and the only one held, as for a real press.
void press(CMainWindowNew &window, const QPoint &pos)
{
    sendMouse(window, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

// A move while pressed: the changed button is NoButton and LeftButton is in the held set.
void dragTo(CMainWindowNew &window, const QPoint &global)
{
    sendMouseAt(window, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}

// On release the left button is the changed one and nothing remains held.
void releaseAt(CMainWindowNew &window, const QPoint &global)
{
    sendMouseAt(window, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

// The band is a top-level window of its own (resizeShowsTheBandAndAppliesItOnRelease checks
// isWindow), so it is searched among top-level widgets. A band that exists but is hidden counts as
// none.
MyRubberBand *visibleBand()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *band = qobject_cast<MyRubberBand *>(widget); band && band->isVisible())
            return band;
    }
    return nullptr;
}

QRect availableArea()
{
    // rememberedSize asserts this is (0,0) 800 x 600 in the test environment; the drag and
    // maximise limits are computed from it.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

using FrameExpectation = std::function<void(CMainWindowNew &window, const QStringList &log)>;

} // namespace

// Registers the std::function type so that QTest::addColumn and QFETCH can store and fetch it as
// test data.
Q_DECLARE_METATYPE(FrameExpectation)

class TstMainWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cursorFollowsTheBorder();
    void pressNearTheBorder_data();
    void pressNearTheBorder();
    void resizeShowsTheBandAndAppliesItOnRelease();
    void dragMovesTheWindowWithinLimits();
    void pressAwayFromTheBorderDragsWhateverCameBefore();
    void maximiseAndRestore_data();
    void maximiseAndRestore();
    void doubleClick_data();
    void doubleClick();
    void closeButtonFollowsTheSettings_data();
    void closeButtonFollowsTheSettings();
    void rememberedSize_data();
    void rememberedSize();
    void headPictureCard();
    void headPictureLeftEarlyShowsNoCard();
    void headPicturePressOpensTheProfile();
    void navigationPressIsAnnounced();
    void loginSkinChoosesTheSavedTheme_data();
    void loginSkinChoosesTheSavedTheme();
    void loginSkinAppliesTheSavedBubbles();
    void loginSkinHints_data();
    void loginSkinHints();
    void openingTheSkinWindowEndsItsHint();

private:
    // Creates and shows a fresh window at (20,30) at its minimum size. The caller owns it, and it
    // is destroyed when the test returns.
    std::unique_ptr<CMainWindowNew> showWindow();
    // Writes one key straight into this user's ini file, bypassing the setting object.
    void storeSetting(const QString &key, const QVariant &value);

    CTestEnvironment m_env;
    // Recreated in init and reset in cleanup, so each test gets an empty settings folder.
    std::unique_ptr<CTestSignedInUser> m_user;
    // Both raw pointers are owned by m_user. They are invalid after cleanup resets it and are
    // reassigned in the next init.
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    FrameTray m_tray;
};

void TstMainWindowFrame::initTestCase()
{
    // A failure in initTestCase skips every test in the class.
    QVERIFY(m_env.isValid());
    // Makes relative paths resolve against the test binary's folder, whatever directory the run
    // started in.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstMainWindowFrame::init()
{
    // maximiseAndRestore changes the DPI factor per row, so every test starts again from 1.0.
    dpiSetFactor(1.0);
    // Every test starts from an empty settings file: the fixture removes
    // the user's folder as it ends.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
    // Each test installs the tray before any window is created; cleanup removes it again.
    CHostServices::instance().tray.setObject(&m_tray);
}

void TstMainWindowFrame::cleanup()
{
    // A test that failed while its log was published left the log's data.
    m_user->publish();
    // Replacing the instance drops objects installed by tests, such as the stack-local
    // CountingSkins in openingTheSkinWindowEndsItsHint, which no longer exists once that test
    // returns.
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    // Clears installed receivers and recorded events so journals never carry over between tests.
    CBusRecorder::reset();
    // Must follow publish, which still uses the user. The reset invalidates m_data and m_setting.
    m_user.reset();
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstMainWindowFrame::showWindow()
{
    auto window = std::make_unique<CMainWindowNew>();
    // Every test starts with a window at its minimum size. Resize drags inward therefore cannot
    // shrink it, and the expected positions count from (20,30).
    window->setGeometry(QRect(QPoint(20, 30), window->minimumSize()));
    window->show();
    return window;
}

void TstMainWindowFrame::storeSetting(const QString &key, const QVariant &value)
{
    QSettings file(m_setting->getNewConfigPath(), QSettings::IniFormat);
    file.setValue(key, value);
    // Flushes the write to disk before the window, created afterwards, reads the file.
    file.sync();
}

// The cursor tells where a press would resize; inside it is an arrow.
void TstMainWindowFrame::cursorFollowsTheBorder()
{
    const auto window = showWindow();
    const QRect r = window->rect();

    // QRect::right() is width - 1, so right() - 1 is one pixel inside the right edge, halfway
    // down.
    hover(*window, QPoint(r.right() - 1, r.center().y()));
    QCOMPARE(window->cursor().shape(), Qt::SizeHorCursor);
    // The exact bottom-right corner falls in both border strips, which gives the diagonal shape.
    hover(*window, QPoint(r.right(), r.bottom()));
    QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
    hover(*window, r.center());
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

// Each row names a child whose vertical centre picks the height of the press at x = 2, and says
// whether that press should resize.
void TstMainWindowFrame::pressNearTheBorder_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("resizes");

    // The column's buttons reach the left border: there they click or drag.
    // Anywhere else on the border a press resizes, beside the head picture
    // too, which keeps clear of the border.
    for (const char *name : {"btnMessage", "btnContact", "btnApplication", "btnDynamic", "btnCollect", "btnSetting"})
        QTest::newRow(name) << QByteArray(name) << false;
    QTest::newRow("the column below the buttons") << QByteArray("spaceWidget") << true;
    QTest::newRow("beside the head picture") << QByteArray("lblPhoto") << true;
}

void TstMainWindowFrame::pressNearTheBorder()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, resizes);
    const auto window = showWindow();
    // Only the y coordinate comes from the element. x = 2 puts the press at the left border beside
    // it.
    const QPoint pos(2, centreOf(*window, element.constData()).y());
    hover(*window, pos);
    // The hover shows the resize cursor for every row, even where the press will drag instead.
    QCOMPARE(window->cursor().shape(), Qt::SizeHorCursor);

    press(*window, pos);

    // The band appears on press only when the press starts a resize.
    QCOMPARE(visibleBand() != nullptr, resizes);
    const QPoint before = window->pos();
    // For a drag row the window follows the pointer. After a 30-left, 5-down move its position is
    // before + (-30,5).
    dragTo(*window, window->mapToGlobal(pos) + QPoint(-30, 5));
    if (resizes)
        QCOMPARE(window->pos(), before);  // only the band moves
    else
        QCOMPARE(window->pos(), before + QPoint(-30, 5));
    // mapToGlobal now reflects any move, so this releases at the press point in the window's
    // current placement.
    releaseAt(*window, window->mapToGlobal(pos));
    QVERIFY(!visibleBand());
}

// While the button is held only the band changes; the window takes the
// band's rectangle once, on release.
void TstMainWindowFrame::resizeShowsTheBandAndAppliesItOnRelease()
{
    const auto window = showWindow();
    // Lets the test check that a band resize emits no size notification.
    QSignalSpy resized(window.get(), &CMainWindowNew::signal_notifyWindowsSize);
    const QRect before = window->geometry();
    // The top-left corner, (0,0) in window coordinates, gives the diagonal cursor.
    hover(*window, QPoint(0, 0));
    QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
    press(*window, QPoint(0, 0));
    MyRubberBand *band = visibleBand();
    QVERIFY(band);
    QVERIFY(band->isWindow());
    // At press time the band covers the window's frame geometry exactly.
    QCOMPARE(band->geometry(), window->frameGeometry());

    // Pulled inwards: the band stays at the minimum, the bottom-right kept.
    dragTo(*window, before.topLeft() + QPoint(200, 100));
    QCOMPARE(band->geometry(), before);
    // Pulled outwards (the test screen is smaller than the minimum, so the
    // band keeps the minimum size and moves its top-left corner).
    const QPoint outwards = before.topLeft() - QPoint(30, 20);
    dragTo(*window, outwards);
    QCOMPARE(band->geometry(), QRect(outwards, window->minimumSize()));
    // The window itself is untouched until release.
    QCOMPARE(window->geometry(), before);

    releaseAt(*window, outwards);

    QVERIFY(!band->isVisible());
    QCOMPARE(window->geometry(), QRect(outwards, window->minimumSize()));
    // A resize through the band emits no size notification.
    QCOMPARE(resized.count(), 0);
    // The next maximise restores to the resized geometry.
    window->maxMainWindow();
    window->maxMainWindow();
    QCOMPARE(window->geometry(), QRect(outwards, window->minimumSize()));
}

void TstMainWindowFrame::dragMovesTheWindowWithinLimits()
{
    const auto window = showWindow();
    const QRect available = availableArea();
    // The centre of the page area is far from every border, so the press drags instead of
    // resizing.
    const QPoint grip = centreOf(*window, "mainStackedWidget");
    const QPoint start = window->pos();
    press(*window, grip);
    QVERIFY(!visibleBand());

    // Offsets are added to the grip's current global position, so each step is relative to where
    // the window is now.
    dragTo(*window, window->mapToGlobal(grip) + QPoint(30, 40));
    QCOMPARE(window->pos(), start + QPoint(30, 40));
    // Down: the top stops 10 above the available area's height.
    dragTo(*window, window->mapToGlobal(grip) + QPoint(0, 5000));
    QCOMPARE(window->pos().y(), available.height() - 10);
    // Up: free while dragging, pulled back on release.
    dragTo(*window, QPoint(window->mapToGlobal(grip).x(), available.y() - 500));
    // While the button is held, the window may go above the available area.
    QVERIFY(window->pos().y() < available.y() - 2);
    releaseAt(*window, window->mapToGlobal(grip));
    // On release it is pulled back to two pixels above the available top, y = -2 on the test
    // screen.
    QCOMPARE(window->pos().y(), available.y() - 2);
}

// Moves over children that track nothing never reach the window, so the
// last region it saw may be a border's: the press itself decides.
void TstMainWindowFrame::pressAwayFromTheBorderDragsWhateverCameBefore()
{
    const auto window = showWindow();
    // Leaves the window's last tracked region at the bottom-right corner. The following press gets
    // no hover at the grip first.
    hover(*window, QPoint(window->rect().right(), window->rect().bottom()));
    const QPoint grip = centreOf(*window, "mainStackedWidget");
    const QPoint start = window->pos();

    press(*window, grip);
    dragTo(*window, window->mapToGlobal(grip) + QPoint(30, 40));

    QVERIFY(!visibleBand());
    QCOMPARE(window->pos(), start + QPoint(30, 40));
    releaseAt(*window, window->mapToGlobal(grip));
    // No resize happened: the size is still the minimum.
    QCOMPARE(window->size(), window->minimumSize());
}

void TstMainWindowFrame::maximiseAndRestore_data()
{
    QTest::addColumn<double>("factor");

    QTest::newRow("factor 1") << 1.0;
    // The maximised window then reaches 4 pixels above the screen.
    QTest::newRow("factor 2") << 2.0;
}

void TstMainWindowFrame::maximiseAndRestore()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    const auto window = showWindow();
    // This differs from showWindow's geometry in both position and size (30 wider, 20 taller), so
    // the restore check cannot pass by accident.
    const QRect normal(10, 20, window->minimumWidth() + 30, window->minimumHeight() + 20);
    window->setGeometry(normal);
    // Maximising and restoring should each notify once.
    QSignalSpy resized(window.get(), &CMainWindowNew::signal_notifyWindowsSize);

    window->maxMainWindow();

    QVERIFY(window->isMaxWindow());
    QCOMPARE(resized.count(), 1);
    // The top-left sits 2 pixels per unit of factor above and left of the available area: (-2,-2)
    // at factor 1 and (-4,-4) at factor 2 on the test screen.
    QCOMPARE(window->geometry().topLeft(), availableArea().topLeft() - QPoint(2, 2) * factor);
    // Maximised, the border neither resizes nor drags.
    const QPoint edge(1, window->rect().center().y());
    hover(*window, edge);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    const QPoint maximisedAt = window->pos();
    press(*window, edge);
    dragTo(*window, window->mapToGlobal(edge) + QPoint(50, 50));
    // Dragging from the edge by (50,50) leaves the maximised window where it was.
    QCOMPARE(window->pos(), maximisedAt);
    QVERIFY(!visibleBand());
    releaseAt(*window, window->mapToGlobal(edge));
    QCOMPARE(window->pos(), maximisedAt);

    window->maxMainWindow();

    QVERIFY(!window->isMaxWindow());
    QCOMPARE(resized.count(), 2);
    // Restore brings back exactly the geometry set before maximising.
    QCOMPARE(window->geometry(), normal);
}

void TstMainWindowFrame::doubleClick_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("maximises");
    QTest::addColumn<QStringList>("events");

    // An empty list means the double click should post no bus event at all.
    const QStringList none;
    // Among the column's buttons, only the messages button posts an event, to a single receiver.
    QTest::newRow("messages button") << QByteArray("btnMessage") << false
                                     << describe(ExpectedEvent{4687, BusGuids::kestoview});
    for (const char *name : {"photoWidget", "btnContact", "btnApplication", "btnDynamic", "btnCollect",
                             "btnHistoyMessage", "btnSetting"})
        QTest::newRow(name) << QByteArray(name) << false << none;
    // One expected event with its receiver left unset, listed by toEach once for each of the three
    // receivers.
    const ExpectedEvent maximised{4667, {}, {}, true};
    QTest::newRow("the page area")
        << QByteArray("mainStackedWidget") << true
        << describe(maximised.toEach({BusGuids::kestoview, BusGuids::pellitview, BusGuids::sollenview}));
}

void TstMainWindowFrame::doubleClick()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, maximises);
    QFETCH(QStringList, events);
    // Recorders for all three receivers are installed before the window exists, so any event the
    // window sends them can be recorded.
    CBusRecorder::installEach({BusGuids::kestoview, BusGuids::pellitview, BusGuids::sollenview});
    const auto window = showWindow();
    const QPoint pos = centreOf(*window, element.constData());

    // Only events recorded while the lambda runs make up the journal, so events from showing the
    // window are not compared.
    const QStringList journal = CBusRecorder::journalAfter([&] {
        sendMouse(*window, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    });

    QCOMPARE(journal, events);
    QCOMPARE(window->isMaxWindow(), maximises);
}

void TstMainWindowFrame::closeButtonFollowsTheSettings_data()
{
    // Stored as the main-window warning flag. Only "1" skips the dialog.
    QTest::addColumn<QString>("warn");
    // Stored as the close action. With the dialog skipped, "0" hides and any other value
    // minimises.
    QTest::addColumn<QString>("close");
    QTest::addColumn<FrameExpectation>("expect");

    // After the dialog is dismissed, the window is neither hidden nor minimised.
    const FrameExpectation asks = [](CMainWindowNew &window, const QStringList &) {
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
    };
    const FrameExpectation hides = [](CMainWindowNew &, const QStringList &log) {
        // Exactly one entry line of the hide slot appears in the captured log.
        QCOMPARE(log.filter(QLatin1String("entry fun CMainWindowNew::slot_hideByBtnClose()")).size(), 1);
    };
    const FrameExpectation minimises = [](CMainWindowNew &window, const QStringList &log) {
        // The window is minimised and the hide slot never ran.
        QVERIFY(window.windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(log.filter(QLatin1String("slot_hideByBtnClose")).isEmpty());
    };
    QTest::newRow("nothing set asks") << QString() << QString() << asks;
    QTest::newRow("warning on asks") << "0" << "0" << asks;
    QTest::newRow("hide without asking") << "1" << "0" << hides;
    QTest::newRow("minimise for anything else") << "1" << "" << minimises;
}

void TstMainWindowFrame::closeButtonFollowsTheSettings()
{
    QFETCH(QString, warn);
    QFETCH(QString, close);
    QFETCH(FrameExpectation, expect);
    // Captures log lines from here until finishLines is called.
    CTestLog log;
    // Points CommonFun at this user's settings before the window reads them. setGlobalData is
    // called again after the log is finished.
    CommonFun::setUserSetting(m_setting);
    m_setting->setMainwindowWarn(warn);
    m_setting->setCloseMainWindow(close);
    const auto window = showWindow();
    // An empty flag also asks, matching the "nothing set asks" row.
    const bool asks = warn != QLatin1String("1");
    QString asked;
    if (asks) {
        // The callback records which dialog class came up and closes it, so the modal call can
        // return and closeMainWindow continues.
        CModalDialogDriver::whenModal([&asked](QWidget *dialog) {
            asked = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        });
    }

    window->closeMainWindow();

    const QStringList lines = log.finishLines();
    CommonFun::setGlobalData(m_data);
    // The name is compared even when nothing should ask, so an unexpected dialog fails the row.
    QCOMPARE(asked, asks ? QStringLiteral("MainWindowWarn") : QString());
    expect(*window, lines);
}

void TstMainWindowFrame::rememberedSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("warned");

    // The test screen is 800 x 600, smaller than the window's minimum:
    // the window is placed for the size it remembers and shown at least
    // at its minimum.
    QTest::newRow("nothing remembered: 880 x 610, pulled up") << QSize() << QPoint(-40, 10) << false;
    // 880 wide: its right edge would pass the screen's, so it goes to 10.
    QTest::newRow("as wide as the screen") << QSize(800, 500) << QPoint(10, 50) << false;
    // Fits the screen, so it is centred: (800 - 700) / 2 = 50 across and (600 - 500) / 2 = 50
    // down.
    QTest::newRow("fits: centred") << QSize(700, 500) << QPoint(50, 50) << false;
    // (800 - 799) / 2 truncates to 0, which triggers the "pointx is null" log line that the warned
    // column counts.
    QTest::newRow("centre at 0: top-right corner") << QSize(799, 500) << QPoint(0, 11) << true;
}

void TstMainWindowFrame::rememberedSize()
{
    QFETCH(QSize, stored);
    QFETCH(QPoint, pos);
    QFETCH(bool, warned);
    // Every position in the rows depends on this screen size, so a different test screen fails
    // here rather than in the rows.
    QCOMPARE(availableArea(), QRect(0, 0, 800, 600));
    // An invalid QSize stores no keys, so the window uses its own remembered default.
    if (stored.isValid()) {
        storeSetting(QStringLiteral("RectNew/width"), stored.width());
        storeSetting(QStringLiteral("RectNew/height"), stored.height());
    }
    CTestLog log;
    CommonFun::setUserSetting(m_setting);
    const auto window = showWindow();

    window->setRememberedSize();

    QCOMPARE(window->pos(), pos);
    // Whatever size was remembered, the window is shown at its minimum.
    QCOMPARE(window->size(), window->minimumSize());
    const QStringList lines = log.finishLines();
    CommonFun::setGlobalData(m_data);
    QCOMPARE(lines.filter(QLatin1String("pointx is null")).size(), warned ? 1 : 0);
    // The exit line shows setRememberedSize ran to its end on each path.
    QCOMPARE(lines.filter(QLatin1String("exit fun CMainWindowNew::setRememberedSize()")).size(), 1);
}

// The card shows after the hover delay, where the cursor came in.
void TstMainWindowFrame::headPictureCard()
{
    CBusRecorder::installEach({BusGuids::pellitview});
    // The profile lives on this stack frame and is unset at the end of the test.
    ProxyConfig account;
    account.setJid(QStringLiteral("ann@orvane"));
    m_data->setUserProfile(&account);
    const auto window = showWindow();
    QWidget *head = framePart(*window, "lblPhoto");
    // Outside the window, so the platform sends no crossings of its own.
    QCursor::setPos(QPoint(5, 8));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(head, &enter);
    // The cursor moves after the Enter event. The card must still use the point where the cursor
    // came in, not this later one.
    QCursor::setPos(QPoint(6, 12));

    // QTRY_COMPARE keeps spinning the event loop until the hover timer fires, or its timeout
    // passes.
    QTRY_COMPARE(CBusRecorder::events(4271).size(), 1);

    // The card event is the only thing recorded.
    QCOMPARE(CBusRecorder::events().size(), 1);
    const RecordedEvent card = CBusRecorder::events(4271).first();
    QCOMPARE(card.receiver, BusGuids::pellitview);
    // Fields are read in the order they were written: jid, x, y, a zero, and two flags.
    const auto [jid, x, y, zero, shown, editing] =
        CEventPayload::read<QString, qint32, qint32, qint32, bool, bool>(card.payload);
    QCOMPARE(jid, QStringLiteral("ann@orvane"));
    // The entry point (5,8) set before the Enter event, not the later (6,12).
    QCOMPARE(QPoint(x, y), QPoint(5, 8));
    QCOMPARE(zero, 0);
    QVERIFY(shown);
    QVERIFY(!editing);
    m_data->setUserProfile(nullptr);
}

void TstMainWindowFrame::headPictureLeftEarlyShowsNoCard()
{
    CBusRecorder::installEach({BusGuids::pellitview});
    const auto window = showWindow();
    QWidget *head = framePart(*window, "lblPhoto");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(head, &enter);
    QTimer *hoverTimer = nullptr;
    // The hover timer is picked out as a direct child with a 500 ms interval. If several match,
    // the last one is kept.
    for (QTimer *timer : window->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == 500)
            hoverTimer = timer;
    }
    QVERIFY(hoverTimer);
    // Entering the head picture starts the timer.
    QVERIFY(hoverTimer->isActive());

    QEvent leave(QEvent::Leave);
    // Leaving before the timer fires stops it and posts one event.
    const QStringList journal = CBusRecorder::journalAfter([&] { QApplication::sendEvent(head, &leave); });

    QVERIFY(!hoverTimer->isActive());
    QCOMPARE(journal, describe(ExpectedEvent{4272, BusGuids::pellitview, {}, true, QString()}));
}

void TstMainWindowFrame::headPicturePressOpensTheProfile()
{
    CBusRecorder::installEach({BusGuids::pellitview});
    const auto window = showWindow();
    QWidget *head = framePart(*window, "lblPhoto");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(head, &enter);

    // mouseClick sends both the press and the release to the head picture.
    const QStringList journal = CBusRecorder::journalAfter([&] { QTest::mouseClick(head, Qt::LeftButton); });

    // The press posts the same event as leaving early, followed by a second one.
    QCOMPARE(journal, describe(QVector<ExpectedEvent>{{4272, BusGuids::pellitview, {}, true, QString()},
                                                      {4907, BusGuids::pellitview, {}, true}}));
    // The card that the press cut short never comes.
    for (const QTimer *timer : window->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY(timer->interval() != 500 || !timer->isActive());
}

void TstMainWindowFrame::navigationPressIsAnnounced()
{
    CBusRecorder::installEach({BusGuids::sollenview});
    const auto window = showWindow();
    QWidget *column = framePart(*window, "titleWidget");

    const QStringList journal = CBusRecorder::journalAfter([&] {
        // A right-button press at (5,5) in the column's own coordinates, sent to the column rather
        // than to the window.
        QMouseEvent pressed(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(column, &pressed);
    });

    // The press produces exactly one event, to a single receiver.
    QCOMPARE(journal, describe(ExpectedEvent{4698, BusGuids::sollenview, {}, true}));
}

void TstMainWindowFrame::loginSkinChoosesTheSavedTheme_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("applied");

    QTest::newRow("a listed theme") << "ThemeBlue" << "ThemeBlue";
    // A theme no longer listed: the current skin stays and is saved.
    QTest::newRow("a theme gone") << "ThemeRetired" << "ThemeGreen";
    QTest::newRow("nothing saved") << QString() << "ThemeGreen";
}

void TstMainWindowFrame::loginSkinChoosesTheSavedTheme()
{
    QFETCH(QString, saved);
    QFETCH(QString, applied);
    // The skin in use before login. The rows expect it to be ThemeGreen.
    SysUIData green = CommonFun::getSysUIData();
    SysUIData blue;
    blue.setThemeName(QStringLiteral("ThemeBlue"));
    blue.setPackId(QStringLiteral("ThemeBlue"));
    blue.setTransGradientStart(QStringLiteral("#0000aa"));
    blue.setTransGradientEnd(QStringLiteral("#0000ff"));
    blue.setBgWidgetStyle(QStringLiteral("background:#000080;"));
    // Both themes are listed, so a saved ThemeBlue can be found while ThemeRetired cannot.
    m_data->setThemeList({green, blue});
    // An empty row writes no key at all, unlike storing an empty string.
    if (!saved.isEmpty())
        storeSetting(QStringLiteral("SkinSetting/SkinName"), saved);
    const auto window = showWindow();

    // ThemeGrey is neither listed nor expected in any row, so the chosen theme must come from the
    // saved setting or the current skin.
    window->applyLoginSkin(QStringLiteral("ThemeGrey"));

    QCOMPARE(CommonFun::getSysUIData().getThemeName(), applied);
    const SysUIData current = CommonFun::getSysUIData();
    // The background style is wrapped in an objectName selector so it applies to bgWidget alone
    // and not to its children.
    QCOMPARE(framePart(*window, "bgWidget")->styleSheet(),
             QStringLiteral("QWidget#bgWidget{%1}").arg(current.getBgWidgetStyle()));
    // The gradient widget's style must use the chosen theme's start colour.
    QVERIFY(framePart(*window, "transWidget")->styleSheet().contains(current.getTransGradientStart()));
    // Released before the ini file is read back directly, so the check sees the name the window
    // stored, in every row.
    CommonFun::releaseModifyConfigFile();
    QCOMPARE(QSettings(m_setting->getNewConfigPath(), QSettings::IniFormat).value("SkinSetting/SkinName").toString(),
             applied);
}

void TstMainWindowFrame::loginSkinAppliesTheSavedBubbles()
{
    ChatBubbleData plain;
    plain.setPackID(QStringLiteral("plain"));
    // The plain bubble has no right image, and only round is saved as the chosen bubble.
    plain.setLeftImage(QStringLiteral("images/Bubbles/plain_left_1_1_1_1.png"));
    plain.setLeftMargin(QStringLiteral("5px 5px 5px 5px"));
    ChatBubbleData round;
    round.setPackID(QStringLiteral("round"));
    round.setLeftImage(QStringLiteral("images/Bubbles/round_left_22_3_3_9.png"));
    round.setLeftMargin(QStringLiteral("30px 10px 10px 15px"));
    round.setRightImage(QStringLiteral("images/Bubbles/round_right_20_9_3_3.png"));
    round.setRightMargin(QStringLiteral("30px 15px 10px 10px"));
    m_data->setBubbleList({plain, round});
    // Selects the round pack by its pack ID.
    storeSetting(QStringLiteral("SkinSetting/ChatBubble"), QStringLiteral("round"));
    const auto window = showWindow();

    window->applyLoginSkin(QString());

    const SysUIData skin = CommonFun::getSysUIData();
    QVERIFY2(skin.getLeftBubbleImageStyle().contains(QLatin1String("round_left_22_3_3_9.png")),
             qPrintable(skin.getLeftBubbleImageStyle()));
    QVERIFY2(skin.getRightBubbleImageStyle().contains(QLatin1String("round_right_20_9_3_3.png")),
             qPrintable(skin.getRightBubbleImageStyle()));
    // The padding is the margin less the image's borders.
    QCOMPARE(skin.getLeftBubblePadding(), QStringLiteral("8px 7px 7px 6px"));
    QCOMPARE(skin.getRightBubblePadding(), QStringLiteral("10px 6px 7px 7px"));
}

void TstMainWindowFrame::loginSkinHints_data()
{
    QTest::addColumn<bool>("featureOn");
    QTest::addColumn<bool>("skinWindowOpened");
    QTest::addColumn<bool>("activityOpened");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<bool>("redDot");

    // The expected texts use the same tr keys the window uses, so they match under any
    // translation.
    const QString skin = QObject::tr("clickchangeskin");
    const QString activity = QObject::tr("clickopenactivity");
    // The red dot shows only while the skin window has never been opened, whatever the activity
    // flag is.
    QTest::newRow("both new") << true << false << false << QStringList{skin, activity} << true;
    QTest::newRow("skin window seen") << true << true << false << QStringList{activity} << false;
    QTest::newRow("both seen") << true << true << true << QStringList() << false;
    // With no features, no hints or dot are made, even though neither window was opened.
    QTest::newRow("feature off") << false << false << false << QStringList() << false;
}

// The hints are made at login. The skin hint and its red dot show right
// of the column at once and follow its width; the activity hint waits for
// the activity button it points at, which this window has not made.
void TstMainWindowFrame::loginSkinHints()
{
    QFETCH(bool, featureOn);
    QFETCH(bool, skinWindowOpened);
    QFETCH(bool, activityOpened);
    QFETCH(QStringList, hints);
    QFETCH(bool, redDot);
    // An empty feature list switches the hints off. Other rows keep the default list.
    if (!featureOn)
        m_data->setFeatureList({});
    storeSetting(QStringLiteral("SkinSetting/SkinWidgetOpen"), skinWindowOpened ? "1" : "0");
    storeSetting(QStringLiteral("Activity/ActivityWidgetOpen"), activityOpened ? "1" : "0");
    const auto window = showWindow();
    QWidget *body = framePart(*window, "centralWidget");
    // Labels that existed before login, so the red dot can be found as the one new plain QLabel.
    const QList<QLabel *> before = body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);

    const auto check = [&] {
        QStringList made;
        for (const TipLabel *hint : body->findChildren<TipLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            made << hint->tipText();
            const bool skinHint = hint->tipText() == QObject::tr("clickchangeskin");
            // Only the skin hint is visible. The activity hint exists but stays hidden.
            QCOMPARE(hint->isVisible(), skinHint);
            if (skinHint)
                QCOMPARE(hint->pos(), QPoint(body->width() - 128, 26));
        }
        QCOMPARE(made, hints);
        QLabel *dot = nullptr;
        for (QLabel *label : body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            // A new label that is not a TipLabel can only be the red dot.
            if (!before.contains(label) && !qobject_cast<TipLabel *>(label))
                dot = label;
        }
        QCOMPARE(dot != nullptr, redDot);
        if (dot) {
            QVERIFY(dot->isVisible());
            // An 8 x 8 dot, 100 pixels in from the right edge and 10 down.
            QCOMPARE(dot->geometry(), QRect(body->width() - 100, 10, 8, 8));
        }
    };

    window->applyLoginSkin(QString());
    check();
    // Widening by 40 moves both the hint and the dot 40 to the right, and the same checks must
    // still hold.
    window->resize(window->width() + 40, window->height());
    check();
}

// The skin button on a page asks for the skin window: it opens, and its
// hint and red dot are gone for good, also at the next login.
void TstMainWindowFrame::openingTheSkinWindowEndsItsHint()
{
    // A local override that only counts calls. cleanup resets the shell services before it goes
    // out of scope.
    struct CountingSkins : SkinServices
    {
        int shown = 0;
        void showSkinChangeWidget() override { ++shown; }
    } skins;
    CShellServices::instance().skins.setObject(&skins);
    // Skin window never opened and activity already opened, so login makes only the skin hint and
    // its dot.
    storeSetting(QStringLiteral("SkinSetting/SkinWidgetOpen"), "0");
    storeSetting(QStringLiteral("Activity/ActivityWidgetOpen"), "1");
    const auto window = showWindow();
    QWidget *body = framePart(*window, "centralWidget");
    const int labelsBefore = body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size();
    window->applyLoginSkin(QString());
    // The two extra labels are the skin hint and the red dot.
    QCOMPARE(body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), labelsBefore + 2);

    window->slot_skinChangeWidgetShow();
    // A second call still opens the window even though the hint is already gone.
    window->slot_skinChangeWidgetShow();

    QCOMPARE(skins.shown, 2);
    QCOMPARE(body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), labelsBefore);
    // Waits for the flag's write to finish, so getSkinWidgetOpen reads the stored value.
    CommonFun::getModifyConfigFile()->waitForPendingWrites();
    QVERIFY(CommonFun::getSkinWidgetOpen());
    // A later login reads the flag and makes no hint or dot again.
    window->applyLoginSkin(QString());
    QCOMPARE(body->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), labelsBefore);
}

ORVANE_TEST_MAIN(TstMainWindowFrame)
#include "tst_mainwindowframe.moc"
