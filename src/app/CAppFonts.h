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

    // "Microsoft YaHei" when installed, else "微软雅黑" when installed, else
    // "SimSun".
    static QString uiFontFamily(const QStringList &installedFamilies);
    // That family at 10 points as the application font.
    static void applyApplicationFont();
    // Registers the font file (relative to the current folder) and makes a
    // font of its first family, "Microsoft YaHei" when the file brings none,
    // at 12 pixels scaled for the screen, the font of every QMenu. The font
    // is the caller's for the rest of the process.
    static QFont *installIconFont(const QString &fontFile);
};
