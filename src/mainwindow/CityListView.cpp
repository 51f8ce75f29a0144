/*
 * Turns mouse input on the city rows into signal_remove and the hover flag. mouseMoveEvent and
 * leaveEvent keep at most one row marked through m_hoverIndex and CityCloseHoverRole,
 * mousePressEvent swallows presses on the icon, and mouseReleaseEvent reports the click.
 */
#include "CityListView.h"

#include "CityListRoles.h"

#include <QMouseEvent>

CityListView::CityListView(QWidget *parent)
    : QListView(parent)
{
    // Without tracking, move events arrive only while a button is held, and the hover flag would
    // never be set.
    setMouseTracking(true);
}

QRect CityListView::closeHitRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return QRect();
    const QRect row = visualRect(index);
    // Example: a row at x 0 that is 200 wide gives a hit box from x 180 to 190, starting seven
    // pixels below the row's top.
    return QRect(row.x() + row.width() - 20, row.y() + 7, 11, 11);
}

void CityListView::setHoverFlag(const QModelIndex &index, bool on)
{
    if (index.isValid() && model())
        model()->setData(index, on, CityCloseHoverRole);
}

void CityListView::clearHover()
{
    setHoverFlag(m_hoverIndex, false);
    m_hoverIndex = QPersistentModelIndex();
    viewport()->update();
}

void CityListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && closeHitRect(index).contains(event->pos()))
        return;
    QListView::mousePressEvent(event);
}

// The place the icon was painted decides, not the hit rectangle: a single
// city has no icon, and a row never painted has no place at all.
void CityListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        const bool onIcon = index.data(CityCloseRectRole).toRect().contains(event->pos());
        const bool lastCity = model()->rowCount() == 1;
        // A click on the icon of the only city keeps the hover mark; every other click clears it
        // before the signal goes out.
        if (!(onIcon && lastCity))
            clearHover();
        emit signal_remove(index, onIcon && !lastCity);
    }
    QListView::mouseReleaseEvent(event);
}

void CityListView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    const bool onIcon = closeHitRect(index).contains(event->pos());
    if (m_hoverIndex.isValid()) {
        // While the pointer is still on the marked row, the mark goes only when the pointer leaves
        // the icon, and the base class gets no move event.
        if (m_hoverIndex == index) {
            if (!onIcon)
                clearHover();
            return;
        }
        clearHover();
    }
    if (onIcon) {
        m_hoverIndex = index;
        setHoverFlag(index, true);
    }
    QListView::mouseMoveEvent(event);
}

void CityListView::leaveEvent(QEvent *event)
{
    clearHover();
    QListView::leaveEvent(event);
}
