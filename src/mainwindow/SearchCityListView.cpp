/*
 * A city result list styled by one sheet, where hover moves the current row and releasing the
 * mouse over a row emits signal_AddCity with bClickItem true.
 */
#include "SearchCityListView.h"

#include <QMouseEvent>

SearchCityListView::SearchCityListView(QWidget *parent)
    : QListView(parent)
{
    setStyleSheet(QStringLiteral(
        "QListView{border-radius:2px; background-color: #ffffff; border: 1px solid #585858;}"
        "QListView::item{color:#585858;font-size: 12px;font-family:Microsoft YaHei;min-width:70px;height:30px;}"
        "QListView::item:hover {background-color: #bee0a0;}"
        "QListView::item:selected {background-color: #bee0a0;}"));
}

void SearchCityListView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    // The current index follows the pointer, so hover and selection colours always mark the same
    // row. Over empty space it becomes an invalid index.
    setCurrentIndex(indexAt(event->pos()));
}

void SearchCityListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->pos());
    // A release over empty space emits nothing.
    if (index.isValid())
        emit signal_AddCity(index, true);
}
