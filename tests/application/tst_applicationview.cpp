/*
 * Exercises CApplicationView, a grid of application cells, through its model and delegate. Tests
 * fill the view with CApplicationData built by application(). They read the layout back through
 * placement() and paint single cells with the view's own delegate through paintCell. The delegate
 * stores a cell's button rectangle in the model only when it paints the cell hovered, so tests
 * that click or check the button paint it hovered first. Rectangles come from
 * ApplicationRowMetrics::Centre, the same metrics whose actionRect the view's stored rectangle
 * must equal.
 */
#include "ApplicationRowMetrics.h"
#include "CApplicationView.h"
#include "CTestRunner.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace Metrics = ApplicationRowMetrics::Centre;

namespace {

// added goes to setIsSub and subType to setSubType. Name and description are built from the code
// so that every cell has its own text.
CApplicationData application(const QString &code, bool added = false, int subType = 0)
{
    CApplicationData data;
    data.setAppCode(code);
    data.setName(QStringLiteral("name of ") + code);
    data.setDescription(QStringLiteral("what ") + code + QStringLiteral(" does"));
    data.setIsSub(added);
    data.setSubType(subType);
    return data;
}

QList<CApplicationData> applications(const QStringList &codes)
{
    QList<CApplicationData> list;
    for (const QString &code : codes)
        list << application(code);
    return list;
}

// Every shown code with its cell, in the grid's reading order.
QStringList placement(const CApplicationView &view)
{
    QStringList cells;
    const QAbstractItemModel *model = view.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            // Empty cells of the last row have no code and are skipped. With four codes, "d@1,0"
            // is the last entry.
            const QString code = model->index(row, column).data(CApplicationView::CodeRole).toString();
            if (!code.isEmpty())
                cells << QStringLiteral("%1@%2,%3").arg(code).arg(row).arg(column);
        }
    }
    return cells;
}

} // namespace

class TstApplicationView : public QObject
{
    Q_OBJECT

private slots:
    void placesListsAfterShownCells_data();
    void placesListsAfterShownCells();
    void updateRewritesOnlyShownCells();
    void buttonOfHoveredCell_data();
    void buttonOfHoveredCell();
    void clickOutsideTheButtonDoesNothing();
    void badgeMarksAddedCellsThatAreNotHovered_data();
    void badgeMarksAddedCellsThatAreNotHovered();
    void longDescriptionKeepsWholeLines();
    void pressesNeverSelect();
    void modelAndDelegateGoWithTheView();

private:
    // Paints the cell of the code the way the view does, hovered or not,
    // and answers the picture of the cell.
    static QImage paintCell(CApplicationView &view, const QString &code, bool hovered);
};

QImage TstApplicationView::paintCell(CApplicationView &view, const QString &code, bool hovered)
{
    const QModelIndex index = view.indexOfCode(code);
    const QRect cell = view.visualRect(index);
    // The image covers the whole viewport and starts white, so cell rectangles from visualRect and
    // Metrics serve directly as pixel coordinates.
    QImage image(view.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = cell;
    // Only the enabled state and, if asked, mouse-over are set. Mouse-over is what makes the
    // delegate store the button rectangle.
    option.state = QStyle::State_Enabled;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    view.itemDelegate()->paint(&painter, option, index);
    return image;
}

void TstApplicationView::placesListsAfterShownCells_data()
{
    QTest::addColumn<QList<QStringList>>("lists");
    QTest::addColumn<QStringList>("expected");

    // The grid has three columns: four codes fill row 0, and d goes to 1,0.
    QTest::newRow("one list of four") << QList<QStringList>{{"a", "b", "c", "d"}}
                                      << QStringList{"a@0,0", "b@0,1", "c@0,2", "d@1,0"};
    // A second list is appended after the cells already shown rather than replacing them.
    QTest::newRow("three shown, four new")
        << QList<QStringList>{{"a", "b", "c"}, {"d", "e", "f", "g"}}
        << QStringList{"a@0,0", "b@0,1", "c@0,2", "d@1,0", "e@1,1", "f@1,2", "g@2,0"};
    // Codes already shown keep their cells and are not added again; only c and d are new.
    QTest::newRow("shown ones repeated") << QList<QStringList>{{"a", "b"}, {"b", "c", "a", "d"}}
                                         << QStringList{"a@0,0", "b@0,1", "c@0,2", "d@1,0"};
    // A code repeated within one list takes one cell.
    QTest::newRow("one code twice in a list") << QList<QStringList>{{"a", "a", "b"}}
                                              << QStringList{"a@0,0", "b@0,1"};
    // An empty list leaves the grid as it was.
    QTest::newRow("empty list") << QList<QStringList>{{"a"}, {}} << QStringList{"a@0,0"};
}

void TstApplicationView::placesListsAfterShownCells()
{
    QFETCH(QList<QStringList>, lists);
    QFETCH(QStringList, expected);
    CApplicationView view;
    for (const QStringList &codes : lists)
        view.SetApplicationInfoDataList(applications(codes));
    QCOMPARE(placement(view), expected);

    // Emptied, the next list starts from the first cell again.
    view.ClearApplicationInfoData();
    view.SetApplicationInfoDataList(applications({QStringLiteral("z")}));
    QCOMPARE(placement(view), QStringList{QStringLiteral("z@0,0")});
}

void TstApplicationView::updateRewritesOnlyShownCells()
{
    CApplicationView view;
    view.SetApplicationInfoDataList(applications({QStringLiteral("a"), QStringLiteral("b")}));
    CApplicationData changed = application(QStringLiteral("b"), true);
    changed.setName(QStringLiteral("renamed"));

    view.UpdateApplicationInfoData(changed);
    // An update for a code that is not shown is ignored rather than added as a cell, as the
    // placement check below confirms.
    view.UpdateApplicationInfoData(application(QStringLiteral("unknown"), true));

    const QModelIndex b = view.indexOfCode(QStringLiteral("b"));
    QCOMPARE(b.data(CApplicationView::NameRole).toString(), QStringLiteral("renamed"));
    QCOMPARE(b.data(CApplicationView::AddedRole).toBool(), true);
    QCOMPARE(view.indexOfCode(QStringLiteral("a")).data(CApplicationView::AddedRole).toBool(), false);
    QCOMPARE(placement(view), QStringList({QStringLiteral("a@0,0"), QStringLiteral("b@0,1")}));
}

void TstApplicationView::buttonOfHoveredCell_data()
{
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QVariantList>("expected");
    QTest::addColumn<int>("cursor");

    // The first signal argument is the opposite of the added flag: not added gives (true, "app")
    // and added gives (false, "app"). subType 3 behaves like an ordinary added cell.
    QTest::newRow("not added") << false << 0 << QVariantList{true, QStringLiteral("app")}
                               << int(Qt::PointingHandCursor);
    QTest::newRow("added") << true << 0 << QVariantList{false, QStringLiteral("app")}
                           << int(Qt::PointingHandCursor);
    QTest::newRow("bound to a service") << true << 3 << QVariantList{false, QStringLiteral("app")}
                                        << int(Qt::PointingHandCursor);
    // With subType 2 there is no button, whether added or not: no signal is sent and the cursor
    // stays an arrow.
    QTest::newRow("fixed, added") << true << 2 << QVariantList() << int(Qt::ArrowCursor);
    QTest::newRow("fixed, not added") << false << 2 << QVariantList() << int(Qt::ArrowCursor);
}

void TstApplicationView::buttonOfHoveredCell()
{
    QFETCH(bool, added);
    QFETCH(int, subType);
    QFETCH(QVariantList, expected);
    QFETCH(int, cursor);
    CApplicationView view;
    view.resize(700, 300);
    view.SetApplicationInfoDataList({application(QStringLiteral("other")),
                                     application(QStringLiteral("app"), added, subType)});
    QSignalSpy clicks(&view, &CApplicationView::signal_OperationClicked);

    // Before the cell was ever hovered it has no button to hit.
    const QRect cell = view.visualRect(view.indexOfCode(QStringLiteral("app")));
    const QPoint button = Metrics::actionRect(cell).center();
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, button);
    QCOMPARE(clicks.count(), 0);

    // Painting hovered stores the button rectangle, which must equal Metrics::actionRect for the
    // cell.
    paintCell(view, QStringLiteral("app"), true);
    QCOMPARE(view.indexOfCode(QStringLiteral("app")).data(CApplicationView::ActionRectRole).toRect(),
             Metrics::actionRect(cell));
    // A move over the button with no mouse button pressed sets the viewport cursor: a pointing
    // hand where a button exists, otherwise an arrow.
    QMouseEvent move(QEvent::MouseMove, button, view.viewport()->mapToGlobal(button), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QCOMPARE(int(view.viewport()->cursor().shape()), cursor);
    // Only a release is sent, so the view must act on release without a preceding press.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, button);

    QCOMPARE(clicks.count(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty())
        QCOMPARE(clicks.first(), expected);
}

void TstApplicationView::clickOutsideTheButtonDoesNothing()
{
    CApplicationView view;
    view.resize(700, 300);
    view.SetApplicationInfoDataList({application(QStringLiteral("app"))});
    QSignalSpy clicks(&view, &CApplicationView::signal_OperationClicked);
    paintCell(view, QStringLiteral("app"), true);
    const QRect cell = view.visualRect(view.indexOfCode(QStringLiteral("app")));

    // The icon, name and description areas all lie outside the button, so neither releases nor a
    // full click there may emit.
    for (const QRect &area : {Metrics::iconRect(cell), Metrics::nameRect(cell), Metrics::descriptionRect(cell)})
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, area.center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, Metrics::nameRect(cell).center());

    QCOMPARE(clicks.count(), 0);
}

void TstApplicationView::badgeMarksAddedCellsThatAreNotHovered_data()
{
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("badge");
    QTest::newRow("added") << true << false << true;
    QTest::newRow("added, hovered") << true << true << false;
    QTest::newRow("not added") << false << false << false;
}

void TstApplicationView::badgeMarksAddedCellsThatAreNotHovered()
{
    QFETCH(bool, added);
    QFETCH(bool, hovered);
    QFETCH(bool, badge);
    CApplicationView view;
    view.resize(700, 300);
    view.SetApplicationInfoDataList({application(QStringLiteral("app"), added)});

    const QImage image = paintCell(view, QStringLiteral("app"), hovered);

    const QRect cell = view.visualRect(view.indexOfCode(QStringLiteral("app")));
    // Inside the badge's rounded end, clear of its text.
    const QRect badgeArea = Metrics::badgeRect(cell);
    const QPoint inside(badgeArea.left() + 3, badgeArea.center().y());
    // The image starts white, so a pixel of exactly BadgeColor here means the badge was drawn.
    QCOMPARE(image.pixelColor(inside) == Metrics::BadgeColor, badge);
    // The button's rectangle is known only from a hovered painting.
    QCOMPARE(view.indexOfCode(QStringLiteral("app")).data(CApplicationView::ActionRectRole).isValid(), hovered);
}

// A description longer than its box shows the lines the box holds, none of
// them cut through: the rows at the box's bottom, where a line that does
// not fit would be cut, stay clear.
void TstApplicationView::longDescriptionKeepsWholeLines()
{
    CApplicationView view;
    view.resize(700, 300);
    CApplicationData data = application(QStringLiteral("app"));
    // The text has no spaces, so wrapping must break between characters.
    data.setDescription(QStringLiteral("请假、采购与用章审批，新增移动端签字，审批进度随时可查，支持附件与多级流转。"));
    view.SetApplicationInfoDataList({data});

    const QImage image = paintCell(view, QStringLiteral("app"), false);

    const QRect box = Metrics::descriptionRect(view.visualRect(view.indexOfCode(QStringLiteral("app"))));
    // A row counts as inked when any pixel across the box's width is not white.
    const auto inkedRow = [&image, &box](int y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixelColor(x, y) != Qt::white)
                return true;
        }
        return false;
    };
    int lines = 0;
    // A line starts at an inked row that is the box's top or sits below a blank row. Counting
    // these starts gives the number of visible lines.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        if (inkedRow(y) && (y == box.top() || !inkedRow(y - 1)))
            ++lines;
    }
    QVERIFY2(lines > 1, "the description was not broken into lines");
    // The bottom two rows must be blank, because a line clipped by the box would leave ink there.
    QVERIFY2(!inkedRow(box.bottom()) && !inkedRow(box.bottom() - 1), "a line is cut at the bottom of the box");
}

void TstApplicationView::pressesNeverSelect()
{
    CApplicationView view;
    view.resize(700, 300);
    view.SetApplicationInfoDataList(applications({QStringLiteral("a"), QStringLiteral("b")}));
    const QPoint cell = view.visualRect(view.indexOfCode(QStringLiteral("b"))).center();

    // Neither a click nor a double click may set a current index, select the cell or open an
    // editor on it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell);

    QVERIFY(!view.currentIndex().isValid());
    QVERIFY(!view.selectionModel()->hasSelection());
    QVERIFY(!view.isPersistentEditorOpen(view.indexOfCode(QStringLiteral("b"))));
}

void TstApplicationView::modelAndDelegateGoWithTheView()
{
    auto *view = new CApplicationView;
    QPointer<QAbstractItemModel> model = view->model();
    QPointer<QAbstractItemDelegate> delegate = view->itemDelegate();
    QVERIFY(model && delegate);
    // QPointer becomes null when its object is destroyed, so the checks below show that deleting
    // the view also deletes its model and delegate.
    delete view;
    QVERIFY(model.isNull());
    QVERIFY(delegate.isNull());
}

ORVANE_TEST_MAIN(TstApplicationView)
#include "tst_applicationview.moc"
