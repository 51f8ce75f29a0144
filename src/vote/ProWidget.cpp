#include "ProWidget.h"

#include "CommonFun.h"

#include <QPainter>

namespace {

const char ProWidget_GreenFill[] = "#a5e6ae";
const char ProWidget_GreenRest[] = "#ecfaeb";
const char ProWidget_GreyFill[] = "#dddddd";
const char ProWidget_GreyRest[] = "#f4f4f4";

// The callers pass shares between 0 and 1; anything else is drawn as the
// nearest of the two, so no part is drawn outside the bar.
float ProWidget_bounded(float fraction)
{
    if (!(fraction > 0))
        return 0;
    return fraction < 1 ? fraction : 1;
}

} // namespace

ProWidget::ProWidget(QWidget *parent)
    : QWidget(parent)
{
    setValue(3, 0);
}

void ProWidget::setValue(int state, float fraction)
{
    m_fraction = fraction;
    const bool green = state == 1 || state == 4;
    m_fillColour = QLatin1String(green ? ProWidget_GreenFill : ProWidget_GreyFill);
    m_restColour = QLatin1String(green ? ProWidget_GreenRest : ProWidget_GreyRest);
    repaint();
}

void ProWidget::setChecked(bool outlined)
{
    m_outlined = outlined;
    repaint();
}

void ProWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const float f = ProWidget_bounded(m_fraction);
    const QColor fill(m_fillColour);
    const QColor rest(m_restColour);
    if (!m_outlined) {
        painter.setPen(Qt::NoPen);
        const int filled = int(float(w) * f);
        painter.setBrush(fill);
        painter.drawRect(0, 0, filled, h);
        painter.setBrush(rest);
        // The rest is what the fill leaves, so no column stays unpainted.
        painter.drawRect(filled, 0, w - filled, h);
        return;
    }
    // The outline follows the skin at every paint, without a signal.
    QPen outline(QColor(CommonFun::getSysUIData().getMainColor()), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w - 2, h - 1);
    painter.setPen(Qt::NoPen);
    const int filled = int(float(w - 3) * f);
    painter.setBrush(fill);
    painter.drawRect(1, 1, filled, h - 2);
    painter.setBrush(rest);
    painter.drawRect(1 + filled, 1, w - 3 - filled, h - 2);
}
