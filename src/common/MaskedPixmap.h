#pragma once

#include <QPixmap>
#include <QSize>

#include <functional>

class QPainter;
class QRect;

// The picture stretched to size and cut to a shape. The shape is drawn on a
// one-bit mask at twice the size (black is kept, white becomes transparent)
// and the masked picture scaled down afterwards, which smooths the edge. A
// null pixmap for a null picture or an empty size.
QPixmap maskedPixmap(const QPixmap &picture, const QSize &size,
                     const std::function<void(QPainter &, const QRect &)> &drawShape);
