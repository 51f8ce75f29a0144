#pragma once

#include "DpiScale.h"
#include "ProgramConstants.h"

#include <QColor>
#include <QRect>
#include <QString>

// The sizes and colours with which the workbench's three lists draw their
// rows: the root list of entries, the tiles of the chosen entry and the
// application centre's table. Sizes are in pixels before DPI scaling and
// measured from the cell's rectangle; the rectangle helpers scale them.
namespace ApplicationRowMetrics {

inline const QString FontFamily = QStringLiteral("微软雅黑");
inline const QColor TipDotColor(255, 59, 48);
constexpr int TipDotDiameter = 8;

// The workbench's root list of entries.
namespace Root {
constexpr int ItemSize = 54;
constexpr int SeparatorSize = 6;
inline const QString &SeparatorColor = COLOR_E0E0E0;
constexpr int IconSize = 30;
constexpr int IconLeft = 12;
constexpr int IconTop = 12;
constexpr int NamePixelSize = 14;
inline const QString &NameColor = COLOR_333333;
// Between the icon and the name, and each of the two gaps the name's width leaves.
constexpr int NameGap = 12;
constexpr int NameWidthGap = 10;
// Added to the font's height for the name box of a group entry (kind 3).
constexpr int GroupNameExtraHeight = 8;
constexpr ushort ArrowGlyph = 0xE639;
constexpr int ArrowPixelSize = 14;
inline const QString &ArrowColor = COLOR_7C7C7C;
constexpr int ArrowRight = 18;
constexpr int ArrowAboveCentre = 6;
// The tip dot's corner, left of the icon's right edge and above its top edge.
constexpr int TipDotLeftOfIcon = 2;
constexpr int TipDotAboveIcon = 2;
} // namespace Root

// The tiles of the chosen entry.
namespace Tile {
inline const QColor HoverColor(0, 0, 0, 25);
constexpr int IconSize = 62;
constexpr int IconLeft = 11;
constexpr int IconTop = 8;
constexpr int NamePixelSize = 12;
inline const QColor NameColor(35, 35, 35);
constexpr int NameWidth = 78;
constexpr int NameHeight = 12;
constexpr int NameBelowIcon = 8;
// The tip dot sits this much of its diameter inside the icon's top-right corner.
constexpr int TipDotInsetDivisor = 4;
} // namespace Tile

// The application centre's table.
namespace Centre {
constexpr int CellWidth = 200;
constexpr int CellHeight = 70;
constexpr int ColumnCount = 3;
inline const QColor HoverColor(241, 241, 241);
constexpr int IconSize = 40;
constexpr int IconLeft = 20;
constexpr int IconTop = 15;
constexpr int NamePixelSize = 13;
inline const QColor NameColor(0, 0, 0);
constexpr int NameGap = 10;
constexpr int NameWidth = 85;
constexpr int NameHeight = 15;
constexpr int DescriptionPixelSize = 11;
inline const QString &DescriptionColor = COLOR_666666;
constexpr int DescriptionWidth = 125;
constexpr int DescriptionHeight = 30;
constexpr int DescriptionBelowName = 4;
constexpr int ActionPixelSize = 13;
constexpr int ActionWidth = 27;
constexpr int ActionHeight = 15;
constexpr int ActionRight = 10;
constexpr int ActionTop = 13;
inline const QString &FixedActionColor = COLOR_666666;
inline const QColor BadgeColor(149, 142, 127);
constexpr int BadgeRadius = 8;
constexpr int BadgeWidth = 42;
constexpr int BadgeHeight = 16;
constexpr int BadgePixelSize = 11;
inline const QColor BadgeTextColor(255, 255, 255);
constexpr int BadgeTextInset = 4;
constexpr int BadgeTextNarrower = 6;

inline QRect iconRect(const QRect &cell)
{
    return QRect(cell.x() + dpiScaleInt(IconLeft), cell.y() + dpiScaleInt(IconTop), dpiScaleInt(IconSize),
                 dpiScaleInt(IconSize));
}

inline QRect nameRect(const QRect &cell)
{
    const QRect icon = iconRect(cell);
    return QRect(icon.left() + icon.width() + dpiScaleInt(NameGap), icon.top(), dpiScaleInt(NameWidth),
                 dpiScaleInt(NameHeight));
}

inline QRect descriptionRect(const QRect &cell)
{
    const QRect name = nameRect(cell);
    return QRect(name.left(), name.top() + name.height() + dpiScaleInt(DescriptionBelowName),
                 dpiScaleInt(DescriptionWidth), dpiScaleInt(DescriptionHeight));
}

// Also the click area of the add and remove buttons.
inline QRect actionRect(const QRect &cell)
{
    const int width = dpiScaleInt(ActionWidth);
    return QRect(cell.x() + cell.width() - dpiScaleInt(ActionRight) - width, cell.y() + dpiScaleInt(ActionTop),
                 width, dpiScaleInt(ActionHeight));
}

inline QRect badgeRect(const QRect &cell)
{
    const QRect name = nameRect(cell);
    return QRect(name.left() + name.width(), name.top(), dpiScaleInt(BadgeWidth), dpiScaleInt(BadgeHeight));
}

inline QRect badgeTextRect(const QRect &cell)
{
    const QRect badge = badgeRect(cell);
    return QRect(badge.left() + dpiScaleInt(BadgeTextInset), badge.top(),
                 badge.width() - dpiScaleInt(BadgeTextNarrower), badge.height());
}
} // namespace Centre

} // namespace ApplicationRowMetrics
