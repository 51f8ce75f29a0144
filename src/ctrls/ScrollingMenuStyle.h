#pragma once

#include <QProxyStyle>

// The style of the library's menus: a menu taller than the screen scrolls,
// with scroll areas 15 pixels high, instead of being cut or split into
// columns, and follows the mouse. It proxies the application's style; every
// other hint and metric comes from Qt's common style.
class ScrollingMenuStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ScrollingMenuStyle();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
