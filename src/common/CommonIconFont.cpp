/*
 * Supplies the icon font and pixmaps drawn from it or from pictures. getIconFont prefers a font
 * stored in the global data and otherwise registers the bundled font file lazily.
 * getIconFontPixmap draws a glyph with that font onto a transparent image. Round pictures go
 * through maskedPixmap with an ellipse, and the background is composed from the current skin.
 */
#include "CommonIconFont.h"

#include "CGlobalData.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MaskedPixmap.h"

#include <QBrush>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace {

const char ICON_FONT_FILE[] = "Resources/BaseConfig/orvaneimiconfont.ttf";
const int ICON_FONT_PIXEL_SIZE = 12;

// The family of the registered icon font; empty until a registration worked.
// A failed one is tried again later, so a font file that appears once the
// program folder is set up is still picked up.
QString iconFontFamily()
{
    // Function-local static, so a found family is kept for the process; while it stays empty,
    // every call registers the file again.
    static QString family;
    if (family.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(ICON_FONT_FILE));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

QFont CommonIconFont::getIconFont()
{
    // A stored font is returned as it was stored, without the pixel size and antialiasing that are
    // set below.
    if (CGlobalData *data = CommonFun::getGlobalData()) {
        if (const QFont *stored = data->getIconFont())
            return *stored;
    }
    static QFont font;
    static bool familySet = false;
    if (!familySet) {
        const QString family = iconFontFamily();
        if (!family.isEmpty()) {
            font = QFont(family);
            // Set only once a family is found, so a missing font file is tried again on the next
            // call.
            familySet = true;
        }
    }
    font.setPixelSize(ICON_FONT_PIXEL_SIZE);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPixmap CommonIconFont::getIconFontPixmap(const QString &glyph, const QColor &color,
                                          const QSize &size, int pixelSize)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // DestinationOver paints beneath existing pixels; on the freshly cleared image the glyph
    // simply lands on transparency.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.setPen(color);
    QFont font = getIconFont();
    // Only the glyph follows the DPI. The image keeps the given size, so drawText clips a glyph
    // larger than it.
    font.setPixelSize(dpiScaleInt(pixelSize));
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, glyph);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap CommonIconFont::getRoundPixmap(const QString &path, int diameter)
{
    return toRoundPixmap(QPixmap(path), diameter);
}

QPixmap CommonIconFont::toRoundPixmap(const QPixmap &picture, int diameter)
{
    return maskedPixmap(picture, QSize(diameter, diameter),
                        [](QPainter &painter, const QRect &rect) { painter.drawEllipse(rect); });
}

QPixmap CommonIconFont::getSkinBackgroundPixmap()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    const SysUIData skin = CommonFun::getSysUIData();
    QPixmap background(screen->size());
    background.fill(QColor(skin.getScreenBgColor()));

    QPainter painter(&background);
    const QPixmap pattern(skin.getScreenBgPattern());
    // The pattern is tiled across a band at the top that is only as tall as the pattern itself.
    if (!pattern.isNull())
        painter.fillRect(0, 0, background.width(), pattern.height(), QBrush(pattern));
    const QPixmap image(skin.getScreenBgImage());
    if (!image.isNull())
        painter.drawPixmap(0, 0, image);
    painter.end();
    return background;
}
