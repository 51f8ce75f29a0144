#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

// Image and icon-font helpers: the icon font every icon button draws from,
// glyphs turned into coloured pixmaps, round head images and the screen-sized
// skin background. GUI thread only.
// Reached as CommonFun::name; see CommonFun.h.
class CommonIconFont
{
public:
    CommonIconFont() = delete;

    // The icon font start-up stored in the global data, as it was stored;
    // without one, "Resources/BaseConfig/orvaneimiconfont.ttf" (relative to
    // the program folder) registered once, at 12 pixels. Should the file be
    // missing, the application font at 12 pixels, and the file is tried
    // again on the next call.
    static QFont getIconFont();

    // The glyph centred in a transparent pixmap of the given size, drawn in
    // the colour at pixelSize scaled for the screen's DPI (the pixmap size is
    // used as given).
    static QPixmap getIconFontPixmap(const QString &glyph, const QColor &color, const QSize &size,
                                     int pixelSize);

    // The picture stretched to a diameter-by-diameter square and cut to a
    // circle; a null pixmap when the picture is missing or the diameter is
    // not positive.
    static QPixmap getRoundPixmap(const QString &path, int diameter);
    static QPixmap toRoundPixmap(const QPixmap &picture, int diameter);

    // The primary screen's size filled with the skin's screen colour, its
    // pattern repeated across the top band and its image at the top-left.
    static QPixmap getSkinBackgroundPixmap();
};
