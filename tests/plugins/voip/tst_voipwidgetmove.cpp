/*
 * Drives the fixed-size call window with synthetic mouse events and checks its edge detection, its
 * drag to a new place and its banded edge drag. Each case gets a fresh window at (100, 100) from
 * init, backed by fresh global data and a contact hook, and cleanup takes them down in reverse
 * order. The mouse helper picks the receiver the way a pointer grab would, so a press, its moves
 * and its release reach the child under the cursor and stay with it until the release. visibleBand
 * finds the rubber band that the window shows while one of its edges is dragged.
 */
#include "CGlobalData.h"
#include "CQuellinContactHooks.h"
#include "CTestRunner.h"
#include "CVoipWidget.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MyRubberBand.h"

#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// The window's fixed size, which init checks; the edge rows and the band arithmetic are worked out
// from it.
constexpr int kWidth = 523;
constexpr int kHeight = 403;

// The primary screen's available area. It sets the lowest place a drag may reach and the cap on a
// band's width and height.
QSize availableSize()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

} // namespace

// Moving the frameless call window with the mouse and banding a new place
// for it from its edges, with mouse events delivered the way the window
// system delivers them: to the child under the cursor, passed on to the
// window by the children that do not want them.
class TstVoipWidgetMove : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void edgeCodeByDistance_data();
    void edgeCodeByDistance();
    void dragMovesWithTheCursor_data();
    void dragMovesWithTheCursor();
    void edgeDragBandsThenPlaces_data();
    void edgeDragBandsThenPlaces();
    void rightButtonNeitherMovesNorResizes();

private:
    // Sends a mouse event at a point of the window to the widget under it,
    // and keeps that widget for the moves and the release that follow, as
    // the window system's grab does.
    void mouse(QEvent::Type type, const QPoint &global, Qt::MouseButton button = Qt::NoButton,
               Qt::MouseButtons held = Qt::NoButton);
    void hover(const QPoint &local) { mouse(QEvent::MouseMove, m_window->mapToGlobal(local)); }
    MyRubberBand *visibleBand() const;

    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CVoipWidget> m_window;
    // Widget that got the last press and receives the events that follow until the release.
    // QPointer drops to null if that widget is destroyed, and the helper then falls back to the
    // widget under the cursor.
    QPointer<QWidget> m_grab;
};

void TstVoipWidgetMove::initTestCase()
{
    // Keeps the application running when a window closes, so one case's windows cannot end the
    // run.
    QApplication::setQuitOnLastWindowClosed(false);
    dpiSetFactor(1.0);
}

void TstVoipWidgetMove::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    // Any user id gets a FriendData built from that id, so the call info set below has a contact
    // for "bob@im".
    CQuellinContactHooks::instance().friendData = [](const QString &userId) { return FriendData(userId); };
    m_window = std::make_unique<CVoipWidget>();
    // The voice page: nothing on it takes mouse moves for itself.
    m_window->setCallInfo({QStringLiteral("bob@im")}, CVoipWidget::VoiceCall, true, false);
    m_window->move(100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The edge and band rows depend on the window keeping exactly this size.
    QCOMPARE(m_window->size(), QSize(kWidth, kHeight));
}

void TstVoipWidgetMove::cleanup()
{
    // The window goes first, while the hooks and global data set up in init are still in place.
    // The data object is freed only after the global pointer to it is cleared.
    m_window.reset();
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstVoipWidgetMove::mouse(QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                              Qt::MouseButtons held)
{
    // Between a press and its release, the grabbed widget gets each event even if the cursor has
    // left it. A press, or any event when there is no grab, goes to the child under the point, or
    // to the window itself where there is no child.
    QWidget *target = m_grab;
    if (type == QEvent::MouseButtonPress || !target) {
        QWidget *under = m_window->childAt(m_window->mapFromGlobal(global));
        target = under ? under : m_window.get();
    }
    if (type == QEvent::MouseButtonPress)
        m_grab = target;
    // The event carries the point three ways: relative to the receiver, relative to the window and
    // on the screen.
    QMouseEvent event(type, target->mapFromGlobal(global), m_window->mapFromGlobal(global), global, button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    // The grab ends only after the release is delivered, so the release reaches the same widget as
    // the press.
    if (type == QEvent::MouseButtonRelease)
        m_grab = nullptr;
}

MyRubberBand *TstVoipWidgetMove::visibleBand() const
{
    // The band is a top-level widget. The first visible one is returned, and null means no band is
    // showing.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *band = qobject_cast<MyRubberBand *>(widget); band && band->isVisible())
            return band;
    }
    return nullptr;
}

void TstVoipWidgetMove::edgeCodeByDistance_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("cursor");

    // Edge codes combine bits, as the corner rows show: left 1, top 2, right 4, bottom 8, so
    // top-left is 3 and bottom-right is 12. A point up to 4 px in from a border counts as that
    // edge, and 5 px in does not. With right = 522, x 518 gives 4 and x 517 gives 0.
    const int right = kWidth - 1;
    const int bottom = kHeight - 1;
    QTest::newRow("on the left border") << QPoint(0, 200) << 1 << int(Qt::SizeHorCursor);
    QTest::newRow("3 px inside the left") << QPoint(3, 200) << 1 << int(Qt::SizeHorCursor);
    QTest::newRow("5 px inside the left") << QPoint(5, 200) << 0 << int(Qt::ArrowCursor);
    QTest::newRow("4 px inside the top") << QPoint(200, 4) << 2 << int(Qt::SizeVerCursor);
    QTest::newRow("4 px inside the right") << QPoint(right - 4, 200) << 4 << int(Qt::SizeHorCursor);
    QTest::newRow("5 px inside the right") << QPoint(right - 5, 200) << 0 << int(Qt::ArrowCursor);
    QTest::newRow("4 px inside the bottom") << QPoint(200, bottom - 4) << 8 << int(Qt::SizeVerCursor);
    QTest::newRow("top-left corner") << QPoint(2, 2) << 3 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right corner") << QPoint(right - 2, 2) << 6 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left corner") << QPoint(2, bottom - 2) << 9 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right corner") << QPoint(right - 2, bottom - 2) << 12 << int(Qt::SizeFDiagCursor);
    QTest::newRow("middle") << QPoint(260, 200) << 0 << int(Qt::ArrowCursor);
}

void TstVoipWidgetMove::edgeCodeByDistance()
{
    QFETCH(QPoint, local);
    QFETCH(int, cursor);

    QTEST(m_window->edgeAt(local.x(), local.y()), "edge");
    // The cursor first moves to the middle, where it is an arrow. The shape compared is then the
    // one set by the move onto the tested point.
    hover(QPoint(260, 200));
    hover(local);
    QCOMPARE(int(m_window->cursor().shape()), cursor);
}

void TstVoipWidgetMove::dragMovesWithTheCursor_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("placed");

    // The press is at (300, 120): 200 by 20 into the window at (100, 100).
    const int lowest = availableSize().height() - 10;
    // The cursor moves by 50 by 50, so the window goes from (100, 100) to (150, 150). A move 20 px
    // below lowest would put the top exactly at lowest. On the left nothing holds the window back,
    // and x goes to -100.
    QTest::newRow("follows the cursor") << QPoint(350, 170) << QPoint(150, 150);
    QTest::newRow("kept above the bottom of the screen") << QPoint(300, lowest + 500) << QPoint(100, lowest);
    QTest::newRow("just above the bottom") << QPoint(300, lowest + 20) << QPoint(100, lowest);
    QTest::newRow("into the top-left corner") << QPoint(200, 20) << QPoint(0, 0);
    QTest::newRow("past the left side") << QPoint(100, 120) << QPoint(-100, 100);
}

void TstVoipWidgetMove::dragMovesWithTheCursor()
{
    QFETCH(QPoint, to);
    const QPoint press(300, 120);

    // The pointer arrives at (200, 20) inside the window before pressing there, as a real pointer
    // would.
    hover(press - QPoint(100, 100));
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

    QTEST(m_window->pos(), "placed");
    // A press away from the edges moves the window directly, with no band.
    QVERIFY(!visibleBand());

    // Once released, the mouse moves alone.
    const QPoint placed = m_window->pos();
    mouse(QEvent::MouseMove, to + QPoint(40, 40));
    QCOMPARE(m_window->pos(), placed);
}

void TstVoipWidgetMove::edgeDragBandsThenPlaces_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("band");

    const QSize screen = availableSize();
    // The window's right side is at start.x + 523. In the "wider" row, a drag to x 100 from 200
    // gives a band from 100 to 723, 623 wide. In the first row, a drag inward to 300 would go
    // below 523, so the band keeps the window's own rectangle.
    QTest::newRow("left edge, narrower: the right side stays")
        << QPoint(200, 100) << QPoint(2, 200) << QPoint(300, 300) << QRect(200, 100, kWidth, kHeight);
    QTest::newRow("left edge, wider") << QPoint(200, 100) << QPoint(2, 200) << QPoint(100, 300)
                                      << QRect(100, 100, kWidth + 100, kHeight);
    // The width is capped at the available width, and the right side stays at 823. For an
    // available width of 800, the band is (300 + 523 - 800, 100, 800, 403) = (23, 100, 800, 403).
    QTest::newRow("left edge, wider than the screen")
        << QPoint(300, 100) << QPoint(2, 200) << QPoint(0, 300)
        << QRect(300 + kWidth - screen.width(), 100, screen.width(), kHeight);
    // For the top edge: dragging down from 150 to 250 would make the window shorter than 403, so
    // the band is unchanged. Dragging up from 250 to 10 caps the height at the available height,
    // with the bottom kept at 653.
    QTest::newRow("top edge, lower: the bottom stays")
        << QPoint(100, 150) << QPoint(200, 2) << QPoint(300, 250) << QRect(100, 150, kWidth, kHeight);
    QTest::newRow("top edge, taller than the screen")
        << QPoint(100, 250) << QPoint(200, 2) << QPoint(300, 10)
        << QRect(100, 250 + kHeight - screen.height(), kWidth, screen.height());
    QTest::newRow("right edge, narrower") << QPoint(100, 100) << QPoint(kWidth - 2, 200) << QPoint(400, 300)
                                          << QRect(100, 100, kWidth, kHeight);
    // The corner brings the right and bottom sides to the cursor: from (100, 100) to (700, 550)
    // gives 600 by 450.
    QTest::newRow("bottom-right corner, larger") << QPoint(100, 100) << QPoint(kWidth - 2, kHeight - 2)
                                                 << QPoint(700, 550) << QRect(100, 100, 600, 450);
    // Pulling the top-left corner inward by 50 would shrink both sides, so the band keeps the
    // window's size.
    QTest::newRow("top-left corner, held at the minimum")
        << QPoint(100, 100) << QPoint(2, 2) << QPoint(150, 150) << QRect(100, 100, kWidth, kHeight);
}

// The window's size is fixed: the release places it where the band starts.
void TstVoipWidgetMove::edgeDragBandsThenPlaces()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, to);
    QFETCH(QRect, band);
    m_window->move(start);
    // The press is in screen coordinates, so it is mapped only after the move to start.
    const QPoint press = m_window->mapToGlobal(pressAt);

    // The pointer comes through the middle and then onto the edge, so the press lands where the
    // edge cursor was set.
    hover(QPoint(260, 200));
    hover(pressAt);
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(visibleBand());
    // The press alone shows a band over the window's own rectangle.
    QCOMPARE(visibleBand()->geometry(), QRect(start, QSize(kWidth, kHeight)));
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    QVERIFY(visibleBand());
    QCOMPARE(visibleBand()->geometry(), band);
    // While the band follows the cursor, the window itself stays put.
    QCOMPARE(m_window->pos(), start);

    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!visibleBand());
    // Only the position is taken from the band; the window stays 523 by 403.
    QCOMPARE(m_window->geometry(), QRect(band.topLeft(), QSize(kWidth, kHeight)));
}

void TstVoipWidgetMove::rightButtonNeitherMovesNorResizes()
{
    const QPoint start = m_window->pos();
    // One point on the left edge and one in the top area away from the edges, so neither an edge
    // drag nor a plain drag starts with the right button.
    for (const QPoint &local : {QPoint(2, 200), QPoint(260, 20)}) {
        const QPoint press = m_window->mapToGlobal(local);
        hover(local);
        mouse(QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseMove, press - QPoint(80, 60), Qt::NoButton, Qt::RightButton);
        QVERIFY(!visibleBand());
        mouse(QEvent::MouseButtonRelease, press - QPoint(80, 60), Qt::RightButton, Qt::NoButton);
        QCOMPARE(m_window->pos(), start);
    }
}

ORVANE_TEST_MAIN(TstVoipWidgetMove)
#include "tst_voipwidgetmove.moc"
