/*
 * Paints a frameless window's border shadow as two stroked rounded rectangles and its body as one
 * filled rounded rectangle; the ring pass leaves its pen and brush on the painter, while the body
 * pass restores the painter's state.
 */
#include "CFramePainter.h"

#include "DpiScale.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QSize>

#include <cmath>

void CFramePainter::paintShadowRings(QPainter &painter, const QSize &size, int ringWidth)
{
    const int radius = dpiScaleInt(ringWidth);
    for (int i = 0; i < 2; ++i) {
        const int alpha = int(dpiScaleInt(50) - 30 * std::sqrt(double(i)));
        painter.setPen(QPen(QColor(0, 0, 0, qBound(0, alpha, 255)), ringWidth, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        // Ring i=1 moves out a pixel on each side: size 100x80 with ringWidth 4 gives (4,4,94,74),
        // then (3,3,96,76).
        const int inset = ringWidth - i;
        const QRect ring(inset, inset, size.width() - 2 - ringWidth + 2 * i,
                         size.height() - 2 - ringWidth + 2 * i);
        painter.drawRoundedRect(ring, radius, radius, Qt::AbsoluteSize);
    }
}

void CFramePainter::paintBody(QPainter &painter, const QSize &size, const QColor &colour, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRect(2, 2, size.width() - 4, size.height() - 4), radius, radius,
                            Qt::AbsoluteSize);
    painter.restore();
}
