/*
 * An event filter on the window it is a child of. A left press inside the drag area records the
 * offset and sets m_dragging, each move then repositions the window, and the left release ends the
 * drag. The filter returns false in every case, so the window still handles each event itself.
 */
#include "CWindowDragger.h"

#include "DpiScale.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

CWindowDragger::CWindowDragger(QWidget *window, DragArea area)
    : QObject(window)
    , m_window(window)
    , m_area(std::move(area))
{
    window->installEventFilter(this);
}

bool CWindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QRect area = m_area ? m_area() : m_window->rect();
        if (mouse->button() == Qt::LeftButton && area.contains(mouse->pos())) {
            // A press at global (500,300) on a window whose frame sits at (400,200) keeps
            // (100,100). Moving the mouse to (600,350) then places the frame at (500,250).
            m_offset = mouse->globalPos() - m_window->frameGeometry().topLeft();
            m_dragging = true;
        }
        break;
    }
    case QEvent::MouseMove: {
        const QPoint target = static_cast<QMouseEvent *>(event)->globalPos() - m_offset;
        if (m_dragging && !target.isNull())
            m_window->move(m_bottomKeep > 0 ? keepAboveBottom(target, m_bottomKeep) : target);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragging = false;
        break;
    default:
        break;
    }
    return false;
}

QPoint CWindowDragger::keepAboveBottom(const QPoint &topLeft, int bottomKeep)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    // Only y is capped. An available height of 1040 and bottomKeep 40 at scale 1 cap y at 1000;
    // the available area's top offset is not added.
    const int lowest = screen->availableGeometry().height() - dpiScaleInt(bottomKeep);
    return QPoint(topLeft.x(), qMin(topLeft.y(), lowest));
}
