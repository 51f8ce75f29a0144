/*
 * Tests CMenuEx: the style sheet each menu type gets, how the sheet scales with DPI while the
 * maximum width does not, that a right-button release triggers nothing, that a long menu scrolls
 * in one column, and that replacing the menu's style deletes the old style object later. sendMouse
 * hands synthetic mouse events straight to the menu. processPendingEvents runs one pass of the
 * event loop, so objects scheduled for later deletion are gone before the checks. cleanup resets
 * the DPI factor after each test.
 */
#include "CMenuEx.h"
#include "CTestRunner.h"
#include "DpiScale.h"
#include "ScrollingMenuStyle.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The part shared by every type's sheet; an item rule, and for some types more rules, follow it.
const QString MENU = QStringLiteral("QMenu{max-width:300px;border-radius:2px;background-color:#ffffff;"
                                    "border: 1px solid #e0e0e0;padding-top:5px;font-size:14px;color:#333333;}"
                                    "QMenu::item:selected{background: #e0e0e0;color:#333333;}"
                                    "QMenu::item:disabled{color:#c8c8c8;}");
// Used by types 0 and 1, whose items have an icon or a check mark to the left. The two item rules
// differ only in left padding: 35 here, 15 below.
const QString ITEM_35 = QStringLiteral("QMenu::item{color:#333333;height:30px; padding-left:35px;padding-right:20px;}");
// Used by a new menu, by type 2 and by any number with no look of its own, such as 9.
const QString ITEM_15 = QStringLiteral("QMenu::item{color:#333333;height:30px; padding-left:15px;padding-right:20px;}");
// Appended for type 1. The unitless width and height of 15 are left alone when the sheet is
// scaled; only the margin grows.
const QString TICKS = QStringLiteral(
    "QMenu::indicator:non-exclusive:checked {margin-left:10px;width:15;height:15;"
    "border-image:url(Resources/images/CommonCtrls/zelk_list_ic_selected.png);}"
    "QMenu::indicator:exclusive:checked {margin-left:10px;width:15;height:15;"
    "border-image:url(Resources/images/CommonCtrls/zelk_list_ic_selected.png);}");

// Only a press reports its button as held; a move or release carries no held buttons, as after a
// real release. The event is delivered at once with sendEvent, not queued.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Runs the event loop until what is queued now has been handled.
void processPendingEvents()
{
    // The zero timer is queued behind whatever is already waiting. When it quits the loop, earlier
    // events have been handled, and the tests rely on this for objects deleted with deleteLater.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TstMenuEx : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void styleSheetOfEachType_data();
    void styleSheetOfEachType();
    void scaledSheetButUnscaledWidth();
    void rightReleaseNeverTriggers();
    void tallMenuScrollsInOneColumn();
    void oneStyleObjectInUse();
};

void TstMenuEx::cleanup()
{
    dpiResetFactor();
}

void TstMenuEx::styleSheetOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sheet");

    // -1 means setMenuStyle is never called, so the row checks the sheet set at construction.
    QTest::newRow("new menu") << -1 << MENU + ITEM_15;
    QTest::newRow("0, icons") << 0 << MENU + ITEM_35 + QStringLiteral("QMenu::icon{padding-left:20px;}");
    QTest::newRow("1, check marks") << 1 << MENU + ITEM_35 + TICKS;
    QTest::newRow("2, plain") << 2 << MENU + ITEM_15;
    QTest::newRow("9 looks plain") << 9 << MENU + ITEM_15;
}

void TstMenuEx::styleSheetOfEachType()
{
    QFETCH(int, type);
    QFETCH(QString, sheet);
    // A factor of 1 keeps the sheet's numbers as written, so the whole sheet can be compared
    // exactly.
    dpiSetFactor(1.0);
    CMenuEx menu(QStringLiteral("title"));
    QCOMPARE(menu.title(), QStringLiteral("title"));
    if (type >= 0)
        menu.setMenuStyle(type);
    QCOMPARE(menu.styleSheet(), sheet);
}

void TstMenuEx::scaledSheetButUnscaledWidth()
{
    // At factor 2 every pixel value in the sheet doubles, for example 300 becomes 600, 30 becomes
    // 60 and 15 becomes 30, while maximumWidth() stays at 300.
    dpiSetFactor(2.0);
    CMenuEx menu;
    QCOMPARE(menu.maximumWidth(), 300);
    const QString sheet = menu.styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("max-width:600px")));
    QVERIFY(sheet.contains(QStringLiteral("height:60px")));
    QVERIFY(sheet.contains(QStringLiteral("padding-left:30px")));
    menu.setMenuStyle(1);
    // The check marks' size carries no unit and stays.
    QVERIFY(menu.styleSheet().contains(QStringLiteral("margin-left:20px;width:15;height:15;")));
}

void TstMenuEx::rightReleaseNeverTriggers()
{
    CMenuEx menu;
    QAction *first = menu.addAction(QStringLiteral("first"));
    menu.addAction(QStringLiteral("second"));
    QSignalSpy triggered(&menu, &QMenu::triggered);
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QPoint onFirst = menu.actionGeometry(first).center();
    // The move makes the first action active first, so the presses that follow hit an active
    // action.
    sendMouse(&menu, QEvent::MouseMove, Qt::NoButton, onFirst);
    QCOMPARE(menu.activeAction(), first);

    sendMouse(&menu, QEvent::MouseButtonPress, Qt::RightButton, onFirst);
    sendMouse(&menu, QEvent::MouseButtonRelease, Qt::RightButton, onFirst);
    // A right press and release neither trigger the action nor close the menu.
    QCOMPARE(triggered.count(), 0);
    QVERIFY(menu.isVisible());

    sendMouse(&menu, QEvent::MouseButtonPress, Qt::LeftButton, onFirst);
    sendMouse(&menu, QEvent::MouseButtonRelease, Qt::LeftButton, onFirst);
    // A left press and release then trigger the same action exactly once.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction *>(), first);
}

void TstMenuEx::tallMenuScrollsInOneColumn()
{
    CMenuEx menu;
    // 100 entries are enough that the last one lies below the screen, which the final check
    // confirms.
    for (int i = 0; i < 100; ++i)
        menu.addAction(QStringLiteral("entry %1").arg(i));
    // The scroll hint and the 15-pixel scroller height come from the menu's own style object.
    QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu), 1);
    QCOMPARE(menu.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &menu), 15);
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QRect screen = menu.screen()->availableGeometry();
    QVERIFY(menu.height() <= screen.height());
    // A menu that may not scroll would lay its entries out in columns.
    const QList<QAction *> actions = menu.actions();
    // The same x for the first and last entries means every entry is in one column.
    QCOMPARE(menu.actionGeometry(actions.last()).x(), menu.actionGeometry(actions.first()).x());
    QVERIFY(menu.actionGeometry(actions.last()).bottom() > screen.height());
}

void TstMenuEx::oneStyleObjectInUse()
{
    auto *menu = new CMenuEx;
    QPointer<ScrollingMenuStyle> first = menu->menuStyle();
    QVERIFY(first);
    // Setting a type replaces the style object; the old one stays alive until the event loop runs.
    menu->setMenuStyle(0);
    QPointer<ScrollingMenuStyle> second = menu->menuStyle();
    QVERIFY(second && second != first);
    processPendingEvents();
    QVERIFY(first.isNull());
    QVERIFY(!second.isNull());
    QCOMPARE(menu->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, menu), 1);

    // Deleted while open, it still has its style through its destruction.
    menu->addAction(QStringLiteral("entry"));
    menu->popup(QPoint(10, 10));
    // Deleting the open menu leaves its style alive until the next pass of the loop.
    delete menu;
    QVERIFY(!second.isNull());
    processPendingEvents();
    QVERIFY(second.isNull());
}

ORVANE_TEST_MAIN(TstMenuEx)
#include "tst_menuex.moc"
