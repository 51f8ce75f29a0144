/*
 * Paints the main window's frame from a skin copied at construction: a shadow along the border and
 * a rounded body of radius 3, unless painting is switched off.
 */
#include "BaseMainFormEx.h"

#include "CFramePainter.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>

BaseMainFormEx::BaseMainFormEx(QWidget *parent)
    : QWidget(parent)
    , m_skin(CommonFun::getSysUIData())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BaseMainFormEx"));
    resize(400, 300);
}

void BaseMainFormEx::setTitleHeight(int height)
{
    m_titleHeight = dpiScaleInt(height);
}

void BaseMainFormEx::setSkin(const SysUIData &skin)
{
    m_skin = skin;
    repaint();
}

void BaseMainFormEx::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_noPaint)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    CFramePainter::paintShadowRings(painter, size(), 2);
    // Antialiasing only for the body, whose rounded corners need it; the shadow rings above are
    // drawn without it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    CFramePainter::paintBody(painter, size(), QColor(m_skin.getNormalWidgetRightColor()), 3.0);
}
