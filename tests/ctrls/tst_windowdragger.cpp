/*
 * Tests CWindowDragger by sending synthetic mouse events straight to a frameless 200 by 150 window
 * placed at (100, 100). A left press starts a drag, each move shifts the window by the cursor's
 * travel since the press, and a release ends it. An optional area callback limits where a press
 * may start a drag, and a right press never does. A move whose computed position is (0, 0) leaves
 * the window where it is.
 */
#include "CTestRunner.h"
#include "CWindowDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

namespace {

// Turns a global cursor position into a local one by subtracting the window's frame top-left, e.g.
// (110, 120) on a window at (100, 100) gives (10, 10); on release the held-buttons state is empty,
// otherwise it is the button itself.
void sendMouse(QWidget *window, QEvent::Type type, Qt::MouseButton button, const QPoint &globalPos)
{
    const QPoint local = globalPos - window->frameGeometry().topLeft();
    QMouseEvent event(type, local, globalPos, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
    // Delivered synchronously, so the window need not be shown and the result can be checked on
    // the next line.
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

class TstWindowDragger : public QObject
{
    Q_OBJECT

private slots:
    void dragMovesTheWindow();
    void onlyTheLeftButtonInsideTheAreaDrags();
    void positionZeroIsNotApplied();
    void pressOnTheTopLeftPixelDrags();
};

void TstWindowDragger::dragMovesTheWindow()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    CWindowDragger dragger(&window);
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, {110, 120});
    QVERIFY(dragger.isDragging());
    sendMouse(&window, QEvent::MouseMove, Qt::LeftButton, {160, 170});
    // The press at (110, 120) grabs the window 10, 20 from its corner; moving to (160, 170) puts
    // the corner at 160 - 10, 170 - 20, i.e. (150, 150).
    QCOMPARE(window.pos(), QPoint(150, 150));
    sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, {160, 170});
    QVERIFY(!dragger.isDragging());
    // After the release, a move of any distance leaves the window in place.
    sendMouse(&window, QEvent::MouseMove, Qt::NoButton, {300, 300});
    QCOMPARE(window.pos(), QPoint(150, 150));
}

void TstWindowDragger::onlyTheLeftButtonInsideTheAreaDrags()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    // A title band of 30 pixels.
    CWindowDragger dragger(&window, [] { return QRect(0, 0, 200, 30); });
    // A right press inside the band never starts a drag.
    sendMouse(&window, QEvent::MouseButtonPress, Qt::RightButton, {110, 110});
    QVERIFY(!dragger.isDragging());
    // Global (110, 140) is local (10, 40), below the 30-pixel band, so a left press there doesn't
    // drag either, and the move after it leaves the window at (100, 100).
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, {110, 140});
    QVERIFY(!dragger.isDragging());
    sendMouse(&window, QEvent::MouseMove, Qt::LeftButton, {150, 180});
    QCOMPARE(window.pos(), QPoint(100, 100));
    // Local (10, 10) lies in the band, so this left press starts a drag.
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, {110, 110});
    QVERIFY(dragger.isDragging());
}

void TstWindowDragger::positionZeroIsNotApplied()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    CWindowDragger dragger(&window);
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, {110, 110});
    // The grab offset is (10, 10), so a move to (10, 10) computes (0, 0), which is not applied and
    // leaves the window at (100, 100); one pixel further right gives (1, 0), which is.
    sendMouse(&window, QEvent::MouseMove, Qt::LeftButton, {10, 10});
    QCOMPARE(window.pos(), QPoint(100, 100));
    sendMouse(&window, QEvent::MouseMove, Qt::LeftButton, {11, 10});
    QCOMPARE(window.pos(), QPoint(1, 0));
}

void TstWindowDragger::pressOnTheTopLeftPixelDrags()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    CWindowDragger dragger(&window);
    // Local (0, 0), the very corner, still counts as inside; with a zero offset the move to (140,
    // 130) puts the window there.
    sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, {100, 100});
    QVERIFY(dragger.isDragging());
    sendMouse(&window, QEvent::MouseMove, Qt::LeftButton, {140, 130});
    QCOMPARE(window.pos(), QPoint(140, 130));
}

ORVANE_TEST_MAIN(TstWindowDragger)
#include "tst_windowdragger.moc"
