/*
 * Derives the skin's chat-bubble border-image values, border widths and paddings from slice widths
 * encoded in image file names and margin texts, and turns hex colour texts into "r,g,b" strings
 * and QColors. The left and right bubble methods share the same helpers and differ only in which
 * members they write. A padding subtracts the stored border widths, so it is only right after the
 * matching borderImageStyle call.
 */
#include "SysUIData.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Their display names come from the translations.
const char *const builtInThemeIds[] = {QT_TRANSLATE_NOOP("SysUIData", "ThemeGreen"),
                                       QT_TRANSLATE_NOOP("SysUIData", "ThemeBlue"),
                                       QT_TRANSLATE_NOOP("SysUIData", "ThemeGrey")};

bool isBuiltInThemeId(const QString &id)
{
    for (const char *builtIn : builtInThemeIds) {
        if (id == QLatin1String(builtIn))
            return true;
    }
    return false;
}

// Four texts as "Apx Bpx Cpx Dpx"; parts that are missing read as 0, so a
// short name or margin never reads past its list.
QString fourPx(const QStringList &parts)
{
    const QString zero = QStringLiteral("0");
    return QStringLiteral("%1px %2px %3px %4px")
        .arg(parts.value(0, zero), parts.value(1, zero), parts.value(2, zero), parts.value(3, zero));
}

// The four slice widths at the end of a bubble image's file name.
QStringList sliceWidths(const QString &imagePath)
{
    const int dot = imagePath.lastIndexOf(QLatin1Char('.'));
    const QStringList parts = imagePath.left(dot < 0 ? imagePath.size() : dot)
                                  .split(QLatin1Char('_'), Qt::KeepEmptyParts);
    QStringList widths;
    // "a_left_22_3_3_9.png" gives 22, 3, 3, 9; a name with fewer than four parts is padded with
    // "0" at the front, since negative indexes read as missing.
    for (int i = parts.size() - 4; i < parts.size(); ++i)
        widths << parts.value(i, QStringLiteral("0"));
    return widths;
}

void deriveBubbleStyle(const QString &imagePath, QString &imageStyle, QString &borderWidths)
{
    const QStringList w = sliceWidths(imagePath);
    // For those widths this gives "url(path) 22 3 3 9 fill stretch stretch" and "22px 3px 3px
    // 9px".
    imageStyle = QStringLiteral("url(%1) %2 %3 %4 %5 fill stretch stretch")
                     .arg(imagePath, w.at(0), w.at(1), w.at(2), w.at(3));
    borderWidths = fourPx(w);
}

QStringList pxParts(QString text)
{
    // Parts are kept empty, so a double space yields an empty part that counts as 0 and shifts the
    // later values.
    return text.remove(QStringLiteral("px")).split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

QString paddingFor(const QString &margin, const QString &borderWidths)
{
    const QStringList outer = pxParts(margin);
    const QStringList inner = pxParts(borderWidths);
    QStringList padding;
    // "30px 10px 10px 15px" less "22px 3px 3px 9px" gives "8px 7px 7px 6px"; a missing part counts
    // as 0, and a small margin can give a negative padding.
    for (int i = 0; i < 4; ++i)
        padding << QString::number(outer.value(i).toInt() - inner.value(i).toInt());
    return fourPx(padding);
}

// One or two hexadecimal digits; anything else, signs included, is 0.
int hexPair(const QString &pair)
{
    for (const QChar c : pair) {
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return 0;
    }
    // An empty pair passes the check and still converts to 0.
    return pair.toInt(nullptr, 16);
}

} // namespace

QString SysUIData::getPackName() const
{
    // Translating under the "SysUIData" context matches the QT_TRANSLATE_NOOP entries above, so
    // built-in names follow the current language; pack themes return the stored name.
    if (!isPackTheme && isBuiltInThemeId(packId))
        return QCoreApplication::translate("SysUIData", packId.toUtf8().constData());
    return packName;
}

void SysUIData::borderImageStyle(const QString &imagePath)
{
    deriveBubbleStyle(imagePath, leftBubbleImageStyle, leftBubbleBorderWidths);
}

void SysUIData::borderImageStyle2(const QString &imagePath)
{
    deriveBubbleStyle(imagePath, rightBubbleImageStyle, rightBubbleBorderWidths);
}

void SysUIData::boxStyleString(const QString &margin)
{
    leftBubblePadding = paddingFor(margin, leftBubbleBorderWidths);
}

void SysUIData::boxStyleString2(const QString &margin)
{
    rightBubblePadding = paddingFor(margin, rightBubbleBorderWidths);
}

QString SysUIData::hexColorToRgbString(const QString &color)
{
    QString digits = color;
    digits.remove(QLatin1Char('#'));
    // The third value comes from the last two digits, whatever the text's length.
    return QStringLiteral("%1,%2,%3")
        .arg(hexPair(digits.mid(0, 2)))
        .arg(hexPair(digits.mid(2, 2)))
        .arg(hexPair(digits.right(2)));
}

QColor SysUIData::colorFromHex(const QString &hex)
{
    if (hex.isEmpty())
        return QColor(0, 0, 0, 255);
    // "33af56ff" gives 51, 175, 86, 255; alpha is always taken from the last two digits.
    return QColor(hexPair(hex.mid(0, 2)), hexPair(hex.mid(2, 2)), hexPair(hex.mid(4, 2)), hexPair(hex.right(2)));
}
