#include "CMenuEx.h"

#include "DpiScale.h"
#include "ScrollingMenuStyle.h"

#include <QMouseEvent>
#include <QTimer>

namespace {

// The menus' colours are fixed: they do not follow the skin.
QString CMenuEx_styleSheet(int type)
{
    const QString common = CMenuEx::frameRule() + CMenuEx::selectedItemRule() + CMenuEx::disabledItemRule();
    switch (type) {
    case 0:
        return common + CMenuEx::itemRule(35) + QStringLiteral("QMenu::icon{padding-left:20px;}");
    case 1:
        return common + CMenuEx::itemRule(35)
            + QStringLiteral("QMenu::indicator:non-exclusive:checked {margin-left:10px;width:15;height:15;"
                             "border-image:url(Resources/images/CommonCtrls/zelk_list_ic_selected.png);}"
                             "QMenu::indicator:exclusive:checked {margin-left:10px;width:15;height:15;"
                             "border-image:url(Resources/images/CommonCtrls/zelk_list_ic_selected.png);}");
    default:
        return common + CMenuEx::itemRule(15);
    }
}

// Deletes the style once control is back in the event loop, when no widget
// uses it any more. Not deleteLater: a proxy style hands every event it gets
// to its base style, so the deferred delete would destroy the base and leave
// the proxy alive.
void CMenuEx_releaseLater(QStyle *style)
{
    QTimer::singleShot(0, style, [style] { delete style; });
}

} // namespace

CMenuEx::CMenuEx(QWidget *parent)
    : QMenu(parent)
{
    setMaximumWidth(300);
    setMenuStyle(2);
}

CMenuEx::CMenuEx(const QString &title, QWidget *parent)
    : CMenuEx(parent)
{
    setTitle(title);
}

CMenuEx::~CMenuEx()
{
    // Later, not now: the widget's own destruction still reaches its style.
    if (m_style)
        CMenuEx_releaseLater(m_style);
}

void CMenuEx::setMenuStyle(int type)
{
    auto *previous = m_style;
    m_style = new ScrollingMenuStyle;
    setStyle(m_style);
    if (previous)
        CMenuEx_releaseLater(previous);
    setStyleSheet(dpiScaleStyleSheet(CMenuEx_styleSheet(type)));
}

QString CMenuEx::frameRule()
{
    return QStringLiteral("QMenu{max-width:300px;border-radius:2px;background-color:%1;"
                          "border: 1px solid %2;padding-top:5px;font-size:14px;color:%3;}")
        .arg(QStringLiteral("#ffffff"), QStringLiteral("#e0e0e0"), QStringLiteral("#333333"));
}

QString CMenuEx::itemRule(int paddingLeft)
{
    return QStringLiteral("QMenu::item{color:%1;height:30px; padding-left:%2px;padding-right:20px;}")
        .arg(QStringLiteral("#333333"))
        .arg(paddingLeft);
}

QString CMenuEx::selectedItemRule()
{
    return QStringLiteral("QMenu::item:selected{background: %1;color:%2;}")
        .arg(QStringLiteral("#e0e0e0"), QStringLiteral("#333333"));
}

QString CMenuEx::disabledItemRule()
{
    return QStringLiteral("QMenu::item:disabled{color:%1;}").arg(QStringLiteral("#c8c8c8"));
}

void CMenuEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    QMenu::mouseReleaseEvent(event);
}
