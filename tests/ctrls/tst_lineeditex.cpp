/*
 * Checks CLineEditEx, a wrapper around an inner QLineEdit reached through lineEdit(). It covers
 * the budget set by limitLength (units, where an ideograph costs two) or by limitCharLength (one
 * per character), and how that budget trims existing text around the cursor and holds against
 * typing, pasting and setText. It also covers getText's cleaned text, the signals re-emitted from
 * the inner edit, skin-driven sheets refreshed on hover, and the optional delete and display
 * buttons placed inside the edit. init installs a skin with distinct edit colours; cleanup clears
 * the global data and the DPI factor after each test.
 */
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CLineEditEx.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One ideograph, a single UTF-16 unit, and one character outside the basic plane, stored as a
// surrogate pair of two UTF-16 units.
const QString CJK = QStringLiteral("中");
const QString EMOJI = QStringLiteral("\U0001F600");

SysUIData lineEditSkin()
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setEditBgColor(QStringLiteral("#010101"));
    skin.setEditBorderColor(QStringLiteral("#020202"));
    skin.setEditHoverBorderColor(QStringLiteral("#030303"));
    skin.setEditBtnColor(QStringLiteral("#040404"));
    return skin;
}

// Rebuilds the inner edit's sheet exactly. Background and resting border come from the skin, the
// text colour is fixed, and a hover rule adds the hover border.
QString innerSheet(const QString &background, const QString &border, const QString &hover)
{
    return QStringLiteral("QLineEdit#lineEdit{border-radius:2px;background-color:%1;border:1px solid %2;"
                          "color:#333333;}QLineEdit#lineEdit::hover{border: 1px solid %3;}")
        .arg(background, border, hover);
}

void sendEvent(QObject *target, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(target, &event);
}

// Focus events carry a reason, so a plain QEvent cannot stand in for focus in or out.
void sendFocus(QWidget *target, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(target, &event);
}

// Types each character as a key of its own; QTest::keyClicks knows ASCII
// keys only.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Only image data goes on the clipboard, so the paste shortcut finds no text. setMimeData takes
// ownership of data.
void putImageOnlyOnClipboard()
{
    auto *data = new QMimeData;
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

class TstLineEditEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshFieldHasNoBudget();
    void limitCutsTheText_data();
    void limitCutsTheText();
    void typingAndPastingKeepTheBudget_data();
    void typingAndPastingKeepTheBudget();
    void setTextKeepsTheBudget();
    void getText_data();
    void getText();
    void innerEditSignals();
    void pasteShortcutWithoutText();
    void styleFollowsTheSkinAtHover();
    void deleteButton();
    void displayButton();
    void oneButtonLayoutPerField();
    void shopPasswordMode();

private:
    // Skin holder installed as the global data in init. Keeping it a member keeps the pointer
    // valid until cleanup resets it.
    CGlobalData m_data;
};

void TstLineEditEx::init()
{
    m_data.setSysUIData(lineEditSkin());
    CommonFun::setGlobalData(&m_data);
}

void TstLineEditEx::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstLineEditEx::freshFieldHasNoBudget()
{
    CLineEditEx field;
    // Before any limit call the budget reads 16777215, and 5000 ideographs pass through setText
    // untouched.
    QCOMPARE(field.limit(), 16777215);
    const QString longText(5000, QChar(0x4E2D));
    field.setText(longText);
    QCOMPARE(field.lineEdit()->text(), longText);
}

void TstLineEditEx::limitCutsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("characters");
    QTest::addColumn<int>("budget");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    // In unit mode an ideograph costs two units. "abcd" plus one ideograph is 4+2=6 units over a
    // budget of 5, so the ideograph before the cursor goes, leaving 4 units with the cursor at 4.
    QTest::newRow("fits") << "abc" << 3 << false << 5 << "abc" << 3;
    QTest::newRow("ideograph at the end, 6 to 4") << "abcd" + CJK << 5 << false << 5 << "abcd" << 4;
    QTest::newRow("letters before the cursor") << "ab" + CJK + "cd" << 5 << false << 5 << "ab" + CJK + "c" << 4;
    // Cuts start just before the cursor. In "ab", ideograph, "cd" with the cursor at 3, the
    // ideograph goes (6 down to 4 units), and the cursor moves back to 2.
    QTest::newRow("ideograph before a middle cursor") << "ab" + CJK + "cd" << 3 << false << 4 << "abcd" << 2;
    // "a" plus two ideographs is 5 units. Removing the last one leaves 3 units, under the budget
    // of 4, because ideographs cannot be split.
    QTest::newRow("ideograph jumps to n - 1") << "a" + CJK + CJK << 3 << false << 4 << "a" + CJK << 2;
    QTest::newRow("characters: three ideographs fit") << CJK + CJK + CJK + CJK << 4 << true << 3
                                                      << CJK + CJK + CJK << 3;
    // With the cursor at 0 there is nothing before it, so the cut is taken from the end instead.
    QTest::newRow("cursor at the start cuts from the end") << "abcdefg" << 0 << false << 3 << "abc" << 0;
    // Trace with a budget of 3: "ab" before the cursor goes first, leaving "cdef" with the cursor
    // at 0. That is still one over, so the cut continues from the end, giving "cde".
    QTest::newRow("cursor reaches the start") << "abcdef" << 2 << false << 3 << "cde" << 0;
    QTest::newRow("budget 0 empties") << "abc" << 2 << false << 0 << "" << 0;
    // A budget of 0 or below empties the field. limit() still reports the value exactly as it was
    // passed, so -4 reads back as -4.
    QTest::newRow("negative budget empties") << "abc" << 3 << true << -4 << "" << 0;
    // The pair is removed as a whole, never half of it, so only "ab" remains.
    QTest::newRow("a surrogate pair goes whole") << "ab" + EMOJI << 4 << false << 3 << "ab" << 2;
}

void TstLineEditEx::limitCutsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, characters);
    QFETCH(int, budget);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    CLineEditEx field;
    field.setText(text);
    // The cursor is placed after setText and before the limit call, because the cut works around
    // the cursor position at that moment.
    field.setCursorPosition(cursor);
    field.lineEdit()->setCursor(Qt::IBeamCursor);
    if (characters)
        field.limitCharLength(budget);
    else
        field.limitLength(budget);
    QCOMPARE(field.lineEdit()->text(), expected);
    QCOMPARE(field.cursorPosition(), expectedCursor);
    QCOMPARE(field.limit(), budget);
    QCOMPARE(field.isCharMode(), characters);
    // The mouse cursor shape set on the edit is still the I-beam after the limit call.
    QCOMPARE(field.lineEdit()->cursor().shape(), Qt::IBeamCursor);
}

void TstLineEditEx::typingAndPastingKeepTheBudget_data()
{
    QTest::addColumn<int>("budget");
    QTest::addColumn<bool>("characters");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    // When the field is full, a typed key is rejected wherever the cursor stands, and the cursor
    // does not move.
    QTest::newRow("full, typed at the end") << 5 << false << "abcde" << 5 << "x" << "" << "abcde" << 5;
    QTest::newRow("full, typed in the middle") << 5 << false << "abcde" << 2 << "x" << "" << "abcde" << 2;
    QTest::newRow("full, typed at the start") << 5 << false << "abcde" << 0 << "x" << "" << "abcde" << 0;
    QTest::newRow("typed until full") << 4 << false << "" << 0 << "abcdef" << "" << "abcd" << 4;
    // One unit is free but an ideograph costs two, so the typed ideograph is refused outright.
    QTest::newRow("ideograph does not fit one unit") << 5 << false << "abcd" << 4 << CJK << "" << "abcd" << 4;
    QTest::newRow("characters: ideographs count one") << 3 << true << "" << 0 << CJK + CJK + CJK + CJK << ""
                                                      << CJK + CJK + CJK << 3;
    // A paste keeps as much of its start as fits: with one unit free, "c" goes in and the
    // ideograph after it, needing two, is dropped.
    QTest::newRow("paste keeps its beginning") << 3 << false << "ab" << 2 << "" << "c" + CJK << "abc" << 3;
    QTest::newRow("paste of ideographs that fit") << 5 << false << "abc" << 3 << "" << CJK << "abc" + CJK << 4;
    // Two units are free, so "xy" of "xyz" goes in at the cursor, giving "axyb", and the cursor
    // ends after the inserted text at 3.
    QTest::newRow("paste in the middle") << 4 << false << "ab" << 1 << "" << "xyz" << "axyb" << 3;
    QTest::newRow("paste into a full field") << 4 << false << "abcd" << 2 << "" << "xyz" << "abcd" << 2;
    // The emoji pair would need more than the one free unit, so nothing is inserted rather than
    // half a pair.
    QTest::newRow("paste never splits a pair") << 3 << false << "ab" << 2 << "" << EMOJI << "ab" << 2;
}

void TstLineEditEx::typingAndPastingKeepTheBudget()
{
    QFETCH(int, budget);
    QFETCH(bool, characters);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    CLineEditEx field;
    field.setText(text);
    if (characters)
        field.limitCharLength(budget);
    else
        field.limitLength(budget);
    // Setting a budget the existing text already fits leaves that text intact, so the later edits
    // start from it.
    QCOMPARE(field.lineEdit()->text(), text);
    field.setCursorPosition(cursor);
    if (!typed.isEmpty())
        typeText(field.lineEdit(), typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(field.lineEdit(), QKeySequence::Paste);
    }
    QCOMPARE(field.lineEdit()->text(), expected);
    QCOMPARE(field.cursorPosition(), expectedCursor);
}

void TstLineEditEx::setTextKeepsTheBudget()
{
    CLineEditEx field;
    field.limitLength(5);
    // setText is held to the budget as well: eight letters against 5 units keep "abcde".
    field.setText(QStringLiteral("abcdefgh"));
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("abcde"));
    // Moving the cursor never takes anything away.
    QTest::keyClick(field.lineEdit(), Qt::Key_Home);
    QTest::keyClick(field.lineEdit(), Qt::Key_Right);
    QTest::keyClick(field.lineEdit(), Qt::Key_End);
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("abcde"));
    QCOMPARE(field.cursorPosition(), 5);
}

void TstLineEditEx::getText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks and a line feed") << "  a\nb  " << "a b";
    QTest::newRow("inner blanks stay") << "a  b" << "a  b";
    QTest::newRow("only blanks") << "   " << "";
}

void TstLineEditEx::getText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CLineEditEx field;
    // Text goes straight into the inner edit. getText trims both ends and turns the line feed into
    // a single space, while inner runs of blanks stay.
    field.lineEdit()->setText(text);
    QCOMPARE(field.getText(), expected);
}

void TstLineEditEx::innerEditSignals()
{
    CLineEditEx field;
    QSignalSpy changed(&field, &CLineEditEx::textChanged);
    QSignalSpy moved(&field, &CLineEditEx::cursorPositionChanged);
    QSignalSpy clicked(&field, &CLineEditEx::signal_click);
    QSignalSpy focusOut(&field, &CLineEditEx::signal_foucsout);

    sendFocus(field.lineEdit(), QEvent::FocusIn);
    // Focus in on an empty field emits no textChanged.
    QCOMPARE(changed.count(), 0);

    field.setText(QStringLiteral("abc"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(moved.count(), 1);
    // A new edit's first move comes from nowhere.
    QCOMPARE(moved.at(0), (QVariantList{ -1, 3 }));
    // Once there is text, each focus in re-emits textChanged carrying the current text.
    sendFocus(field.lineEdit(), QEvent::FocusIn);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("abc"));

    // A click on the inner edit surfaces as signal_click, and focus out as signal_foucsout.
    QTest::mouseClick(field.lineEdit(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    sendFocus(field.lineEdit(), QEvent::FocusOut);
    QCOMPARE(focusOut.count(), 1);
}

void TstLineEditEx::pasteShortcutWithoutText()
{
    CLineEditEx field;
    field.setText(QStringLiteral("keep"));
    // All text is selected, so a paste of anything, even empty text, would replace it.
    field.selectAll();
    putImageOnlyOnClipboard();
    QTest::keySequence(field.lineEdit(), QKeySequence::Paste);
    // A paste of nothing would have replaced the selection.
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("keep"));

    // With real text on the clipboard, the same shortcut replaces the selection.
    QApplication::clipboard()->setText(QStringLiteral("new"));
    QTest::keySequence(field.lineEdit(), QKeySequence::Paste);
    QCOMPARE(field.lineEdit()->text(), QStringLiteral("new"));
}

void TstLineEditEx::styleFollowsTheSkinAtHover()
{
    CLineEditEx field;
    QCOMPARE(field.lineEdit()->styleSheet(),
             innerSheet(QStringLiteral("#010101"), QStringLiteral("#020202"), QStringLiteral("#030303")));
    // The field's own sheet styles the edit's standard context menu.
    QCOMPARE(field.styleSheet(),
             QStringLiteral("QMenu{max-width:300px;border-radius:2px;background-color:#ffffff;"
                            "border: 1px solid #e0e0e0;padding-top:5px;font-size:14px;color:#333333;}"
                            "QMenu::item{color:#333333;height:30px; padding-left:15px;padding-right:20px;}"
                            "QMenu::item:selected{background: #e0e0e0;color:#333333;}"
                            "QMenu::item:disabled{color:#c8c8c8;}"));

    // The skin changes only in background and hover border. The resting border keeps #020202,
    // which shows the sheet is rebuilt from the skin and not patched.
    SysUIData skin = lineEditSkin();
    skin.setEditBgColor(QStringLiteral("#0a0a0a"));
    skin.setEditHoverBorderColor(QStringLiteral("#0c0c0c"));
    CommonFun::setSysUIData(skin);
    // A Leave does not restyle; the old sheet stays until a HoverEnter rereads the skin.
    sendEvent(field.lineEdit(), QEvent::Leave);
    QCOMPARE(field.lineEdit()->styleSheet(),
             innerSheet(QStringLiteral("#010101"), QStringLiteral("#020202"), QStringLiteral("#030303")));
    sendEvent(field.lineEdit(), QEvent::HoverEnter);
    QCOMPARE(field.lineEdit()->styleSheet(),
             innerSheet(QStringLiteral("#0a0a0a"), QStringLiteral("#020202"), QStringLiteral("#0c0c0c")));
}

void TstLineEditEx::deleteButton()
{
    dpiSetFactor(2.0);
    CLineEditEx field;
    // Showing the delete button before it was added creates nothing.
    field.setDeleteBtnVisible(true);
    QVERIFY(field.findChildren<CIconButtonEx *>().isEmpty());

    field.addDeleteBtn();
    // A second addDeleteBtn adds no further button.
    field.addDeleteBtn();
    const QList<CIconButtonEx *> buttons = field.findChildren<CIconButtonEx *>();
    QCOMPARE(buttons.size(), 1);
    CIconButtonEx *button = buttons.first();
    // At DPI factor 2.0 the button is 44x44 and its glyph font is 16 pixels.
    QCOMPARE(button->maximumSize(), QSize(44, 44));
    QCOMPARE(button->findChild<QPushButton *>()->text(), QString(QChar(0xE62C)));
    QCOMPARE(button->findChild<QPushButton *>()->font().pixelSize(), 16);
    // The separator is a QLabel inside the inner edit, 2x36 at factor 2, filled with the skin's
    // edit button colour #040404.
    auto *separator = field.lineEdit()->findChild<QLabel *>();
    QVERIFY(separator);
    QCOMPARE(separator->maximumSize(), QSize(2, 36));
    QCOMPARE(separator->styleSheet(), QStringLiteral("QLabel{background-color:#040404;}"));
    // Both sit inside the edit, and the text keeps clear of them.
    QCOMPARE(button->parentWidget(), field.lineEdit());
    // The right margin of 46 is the 44-pixel button plus the 2-pixel separator. Top and bottom
    // margins are 1.
    QCOMPARE(field.lineEdit()->textMargins(), QMargins(0, 1, 46, 1));
    // The window's scaling pass does not scale them a second time.
    dpiScaleWidget(&field);
    // Sizes stay at 44x44 and 2x36 after dpiScaleWidget, so the factor is applied only once.
    QCOMPARE(button->maximumSize(), QSize(44, 44));
    QCOMPARE(separator->maximumSize(), QSize(2, 36));

    // isVisible is only true for a widget whose window is shown, so the field must be on screen
    // before the visibility toggles can be checked.
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setDeleteBtnVisible(false);
    QVERIFY(!button->isVisible());
    QVERIFY(!separator->isVisible());
    field.setDeleteBtnVisible(true);
    QVERIFY(button->isVisible());
    QVERIFY(separator->isVisible());

    QSignalSpy deleted(&field, &CLineEditEx::signal_delete);
    // The click is emitted on the button directly, so signal_delete is checked without mouse
    // delivery.
    emit button->clicked();
    QCOMPARE(deleted.count(), 1);
}

void TstLineEditEx::displayButton()
{
    CLineEditEx field;
    // Both calls come before the button exists. setPasswordVisible(false) already switches the
    // edit to Password echo.
    field.setDisplayBtnVisible(false);
    field.setPasswordVisible(false);
    QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);

    field.addDisplayBtn();
    auto *button = field.findChild<CIconButtonEx *>();
    QVERIFY(button);
    // At factor 1 the display button is 30x30, and the right margin is exactly 30 because no
    // separator is added.
    QCOMPARE(button->maximumSize(), QSize(30, 30));
    QCOMPARE(field.lineEdit()->textMargins(), QMargins(0, 1, 30, 1));
    auto *glyph = button->findChild<QPushButton *>();
    QCOMPARE(glyph->text(), QString(QChar(0xF66F)));

    // Password visibility drives both the echo mode and which of two glyphs the button shows. Each
    // call swaps them together.
    field.setPasswordVisible(true);
    QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Normal);
    QCOMPARE(glyph->text(), QString(QChar(0xF671)));
    QCOMPARE(glyph->font().pixelSize(), 16);
    field.setPasswordVisible(false);
    QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(glyph->text(), QString(QChar(0xF66F)));

    // A click only emits signal_display; the echo mode stays as it was.
    QSignalSpy display(&field, &CLineEditEx::signal_display);
    emit button->clicked();
    QCOMPARE(display.count(), 1);
    // The owner decides what a click means.
    QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
}

void TstLineEditEx::oneButtonLayoutPerField()
{
    CLineEditEx field;
    field.addDisplayBtn();
    field.addDeleteBtn();
    // After the display button, addDeleteBtn adds neither a second button nor a separator label.
    QCOMPARE(field.findChildren<CIconButtonEx *>().size(), 1);
    QVERIFY(!field.findChild<QLabel *>());
    // setDeleteBtnVisible is called while only the display button exists; nothing is checked
    // afterwards.
    field.setDeleteBtnVisible(false);
}

void TstLineEditEx::shopPasswordMode()
{
    CLineEditEx field;
    // Shop password mode switches to Password echo and sets a translated placeholder from its tr
    // key.
    field.setShopPasswordMode();
    QCOMPARE(field.lineEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(field.lineEdit()->placeholderText(), QObject::tr("inputdravikpass"));
}

ORVANE_TEST_MAIN(TstLineEditEx)
#include "tst_lineeditex.moc"
