#include "MyRubberBand.h"

#include <QPainter>

namespace {

constexpr int kStripWidth = 5;

} // namespace

MyRubberBand::MyRubberBand(QRubberBand::Shape shape, QWidget *parent)
    : QRubberBand(QRubberBand::Rectangle, parent)
{
    Q_UNUSED(shape)
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::FramelessWindowHint);
}

void MyRubberBand::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The strips follow the band's own edges, not the region being
    // repainted: a partial repaint must not draw an outline in the middle.
    QPainter painter(this);
    const QRect r = rect();
    const QBrush hatch(Qt::black, Qt::Dense4Pattern);
    const QSize across(r.width() - 1, kStripWidth);
    const QSize down(kStripWidth, r.height() - 1);
    painter.fillRect(QRect(r.topLeft(), across), hatch);
    painter.fillRect(QRect(r.topLeft(), down), hatch);
    painter.fillRect(QRect(QPoint(r.left(), r.bottom() - kStripWidth), across), hatch);
    painter.fillRect(QRect(QPoint(r.right() - kStripWidth, r.top()), down), hatch);
}
