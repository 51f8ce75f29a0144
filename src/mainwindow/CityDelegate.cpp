/*
 * Paints a city row in three steps: the background by state, then the close icon, then the elided
 * name. Each paint also writes the icon's rectangle into the item under CityCloseRectRole, so the
 * stored place follows the row's current geometry.
 */
#include "CityDelegate.h"

#include "CityListRoles.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStandardItemModel>
#include <QTextOption>

namespace {

const QColor CityDelegate_selectedBackground(QStringLiteral("#bee0a0"));
const QColor CityDelegate_hoverBackground(QStringLiteral("#c8c8c8"));
const char CityDelegate_closeIcon[] = "Resources/images/weather/zelk_cancle_normal.png";

// The name is cut to the row in this font and drawn in it too: cut for one
// face and drawn in a wider one it would wrap or lose its last letters.
QFont CityDelegate_nameFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    font.setBold(false);
    return font;
}

} // namespace

CityDelegate::CityDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void CityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    QStandardItem *item = model ? model->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    paintBackground(painter, option);
    // topRight() is the rectangle's last pixel column.
    const QRect closeRect(option.rect.topRight().x() - 20, option.rect.y() + 7, 11, 11);
    if (model->rowCount() > 1)
        painter->drawPixmap(closeRect, QPixmap(QLatin1String(CityDelegate_closeIcon)));
    // This is recorded even when no icon is drawn; the view checks the row count itself before
    // treating a click as a removal.
    item->setData(closeRect, CityCloseRectRole);
    paintName(painter, option, index);
}

void CityDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option)
{
    if (option.state.testFlag(QStyle::State_Selected))
        painter->fillRect(option.rect, CityDelegate_selectedBackground);
    else if (option.state.testFlag(QStyle::State_MouseOver))
        painter->fillRect(option.rect, CityDelegate_hoverBackground);
    else
        painter->fillRect(option.rect, painter->background());
}

void CityDelegate::paintName(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // 80 pixels are held back at the right for the icon. Example: a 200-pixel row gives a text box
    // starting at x+5 and 120 wide, and elidedText cuts the name to end in an ellipsis within
    // those 120 pixels.
    const QRect textRect(option.rect.x() + 5, option.rect.y(), option.rect.width() - 80, option.rect.height());
    QTextOption textOption(Qt::AlignVCenter);
    textOption.setFlags(QTextOption::IncludeTrailingSpaces);
    textOption.setWrapMode(QTextOption::NoWrap);
    const QFont font = CityDelegate_nameFont();
    const QString name =
        QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    // Saved and restored so the pen and font set here do not carry over into later painting with
    // the same painter.
    painter->save();
    painter->setPen(option.state.testFlag(QStyle::State_Selected) ? Qt::white : Qt::black);
    painter->setFont(font);
    painter->drawText(textRect, name, textOption);
    painter->restore();
}
