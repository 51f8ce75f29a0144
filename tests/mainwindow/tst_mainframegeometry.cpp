/*
 * Drives the static geometry helpers of CMainFrameGeometry through table-driven Qt tests: each
 * _data function fills rows, and its partner fetches them, sets the DPI factor the row needs and
 * compares one helper's result. The helpers cover which window borders a point touches and the
 * cursor for it, the rectangle a border drag proposes within the limits resizeLimits builds, where
 * a dragged or released window may sit, the maximised and opening geometry, the size restored from
 * settings, and what closing does. The DPI factor is process-wide state, so cleanup puts it back
 * after every test function.
 */
#include "CMainFrameGeometry.h"
#include "CTestRunner.h"
#include "DpiScale.h"

#include <QtTest>

// These declarations let the data columns and QFETCH carry a cursor shape and a close action as
// QVariant values.
Q_DECLARE_METATYPE(Qt::CursorShape)
Q_DECLARE_METATYPE(CMainFrameGeometry::CloseAction)

namespace {

// A desktop with a task bar at the bottom, and the offscreen test screen,
// which is smaller than the window's minimum of 880 x 610.
const QRect kDesktop(0, 0, 1920, 1040);
const QRect kSmallScreen(0, 0, 800, 600);

} // namespace

class TstMainFrameGeometry : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void hitTestEdges_data();
    void hitTestEdges();
    void cursorForRegion_data();
    void cursorForRegion();
    void rubberRect_data();
    void rubberRect();
    void dragPosition_data();
    void dragPosition();
    void releasePosition_data();
    void releasePosition();
    void maximisedGeometry_data();
    void maximisedGeometry();
    void rememberedSize_data();
    void rememberedSize();
    void openingPosition_data();
    void openingPosition();
    void closeAction_data();
    void closeAction();
};

// Runs after every test function, so a factor of 2 set by one row never reaches the next
// function's rows.
void TstMainFrameGeometry::cleanup()
{
    dpiResetFactor();
}

// Regions are bit sets, with left 1, top 2, right 4 and bottom 8, and a corner is the sum of its
// two sides: top-right is 2 + 4 = 6 and bottom-right 4 + 8 = 12.
void TstMainFrameGeometry::hitTestEdges_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("region");

    // The window is 880 x 610: its last column is 879, its last row 609.
    QTest::newRow("inside") << QPoint(100, 100) << 1.0 << 0;
    // The left margin covers columns 0 to 4: x = 4 is in it and x = 5 is not, five pixels in all.
    QTest::newRow("left, at the margin") << QPoint(4, 100) << 1.0 << 1;
    QTest::newRow("left, one past it") << QPoint(5, 100) << 1.0 << 0;
    QTest::newRow("top") << QPoint(100, 0) << 1.0 << 2;
    // Counted back from the last column 879, the right margin is also five pixels, 875 to 879; the
    // bottom one is rows 605 to 609.
    QTest::newRow("right, at the margin") << QPoint(875, 100) << 1.0 << 4;
    QTest::newRow("right, one past it") << QPoint(874, 100) << 1.0 << 0;
    QTest::newRow("bottom") << QPoint(100, 605) << 1.0 << 8;
    QTest::newRow("top-left") << QPoint(0, 0) << 1.0 << 3;
    QTest::newRow("top-right") << QPoint(879, 2) << 1.0 << 6;
    QTest::newRow("bottom-left") << QPoint(3, 609) << 1.0 << 9;
    QTest::newRow("bottom-right") << QPoint(879, 609) << 1.0 << 12;
    // The margin is a pixel count, not a scaled size.
    QTest::newRow("left at factor 2") << QPoint(4, 100) << 2.0 << 1;
    QTest::newRow("not left at factor 2") << QPoint(5, 100) << 2.0 << 0;
}

void TstMainFrameGeometry::hitTestEdges()
{
    QFETCH(QPoint, pos);
    QFETCH(double, factor);
    QFETCH(int, region);
    dpiSetFactor(factor);

    // The window rectangle is the same 880 x 610 at the origin in every row, so only the point and
    // the factor change.
    QCOMPARE(CMainFrameGeometry::hitTestEdges(QRect(0, 0, 880, 610), pos), region);
}

void TstMainFrameGeometry::cursorForRegion_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<Qt::CursorShape>("shape");

    QTest::newRow("none") << 0 << Qt::ArrowCursor;
    QTest::newRow("left") << 1 << Qt::SizeHorCursor;
    QTest::newRow("right") << 4 << Qt::SizeHorCursor;
    QTest::newRow("top") << 2 << Qt::SizeVerCursor;
    QTest::newRow("bottom") << 8 << Qt::SizeVerCursor;
    // Opposite corners share a diagonal cursor: top-left 3 and bottom-right 12 both give
    // SizeFDiagCursor, and top-right 6 and bottom-left 9 give SizeBDiagCursor.
    QTest::newRow("top-left") << 3 << Qt::SizeFDiagCursor;
    QTest::newRow("bottom-right") << 12 << Qt::SizeFDiagCursor;
    QTest::newRow("top-right") << 6 << Qt::SizeBDiagCursor;
    QTest::newRow("bottom-left") << 9 << Qt::SizeBDiagCursor;
    // A window narrower than two margins touches both sides at once.
    QTest::newRow("left and right") << 5 << Qt::ArrowCursor;
    // 15 has all four bits set; like 5, it gets the plain arrow.
    QTest::newRow("every side") << 15 << Qt::ArrowCursor;
}

void TstMainFrameGeometry::cursorForRegion()
{
    QFETCH(int, region);
    QFETCH(Qt::CursorShape, shape);

    QCOMPARE(CMainFrameGeometry::cursorForRegion(region), shape);
}

void TstMainFrameGeometry::rubberRect_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<QPoint>("global");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("leftWidth");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRect>("expected");

    // A window from (100, 50) to (999, 669), right edge 1000, bottom 670;
    // minimum 880 x 610, widest 1920 + list width - 247.
    const QRect w(100, 50, 900, 620);
    // Every row built by this helper uses the same window, the desktop's available area, a list
    // width of 247 and factor 1, so only the region, cursor point and expected rectangle vary.
    const auto row = [&](const char *name, int region, const QPoint &g, const QRect &expected) {
        QTest::newRow(name) << region << g << w << kDesktop << 247 << 1.0 << expected;
    };
    // A left drag moves the left edge to the cursor's x and keeps the right edge at 1000: x = 60
    // gives 1000 - 60 = 940 wide.
    row("left: wider", 1, {60, 300}, QRect(60, 50, 940, 620));
    // x = 150 would leave 850, under the 880 minimum, so the left edge stops at 1000 - 880 = 120;
    // x = -1000 would give 2000, over the widest 1920, so it stops at 1000 - 1920 = -920.
    row("left: below the minimum keeps the right edge", 1, {150, 300}, QRect(120, 50, 880, 620));
    row("left: beyond the widest keeps the right edge", 1, {-1000, 300}, QRect(-920, 50, 1920, 620));
    row("top: higher", 2, {500, 20}, QRect(100, 20, 900, 650));
    // The top is clamped the same way against the bottom at 670: y = 80 would leave 590, so the
    // top stops at 670 - 610 = 60, and y = -400 would pass the available height 1040, so it stops
    // at 670 - 1040 = -370.
    row("top: below the minimum keeps the bottom", 2, {500, 80}, QRect(100, 60, 900, 610));
    row("top: the available height keeps the bottom", 2, {500, -400}, QRect(100, -370, 900, 1040));
    row("top-left", 3, {60, 20}, QRect(60, 20, 940, 650));
    row("top-left: held at the minimum", 3, {200, 100}, QRect(120, 60, 880, 610));
    // Right and bottom drags keep the top-left at (100, 50) and size from the cursor: x = 1100
    // gives 1000 wide, x = 900 gives 800 raised to 880, and x = 2100 gives 2000 lowered to 1920.
    row("right: wider", 4, {1100, 300}, QRect(100, 50, 1000, 620));
    row("right: raised to the minimum", 4, {900, 300}, QRect(100, 50, 880, 620));
    row("right: lowered to the widest", 4, {2100, 300}, QRect(100, 50, 1920, 620));
    row("top-right", 6, {1100, 20}, QRect(100, 20, 1000, 650));
    row("top-right: top held at the minimum", 6, {1100, 100}, QRect(100, 60, 1000, 610));
    // y = 700 gives 650 high, y = 600 gives 550 raised to 610, and y = 1200 gives 1150 lowered to
    // 1040.
    row("bottom: lower", 8, {500, 700}, QRect(100, 50, 900, 650));
    row("bottom: raised to the minimum", 8, {500, 600}, QRect(100, 50, 900, 610));
    row("bottom: lowered to the available height", 8, {500, 1200}, QRect(100, 50, 900, 1040));
    row("bottom-left", 9, {60, 700}, QRect(60, 50, 940, 650));
    row("bottom-left: left held at the minimum", 9, {200, 700}, QRect(120, 50, 880, 650));
    row("bottom-right", 12, {1100, 700}, QRect(100, 50, 1001, 651));
    // No border: what was proposed before stays, within the limits.
    QTest::newRow("no border keeps the last proposal")
        << 0 << QPoint(5, 5) << w << kDesktop << 247 << 1.0 << QRect(40, 30, 1000, 700);
    // Region 5 is the left and right bits together, and like region 0 it returns the previous
    // proposal passed to rubberRect, whatever the cursor.
    QTest::newRow("an unknown region keeps it too")
        << 5 << QPoint(5, 5) << w << kDesktop << 247 << 1.0 << QRect(40, 30, 1000, 700);
    // A wider list column widens the widest window by as much.
    QTest::newRow("right: a wider list column")
        << 4 << QPoint(2100, 300) << w << kDesktop << 300 << 1.0 << QRect(100, 50, 1973, 620);
    // At factor 2 the minimum height is 1220 and the widest window is the
    // available width plus the list width less 494.
    QTest::newRow("top at factor 2") << 2 << QPoint(500, 200) << QRect(100, 50, 1800, 1300)
                                     << QRect(0, 0, 3840, 2080) << 494 << 2.0 << QRect(100, 130, 1800, 1220);
    // A screen smaller than the minimum: the window's minimum wins over
    // the screen's size.
    QTest::newRow("small screen: left") << 1 << QPoint(-50, 300) << QRect(0, 0, 880, 610) << kSmallScreen
                                        << 247 << 1.0 << QRect(80, 0, 880, 610);
    // The available height 600 is below the 610 minimum, so a bottom drag to y = 900 still ends
    // 610 high; in the row before, the width likewise stays 880 although the screen is only 800
    // wide.
    QTest::newRow("small screen: bottom") << 8 << QPoint(300, 900) << QRect(0, 0, 880, 610) << kSmallScreen
                                          << 247 << 1.0 << QRect(0, 0, 880, 610);
}

void TstMainFrameGeometry::rubberRect()
{
    QFETCH(int, region);
    QFETCH(QPoint, global);
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(int, leftWidth);
    QFETCH(double, factor);
    QFETCH(QRect, expected);
    dpiSetFactor(factor);
    // Follows the list column: at factor 1 a list width of 247 gives 880 + 247 - 247 = 880 and 300
    // gives 933; at factor 2 with 494 it gives 1760.
    const int minWidth = dpiScaleInt(880) + leftWidth - dpiScaleInt(247);
    const auto limits = CMainFrameGeometry::resizeLimits(available, minWidth, leftWidth);

    // Every row proposes from the same previous rectangle (40, 30, 1000, 700), which border rows
    // replace and borderless rows return as it stands.
    QCOMPARE(CMainFrameGeometry::rubberRect(region, global, window, QRect(40, 30, 1000, 700), limits), expected);
}

void TstMainFrameGeometry::dragPosition_data()
{
    QTest::addColumn<QPoint>("global");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("expected");

    // The new top-left is the cursor less the grab offset: (500, 400) - (100, 20) = (400, 380).
    QTest::newRow("follows the cursor") << QPoint(500, 400) << QPoint(100, 20) << 1.0 << QPoint(400, 380);
    QTest::newRow("may go above the top") << QPoint(500, 5) << QPoint(100, 20) << 1.0 << QPoint(400, -15);
    // From y = 1100 the top would be 1080, but it is held 10 above the available bottom 1040, at
    // 1030; at factor 2 the gap doubles to 20, giving 1020.
    QTest::newRow("stops 10 above the bottom") << QPoint(500, 1100) << QPoint(100, 20) << 1.0 << QPoint(400, 1030);
    QTest::newRow("stops 20 above it at factor 2")
        << QPoint(500, 1100) << QPoint(100, 20) << 2.0 << QPoint(400, 1020);
    QTest::newRow("the origin means no move") << QPoint(100, 20) << QPoint(100, 20) << 1.0 << QPoint();
}

void TstMainFrameGeometry::dragPosition()
{
    QFETCH(QPoint, global);
    QFETCH(QPoint, offset);
    QFETCH(double, factor);
    QFETCH(QPoint, expected);
    dpiSetFactor(factor);

    // The available area is the desktop in every row, so the bottom limit is always measured from
    // 1040.
    QCOMPARE(CMainFrameGeometry::dragPosition(global, offset, kDesktop), expected);
}

void TstMainFrameGeometry::releasePosition_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // A released window's top may sit at most 2 above the available area's top: -30 rises to -2,
    // -2 stays, and with a bar down to y 40 the limit is 38.
    QTest::newRow("above the top") << QPoint(100, -30) << kDesktop << QPoint(100, -2);
    QTest::newRow("at the limit") << QPoint(100, -2) << kDesktop << QPoint(100, -2);
    QTest::newRow("on the screen") << QPoint(100, 300) << kDesktop << QPoint(100, 300);
    QTest::newRow("under a task bar at the top") << QPoint(100, 10) << QRect(0, 40, 1920, 1040) << QPoint(100, 38);
}

void TstMainFrameGeometry::releasePosition()
{
    QFETCH(QPoint, pos);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    dpiSetFactor(2.0);  // the limit is not scaled

    QCOMPARE(CMainFrameGeometry::releasePosition(pos, available), expected);
}

void TstMainFrameGeometry::maximisedGeometry_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QRect>("expected");

    // With a task bar the result is the available area grown by 2 on each side: (0, 0, 1920, 1040)
    // becomes (-2, -2, 1924, 1044), and on the second screen (1920, 0, 1280, 984) becomes (1918,
    // -2, 1284, 988).
    QTest::newRow("task bar: the available area and 2 beyond it")
        << kDesktop << QRect(0, 0, 1920, 1080) << 1.0 << QRect(-2, -2, 1924, 1044);
    // When the available area is the whole screen, the height is the screen's less 40 and the
    // width is not grown: 1080 - 40 = 1040; at factor 2 both double, -4 and 2160 - 80 = 2080.
    QTest::newRow("auto-hidden task bar: a strip of 40 stays free")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << 1.0 << QRect(-2, -2, 1920, 1040);
    QTest::newRow("auto-hidden task bar at factor 2")
        << QRect(0, 0, 3840, 2160) << QRect(0, 0, 3840, 2160) << 2.0 << QRect(-4, -4, 3840, 2080);
    QTest::newRow("a second screen") << QRect(1920, 0, 1280, 984) << QRect(1920, 0, 1280, 1024) << 1.0
                                     << QRect(1918, -2, 1284, 988);
}

void TstMainFrameGeometry::maximisedGeometry()
{
    QFETCH(QRect, available);
    QFETCH(QRect, screen);
    QFETCH(double, factor);
    QFETCH(QRect, expected);
    dpiSetFactor(factor);

    QCOMPARE(CMainFrameGeometry::maximisedGeometry(available, screen), expected);
}

void TstMainFrameGeometry::rememberedSize_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("fits") << QSize(1000, 700) << kDesktop << 1.0 << QSize(1000, 700);
    // A side as large as the available area is replaced on its own by its default, 880 wide or 610
    // high, and the other side is kept.
    QTest::newRow("as wide as the screen") << QSize(1920, 700) << kDesktop << 1.0 << QSize(880, 700);
    QTest::newRow("as high as the screen") << QSize(1000, 1040) << kDesktop << 1.0 << QSize(1000, 610);
    // An empty size, or a side under 5, replaces both sides with 880 x 610, while 5 x 5 is kept;
    // at factor 2 the bound becomes 10, so a width of 9 falls back.
    QTest::newRow("nothing remembered") << QSize(0, 0) << kDesktop << 1.0 << QSize(880, 610);
    QTest::newRow("too narrow") << QSize(4, 700) << kDesktop << 1.0 << QSize(880, 610);
    QTest::newRow("too low") << QSize(1000, 4) << kDesktop << 1.0 << QSize(880, 610);
    QTest::newRow("just kept") << QSize(5, 5) << kDesktop << 1.0 << QSize(5, 5);
    // The smallest kept size is scaled; the fall-back is not.
    QTest::newRow("too narrow at factor 2") << QSize(9, 700) << kDesktop << 2.0 << QSize(880, 610);
    // The default comes back even though it is larger than the 800 x 600 screen.
    QTest::newRow("small screen") << QSize(0, 0) << kSmallScreen << 1.0 << QSize(880, 610);
}

void TstMainFrameGeometry::rememberedSize()
{
    QFETCH(QSize, stored);
    QFETCH(QRect, available);
    QFETCH(double, factor);
    QFETCH(QSize, expected);
    dpiSetFactor(factor);

    QCOMPARE(CMainFrameGeometry::rememberedSize(stored, available), expected);
}

void TstMainFrameGeometry::openingPosition_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("centredAtZero");

    // Centred in the available area: (1920 - 880) / 2 = 520 and (1040 - 610) / 2 = 215.
    QTest::newRow("centred") << QSize(880, 610) << kDesktop << 1.0 << QPoint(520, 215) << false;
    // Higher than the screen: the top is pulled to 10 (DPI).
    QTest::newRow("small screen") << QSize(880, 610) << kSmallScreen << 1.0 << QPoint(-40, 10) << false;
    // On the small screen the centred top would be (600 - 610) / 2 = -5, which is raised to 10, or
    // 20 at factor 2, while the left of -40 stays off screen.
    QTest::newRow("small screen at factor 2") << QSize(880, 610) << kSmallScreen << 2.0 << QPoint(-40, 20) << false;
    QTest::newRow("bottom above the centre")
        << QSize(700, 610) << QRect(0, 0, 800, 600) << 1.0 << QPoint(50, 10) << false;
    QTest::newRow("right edge left of the centre")
        << QSize(880, 610) << QRect(-100, 0, 1000, 800) << 1.0 << QPoint(19, 95) << false;
    // A centre of exactly 0 sends the window to the top-right corner.
    QTest::newRow("centre at 0") << QSize(1919, 610) << kDesktop << 1.0 << QPoint(0, 11) << true;
}

void TstMainFrameGeometry::openingPosition()
{
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(double, factor);
    QFETCH(QPoint, expected);
    QFETCH(bool, centredAtZero);
    dpiSetFactor(factor);

    // The flag starts as the opposite of the expected value, so the second comparison passes only
    // if openingPosition writes it.
    bool atZero = !centredAtZero;
    QCOMPARE(CMainFrameGeometry::openingPosition(size, available, &atZero), expected);
    QCOMPARE(atZero, centredAtZero);
}

void TstMainFrameGeometry::closeAction_data()
{
    QTest::addColumn<QString>("warn");
    QTest::addColumn<QString>("close");
    QTest::addColumn<CMainFrameGeometry::CloseAction>("action");

    QTest::newRow("nothing set: ask") << QString() << QString() << CMainFrameGeometry::AskUser;
    // The warning setting must be exactly "1" for the close setting to count; any other value,
    // empty included, asks the user.
    QTest::newRow("warning on: ask, whatever was chosen") << "0" << "1" << CMainFrameGeometry::AskUser;
    QTest::newRow("no warning, quit") << "1" << "1" << CMainFrameGeometry::ExitProgram;
    // With the warning off, "1" quits, "0" hides, and an empty or any other value minimises.
    QTest::newRow("no warning, hide") << "1" << "0" << CMainFrameGeometry::HideWindow;
    QTest::newRow("no warning, nothing chosen") << "1" << QString() << CMainFrameGeometry::MinimiseWindow;
    QTest::newRow("no warning, unknown choice") << "1" << "2" << CMainFrameGeometry::MinimiseWindow;
}

void TstMainFrameGeometry::closeAction()
{
    QFETCH(QString, warn);
    QFETCH(QString, close);
    QFETCH(CMainFrameGeometry::CloseAction, action);

    QCOMPARE(CMainFrameGeometry::closeAction(warn, close), action);
}

ORVANE_TEST_GUILESS_MAIN(TstMainFrameGeometry)
#include "tst_mainframegeometry.moc"
