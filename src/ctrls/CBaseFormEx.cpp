/*
 * Paints a frameless window's frame in layers, reading the body colour from the current skin at
 * each paint: a shadow, a rounded body, the top band, a separator line below it and, unless
 * switched off, a tiled background picture under the separator. The title height and left width
 * set beforehand place the band, the separator and the picture. The picture file is one
 * process-wide setting shared by every frame.
 */
#include "CBaseFormEx.h"

#include "CFramePainter.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace {

// The band is meant to be invisible: its white at alpha 1 only marks the
// area, and its pen outlines the picture as well.
const QColor CBaseFormEx_bandColour(255, 255, 255, 1);

// A function-local static, so it exists from its first use whatever the static initialisation
// order; empty means the default file.
QString &CBaseFormEx_pictureOverride()
{
    static QString file;
    return file;
}

} // namespace

CBaseFormEx::CBaseFormEx(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CBaseFormEx"));
    resize(400, 300);
}

void CBaseFormEx::setTitleHeight(int height)
{
    m_titleHeight = dpiScaleInt(height);
}

void CBaseFormEx::setTitleHeightNoScale(int height)
{
    m_titleHeight = height;
}

void CBaseFormEx::setLeftWidth(int width)
{
    // For example, 40 keeps a column of 37 pixels, and the separator and the picture start 2
    // pixels past it.
    if (width > 3)
        m_leftWidth = width - 3;
}

void CBaseFormEx::skinChange(const SysUIData &skin)
{
    Q_UNUSED(skin)
}

QString CBaseFormEx::backgroundPictureFile()
{
    const QString &file = CBaseFormEx_pictureOverride();
    if (!file.isEmpty())
        return file;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/images/CommonCtrls/bg_main.png");
}

void CBaseFormEx::setBackgroundPictureFile(const QString &file)
{
    CBaseFormEx_pictureOverride() = file;
}

void CBaseFormEx::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_noPaint)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    CFramePainter::paintShadowRings(painter, size(), 1);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor body(CommonFun::getSysUIData().getNormalWidgetRightColor());
    CFramePainter::paintBody(painter, size(), body, 2.0);
    paintTopBand(painter);
    paintSeparator(painter);
    if (!m_noBgImage)
        paintBackgroundPicture(painter);
}

void CBaseFormEx::paintTopBand(QPainter &painter) const
{
    painter.setPen(CBaseFormEx_bandColour);
    painter.setBrush(CBaseFormEx_bandColour);
    // A band of no height (title height 2 or less) has nothing to show.
    const int bandHeight = m_titleHeight - 2;
    if (bandHeight > 0)
        painter.drawRoundedRect(QRect(2, 2, width() - 5, bandHeight), 3.0, 3.0, Qt::AbsoluteSize);
}

void CBaseFormEx::paintSeparator(QPainter &painter) const
{
    // Antialiasing is switched off before the save, so it stays off after the separator; the
    // picture turns it back on itself.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.save();
    painter.setPen(QPen(QColor(224, 224, 224), 1));
    painter.setBrush(Qt::NoBrush);
    // For example, with a title height of 30 the band covers rows 2 to 29 and the line sits at row
    // 32.
    const int y = m_titleHeight + 2;
    painter.drawLine(m_leftWidth + 2, y, width() - 2 - dpiScaleInt(1), y);
    painter.restore();
}

void CBaseFormEx::paintBackgroundPicture(QPainter &painter) const
{
    // QPixmap's loader keeps decoded files in the pixmap cache, so a repaint
    // does not decode the picture again.
    const QPixmap picture(backgroundPictureFile());
    if (picture.isNull())
        return;
    // m_pictureOpacity is on a 0 to 255 scale, so its 230 gives an opacity of about 0.9.
    painter.setOpacity(m_pictureOpacity / 255.0);
    painter.setBrush(QBrush(picture));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The picture fills the area right of the left column and below the separator, 3 pixels in
    // from the right edge and 2 from the bottom, tiled by the brush.
    painter.drawRoundedRect(QRect(m_leftWidth + 2, m_titleHeight + 3, width() - m_leftWidth - 5,
                                  height() - m_titleHeight - 5),
                            3.0, 3.0, Qt::AbsoluteSize);
}
