/*
 * Shows application tiles in a grid of fixed column count, with no headers, selection or editing.
 * Each cell is a QStandardItem whose roles carry the record's code, name, icon file, link, subtype
 * and added state for the delegate to draw. Two maps keyed by code hold each shown record and its
 * item, so updates and lookups go straight to the cell. Presses never select; a release on a
 * tile's action rectangle asks for a subscribe or an unsubscribe.
 */
#include "CApplicationView.h"

#include "ApplicationRowMetrics.h"
#include "CApplicationViewDelegate.h"
#include "CLogManger.h"
#include "DpiScale.h"
#include "MainEventProcess.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QToolTip>

namespace Metrics = ApplicationRowMetrics::Centre;

CApplicationView::CApplicationView(QWidget *parent)
    : QTableView(parent)
    , pModel(nullptr)
    , pDelegate(nullptr)
{
    initView();
}

void CApplicationView::initView()
{
    setShowGrid(false);
    pModel = new QStandardItemModel(0, Metrics::ColumnCount, this);
    setModel(pModel);
    verticalHeader()->setDefaultSectionSize(dpiScaleInt(Metrics::CellHeight));
    horizontalHeader()->setDefaultSectionSize(dpiScaleInt(Metrics::CellWidth));
    verticalHeader()->hide();
    horizontalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    pDelegate = new CApplicationViewDelegate(this);
    setItemDelegate(pDelegate);
    // Tracking sends move events even with no button held, which the tooltip and cursor changes in
    // mouseMoveEvent need.
    setMouseTracking(true);
}

// Every role is rewritten on each call, so the same function fills a new cell and also refreshes
// one in place.
void CApplicationView::fillItem(QStandardItem *item, const CApplicationData &data)
{
    item->setData(data.getAppCode(), CodeRole);
    item->setData(data.getName(), NameRole);
    item->setData(data.getDescription(), DescriptionRole);
    item->setData(MainEventProcess::getHeadImagePath(data.getAppCode(), data.getIconPath(), 3, QString()),
                  IconFileRole);
    item->setData(data.getPcUrl(), LinkRole);
    item->setData(data.getSubType(), SubTypeRole);
    item->setData(data.getBindService(), BindServiceRole);
    // The centre's list marks the user's own applications as subscribed.
    item->setData(data.getIsSub(), AddedRole);
}

void CApplicationView::SetApplicationInfoDataList(const QList<CApplicationData> &list)
{
    LOG_DEBUG << "SetApplicationInfoDataList size=" << list.size();
    // An empty list leaves the grid as it is rather than clearing it.
    if (list.isEmpty()) {
        LOG_DEBUG << "Data is empty!";
        return;
    }
    for (const CApplicationData &data : list) {
        const QString code = data.getAppCode();
        // A code once shown stays in its cell: neither repeated nor refreshed.
        if (mapApplication.contains(code))
            continue;
        // Cells fill row by row in order of arrival. With a column count of 4, the sixth new code
        // (shown = 5) goes to row 1, column 1.
        const int shown = mapApplication.size();
        auto *item = new QStandardItem;
        fillItem(item, data);
        pModel->setItem(shown / Metrics::ColumnCount, shown % Metrics::ColumnCount, item);
        mapApplication.insert(code, data);
        mapItem.insert(code, item);
    }
}

void CApplicationView::ClearApplicationInfoData()
{
    LOG_DEBUG << "ClearApplicationInfoData";
    // Both maps are emptied with the rows, because removeRows deletes the items that mapItem
    // points to.
    mapApplication.clear();
    mapItem.clear();
    pModel->removeRows(0, pModel->rowCount());
}

void CApplicationView::UpdateApplicationInfoData(const CApplicationData &data)
{
    // A code that is not on show is ignored. Only the item's roles change; mapApplication keeps
    // the record it was first given.
    if (QStandardItem *item = mapItem.value(data.getAppCode()))
        fillItem(item, data);
}

QModelIndex CApplicationView::indexOfCode(const QString &appCode) const
{
    const QStandardItem *item = mapItem.value(appCode);
    // An invalid index is returned for a code that is not shown.
    return item ? item->index() : QModelIndex();
}

QStandardItem *CApplicationView::itemAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    // Null where the point hits no cell.
    return index.isValid() ? pModel->itemFromIndex(index) : nullptr;
}

void CApplicationView::mousePressEvent(QMouseEvent *event)
{
    // Swallowed: a cell is never selected.
    Q_UNUSED(event)
}

void CApplicationView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Swallowed too, so a double click neither selects a cell nor opens an editor.
    Q_UNUSED(event)
}

void CApplicationView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    const QStandardItem *item = itemAt(event->pos());
    if (!item)
        return;
    // The tooltip appears only over the name rectangle stored in the item.
    if (item->data(NameRectRole).toRect().contains(event->pos()))
        QToolTip::showText(event->globalPos(), item->data(NameRole).toString(), this);
    // The pointing cursor appears only over the action rectangle of a tile that is not of the
    // fixed subtype, so a fixed tile's button looks inert.
    const bool onButton = item->data(ActionRectRole).toRect().contains(event->pos())
                          && item->data(SubTypeRole).toInt() != FixedSubType;
    viewport()->setCursor(onButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CApplicationView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release only tracks the cursor: the view's own release handling
    // would select and click.
    QTableView::mouseMoveEvent(event);
    const QStandardItem *item = itemAt(event->pos());
    if (!item || !item->data(ActionRectRole).toRect().contains(event->pos()))
        return;
    // Fixed tiles never emit, which matches the arrow cursor shown over them.
    if (item->data(SubTypeRole).toInt() == FixedSubType)
        return;
    // The first argument is the operation wanted: true for a tile not yet added, false for one
    // already added.
    emit signal_OperationClicked(!item->data(AddedRole).toBool(), item->data(CodeRole).toString());
}
