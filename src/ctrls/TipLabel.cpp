/*
 * Draws the bubble in paintEvent as one outlined path, the box plus its pointer, with each corner
 * DPI-scaled separately. The white text is then centred in the label's full height. The size given
 * to setTipSize drives the widget's fixed size, the path and the width used to elide the text.
 */
#include "TipLabel.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>
#include <QPainterPath>

#include <iterator>

namespace {

// The pointer: 10 pixels wide, 8 high, its tip at x = 23.
const int TipLabel_pointerHeight = 8;
// With the half width of 5, the pointer's base runs from x 18 to x 28 along the box's top edge.
const int TipLabel_pointerTip = 23;
const int TipLabel_pointerHalfWidth = 5;
const int TipLabel_maxLines = 3;

} // namespace

TipLabel::TipLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TipLabel::setTipSize(const QSize &size)
{
    m_tipSize = size;
    setFixedSize(dpiScaleInt(size.width()) + 1, dpiScaleInt(size.height() + TipLabel_pointerHeight) + 1);
}

void TipLabel::setTipText(const QString &text)
{
    m_tipText = text;
}

QFont TipLabel::tipFont() const
{
    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPixelSize(dpiScaleInt(12));
    return font;
}

QString TipLabel::displayText() const
{
    // The text width is the bubble's width less 6 pixels before scaling, at most three lines.
    return CommonFun::getElidedMultiLineText(dpiScaleInt(m_tipSize.width() - 6), m_tipText,
                                             QFontMetrics(tipFont()), TipLabel_maxLines);
}

void TipLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const int w = m_tipSize.width();
    const int bottom = m_tipSize.height() + TipLabel_pointerHeight;
    const int top = TipLabel_pointerHeight;
    // The path starts at the box's top-left corner, runs down, across and up the other side, then
    // left along the top edge. On the way it rises to the tip at (23, 0) and returns to the start
    // point, closing the outline. For example, a 100 by 40 bubble has its box from y 8 to y 48.
    const QPoint corners[] = {
        { 0, top },
        { 0, bottom },
        { w, bottom },
        { w, top },
        { TipLabel_pointerTip + TipLabel_pointerHalfWidth, top },
        { TipLabel_pointerTip, 0 },
        { TipLabel_pointerTip - TipLabel_pointerHalfWidth, top },
        { 0, top },
    };
    QPainterPath path(dpiScalePoint(corners[0]));
    for (size_t i = 1; i < std::size(corners); ++i)
        path.lineTo(dpiScalePoint(corners[i]));

    QPainter painter(this);
    painter.setPen(QPen(QColor(35, 35, 35, 225), 1));
    painter.setBrush(QColor(50, 50, 50, 216));
    painter.drawPath(path);
    painter.setFont(tipFont());
    painter.setPen(QColor(QStringLiteral("#ffffff")));
    painter.drawText(dpiScaleRect(QRect(0, 0, w, bottom)), Qt::AlignCenter, displayText());
}
