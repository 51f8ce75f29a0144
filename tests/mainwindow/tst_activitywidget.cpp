/*
 * Tests ActivityWidget, a fixed-size child that emits signal_clickActivityWidget and can be
 * dragged within its parent. It covers its size and cursor at DPI factors 1 and 2, which presses
 * count as clicks, and how left drags move it and stop at the parent's edges. It also checks where
 * updatePosition places it after the parent resizes. Mouse events are built by hand from points in
 * the parent's coordinates and sent straight to the widget. init fixes the DPI factor at 1 so the
 * expected pixel sizes hold, and cleanup resets it.
 */
#include "ActivityWidget.h"
#include "CTestRunner.h"
#include "DpiScale.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One mouse event at a point of the parent, the way the button receives it.
void sendMouse(ActivityWidget &widget, QEvent::Type type, Qt::MouseButton button, const QPoint &inParent)
{
    // Goes through global coordinates because the widget moves during a drag. Each event's local
    // point must use the widget's position at that moment.
    const QPoint global = widget.parentWidget()->mapToGlobal(inParent);
    const QPoint local = widget.mapFromGlobal(global);
    // A release holds no buttons any more; a press or move holds the one given.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move event reports no button of its own, only the held ones.
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Press at a point, move through the given points, release at the last.
void drag(ActivityWidget &widget, Qt::MouseButton button, const QPoint &from, const QList<QPoint> &path)
{
    sendMouse(widget, QEvent::MouseButtonPress, button, from);
    for (const QPoint &point : path)
        sendMouse(widget, QEvent::MouseMove, button, point);
    // An empty path releases where it pressed, which makes a plain click.
    sendMouse(widget, QEvent::MouseButtonRelease, button, path.isEmpty() ? from : path.last());
}

} // namespace

class TstActivityWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void clicksAndDrags_data();
    void clicksAndDrags();
    void dragStopsAtTheEdges_data();
    void dragStopsAtTheEdges();
    void moveToTheCornerIsIgnored();
    void otherButtonKeepsTheDragUntilALeftRelease();
    void reanchorsWhenTheParentResizes_data();
    void reanchorsWhenTheParentResizes();
};

void TstActivityWidget::init()
{
    dpiSetFactor(1.0);
}

void TstActivityWidget::cleanup()
{
    dpiResetFactor();
}

void TstActivityWidget::form()
{
    QWidget parent;
    parent.resize(900, 650);
    ActivityWidget widget(&parent);
    // At factor 1 the widget is fixed at 100 x 112.
    QCOMPARE(widget.minimumSize(), QSize(100, 112));
    QCOMPARE(widget.maximumSize(), QSize(100, 112));
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("label"))->cursor().shape(), Qt::PointingHandCursor);

    // At factor 2 the widget and its label double to 200 x 224.
    dpiSetFactor(2.0);
    ActivityWidget scaled(&parent);
    QCOMPARE(scaled.maximumSize(), QSize(200, 224));
    QCOMPARE(scaled.findChild<QLabel *>(QStringLiteral("label"))->maximumSize(), QSize(200, 224));
}

void TstActivityWidget::clicksAndDrags_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QPoint>("position");

    // The button stands at (400, 300); the press is at (410, 310).
    const QList<QPoint> still;
    // A still click emits the signal twice, whichever button; a left drag emits it once.
    QTest::newRow("left click") << int(Qt::LeftButton) << still << 2 << QPoint(400, 300);
    QTest::newRow("right click") << int(Qt::RightButton) << still << 2 << QPoint(400, 300);
    // Press at (410, 310) and last move at (460, 350) give a shift of (50, 40): the widget goes
    // from (400, 300) to (450, 340).
    QTest::newRow("left drag") << int(Qt::LeftButton) << QList<QPoint>{{430, 320}, {460, 350}} << 1
                               << QPoint(450, 340);
    // A right-button drag leaves the widget in place and counts as a still click.
    QTest::newRow("right drag moves nothing") << int(Qt::RightButton) << QList<QPoint>{{460, 350}} << 2
                                              << QPoint(400, 300);
}

void TstActivityWidget::clicksAndDrags()
{
    QFETCH(int, button);
    QFETCH(QList<QPoint>, path);
    QFETCH(int, clicks);
    QFETCH(QPoint, position);
    QWidget parent;
    parent.resize(900, 650);
    ActivityWidget widget(&parent);
    widget.move(400, 300);
    QSignalSpy clicked(&widget, &ActivityWidget::signal_clickActivityWidget);

    drag(widget, Qt::MouseButton(button), {410, 310}, path);

    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(widget.pos(), position);
}

void TstActivityWidget::dragStopsAtTheEdges_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("position");

    // Parent 900 x 650, button 100 x 112: the far limits are one pixel
    // short of 800 and 538.
    QTest::newRow("past the left edge") << QPoint(-50, 310) << QPoint(0, 300);
    // The press at (410, 310) moved to (-50, 310) would put the widget at x = -60, which is
    // clamped to 0.
    QTest::newRow("past the top edge") << QPoint(410, -40) << QPoint(400, 0);
    QTest::newRow("past the right edge") << QPoint(2000, 310) << QPoint(799, 300);
    QTest::newRow("past the bottom edge") << QPoint(410, 900) << QPoint(400, 537);
    QTest::newRow("past the lower right corner") << QPoint(2000, 900) << QPoint(799, 537);
    // Moving to (808, 310) shifts the widget by 398 to x = 798, one inside the limit of 799, so no
    // clamping applies.
    QTest::newRow("just inside the right limit") << QPoint(808, 310) << QPoint(798, 300);
}

void TstActivityWidget::dragStopsAtTheEdges()
{
    QFETCH(QPoint, to);
    QFETCH(QPoint, position);
    QWidget parent;
    parent.resize(900, 650);
    ActivityWidget widget(&parent);
    widget.move(400, 300);

    drag(widget, Qt::LeftButton, {410, 310}, {to});

    QCOMPARE(widget.pos(), position);
}

void TstActivityWidget::moveToTheCornerIsIgnored()
{
    QWidget parent;
    parent.resize(900, 650);
    ActivityWidget widget(&parent);
    widget.move(400, 300);
    QSignalSpy clicked(&widget, &ActivityWidget::signal_clickActivityWidget);

    // A move whose position works out as exactly (0, 0) is no move at all:
    // the release still counts as a click.
    drag(widget, Qt::LeftButton, {410, 310}, {{10, 10}});
    QCOMPARE(widget.pos(), QPoint(400, 300));
    // Two emissions, the same as a still click.
    QCOMPARE(clicked.count(), 2);
}

void TstActivityWidget::otherButtonKeepsTheDragUntilALeftRelease()
{
    QWidget parent;
    parent.resize(900, 650);
    ActivityWidget widget(&parent);
    widget.move(400, 300);
    QSignalSpy clicked(&widget, &ActivityWidget::signal_clickActivityWidget);

    sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, {410, 310});
    // A shift of 10 moves the widget to (410, 300).
    sendMouse(widget, QEvent::MouseMove, Qt::LeftButton, {420, 310});
    sendMouse(widget, QEvent::MouseButtonRelease, Qt::RightButton, {420, 310});
    // Still dragging: the right release neither ended it nor counted.
    sendMouse(widget, QEvent::MouseMove, Qt::LeftButton, {430, 310});
    // The move to 430 is a shift of 20 from the press, so the drag survived the right release.
    QCOMPARE(widget.pos(), QPoint(420, 300));
    sendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, {430, 310});
    // Only the left release ends the drag, and it counts once, as any drag does.
    QCOMPARE(clicked.count(), 1);
    sendMouse(widget, QEvent::MouseMove, Qt::NoButton, {500, 400});
    // With the drag over, a move without buttons leaves the widget where it is.
    QCOMPARE(widget.pos(), QPoint(420, 300));
}

void TstActivityWidget::reanchorsWhenTheParentResizes_data()
{
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QSize>("after");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("near the lower right: same distances")
        << QSize(900, 650) << QPoint(700, 438) << QSize(1100, 750) << QPoint(899, 537);
    QTest::newRow("near the upper left: stays") << QSize(900, 650) << QPoint(20, 30) << QSize(1100, 750)
                                                << QPoint(20, 30);
    QTest::newRow("near the lower right of a smaller window")
        << QSize(900, 650) << QPoint(700, 438) << QSize(600, 500) << QPoint(399, 287);
    QTest::newRow("far from the edges: in proportion")
        << QSize(1800, 650) << QPoint(850, 30) << QSize(900, 650) << QPoint(425, 30);
    QTest::newRow("far from the top and bottom: in proportion")
        << QSize(900, 1300) << QPoint(20, 600) << QSize(900, 650) << QPoint(20, 300);
}

void TstActivityWidget::reanchorsWhenTheParentResizes()
{
    QFETCH(QSize, before);
    QFETCH(QPoint, start);
    QFETCH(QSize, after);
    QFETCH(QPoint, position);
    QWidget parent;
    parent.resize(before);
    ActivityWidget widget(&parent);
    widget.move(start);

    parent.resize(after);
    // Called by hand, so the test does not depend on a resize event reaching the widget.
    widget.updatePosition(&parent);
    QCOMPARE(widget.pos(), position);

    // Drags stop at the edges of the new size.
    drag(widget, Qt::LeftButton, position + QPoint(5, 5), {{5000, 5000}});
    // The drag to (5000, 5000) is clamped to the new far limits, the new size less one pixel less
    // the widget's 100 x 112.
    QCOMPARE(widget.pos(), QPoint(after.width() - 1 - 100, after.height() - 1 - 112));
}

ORVANE_TEST_MAIN(TstActivityWidget)
#include "tst_activitywidget.moc"
