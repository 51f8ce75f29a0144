/*
 * Drives ComboboxEx through its look, the height of its list, and how the list opens and closes.
 * It also covers choosing rows by code, by click and by typed text, eliding long text, and the
 * lifetime of its view, model and delegate. init installs a CGlobalData whose skin has three
 * distinct edit colours, so form can find each of them in the line edit's style sheet. cleanup
 * removes that data and resets the DPI factor, so each test starts from the factor it sets itself.
 * The helpers record the choice signals and reach the list view, which ComboboxEx keeps as a
 * separate top-level window.
 */
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CTestRunner.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ListV.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Three rows. The height tests expect 30 pixels for each row, so these give a 90-pixel list at
// factor 1.
const QStringList ROWS{ QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") };

// Every choice signal of the combo, in the order they came, as
// "name(argument)".
QStringList *recordChoices(ComboboxEx &combo)
{
    // The log lives on the heap and is deleted when the combo is destroyed. A caller that also
    // owns it must give it up first, as setCurrentIndexIsSilent does with take().
    auto *log = new QStringList;
    QObject::connect(&combo, &QObject::destroyed, [log] { delete log; });
    // add returns a generic lambda, so one helper serves both the int and the QString overload.
    // Choosing row 1 logs index(1) and then, from the second overload, index(second).
    const auto add = [log](const char *name) {
        return [log, name](const auto &value) { *log << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value); };
    };
    QObject::connect(&combo, qOverload<int>(&ComboboxEx::currentIndexChanged), add("index"));
    QObject::connect(&combo, qOverload<const QString &>(&ComboboxEx::currentIndexChanged), add("index"));
    QObject::connect(&combo, qOverload<int>(&ComboboxEx::activated), add("activated"));
    QObject::connect(&combo, qOverload<const QString &>(&ComboboxEx::activated), add("activated"));
    return log;
}

QListView *listOf(ComboboxEx &combo)
{
    // Assumes the combo's view is a QListView, since static_cast performs no check.
    return static_cast<QListView *>(combo.view());
}

// A press then a release at pos. By default pos is two pixels in from the top-left corner, so the
// event lands inside even a small widget.
void press(QWidget *target, const QPoint &pos = QPoint(2, 2))
{
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, pos);
}

QPoint rowCentre(ComboboxEx &combo, int row)
{
    // visualRect is in the viewport's coordinates. Callers that click on the list's window must
    // map the point from the viewport first.
    return listOf(combo)->visualRect(combo.model()->index(row, 0)).center();
}

} // namespace

class TstComboboxEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void arrowScaledOnce();
    void listHeight_data();
    void listHeight();
    void listOpensOnlyWithRows_data();
    void listOpensOnlyWithRows();
    void openListCloses();
    void setCurrentIndexIsSilent();
    void clickChoosesARow();
    void longTextIsElided();
    void textChosenBeforeLayoutFitsLater();
    void clearEditText();
    void rowsAndTheirData();
    void editingFinishedFindsTheRow();
    void listGoesWithTheCombo();

private:
    CGlobalData m_data;
};

void TstComboboxEx::init()
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setEditBgColor(QStringLiteral("#010101"));
    skin.setEditBorderColor(QStringLiteral("#020202"));
    skin.setEditHoverBorderColor(QStringLiteral("#030303"));
    m_data.setSysUIData(skin);
    CommonFun::setGlobalData(&m_data);
}

void TstComboboxEx::cleanup()
{
    // Clearing the global data and the factor keeps one test's skin or scale from reaching the
    // next.
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstComboboxEx::form()
{
    ComboboxEx combo;
    QCOMPARE(combo.objectName(), QStringLiteral("ComboboxEx"));
    QVERIFY(combo.lineEdit()->isReadOnly());
    QCOMPARE(combo.focusPolicy(), Qt::NoFocus);
    QCOMPARE(combo.lineEdit()->styleSheet(),
             QStringLiteral("QLineEdit#lineEdit{border-radius:2px;background-color:#010101;border:1px solid #020202;}"
                            "QLineEdit#lineEdit::hover{border: 1px solid #030303;}"));
    // The list is its own top-level window, and it stays hidden with height zero until rows are
    // added.
    QVERIFY(listOf(combo)->isWindow());
    QVERIFY(!listOf(combo)->isVisible());
    QCOMPARE(listOf(combo)->height(), 0);
    QVERIFY(combo.isEditable());
    auto *arrow = combo.findChild<CIconButtonEx *>();
    QVERIFY(arrow);
    QCOMPARE(arrow->parentWidget(), combo.lineEdit());
}

void TstComboboxEx::arrowScaledOnce()
{
    dpiSetFactor(2.0);
    ComboboxEx combo;
    auto *arrow = combo.findChild<CIconButtonEx *>();
    // At factor 2 the arrow is 40 pixels. The edit's right text margin matches it, so text stops
    // short of the arrow.
    QCOMPARE(arrow->maximumSize(), QSize(40, 40));
    QCOMPARE(combo.lineEdit()->textMargins(), QMargins(0, 1, 40, 1));
    // The window holding the combo scales its tree once more.
    dpiScaleWidget(&combo);
    // Scaling the tree again must leave the arrow at 40, not 80, and the edit's maximum height at
    // 56.
    QCOMPARE(arrow->maximumSize(), QSize(40, 40));
    QCOMPARE(combo.lineEdit()->maximumHeight(), 56);
}

void TstComboboxEx::listHeight_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<int>("expected");

    // With no explicit height the list is 30 pixels per row with nothing added: 3 × 30 = 90, and
    // 180 at factor 2.
    QTest::newRow("three rows") << 1.0 << -1 << 90;
    QTest::newRow("three rows at 2") << 2.0 << -1 << 180;
    // An explicit height is held to five rows (150) plus 2 pixels of border. So 200 and 150 both
    // give 152, 60 gives 62, and at factor 1.5 that 62 becomes 93.
    QTest::newRow("200 is five rows") << 1.0 << 200 << 152;
    QTest::newRow("150") << 1.0 << 150 << 152;
    QTest::newRow("60 and the borders") << 1.0 << 60 << 62;
    QTest::newRow("60 at 1.5") << 1.5 << 60 << 93;
}

void TstComboboxEx::listHeight()
{
    QFETCH(double, factor);
    QFETCH(int, listHeight);
    QFETCH(int, expected);
    dpiSetFactor(factor);
    ComboboxEx combo;
    QCOMPARE(combo.addItems(ROWS), 3);
    // A negative listHeight in the data means the default, row-counted height is kept.
    if (listHeight >= 0)
        combo.setListHeight(listHeight);
    QCOMPARE(listOf(combo)->height(), expected);
}

void TstComboboxEx::listOpensOnlyWithRows_data()
{
    QTest::addColumn<bool>("rows");
    QTest::addColumn<bool>("popupEnabled");
    QTest::addColumn<bool>("arrowEnabled");
    QTest::addColumn<bool>("byArrow");
    QTest::addColumn<bool>("opens");

    // The columns are: rows added, popup enabled, the whole combo enabled (the arrowEnabled
    // column), opened through slot_listViewShow rather than a press on the edit, and whether the
    // list shows. Any false precondition keeps the list closed.
    QTest::newRow("arrow") << true << true << true << true << true;
    QTest::newRow("edit") << true << true << true << false << true;
    QTest::newRow("no rows, arrow") << false << true << true << true << false;
    QTest::newRow("no rows, edit") << false << true << true << false << false;
    QTest::newRow("popup disabled, arrow") << true << false << true << true << false;
    QTest::newRow("popup disabled, edit") << true << false << true << false << false;
    QTest::newRow("arrow disabled, edit") << true << true << false << false << false;
}

void TstComboboxEx::listOpensOnlyWithRows()
{
    QFETCH(bool, rows);
    QFETCH(bool, popupEnabled);
    QFETCH(bool, arrowEnabled);
    QFETCH(bool, byArrow);
    QFETCH(bool, opens);
    ComboboxEx combo;
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    if (rows)
        combo.addItems(ROWS);
    combo.setPopupEnabled(popupEnabled);
    combo.setEnabled(arrowEnabled);
    if (byArrow)
        combo.slot_listViewShow();
    else
        press(combo.lineEdit());
    QCOMPARE(listOf(combo)->isVisible(), opens);
    // An open list takes exactly the combo's width.
    if (opens)
        QCOMPARE(listOf(combo)->width(), combo.width());
}

void TstComboboxEx::openListCloses()
{
    ComboboxEx combo;
    combo.addItems(ROWS);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.slot_listViewShow();
    QVERIFY(listOf(combo)->isVisible());
    // slot_listViewShow toggles, so a second call hides the open list.
    combo.slot_listViewShow();
    QVERIFY(!listOf(combo)->isVisible());

    // A press outside the open list reaches the list itself.
    combo.slot_listViewShow();
    QVERIFY(listOf(combo)->isVisible());
    QTest::mousePress(listOf(combo), Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    QVERIFY(!listOf(combo)->isVisible());
}

void TstComboboxEx::setCurrentIndexIsSilent()
{
    ComboboxEx combo;
    combo.addItems(ROWS);
    QScopedPointer<QStringList> log(recordChoices(combo));
    // The list's row starts at 0 while currentText is empty. currentText follows what was chosen,
    // not the model's current row.
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.currentText(), QString());

    combo.setCurrentIndex(1);
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("second"));
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.currentText(), QStringLiteral("second"));
    QVERIFY(combo.lineEdit()->toolTip().isEmpty());

    // An index past the three rows clears the edit and currentText instead of failing.
    combo.setCurrentIndex(7);
    QVERIFY(combo.lineEdit()->text().isEmpty());
    QCOMPARE(combo.currentText(), QString());
    // None of the setCurrentIndex calls emitted a choice signal.
    QCOMPARE(*log, QStringList());
    // take() releases the log from the scoped pointer, so only the combo's destroyed handler
    // deletes it.
    log.take();
}

void TstComboboxEx::clickChoosesARow()
{
    ComboboxEx combo;
    combo.resize(200, 28);
    combo.addItems(ROWS);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QStringList *log = recordChoices(combo);
    combo.slot_listViewShow();
    QVERIFY(QTest::qWaitForWindowExposed(listOf(combo)));

    // Through the window system: the release after the press that closed
    // the popup does not reach the list again.
    QWindow *window = listOf(combo)->windowHandle();
    const QPoint at = listOf(combo)->viewport()->mapTo(listOf(combo), rowCentre(combo, 1));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    // One click emits both index signals and then both activated signals, int before QString each
    // time.
    QCOMPARE(*log, (QStringList{ "index(1)", "index(second)", "activated(1)", "activated(second)" }));
    QVERIFY(!listOf(combo)->isVisible());
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("second"));
    QCOMPARE(combo.currentText(), QStringLiteral("second"));
    QCOMPARE(combo.currentIndex(), 1);
}

void TstComboboxEx::longTextIsElided()
{
    const QString longText = QStringLiteral("a rather long choice that cannot fit into the edit at all");
    ComboboxEx combo;
    combo.setFixedWidth(120);
    combo.addItems({ longText });
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.slot_listViewShow();
    QTest::mousePress(listOf(combo)->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(combo, 0));
    const QString shown = combo.lineEdit()->text();
    // 0x2026 is the ellipsis character. The shown text is cut and marked, and more than a few
    // letters of it remain.
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(shown.size() > 4);
    // All of it is in sight: the edit need not scroll to its start.
    const QImage atEnd = combo.lineEdit()->grab().toImage();
    combo.lineEdit()->setCursorPosition(0);
    // Moving the cursor to 0 draws nothing different, which holds only when the whole elided text
    // fits in the edit.
    QCOMPARE(combo.lineEdit()->grab().toImage(), atEnd);
    // The tooltip and currentText keep the full text, while the edit shows the elided one.
    QCOMPARE(combo.lineEdit()->toolTip(), longText);
    QCOMPARE(combo.currentText(), longText);

    // The same room for a text put in by hand.
    combo.setEditText(longText);
    QCOMPARE(combo.lineEdit()->text(), shown);
}

void TstComboboxEx::textChosenBeforeLayoutFitsLater()
{
    const QString text = QStringLiteral("a choice of some thirty letters");
    QWidget form;
    auto *combo = new ComboboxEx(&form);
    combo->addItems({ text });
    // Chosen while the form is built, before the edit has its width.
    combo->setCurrentIndex(0);
    combo->setGeometry(0, 0, 400, 28);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(combo->lineEdit()->text(), text);

    combo->setGeometry(0, 0, 100, 28);
    // Delivers posted events, so the refit that follows the resize has run before the check.
    QApplication::sendPostedEvents();
    QVERIFY(combo->lineEdit()->text().endsWith(QChar(0x2026)));
    // A text put in as it is stays as it is.
    combo->setText(text);
    combo->setGeometry(0, 0, 120, 28);
    QApplication::sendPostedEvents();
    QCOMPARE(combo->lineEdit()->text(), text);
}

void TstComboboxEx::clearEditText()
{
    ComboboxEx combo;
    combo.addItems(ROWS);
    combo.setCurrentIndex(2);
    combo.clearEditText();
    QVERIFY(combo.lineEdit()->text().isEmpty());
    QCOMPARE(combo.currentText(), QString());
    // The list's own current row is another matter.
    QCOMPARE(combo.currentIndex(), 2);

    combo.setListHeight(60);
    combo.clear();
    QCOMPARE(combo.count(), 0);
    // clear() keeps an explicit list height: the 60 set above still gives 62 with no rows.
    QCOMPARE(listOf(combo)->height(), 62);
}

void TstComboboxEx::rowsAndTheirData()
{
    ComboboxEx combo;
    combo.addItem(QStringLiteral("b"), ListV::TextRole);
    combo.insertItem(0, QStringLiteral("a"), ListV::TextRole);
    // Index 9 is past the end, so d goes last. The next insert at 2 puts c before it, giving a, b,
    // c, d.
    combo.insertItem(9, QStringLiteral("d"), ListV::TextRole);
    combo.insertItem(2, QStringLiteral("c"), ListV::TextRole);
    QCOMPARE(combo.count(), 4);
    // Four rows at 30 pixels, with no explicit height, give 120.
    QCOMPARE(listOf(combo)->height(), 120);
    QCOMPARE(combo.itemText(0), QStringLiteral("a"));
    QCOMPARE(combo.itemText(3), QStringLiteral("d"));
    QCOMPARE(combo.findText(QStringLiteral("c")), 2);
    QCOMPARE(combo.findText(QStringLiteral("C")), -1);
    // findText matches case-sensitively unless a flag such as Qt::MatchFixedString asks otherwise.
    QCOMPARE(combo.findText(QStringLiteral("C"), Qt::MatchFixedString), 2);

    QVERIFY(combo.setItemData(1, 42, Qt::UserRole));
    // Row 4 does not exist, so setItemData reports false.
    QVERIFY(!combo.setItemData(4, 42, Qt::UserRole));
    QCOMPARE(combo.itemData(1, Qt::UserRole).toInt(), 42);
    QCOMPARE(combo.findData(42, Qt::UserRole), 1);
    QCOMPARE(combo.findData(43, Qt::UserRole), -1);

    combo.setItemText(1, QStringLiteral("B"));
    QCOMPARE(combo.itemText(1), QStringLiteral("B"));
    // setItemText writes the edit role, so itemData with Qt::EditRole reads the new text.
    QCOMPARE(combo.itemData(1, Qt::EditRole).toString(), QStringLiteral("B"));

    combo.setListHeight(200);
    combo.removeItemsFrom(2);
    QCOMPARE(combo.count(), 2);
    // Two rows are left, but the explicit height of 200 still gives 152, as in listHeight.
    QCOMPARE(listOf(combo)->height(), 152);
    // Removing a row that does not exist changes nothing.
    combo.removeItem(5);
    QCOMPARE(combo.count(), 2);
    combo.removeItem(0);
    QCOMPARE(combo.itemText(0), QStringLiteral("B"));
    // After removeItem the test expects one row's height, 30, with no border pixels, so the list
    // is sized by its rows again.
    QCOMPARE(listOf(combo)->height(), 30);
    QCOMPARE(combo.columnCount(), 1);
}

void TstComboboxEx::editingFinishedFindsTheRow()
{
    ComboboxEx combo;
    combo.addItems(ROWS);
    combo.setText(QStringLiteral("third"));
    combo.slot_editingFinished();
    QCOMPARE(combo.currentIndex(), 2);
    // The chosen row is left alone.
    QCOMPARE(combo.currentText(), QString());
    combo.setText(QStringLiteral("none of them"));
    combo.slot_editingFinished();
    // Text that matches no row keeps the index found last.
    QCOMPARE(combo.currentIndex(), 2);
}

void TstComboboxEx::listGoesWithTheCombo()
{
    auto *combo = new ComboboxEx;
    combo->addItems(ROWS);
    combo->show();
    QVERIFY(QTest::qWaitForWindowExposed(combo));
    QPointer<QAbstractItemView> list = combo->view();
    QPointer<QAbstractItemModel> model = combo->model();
    QPointer<QAbstractItemDelegate> delegate = combo->itemDelegate();
    QVERIFY(list && model && delegate);
    // The combo reports a delegate of its own, not the list's. All three objects must still be
    // destroyed with the combo.
    QVERIFY(delegate != list->itemDelegate());
    // A row chosen through the window system leaves the focus in the edit,
    // whose focus loss on the way out must not reach the list.
    combo->slot_listViewShow();
    QVERIFY(QTest::qWaitForWindowExposed(list));
    const QPoint at = list->viewport()->mapTo(list, list->visualRect(model->index(0, 0)).center());
    QTest::mouseClick(list->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    delete combo;
    // A QPointer turns null once its object is deleted. These checks show the list, model and
    // delegate went with the combo.
    QVERIFY(list.isNull());
    QVERIFY(model.isNull());
    QVERIFY(delegate.isNull());
}

ORVANE_TEST_MAIN(TstComboboxEx)
#include "tst_comboboxex.moc"
