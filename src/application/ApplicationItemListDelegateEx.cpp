/*
 * Paints the workbench tiles of a QStandardItemModel and writes back into each item the rectangle
 * its icon was drawn in, the ClickRect the tile view reads when a right-click lands on the icon.
 * itemOf resolves the index to its item. paint then draws, in order, the hover fill, the round
 * icon, the elided name and, when Tip is set, the news dot. Every size passes through dpiScaleInt.
 */
#include "ApplicationItemListDelegateEx.h"

#include "ApplicationItemRoles.h"
#include "ApplicationRowMetrics.h"
#include "CLogManger.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>
#include <QStandardItemModel>

using namespace ApplicationItemRoles;
using namespace ApplicationRowMetrics;

ApplicationItemListDelegateEx::ApplicationItemListDelegateEx(QObject *parent)
    : QItemDelegate(parent)
{
}

// Works only on a QStandardItemModel; any other model, or an index without an item, yields null
// and paint draws nothing.
QStandardItem *ApplicationItemListDelegateEx::itemOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    if (!model) {
        LOG_WARN << "CApplicationItemDelegate::paint cstModel is null";
        return nullptr;
    }
    QStandardItem *item = model->itemFromIndex(index);
    if (!item)
        LOG_WARN << "CApplicationItemDelegate::paint personItem is null";
    return item;
}

void ApplicationItemListDelegateEx::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStandardItem *item = itemOf(index);
    // A row without an application code is skipped entirely, background included.
    if (!item || item->data(AppCode).toString().isEmpty())
        return;
    painter->save();
    const QRect tile = option.rect;
    painter->fillRect(tile, (option.state & QStyle::State_MouseOver) ? QBrush(Tile::HoverColor) : painter->background());

    const int iconSize = dpiScaleInt(Tile::IconSize);
    const QRect icon(tile.x() + dpiScaleInt(Tile::IconLeft), tile.y() + dpiScaleInt(Tile::IconTop), iconSize,
                     iconSize);
    const QPixmap picture =
        CommonFun::toRoundPixmap(CommonFun::getRoundPixmap(item->data(IconFile).toString(), iconSize), iconSize);
    if (!picture.isNull())
        painter->drawPixmap(icon, picture);
    // Setting an equal value again would repaint the tile for nothing.
    if (item->data(ClickRect).toRect() != icon)
        item->setData(icon, ClickRect);

    QFont font(FontFamily);
    font.setPixelSize(dpiScaleInt(Tile::NamePixelSize));
    painter->setFont(font);
    painter->setPen(Tile::NameColor);
    // QRect::bottom() is the icon's last pixel row, hence the +1 before the gap.
    const QRect name(tile.x(), icon.bottom() + 1 + dpiScaleInt(Tile::NameBelowIcon), dpiScaleInt(Tile::NameWidth),
                     dpiScaleInt(Tile::NameHeight));
    // Descenders of a font taller than the box still show below it.
    painter->drawText(name, Qt::AlignCenter | Qt::TextDontClip,
                      painter->fontMetrics().elidedText(item->data(Name).toString(), Qt::ElideRight, name.width()));

    if (item->data(Tip).toBool()) {
        const int dot = dpiScaleInt(TipDotDiameter);
        // For instance, a diameter of 8 and a divisor of 4 start the dot 2 pixels inside the
        // icon's right edge and 2 below its top, so it overlaps the corner.
        const int inset = dot / Tile::TipDotInsetDivisor;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(TipDotColor);
        painter->setBrush(TipDotColor);
        // With both radii equal to the diameter, the rounded rectangle becomes a circle.
        painter->drawRoundedRect(QRect(icon.right() + 1 - inset, icon.top() + inset, dot, dot), dot, dot);
    }
    painter->restore();
}
