#pragma once

#include <QString>
#include <QWidget>

class SysUIData;

// The painted body of a frameless window (dialogs, message boxes, pop-ups,
// secondary windows). The window, itself frameless with a translucent
// background, puts the frame in as its outermost child, lays its content out
// inside it and tells it how high its top band is. The frame paints, from
// the outside in: a two-pixel shadow along its border, a rounded body in the
// current skin's NormalWidgetRightColor, a practically invisible top band
// with a light grey separator under it and, unless switched off, the tiled
// background picture "Resources/images/CommonCtrls/bg_main.png" of the
// program folder below the separator. Everything outside the body stays
// transparent.
//
// The skin is read at every paint, so a skin change shows at the frame's
// next repaint without telling it. Lengths set here are in device pixels.
class CBaseFormEx : public QWidget
{
    Q_OBJECT

public:
    explicit CBaseFormEx(QWidget *parent = nullptr);

    // The top band's height, DPI-scaled; the next paint uses it (no repaint
    // is requested).
    void setTitleHeight(int height);
    // The same for a height the caller has scaled already.
    void setTitleHeightNoScale(int height);
    int titleHeight() const { return m_titleHeight; }

    // Leaves the background picture out.
    void setNoBgImage(bool on) { m_noBgImage = on; }
    // Paints nothing at all.
    void setNoPaint(bool on) { m_noPaint = on; }
    // A left column of width - 3 pixels that the separator and the picture
    // leave free; widths of 3 or less keep the current column.
    void setLeftWidth(int width);
    int leftWidth() const { return m_leftWidth; }
    // Kept for the windows that tell it; the frame paints the same pixels in
    // both modes.
    void setOpaqueMode(bool on) { m_opaqueMode = on; }
    bool isOpaqueMode() const { return m_opaqueMode; }
    // Nothing to do: the body colour is read from the current skin at every
    // paint.
    void skinChange(const SysUIData &skin);

    // Where the background picture is read from: the program folder's
    // "/Resources/images/CommonCtrls/bg_main.png" unless another file was set;
    // an empty text goes back to that one. A missing picture leaves the body
    // plain.
    static QString backgroundPictureFile();
    static void setBackgroundPictureFile(const QString &file);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTopBand(QPainter &painter) const;
    void paintSeparator(QPainter &painter) const;
    void paintBackgroundPicture(QPainter &painter) const;

    int m_pictureOpacity = 230;
    int m_titleHeight = 0;
    bool m_opaqueMode = false;
    bool m_noPaint = false;
    int m_leftWidth = 0;
    bool m_noBgImage = false;
};
