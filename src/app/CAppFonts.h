#pragma once

#include <QString>
#include <QStringList>

class QFont;

// The fonts start-up gives the application: the user-interface font and the
// icon font every menu draws its glyphs with.
class CAppFonts
{
public:
    CAppFonts() = delete;

    // The Windows families the windows ask for by name.
    static const QStringList &windowsFamilies();

    // "Microsoft YaHei" when installed, else "微软雅黑" when installed, else
    // the desktop's sans-serif family with Chinese coverage, else "SimSun".
    static QString uiFontFamily(const QStringList &installedFamilies, const QString &cjkSansFamily);
    // Of the proportional families that cover Simplified Chinese, the one
    // the interface reads best in: the desktop's own font when it is one of
    // them, else the first sans-serif ("Sans" or "Hei" in the name), else the
    // first that is not a serif face; empty when none is left.
    static QString chooseCjkSansFamily(const QStringList &cjkFamilies, const QString &desktopFamily);
    // That choice among the fonts installed here.
    static QString desktopCjkSansFamily();

    // The interface family at 10 points as the application font; the
    // Windows families that are missing are substituted by the desktop's
    // sans-serif family, so windows that ask for them by name get it too
    // rather than whatever face the font configuration picks (a serif one on
    // a plain Debian desktop).
    static void applyApplicationFont();
    // Registers the font file (relative to the current folder) and makes a
    // font of its first family, "Microsoft YaHei" when the file brings none,
    // at 12 pixels scaled for the screen, the font of every QMenu. The font
    // is the caller's for the rest of the process.
    static QFont *installIconFont(const QString &fontFile);
};
