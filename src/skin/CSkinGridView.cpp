/*
 * Gives the two skin grids a common table view. The constructor hides headers, turns off selection
 * and installs a standard item model and a SkinChangeDelegate. fillGrid lays title rows and
 * thumbnail cells into the model. The mouse handlers turn entering and leaving into the delegate's
 * hover look and a click on a cell into pickCell, and subclasses can gate both through isActive.
 */
#include "CSkinGridView.h"

#include "DpiScale.h"
#include "ProgramConstants.h"
#include "SkinChangeDelegate.h"
#include "SkinItemRoles.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

const int CSkinGridView_titleHeight = 30;
const int CSkinGridView_rowHeight = 180;
const int CSkinGridView_columnWidth = 190;
const QString CSkinGridView_hoverBase = QStringLiteral("QTableView{background-color:transparent;}");

// Every item of a title row carries the header flag, but only the first column's item holds the
// title text.
QStandardItem *CSkinGridView_titleItem(const QString &title, bool withText)
{
    auto *item = new QStandardItem;
    item->setData(true, SkinItemRoles::SkinItemHeaderRole);
    if (withText)
        item->setData(title, SkinItemRoles::SkinItemTitleRole);
    return item;
}

} // namespace

CSkinGridView::CSkinGridView(QWidget *parent, const QString &restingStyleSheet)
    : QTableView(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setShowGrid(false);
    setStyleSheet(restingStyleSheet);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    m_delegate = new SkinChangeDelegate(this);
    setItemDelegate(m_delegate);
    // The column count is fixed at three here; fillGrid sets the row count.
    m_model->setColumnCount(Columns);
}

CSkinGridView::~CSkinGridView() = default;

void CSkinGridView::fillGrid(int rowCount, const QMap<int, QString> &titles, const QList<Cell> &cells)
{
    m_model->setRowCount(rowCount);
    int next = 0;
    // Example: rowCount 4, titles at rows 0 and 2 and five cells. Row 1 takes cells 0 to 2. Row 3
    // takes cells 3 and 4, and then column 2 gets an empty item and the row ends.
    for (int row = 0; row < rowCount; ++row) {
        if (titles.contains(row)) {
            for (int column = 0; column < Columns; ++column)
                m_model->setItem(row, column, CSkinGridView_titleItem(titles.value(row), column == 0));
            // Title rows are 30 pixels before scaling, thumbnail rows 180, and every column 190.
            setRowHeight(row, dpiScaleInt(CSkinGridView_titleHeight));
            continue;
        }
        setRowHeight(row, dpiScaleInt(CSkinGridView_rowHeight));
        for (int column = 0; column < Columns; ++column) {
            // An empty item has no header flag and no id, so clicking it calls pickCell with an
            // empty id.
            if (next >= cells.size()) {
                m_model->setItem(row, column, new QStandardItem);
                break;
            }
            const Cell &cell = cells.at(next++);
            auto *item = new QStandardItem;
            item->setData(false, SkinItemRoles::SkinItemHeaderRole);
            item->setData(cell.name, SkinItemRoles::SkinItemNameRole);
            item->setData(cell.preview, SkinItemRoles::SkinItemPreviewRole);
            item->setData(cell.packId, SkinItemRoles::SkinItemPackIdRole);
            m_model->setItem(row, column, item);
        }
    }
    for (int column = 0; column < Columns; ++column)
        setColumnWidth(column, dpiScaleInt(CSkinGridView_columnWidth));
}

QStandardItem *CSkinGridView::itemAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() ? m_model->itemFromIndex(index) : nullptr;
}

void CSkinGridView::mouseReleaseEvent(QMouseEvent *event)
{
    // Empty space and titles are no click at all, not even the view's own.
    const QStandardItem *item = itemAt(event->pos());
    // Title cells are skipped by their header flag and inactive grids take no clicks. pickCell
    // runs before the base handling.
    if (!item || !isActive() || item->data(SkinItemRoles::SkinItemHeaderRole).toBool())
        return;
    pickCell(item->data(SkinItemRoles::SkinItemPackIdRole).toString());
    QTableView::mouseReleaseEvent(event);
}

void CSkinGridView::mouseMoveEvent(QMouseEvent *event)
{
    // Off the cells the cursor stays as it was.
    if (!itemAt(event->pos()))
        return;
    // Over a cell, an inactive grid shows the arrow instead of the pointing hand.
    if (!isActive()) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    viewport()->setCursor(Qt::PointingHandCursor);
    QTableView::mouseMoveEvent(event);
}

void CSkinGridView::enterEvent(QEvent *event)
{
    // The scroll-bar style switches on entry even for an inactive grid; only the hover look waits
    // for isActive.
    setStyleSheet(CSkinGridView_hoverBase + STYLE_SCROLLBAR_SHOW);
    if (!isActive())
        return;
    setHoverLook(true);
    QTableView::enterEvent(event);
}

void CSkinGridView::leaveEvent(QEvent *event)
{
    // Leaving always clears the hover look, active or not.
    setStyleSheet(CSkinGridView_hoverBase + STYLE_SCROLLBAR_HIDE);
    setHoverLook(false);
    QTableView::leaveEvent(event);
}

void CSkinGridView::setHoverLook(bool hover)
{
    m_delegate->setHover(hover);
    // Repaints the viewport so the delegate's new hover state shows at once.
    viewport()->update();
}
