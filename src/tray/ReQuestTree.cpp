#include "ReQuestTree.h"

#include <QMouseEvent>
#include <QStandardItemModel>

ReQuestTree::ReQuestTree(QWidget *parent)
    : QTreeView(parent)
{
    // Hover over the hot spots is followed without a pressed button.
    setMouseTracking(true);
}

bool ReQuestTree::isForeignModel() const
{
    return model() && !qobject_cast<QStandardItemModel *>(model());
}

QStandardItem *ReQuestTree::itemAt(const QPoint &pos) const
{
    const auto *items = qobject_cast<QStandardItemModel *>(model());
    const QModelIndex index = indexAt(pos);
    return items && index.isValid() ? items->itemFromIndex(index) : nullptr;
}

bool ReQuestTree::ignoresClickAt(const QPoint &pos) const
{
    if (!indexAt(pos).isValid())
        return true;
    if (isForeignModel())
        return false;
    const QStandardItem *item = itemAt(pos);
    return !item || item->data(IgnoreMouseRole).toBool();
}

void ReQuestTree::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space changes no selection.
    if (ignoresClickAt(event->pos()))
        return;
    QTreeView::mousePressEvent(event);
}

void ReQuestTree::mouseReleaseEvent(QMouseEvent *event)
{
    if (ignoresClickAt(event->pos()))
        return;
    // The base handler's clicked signals may change the list under the
    // cursor; a row that went away is not reported.
    const QPersistentModelIndex index(indexAt(event->pos()));
    QTreeView::mouseReleaseEvent(event);
    const auto *items = qobject_cast<QStandardItemModel *>(model());
    const QStandardItem *item = items && index.isValid() ? items->itemFromIndex(index) : nullptr;
    if (item && item->data(DeleteHoverRole).toBool() && event->button() == Qt::LeftButton)
        emit signal_delindex(index);
}

void ReQuestTree::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    if (indexAt(event->pos()).row() == -1)
        return;
    QStandardItem *item = itemAt(event->pos());
    if (item && !item->data(IgnoreMouseRole).toBool()) {
        const bool onHotSpot = item->data(DeleteRectRole).toRect().contains(event->pos());
        // Setting an equal value announces nothing, so unchanged rows are not
        // repainted.
        item->setData(onHotSpot, DeleteHoverRole);
    }
    QTreeView::mouseMoveEvent(event);
}
