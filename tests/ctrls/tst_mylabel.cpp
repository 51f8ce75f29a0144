/*
 * Tests MyLabel: its defaults, how its copy slot and Ctrl+C put the selection on the clipboard,
 * its context menu with copy and select-all entries, keeping the selection while that menu takes
 * focus, that the parent gets no context menu event of its own, and wrapText. runContextMenu
 * queues a zero timer before it sends the context menu event. The timer fires inside the menu's
 * own loop, where it inspects the menu through a callback and closes it, letting the send return.
 * The clipboard is set to "before" ahead of each copy, so a copy that writes nothing can be told
 * apart from one that writes an empty text.
 */
#include "CMenuEx.h"
#include "CTestRunner.h"
#include "MyLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// QLabel honours setSelection only when one of these selection flags is set.
void selectableText(MyLabel &label, const QString &text)
{
    label.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label.setText(text);
}

void sendFocusOut(QWidget *target)
{
    // Sent straight to the label, as a focus loss with no particular reason.
    QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(target, &event);
}

// Opens the label's context menu; while it runs, calls whileOpen with the
// menu and closes it. Answers whether the menu came up.
template <typename Function>
bool runContextMenu(MyLabel &label, Function whileOpen)
{
    bool shown = false;
    // Queued before the event is sent, so it runs in the event loop of the menu the label opens.
    // If no CMenuEx is the active popup, shown stays false.
    QTimer::singleShot(0, &label, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        if (auto *menu = qobject_cast<CMenuEx *>(popup)) {
            shown = true;
            whileOpen(menu);
        }
        if (popup)
            popup->close();
    });
    // The point (2, 2) lies inside the label, in both local and global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&label, &event);
    return shown;
}

// Counts the context menu events that reach it.
class MenuCounter : public QWidget
{
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *) override { ++menus; }
};

} // namespace

class TstMyLabel : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void copyText_data();
    void copyText();
    void controlCCopies_data();
    void controlCCopies();
    void menuEntries();
    void selectionThroughFocusLoss();
    void parentShowsNoSecondMenu();
    void wrapText_data();
    void wrapText();
};

void TstMyLabel::construction()
{
    MyLabel label;
    // The label uses plain text format and starts with tag 0.
    QCOMPARE(label.styleSheet(), QStringLiteral("QLabel{font-family:'Microsoft YaHei';}"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.tag(), 0);
    label.setTag(7);
    QCOMPARE(label.tag(), 7);
    label.setTipText(QStringLiteral("<b>a</b>"));
    // setTipText escapes each '<' as "&lt;" and leaves '>' as it is, so markup shows literally:
    // "<b>a</b>" becomes "&lt;b>a&lt;/b>".
    QCOMPARE(label.toolTip(), QStringLiteral("&lt;b>a&lt;/b>"));
}

void TstMyLabel::copyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("withoutSpaces");
    QTest::addColumn<QString>("copied");

    // All 11 characters are selected: runs of spaces and the tab collapse to one space each and
    // the ends are trimmed, giving "a b c".
    QTest::newRow("white space simplified") << "  a   b\tc  " << 0 << 11 << false << "a b c";
    // With spaces removed, "138 0013 8000" is copied as the 11 digits "13800138000".
    QTest::newRow("grouped number without blanks") << "138 0013 8000" << 0 << 13 << true << "13800138000";
    QTest::newRow("part of the text") << "hello world" << 6 << 5 << false << "world";
    // With nothing selected, the clipboard is still overwritten, with an empty text.
    QTest::newRow("nothing selected") << "hello" << 0 << 0 << false << "";
}

void TstMyLabel::copyText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, withoutSpaces);
    QFETCH(QString, copied);
    MyLabel label;
    selectableText(label, text);
    label.setCopyWithoutSpaces(withoutSpaces);
    label.setSelection(start, length);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    label.slot_myCopy();
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TstMyLabel::controlCCopies_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("clipboard");

    // Ctrl+C and Ctrl+Shift+C both copy the simplified "a b". With no selection the clipboard is
    // emptied, and a plain C leaves "before".
    QTest::newRow("Ctrl+C") << int(Qt::ControlModifier) << true << "a b";
    QTest::newRow("Ctrl+Shift+C") << int(Qt::ControlModifier | Qt::ShiftModifier) << true << "a b";
    QTest::newRow("Ctrl+C, no selection") << int(Qt::ControlModifier) << false << "";
    QTest::newRow("C alone") << int(Qt::NoModifier) << true << "before";
}

void TstMyLabel::controlCCopies()
{
    QFETCH(int, modifiers);
    QFETCH(bool, select);
    QFETCH(QString, clipboard);
    MyLabel label;
    selectableText(label, QStringLiteral("a   b"));
    if (select)
        label.setSelection(0, 5);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // The label's own copy would keep the blanks as they are.
    QTest::keyClick(&label, Qt::Key_C, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

// The first opening has no selection, so the copy entry is disabled; select all then selects the
// whole text. The second opening shows copy enabled, and triggering it copies that text.
void TstMyLabel::menuEntries()
{
    MyLabel label;
    selectableText(label, QStringLiteral("some text"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    QStringList texts;
    QList<bool> enabled;
    QVERIFY(runContextMenu(label, [&](CMenuEx *menu) {
        for (QAction *action : menu->actions()) {
            texts << action->text();
            enabled << action->isEnabled();
        }
        // The entries carry the standard Copy and SelectAll key sequences.
        QCOMPARE(menu->actions().at(0)->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(menu->actions().at(1)->shortcut(), QKeySequence(QKeySequence::SelectAll));
        menu->actions().at(1)->trigger();
    }));
    QCOMPARE(texts, (QStringList{ "duplicate", "selectAll" }));
    QCOMPARE(enabled, (QList<bool>{ false, true }));
    QCOMPARE(label.selectedText(), QStringLiteral("some text"));

    // The same menu again, its copy entry now enabled.
    enabled.clear();
    QVERIFY(runContextMenu(label, [&](CMenuEx *menu) {
        for (QAction *action : menu->actions())
            enabled << action->isEnabled();
        menu->actions().at(0)->trigger();
    }));
    QCOMPARE(enabled, (QList<bool>{ true, true }));
    // After two openings the label has exactly one CMenuEx child.
    QCOMPARE(label.findChildren<CMenuEx *>().size(), 1);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("some text"));
}

void TstMyLabel::selectionThroughFocusLoss()
{
    MyLabel label;
    selectableText(label, QStringLiteral("keep me"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setSelection(0, 4);

    QString selectedWhileOpen;
    // The focus loss is sent while the menu is open, and the selection is read before the menu
    // closes.
    QVERIFY(runContextMenu(label, [&](CMenuEx *) {
        sendFocusOut(&label);
        selectedWhileOpen = label.selectedText();
    }));
    QCOMPARE(selectedWhileOpen, QStringLiteral("keep"));

    // Any other focus loss clears it, once the label's window is active
    // again.
    QApplication::setActiveWindow(&label);
    // The selection is set again so the next focus loss has something to clear.
    label.setSelection(0, 4);
    sendFocusOut(&label);
    QVERIFY(!label.hasSelectedText());
}

void TstMyLabel::parentShowsNoSecondMenu()
{
    MenuCounter parent;
    // The label is owned by parent and deleted with it.
    auto *label = new MyLabel(&parent);
    label->setText(QStringLiteral("text"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(runContextMenu(*label, [](CMenuEx *) {}));
    QCOMPARE(parent.menus, 0);
}

void TstMyLabel::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("wrapped");

    // Lines break after every n characters, with no line feed after the last line: 10 characters
    // by 4 give 4, 4 and 2.
    QTest::newRow("10 by 4") << "abcdefghij" << 4 << "abcd\nefgh\nij";
    QTest::newRow("8 by 4, no trailing line feed") << "abcdefgh" << 4 << "abcd\nefgh";
    QTest::newRow("short text") << "abc" << 4 << "abc";
    // Each ideograph counts as one character, so 5 ideographs by 2 give 2, 2 and 1.
    QTest::newRow("ideographs count one each") << "中文中文中" << 2 << "中文\n中文\n中";
    // An n below 1 returns the text unchanged.
    QTest::newRow("n below 1") << "abc" << 0 << "abc";
}

void TstMyLabel::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, wrapped);
    QCOMPARE(MyLabel::wrapText(text, n), wrapped);
}

ORVANE_TEST_MAIN(TstMyLabel)
#include "tst_mylabel.moc"
