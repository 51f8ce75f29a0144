#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the corner pop-ups and notices sit: flush with the right and bottom
// edges of the area the desktop leaves free on the primary screen, above a
// task bar at the bottom and left of one at the right.
class CToastCorner
{
public:
    CToastCorner() = delete;

    static QPoint position(const QRect &available, const QSize &size);
    // Moves the window into the primary screen's corner; without a screen
    // it stays where it is.
    static void place(QWidget *window);
};
