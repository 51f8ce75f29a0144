/*
 * Shapes a picture through a mask the callback paints at twice the size, then scales the masked
 * picture down to smooth the edge.
 */
#include "MaskedPixmap.h"

#include <QBitmap>
#include <QPainter>

QPixmap maskedPixmap(const QPixmap &picture, const QSize &size,
                     const std::function<void(QPainter &, const QRect &)> &drawShape)
{
    if (picture.isNull() || size.isEmpty())
        return QPixmap();
    QBitmap mask(size * 2);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    drawShape(painter, mask.rect());
    painter.end();

    // Stretched to the mask's size first, because setMask needs a mask the same size as the
    // pixmap.
    QPixmap shaped = picture.scaled(mask.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shaped.setMask(mask);
    return shaped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
