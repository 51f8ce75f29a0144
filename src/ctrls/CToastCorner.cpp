/*
 * Puts a pop-up flush in the free bottom-right corner of the primary screen.
 */
#include "CToastCorner.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint CToastCorner::position(const QRect &available, const QSize &size)
{
    // QRect::bottomRight() is inclusive, hence the -1. An area of (0,0,1920,1040) and a size of
    // 300x100 give (1620,940).
    return available.bottomRight() - QPoint(size.width() - 1, size.height() - 1);
}

void CToastCorner::place(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(position(screen->availableGeometry(), window->size()));
}
