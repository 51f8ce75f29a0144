#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QSize;

// What the two frames of frameless windows paint alike: the soft shadow along
// the border and the rounded body inside it. The caller sets the painter's
// antialiasing; sizes are the frame's own, in device pixels.
class CFramePainter
{
public:
    CFramePainter() = delete;

    // Two rings of ringWidth pixels: the inner one, inset by ringWidth, in
    // black at the DPI-scaled alpha 50, the outer one a pixel further out and
    // 30 lighter. Both have corner radii of ringWidth, DPI-scaled.
    static void paintShadowRings(QPainter &painter, const QSize &size, int ringWidth);

    // The body, inset by 2 pixels on every side, filled without an outline.
    static void paintBody(QPainter &painter, const QSize &size, const QColor &colour, qreal radius);
};
