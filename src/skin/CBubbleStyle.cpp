/*
 * Both checks split a text into pieces and require the last four to parse as whole numbers before
 * any setter of the skin record runs.
 */
#include "CBubbleStyle.h"

#include "SysUIData.h"

#include <QStringList>

namespace {

const int CBubbleStyle_parts = 4;

bool CBubbleStyle_allNumbers(const QStringList &parts)
{
    for (const QString &part : parts) {
        bool number = false;
        part.toInt(&number);
        if (!number)
            return false;
    }
    return true;
}

} // namespace

bool CBubbleStyle::hasSliceWidths(const QString &imagePath)
{
    const int dot = imagePath.lastIndexOf(QLatin1Char('.'));
    // The extension is dropped and the rest is split on '_'. "..._blue_22_9_3_3.png" ends in 22,
    // 9, 3, 3 and passes, while "22_9_3_3.png" has no name part and fails.
    const QStringList parts = imagePath.left(dot < 0 ? imagePath.size() : dot).split(QLatin1Char('_'));
    // The name itself comes before the widths.
    return parts.size() > CBubbleStyle_parts && CBubbleStyle_allNumbers(parts.mid(parts.size() - CBubbleStyle_parts));
}

bool CBubbleStyle::isMargin(const QString &margin)
{
    // "4px 6px 4px 6px" becomes four numbers and passes. A doubled blank leaves an empty piece,
    // which fails as a number.
    const QStringList parts = QString(margin).remove(QStringLiteral("px")).split(QLatin1Char(' '));
    return parts.size() == CBubbleStyle_parts && CBubbleStyle_allNumbers(parts);
}

bool CBubbleStyle::layImage(SysUIData &skin, Side side, const QString &imagePath)
{
    if (!hasSliceWidths(imagePath))
        return false;
    if (side == Left)
        skin.borderImageStyle(imagePath);
    else
        skin.borderImageStyle2(imagePath);
    return true;
}

bool CBubbleStyle::lay(SysUIData &skin, Side side, const QString &imagePath, const QString &margin)
{
    // The margin is tested first, so a bad margin fails before layImage can change the skin.
    if (!isMargin(margin) || !layImage(skin, side, imagePath))
        return false;
    if (side == Left)
        skin.boxStyleString(margin);
    else
        skin.boxStyleString2(margin);
    return true;
}

void CBubbleStyle::clear(SysUIData &skin, Side side)
{
    if (side == Left) {
        skin.setLeftBubbleImageStyle(QString());
        skin.setLeftBubbleBorderWidths(QString());
        skin.setLeftBubblePadding(QString());
    } else {
        skin.setRightBubbleImageStyle(QString());
        skin.setRightBubbleBorderWidths(QString());
        skin.setRightBubblePadding(QString());
    }
}
