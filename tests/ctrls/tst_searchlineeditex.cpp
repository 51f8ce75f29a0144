/*
 * Tests CSearchLineEditEx, a box whose line edit holds a QLabel. That label shows a search glyph
 * while the box is empty and a clear glyph once it has text, and a left click on the clear glyph
 * empties the box. Further tests cover clearing without textChanged, the select-all that a
 * focus-in plus a click on text queues, and the length limits applied to the line edit. init gives
 * the skin a distinct icon colour and edit background so both widgets' sheets can be matched.
 * cleanup removes the global data and resets the DPI factor that glyphFollowsTheText raises.
 */
#include "CGlobalData.h"
#include "CSearchLineEditEx.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Icon-font glyphs, compared with the label text by code point.
const QString SEARCH_GLYPH = QString(QChar(0xE629));
const QString CLEAR_GLYPH = QString(QChar(0xE62C));

void sendFocusIn(QWidget *target)
{
    // Carries the reason a mouse click would give, and is delivered synchronously like the mouse
    // helpers.
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(target, &event);
}

// Types each character as a key of its own; QTest::keyClicks knows ASCII
// keys only.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Runs the event loop until what is queued now has been handled.
void processPendingEvents()
{
    QEventLoop loop;
    // A zero-delay timer is queued behind everything already posted, so the loop quits only after
    // those events have been handled.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TstSearchLineEditEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void labelHiddenUntilSwitchedOn();
    void glyphFollowsTheText_data();
    void glyphFollowsTheText();
    void clearGlyphEmptiesTheBox();
    void clearSilently();
    void clickIntoTextSelectsAll();
    void clickIntoEmptyBox();
    void budgetAsTheLineEdit();

private:
    CGlobalData m_data;
};

void TstSearchLineEditEx::init()
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setIconColor(QStringLiteral("#050505"));
    skin.setEditBgColor(QStringLiteral("#010101"));
    m_data.setSysUIData(skin);
    CommonFun::setGlobalData(&m_data);
}

void TstSearchLineEditEx::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstSearchLineEditEx::labelHiddenUntilSwitchedOn()
{
    CSearchLineEditEx box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The glyph label is a child of the line edit, not of the box itself.
    auto *label = box.lineEdit()->findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY(!label->isVisible());
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#050505;"));
    QVERIFY(box.lineEdit()->styleSheet().contains(QStringLiteral("background-color:#010101;")));
    box.setText(QStringLiteral("abc"));
    // Outside search mode setText puts no glyph in the label.
    QVERIFY(label->text().isEmpty());

    box.setSearchMode(0);
    QVERIFY(!label->isVisible());
    // Only mode 1 shows the label, and it starts with the search glyph.
    box.setSearchMode(1);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), SEARCH_GLYPH);
}

void TstSearchLineEditEx::glyphFollowsTheText_data()
{
    QTest::addColumn<bool>("showSearchIcon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("pixelSize");

    // At factor 2 the search glyph uses pixel size 24 and the clear glyph 20. Without the search
    // icon an empty box shows no glyph, while text still brings the clear glyph.
    QTest::newRow("empty") << true << "" << SEARCH_GLYPH << 24;
    QTest::newRow("text") << true << "a" << CLEAR_GLYPH << 20;
    QTest::newRow("empty, no search icon") << false << "" << "" << -1;
    QTest::newRow("text, no search icon") << false << "a" << CLEAR_GLYPH << 20;
}

void TstSearchLineEditEx::glyphFollowsTheText()
{
    QFETCH(bool, showSearchIcon);
    QFETCH(QString, text);
    QFETCH(QString, glyph);
    QFETCH(int, pixelSize);
    dpiSetFactor(2.0);
    CSearchLineEditEx box;
    box.setShowSearchIcon(showSearchIcon);
    box.initUi();
    auto *label = box.lineEdit()->findChild<QLabel *>();
    QCOMPARE(label->maximumSize(), QSize(32, 32));
    // Setting other text first makes the second setText a real change, so the empty rows go from
    // the clear glyph back.
    box.setText(QStringLiteral("something"));
    box.setText(text);
    QCOMPARE(label->text(), glyph);
    // A pixelSize of -1 marks rows with no glyph, whose font is not checked.
    if (pixelSize > 0) {
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().family(), CommonFun::getIconFont().family());
    }
}

void TstSearchLineEditEx::clearGlyphEmptiesTheBox()
{
    CSearchLineEditEx box;
    box.initUi();
    auto *label = box.lineEdit()->findChild<QLabel *>();
    QSignalSpy changed(&box, &CSearchLineEditEx::textChanged);

    // A click on the search glyph of an empty box does nothing.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(changed.count(), 0);

    box.setText(QStringLiteral("query"));
    // A right click on the clear glyph leaves the text alone.
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("query"));
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(box.lineEdit()->text().isEmpty());
    // Two changes: "query" from setText and an empty string from the clear, after which the search
    // glyph is back.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toString(), QString());
    QCOMPARE(label->text(), SEARCH_GLYPH);
}

void TstSearchLineEditEx::clearSilently()
{
    CSearchLineEditEx box;
    box.initUi();
    box.setText(QStringLiteral("query"));
    QSignalSpy changed(&box, &CSearchLineEditEx::textChanged);
    box.clearSilently();
    QVERIFY(box.lineEdit()->text().isEmpty());
    // No textChanged is emitted, yet the label still returns to the search glyph.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.lineEdit()->findChild<QLabel *>()->text(), SEARCH_GLYPH);
    // Later clears report again.
    box.setText(QStringLiteral("x"));
    box.clear();
    // setText and clear each report one change, so the silence applied only to clearSilently.
    QCOMPARE(changed.count(), 2);
}

void TstSearchLineEditEx::clickIntoTextSelectsAll()
{
    CSearchLineEditEx box;
    box.resize(200, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setText(QStringLiteral("query"));
    QSignalSpy changed(&box, &CSearchLineEditEx::textChanged);
    QSignalSpy clicked(&box, &CSearchLineEditEx::signal_click);
    QSignalSpy selectAll(&box, &CSearchLineEditEx::signal_setSelectAll);

    sendFocusIn(box.lineEdit());
    QTest::mouseClick(box.lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // After focus-in and a click, textChanged repeats the unchanged text once and
    // signal_setSelectAll is emitted once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("query"));
    QCOMPARE(selectAll.count(), 1);
    // The click placed the cursor; the queued selection comes after it.
    QVERIFY(!box.lineEdit()->hasSelectedText());
    processPendingEvents();
    QCOMPARE(box.lineEdit()->selectedText(), QStringLiteral("query"));
    QCOMPARE(clicked.count(), 1);

    // Calling it again outside that click leaves nothing selected, so it does not simply select
    // everything on every call.
    box.slot_setSelectAll();
    QVERIFY(!box.lineEdit()->hasSelectedText());
}

void TstSearchLineEditEx::clickIntoEmptyBox()
{
    CSearchLineEditEx box;
    QSignalSpy changed(&box, &CSearchLineEditEx::textChanged);
    QSignalSpy selectAll(&box, &CSearchLineEditEx::signal_setSelectAll);
    sendFocusIn(box.lineEdit());
    // With an empty box the focus-in emits neither signal.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(selectAll.count(), 0);
}

void TstSearchLineEditEx::budgetAsTheLineEdit()
{
    CSearchLineEditEx box;
    box.setText(QStringLiteral("abcdefg"));
    box.setCursorPosition(0);
    // The limit cuts the existing text down to "abc" and refuses a fourth typed letter.
    box.limitLength(3);
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("abc"));
    box.setCursorPosition(3);
    QTest::keyClicks(box.lineEdit(), QStringLiteral("d"));
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("abc"));
    // With "abc" already present, one 中 brings the count to 4 and the second is refused, so the
    // limit counts 中 as one character.
    box.limitCharLength(4);
    typeText(box.lineEdit(), QStringLiteral("中中"));
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("abc中"));
}

ORVANE_TEST_MAIN(TstSearchLineEditEx)
#include "tst_searchlineeditex.moc"
