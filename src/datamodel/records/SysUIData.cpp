#include "SysUIData.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const char *const builtInThemeIds[] = {"ThemeGreen", "ThemeBlue", "ThemeGrey"};

bool isBuiltInThemeId(const QString &id)
{
    for (const char *builtIn : builtInThemeIds) {
        if (id == QLatin1String(builtIn))
            return true;
    }
    return false;
}

// The four slice widths at the end of a bubble image's file name. A name with
// fewer parts gives empty widths instead of reading past the list.
QStringList sliceWidths(const QString &imagePath)
{
    const int dot = imagePath.lastIndexOf(QLatin1Char('.'));
    const QStringList parts = imagePath.left(dot < 0 ? imagePath.size() : dot)
                                  .split(QLatin1Char('_'), Qt::KeepEmptyParts);
    QStringList widths;
    for (int i = parts.size() - 4; i < parts.size(); ++i)
        widths << parts.value(i);
    return widths;
}

void deriveBubbleStyle(const QString &imagePath, QString &imageStyle, QString &borderWidths)
{
    const QStringList w = sliceWidths(imagePath);
    imageStyle = QStringLiteral("url(%1) %2 %3 %4 %5 fill stretch stretch")
                     .arg(imagePath, w.at(0), w.at(1), w.at(2), w.at(3));
    borderWidths = QStringLiteral("%1px %2px %3px %4px").arg(w.at(0), w.at(1), w.at(2), w.at(3));
}

} // namespace

void SysUIData::copyFrom(const SysUIData &other)
{
    *this = other;
}

bool SysUIData::isEmptyTheme() const
{
    return packId.isEmpty();
}

QString SysUIData::getPackName() const
{
    if (!isPackTheme && isBuiltInThemeId(packId))
        return QCoreApplication::translate("SysUIData", packId.toUtf8().constData());
    return packName;
}

QString SysUIData::getThemeColor() const
{
    return themeColor;
}

QString SysUIData::getWaterMarkColor() const
{
    return waterMarkColor;
}

QString SysUIData::getScreenBgColor() const
{
    return screenBgColor;
}

QString SysUIData::getScreenBgPattern() const
{
    return screenBgPattern;
}

QString SysUIData::getScreenBgImage() const
{
    return screenBgImage;
}

void SysUIData::borderImageStyle(const QString &imagePath)
{
    deriveBubbleStyle(imagePath, leftBubbleImageStyle, leftBubbleBorderWidths);
}

void SysUIData::borderImageStyle2(const QString &imagePath)
{
    deriveBubbleStyle(imagePath, rightBubbleImageStyle, rightBubbleBorderWidths);
}
