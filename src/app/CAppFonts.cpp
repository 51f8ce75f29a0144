#include "CAppFonts.h"

#include "DpiScale.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {

constexpr int kUiFontPoints = 10;
constexpr int kIconFontPixels = 12;

} // namespace

QString CAppFonts::uiFontFamily(const QStringList &installedFamilies)
{
    for (const QString &family : {QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑")}) {
        if (installedFamilies.contains(family))
            return family;
    }
    return QStringLiteral("SimSun");
}

void CAppFonts::applyApplicationFont()
{
    QApplication::setFont(QFont(uiFontFamily(QFontDatabase().families()), kUiFontPoints));
}

QFont *CAppFonts::installIconFont(const QString &fontFile)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    auto *font = new QFont(families.isEmpty() ? QStringLiteral("Microsoft YaHei") : families.first());
    font->setPixelSize(dpiScaleInt(kIconFontPixels));
    font->setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(*font, "QMenu");
    return font;
}
