/*
 * Turns on menu scrolling and mouse tracking and sets a 15-pixel scroller height. It answers every
 * other hint and metric from QCommonStyle directly, not from the proxied style.
 */
#include "ScrollingMenuStyle.h"

ScrollingMenuStyle::ScrollingMenuStyle()
    : QProxyStyle(static_cast<QStyle *>(nullptr))
{
}

int ScrollingMenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
    // Returning 1 turns both hints on.
    if (hint == QStyle::SH_Menu_Scrollable || hint == QStyle::SH_Menu_MouseTracking)
        return 1;
    return QCommonStyle::styleHint(hint, option, widget, returnData);
}

int ScrollingMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == QStyle::PM_MenuScrollerHeight)
        return 15;
    return QCommonStyle::pixelMetric(metric, option, widget);
}
