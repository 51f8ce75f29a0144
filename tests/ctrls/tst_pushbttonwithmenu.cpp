/*
 * Tests CPushBttonWithMenu, a push button that opens a menu of named entries on a right press. The
 * menu opens only when it is enabled and has entries. A chosen entry reports the button text and
 * then the entry text, and setActionEnabled finds entries by text. A left click still acts as a
 * plain click. openMenuWith sends the right press and reads the menu from a zero timer that fires
 * inside the menu's own loop.
 */
#include "CPushBttonWithMenu.h"
#include "CTestRunner.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

void pressRight(QWidget *target)
{
    // Sent straight to the button, with the right button as both the pressed and the held button.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(3, 3), target->mapToGlobal(QPoint(3, 3)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

// The entry texts of the menu that opens on a right press, after running
// what the open menu is handed; empty when no menu opened.
QStringList openMenuWith(QWidget *button, const std::function<void(QMenu *)> &whileOpen)
{
    QStringList entries;
    // whileOpen is captured by value and entries by reference. The single shot finds the menu
    // through the active popup and closes it after the callback, so the press can return.
    QTimer::singleShot(0, [&entries, whileOpen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions())
            entries << action->text();
        whileOpen(menu);
        menu->close();
    });
    pressRight(button);
    // Lets the single shot run when no menu's loop did.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    return entries;
}

void doNothing(QMenu *)
{
}

} // namespace

class TstPushBttonWithMenu : public QObject
{
    Q_OBJECT

private slots:
    void rightPressOpensTheMenuOnlyWhenOnAndFilled();
    void chosenEntryReportsButtonTextFirst();
    void entriesByText();
    void leftClickStaysAClick();
};

void TstPushBttonWithMenu::rightPressOpensTheMenuOnlyWhenOnAndFilled()
{
    CPushBttonWithMenu button;
    button.setMenuEnabled(true);
    // Enabled but with no entries, no menu opens.
    QVERIFY(openMenuWith(&button, doNothing).isEmpty());

    button.addMenuAction(QStringLiteral("renameGroup"));
    // With an entry but with the menu disabled, no menu opens either.
    button.setMenuEnabled(false);
    QVERIFY(!button.isMenuEnabled());
    QVERIFY(openMenuWith(&button, doNothing).isEmpty());

    button.setMenuEnabled(true);
    QCOMPARE(openMenuWith(&button, doNothing), QStringList{QStringLiteral("renameGroup")});
}

void TstPushBttonWithMenu::chosenEntryReportsButtonTextFirst()
{
    CPushBttonWithMenu button;
    button.setText(QStringLiteral("Group A"));
    button.setMenuEnabled(true);
    button.addMenuAction(QStringLiteral("renameGroup"));
    button.addMenuAction(QStringLiteral("delGroup"));
    QSignalSpy chosen(&button, &CPushBttonWithMenu::signal_triggerAction);
    // Triggers the second entry, "delGroup", while the menu is open.
    openMenuWith(&button, [](QMenu *menu) { menu->actions().at(1)->trigger(); });
    QCOMPARE(chosen.count(), 1);
    // The signal's arguments are the button text first and the entry text second.
    QCOMPARE(chosen.at(0), (QVariantList{QStringLiteral("Group A"), QStringLiteral("delGroup")}));
}

void TstPushBttonWithMenu::entriesByText()
{
    CPushBttonWithMenu button;
    button.setMenuEnabled(true);
    button.addMenuAction(QStringLiteral("topPostion"));
    // The same name is added twice, and both entries are kept.
    button.addMenuAction(QStringLiteral("topPostion"));
    // Nothing is disabled for an unknown name; the test expects both entries to stay as they were.
    button.setActionEnabled(QStringLiteral("unknown"), false);
    button.setActionEnabled(QStringLiteral("topPostion"), false);
    QList<bool> enabled;
    openMenuWith(&button, [&enabled](QMenu *menu) {
        for (const QAction *action : menu->actions())
            enabled << action->isEnabled();
    });
    // Both entries stay; the name reaches the later one.
    QCOMPARE(enabled, (QList<bool>{true, false}));
}

void TstPushBttonWithMenu::leftClickStaysAClick()
{
    CPushBttonWithMenu button;
    button.resize(80, 30);
    button.setMenuEnabled(true);
    button.addMenuAction(QStringLiteral("renameGroup"));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // With a menu set up, a left click still emits clicked exactly once.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

ORVANE_TEST_MAIN(TstPushBttonWithMenu)
#include "tst_pushbttonwithmenu.moc"
