#pragma once

#include "SysUIData.h"

#include <QWidget>

// The painted body of the main window (and of the force-vote window): a
// two-pixel shadow along the border around a rounded body in the skin's
// NormalWidgetRightColor, with no band, separator or picture. Unlike
// CBaseFormEx it keeps the skin it was given: a skin change shows only once
// the window calls setSkin.
class BaseMainFormEx : public QWidget
{
    Q_OBJECT

public:
    // Keeps a copy of the current skin.
    explicit BaseMainFormEx(QWidget *parent = nullptr);

    // Stored DPI-scaled; the painting does not use it.
    void setTitleHeight(int height);
    int titleHeight() const { return m_titleHeight; }
    // Paints nothing at all.
    void setNoPaint(bool on) { m_noPaint = on; }
    // Replaces the kept skin and repaints at once.
    void setSkin(const SysUIData &skin);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_titleHeight = 0;
    bool m_noPaint = false;
    SysUIData m_skin;
};
