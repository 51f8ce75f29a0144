/*
 * Tests ReQuestTree's hot spot on each row. The rectangle stored under DeleteRectRole is the spot:
 * moving over it sets DeleteHoverRole, and a left click on it emits signal_delindex after clicked.
 * Rows flagged with IgnoreMouseRole get no hover, selection or signals, and with a
 * QStringListModel the view acts as a plain tree. Each test builds its own RequestList, whose log
 * keeps the order the signals arrive in.
 */
#include "CTestRunner.h"
#include "ReQuestTree.h"

#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

namespace {

// A shown list of three rows, each with its hot spot at the right end of
// the row as the delegate would store it; the third row is marked so that
// the mouse leaves it alone. Signals of the view are written to one log, in
// the order they come.
class RequestList
{
public:
    RequestList()
    {
        for (const char *name : { "first", "second", "ignored" })
            model.appendRow(new QStandardItem(QLatin1String(name)));
        model.item(2)->setData(true, ReQuestTree::IgnoreMouseRole);
        view.setModel(&model);
        view.setHeaderHidden(true);
        view.resize(300, 200);
        view.show();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QRect rowRect = view.visualRect(model.index(row, 0));
            // Computed after show so visualRect is real: 16 pixels wide, starting 20 pixels left
            // of the row's right edge, full row height.
            model.item(row)->setData(QRect(rowRect.right() - 20, rowRect.top(), 16, rowRect.height()),
                                     ReQuestTree::DeleteRectRole);
        }
        QObject::connect(&view, &QAbstractItemView::clicked, [this](const QModelIndex &index) {
            log << QStringLiteral("clicked %1").arg(index.row());
        });
        QObject::connect(&view, &ReQuestTree::signal_delindex, [this](const QModelIndex &index) {
            log << QStringLiteral("delete %1").arg(index.row());
        });
    }

    QPoint hotSpot(int row) const { return rect(row).center(); }
    QPoint rowText(int row) const { return view.visualRect(model.index(row, 0)).topLeft() + QPoint(10, 5); }
    // 5 pixels above the bottom of a 200 pixel view, below the three rows.
    QPoint emptySpace() const { return QPoint(20, view.viewport()->height() - 5); }
    bool hovered(int row) const { return model.item(row)->data(ReQuestTree::DeleteHoverRole).toBool(); }
    // Returns the raw value so an unset role, an invalid QVariant, can be told from false.
    QVariant hover(int row) const { return model.item(row)->data(ReQuestTree::DeleteHoverRole); }

    void moveTo(const QPoint &pos)
    {
        // A move with no button held, sent straight to the viewport and handled before sendEvent
        // returns.
        QMouseEvent move(QEvent::MouseMove, pos, view.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
    }
    void click(const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view.viewport(), button, Qt::NoModifier, pos);
    }
    // The one selected row; -1 for none, -2 for more.
    int selectedRow() const
    {
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        // Example: one selected row 1 gives 1, none gives -1, two give -2.
        return rows.isEmpty() ? -1 : rows.size() > 1 ? -2 : rows.first().row();
    }

    QStandardItemModel model;
    ReQuestTree view;
    QStringList log;

private:
    QRect rect(int row) const { return model.item(row)->data(ReQuestTree::DeleteRectRole).toRect(); }
};

} // namespace

class TstRequestTree : public QObject
{
    Q_OBJECT

private slots:
    void clickOnTheHotSpot_data();
    void clickOnTheHotSpot();
    void hoverFollowsTheHotSpotOfTheRowUnderTheCursor_data();
    void hoverFollowsTheHotSpotOfTheRowUnderTheCursor();
    void ignoredRowIsLeftAlone();
    void pressOnEmptySpaceKeepsTheSelection();
    void rowRemovedByTheClickIsNotReported();
    void modelOfAnotherKindIsAPlainTree();
};

void TstRequestTree::clickOnTheHotSpot_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::addColumn<bool>("onHotSpot");
    QTest::addColumn<QStringList>("log");
    // The button is stored as an int; only a left click on the spot adds "delete", after
    // "clicked".
    QTest::newRow("left on the hot spot") << int(Qt::LeftButton) << true << QStringList{ "clicked 1", "delete 1" };
    QTest::newRow("left elsewhere in the row") << int(Qt::LeftButton) << false << QStringList{ "clicked 1" };
    QTest::newRow("right on the hot spot") << int(Qt::RightButton) << true << QStringList();
    QTest::newRow("middle on the hot spot") << int(Qt::MiddleButton) << true << QStringList();
}

void TstRequestTree::clickOnTheHotSpot()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    QFETCH(bool, onHotSpot);
    QFETCH(QStringList, log);
    RequestList list;
    const QPoint pos = onHotSpot ? list.hotSpot(1) : list.rowText(1);
    // The pointer moves first, as a real one would, so the row's hover is set before the press.
    list.moveTo(pos);
    list.click(pos, button);
    QCOMPARE(list.log, log);
    // A left click selects the row whether or not it hit the spot.
    if (button == Qt::LeftButton)
        QCOMPARE(list.selectedRow(), 1);
}

void TstRequestTree::hoverFollowsTheHotSpotOfTheRowUnderTheCursor_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("stillHovered");
    // Moving off the spot within the same row clears its hover; leaving for another row or empty
    // space keeps it set.
    QTest::newRow("same row, off the hot spot") << "row" << false;
    QTest::newRow("another row") << "other" << true;
    QTest::newRow("empty space") << "empty" << true;
}

void TstRequestTree::hoverFollowsTheHotSpotOfTheRowUnderTheCursor()
{
    QFETCH(QString, to);
    QFETCH(bool, stillHovered);
    RequestList list;
    list.moveTo(list.hotSpot(0));
    QVERIFY(list.hovered(0));
    QVERIFY(!list.hovered(1));

    const QPoint target = to == QLatin1String("row")     ? list.rowText(0)
                          : to == QLatin1String("other") ? list.rowText(1)
                                                         : list.emptySpace();
    list.moveTo(target);
    QCOMPARE(list.hovered(0), stillHovered);
    // Back over the row, off the hot spot, the row lets go.
    list.moveTo(list.rowText(0));
    QVERIFY(!list.hovered(0));
}

void TstRequestTree::ignoredRowIsLeftAlone()
{
    RequestList list;
    list.moveTo(list.hotSpot(2));
    // Passing over an ignored row's spot writes no hover value at all.
    QCOMPARE(list.hover(2), QVariant());
    // Even with the flag set, a click neither selects nor deletes the row.
    list.model.item(2)->setData(true, ReQuestTree::DeleteHoverRole);
    list.click(list.hotSpot(2));
    list.moveTo(list.rowText(2));
    QCOMPARE(list.log, QStringList());
    QCOMPARE(list.selectedRow(), -1);
    // Moving over the ignored row does not clear the flag set by hand.
    QVERIFY(list.hovered(2));
}

void TstRequestTree::pressOnEmptySpaceKeepsTheSelection()
{
    RequestList list;
    list.click(list.rowText(0));
    QCOMPARE(list.selectedRow(), 0);
    // Left and right presses on empty space must not clear the selection or emit anything.
    list.click(list.emptySpace());
    list.click(list.emptySpace(), Qt::RightButton);
    QCOMPARE(list.selectedRow(), 0);
    QCOMPARE(list.log, QStringList{ "clicked 0" });
}

void TstRequestTree::rowRemovedByTheClickIsNotReported()
{
    RequestList list;
    // Connected after the logger, so the log is written first and then the row is removed; no
    // delete signal may follow for the removed row.
    QObject::connect(&list.view, &QAbstractItemView::clicked,
                     [&list](const QModelIndex &index) { list.model.removeRow(index.row()); });
    list.moveTo(list.hotSpot(0));
    list.click(list.hotSpot(0));
    QCOMPARE(list.log, QStringList{ "clicked 0" });
    // Only the row removed by the handler is gone.
    QCOMPARE(list.model.rowCount(), 2);
}

void TstRequestTree::modelOfAnotherKindIsAPlainTree()
{
    QStringListModel names({ QStringLiteral("first"), QStringLiteral("second") });
    ReQuestTree view;
    view.setModel(&names);
    view.show();
    QSignalSpy deleted(&view, &ReQuestTree::signal_delindex);
    QSignalSpy clicked(&view, &QAbstractItemView::clicked);
    const QRect second = view.visualRect(names.index(1));
    QMouseEvent move(QEvent::MouseMove, second.center(), view.viewport()->mapToGlobal(second.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(view.currentIndex().row(), 1);
    QCOMPARE(deleted.count(), 0);
    // The string list model has no hover role, so moving over a row writes nothing.
    QCOMPARE(names.data(names.index(1), ReQuestTree::DeleteHoverRole), QVariant());
}

ORVANE_TEST_MAIN(TstRequestTree)
#include "tst_requesttree.moc"
