/*
 * Picks the application's interface font and installs the menu icon font. applyApplicationFont
 * asks desktopCjkSansFamily, which keeps only the proportional Simplified Chinese families and
 * lets chooseCjkSansFamily drop serif names and prefer the desktop's own family. That one choice
 * is used twice: as the substitute for each missing Windows family, and as the fallback of
 * uiFontFamily. installIconFont works on its own and hands back a font the caller keeps.
 */
#include "CAppFonts.h"

#include "DpiScale.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {

constexpr int kUiFontPoints = 10;
constexpr int kIconFontPixels = 12;

// "Sans" is tested first, so a family whose name holds both "Sans" and "Song" counts as not serif.
bool isSerifName(const QString &family)
{
    // "Sans" names say so outright; "Serif", "Song" and "Ming" faces are the
    // Latin and Chinese serif styles.
    if (family.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
        return false;
    for (const char *serif : {"Serif", "Song", "Ming"}) {
        if (family.contains(QLatin1String(serif), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The test is a case-insensitive substring match, so "hei" anywhere in the name counts as sans.
bool isSansName(const QString &family)
{
    return family.contains(QLatin1String("Sans"), Qt::CaseInsensitive)
        || family.contains(QLatin1String("Hei"), Qt::CaseInsensitive);
}

} // namespace

const QStringList &CAppFonts::windowsFamilies()
{
    static const QStringList families{QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"),
                                      QStringLiteral("SimSun")};
    return families;
}

QString CAppFonts::uiFontFamily(const QStringList &installedFamilies, const QString &cjkSansFamily)
{
    for (const QString &family : {QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑")}) {
        if (installedFamilies.contains(family))
            return family;
    }
    return cjkSansFamily.isEmpty() ? QStringLiteral("SimSun") : cjkSansFamily;
}

QString CAppFonts::chooseCjkSansFamily(const QStringList &cjkFamilies, const QString &desktopFamily)
{
    QStringList readable;
    for (const QString &family : cjkFamilies) {
        if (!isSerifName(family))
            readable << family;
    }
    // The desktop family wins only if it survived the serif filter, so a serif desktop font is
    // passed over.
    if (readable.contains(desktopFamily))
        return desktopFamily;
    for (const QString &family : readable) {
        if (isSansName(family))
            return family;
    }
    // value(0) gives an empty text when every family was a serif face or none was given;
    // applyApplicationFont then substitutes nothing.
    return readable.value(0);
}

QString CAppFonts::desktopCjkSansFamily()
{
    QFontDatabase database;
    QStringList proportional;
    for (const QString &family : database.families(QFontDatabase::SimplifiedChinese)) {
        if (!database.isFixedPitch(family))
            proportional << family;
    }
    return chooseCjkSansFamily(proportional, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

void CAppFonts::applyApplicationFont()
{
    const QStringList installed = QFontDatabase().families();
    const QString sans = desktopCjkSansFamily();
    if (!sans.isEmpty()) {
        for (const QString &family : windowsFamilies()) {
            // Only missing families get a substitute; an installed one keeps its own face.
            if (!installed.contains(family))
                QFont::insertSubstitution(family, sans);
        }
    }
    // When neither YaHei name is installed, uiFontFamily falls back to the chosen sans family, or
    // to SimSun when none was found.
    QApplication::setFont(QFont(uiFontFamily(installed, sans), kUiFontPoints));
}

QFont *CAppFonts::installIconFont(const QString &fontFile)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    // A negative id means the file did not register; the family list then stays empty and the
    // YaHei name is used.
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    auto *font = new QFont(families.isEmpty() ? QStringLiteral("Microsoft YaHei") : families.first());
    font->setPixelSize(dpiScaleInt(kIconFontPixels));
    font->setStyleStrategy(QFont::PreferAntialias);
    // This sets the font for QMenu widgets only; the returned font has no owner, so it stays with
    // the caller.
    QApplication::setFont(*font, "QMenu");
    return font;
}
