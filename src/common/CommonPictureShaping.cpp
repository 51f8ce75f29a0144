#include "CommonPictureShaping.h"

#include "DpiScale.h"
#include "MaskedPixmap.h"

#include <QBitmap>
#include <QNetworkInterface>
#include <QPainter>
#include <QWidget>

#include <array>

namespace {

const char TOPIC_MASK_FILE[] = "Resources/images/Dynamic/topic_mask.png";

// Nine-part frames are cut 10 pixels in from the top-left and 19 pixels in
// from the same corner for the far edge of the stretched middle.
const int NINE_PATCH_NEAR = 10;
const int NINE_PATCH_FAR = 19;

// Icon-font characters by item kind (rows) and state (columns); the last row
// and column take every other kind and state.
const int STATE_GLYPH_KINDS = 4;
const int STATE_GLYPH_STATES = 6;
const char16_t STATE_GLYPHS[STATE_GLYPH_KINDS][STATE_GLYPH_STATES] = {
    {0xE628, 0xE625, 0xE627, 0xE627, 0xE626, 0xE625},
    {0xE698, 0xE6A1, 0xE6A1, 0xE6A1, 0xE6A1, 0xE6A1},
    {0xE699, 0xE69E, 0xE69E, 0xE69E, 0xE69E, 0xE69E},
    {0xF624, 0xE62D, 0xE62D, 0xE62D, 0xE62D, 0xE62D},
};

// The cut lines of one direction: the outer edges, the near cut and the far
// cut, the latter kept at its distance from the far edge.
std::array<int, 4> ninePatchCuts(int length, int sourceLength)
{
    return {0, NINE_PATCH_NEAR, length - (sourceLength - NINE_PATCH_FAR), length};
}

QPixmap cropMiddle(const QPixmap &picture, int width, int height)
{
    return picture.copy((picture.width() - width) / 2, (picture.height() - height) / 2, width,
                        height);
}

} // namespace

QPixmap CommonPictureShaping::makeNinePatchPixmap(const QSize &targetSize, const QPixmap &source)
{
    QPixmap target(targetSize);
    target.fill(QColor(255, 255, 255, 0));
    const std::array<int, 4> sourceX = {0, NINE_PATCH_NEAR, NINE_PATCH_FAR, source.width()};
    const std::array<int, 4> sourceY = {0, NINE_PATCH_NEAR, NINE_PATCH_FAR, source.height()};
    const std::array<int, 4> targetX = ninePatchCuts(targetSize.width(), source.width());
    const std::array<int, 4> targetY = ninePatchCuts(targetSize.height(), source.height());

    QPainter painter(&target);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect from(QPoint(sourceX[column], sourceY[row]),
                             QPoint(sourceX[column + 1] - 1, sourceY[row + 1] - 1));
            const QRect to(QPoint(targetX[column], targetY[row]),
                           QPoint(targetX[column + 1] - 1, targetY[row + 1] - 1));
            painter.drawPixmap(to, source, from);
        }
    }
    painter.end();
    return target;
}

QPixmap CommonPictureShaping::getTopicMaskPixmap(const QString &path, int size)
{
    const QPixmap mask = QPixmap(QString::fromLatin1(TOPIC_MASK_FILE))
                             .scaled(size * 2, size * 2, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
    const QPixmap source(path);
    if (mask.isNull() || source.isNull())
        return QPixmap();
    // The picture has to match the mask exactly or the mask is not applied:
    // fill the mask's shape and cut away what overhangs, so a picture of
    // another shape is neither left unmasked nor distorted.
    QPixmap picture = cropMiddle(
        source.scaled(mask.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation),
        mask.width(), mask.height());
    picture.setMask(QBitmap::fromImage(mask.toImage()));
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap CommonPictureShaping::getCenterCroppedPixmap(const QString &path, const QSize &size)
{
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0)
        return QPixmap();
    const QPixmap picture(path);
    const int pictureWidth = picture.width();
    const int pictureHeight = picture.height();
    if (picture.isNull() || pictureWidth == 0 || pictureHeight == 0)
        return picture;

    if (width < pictureWidth && height < pictureHeight) {
        // Cut the widest (or tallest) middle part of the target's shape, then
        // scale it down to the target.
        const int cropWidth = static_cast<int>(double(width) / height * pictureHeight);
        const QPixmap cropped =
            cropWidth < pictureWidth
                ? cropMiddle(picture, cropWidth, pictureHeight)
                : cropMiddle(picture, pictureWidth,
                             static_cast<int>(double(height) / width * pictureWidth));
        return cropped.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    if (width < pictureWidth)
        return cropMiddle(picture, width, pictureHeight);
    if (height < pictureHeight)
        return cropMiddle(picture, pictureWidth, height);
    return picture;
}

QPixmap CommonPictureShaping::getRoundedRectPixmap(const QString &path, const QSize &size,
                                                   int radius)
{
    return maskedPixmap(QPixmap(path), size, [radius](QPainter &painter, const QRect &rect) {
        painter.drawRoundedRect(rect, radius * 2, radius * 2, Qt::AbsoluteSize);
    });
}

QString CommonPictureShaping::getStateGlyph(unsigned int state, int kind)
{
    const int row = (kind >= 0 && kind < STATE_GLYPH_KINDS - 1) ? kind : STATE_GLYPH_KINDS - 1;
    const unsigned int column =
        qMin(state, static_cast<unsigned int>(STATE_GLYPH_STATES - 1));
    return QString(QChar(STATE_GLYPHS[row][column]));
}

void CommonPictureShaping::scaleWidgetFont(QWidget *widget)
{
    if (!widget)
        return;
    QFont font = widget->font();
    if (font.pointSize() <= 0)
        return;
    font.setPointSize(dpiScaleInt(font.pointSize()));
    widget->setFont(font);
}

QWidget *CommonPictureShaping::getTopLevelWidget(QWidget *widget)
{
    while (widget && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

QString CommonPictureShaping::getLocalIpAddress()
{
    const QNetworkInterface::InterfaceFlags required =
        QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::CanBroadcast |
        QNetworkInterface::CanMulticast;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        if ((flags & required) != required || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
        }
    }
    return QString();
}
