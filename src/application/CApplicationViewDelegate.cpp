/*
 * Paints one application cell of the centre's table from the item's roles. Each cell gets its
 * fill, round icon, elided name and as much description as fits. A hovered cell then adds the add
 * or cancel text, and an added cell that is not hovered adds a badge. Sizes come from the centre's
 * row metrics, and font pixel sizes are scaled by dpiScaleInt. While painting, the name's and the
 * action's rectangles are written back onto the item, so the view's mouse handlers hit-test what
 * was last drawn; the action rectangle is written only on a hovered paint.
 */
#include "CApplicationViewDelegate.h"

#include "ApplicationRowMetrics.h"
#include "CApplicationView.h"
#include "CLogManger.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>
#include <QStandardItemModel>

namespace {

namespace Metrics = ApplicationRowMetrics::Centre;

// The pixel size goes through dpiScaleInt, so a metric of 14 becomes whatever the scaling makes of
// 14 on this screen.
QFont cellFont(int pixelSize)
{
    QFont font(ApplicationRowMetrics::FontFamily);
    font.setPixelSize(dpiScaleInt(pixelSize));
    return font;
}

} // namespace

CApplicationViewDelegate::CApplicationViewDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void CApplicationViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    if (!model) {
        LOG_WARN << "CApplicationViewDelegate::paint cstModel is null";
        return;
    }
    QStandardItem *item = model->itemFromIndex(index);
    if (!item) {
        LOG_WARN << "CApplicationViewDelegate::paint personItem is null";
        return;
    }
    // An item without a code draws nothing at all, not even the background or hover fill.
    if (item->data(CApplicationView::CodeRole).toString().isEmpty())
        return;

    // Save and restore bracket every font, pen, brush and antialiasing change made here and in
    // both helpers, so the next cell starts from the view's painter state.
    painter->save();
    const QRect cell = option.rect;
    const bool hovered = option.state & QStyle::State_MouseOver;
    // A cell that is not hovered is filled with the painter's background, which clears the hover
    // tint of an earlier paint.
    painter->fillRect(cell, hovered ? QBrush(Metrics::HoverColor) : painter->background());

    painter->drawPixmap(Metrics::iconRect(cell),
                        CommonFun::getRoundPixmap(item->data(CApplicationView::IconFileRole).toString(),
                                                  dpiScaleInt(Metrics::IconSize)));

    const QRect name = Metrics::nameRect(cell);
    const QFont nameFont = cellFont(Metrics::NamePixelSize);
    painter->setFont(nameFont);
    painter->setPen(Metrics::NameColor);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(item->data(CApplicationView::NameRole).toString(),
                                                        Qt::ElideRight, name.width()));
    // The rectangle is in the same coordinates as option.rect, the ones the view's mouse events
    // use.
    item->setData(name, CApplicationView::NameRectRole);

    // As many lines as the box holds, the last one cut with "..." when the
    // description goes on: a line cut through its middle reads as garbage.
    const QRect description = Metrics::descriptionRect(cell);
    const QFont descriptionFont = cellFont(Metrics::DescriptionPixelSize);
    const QFontMetrics descriptionMetrics(descriptionFont);
    painter->setFont(descriptionFont);
    painter->setPen(QColor(Metrics::DescriptionColor));
    // The line count is the box height divided by the line spacing, at least one: a 40 px box with
    // 18 px spacing holds 2 lines, and a box shorter than one line still gets 1.
    painter->drawText(description, Qt::AlignLeft | Qt::AlignTop,
                      CommonFun::getElidedMultiLineText(
                          description.width(), item->data(CApplicationView::DescriptionRole).toString(),
                          descriptionMetrics, qMax(1, description.height() / descriptionMetrics.lineSpacing())));

    // Hover wins over the badge, and a cell that is neither hovered nor added shows neither.
    if (hovered)
        paintButton(painter, cell, item);
    else if (item->data(CApplicationView::AddedRole).toBool())
        paintBadge(painter, cell);
    painter->restore();
}

void CApplicationViewDelegate::paintButton(QPainter *painter, const QRect &cell, QStandardItem *item)
{
    const bool added = item->data(CApplicationView::AddedRole).toBool();
    const bool fixed = item->data(CApplicationView::SubTypeRole).toInt() == CApplicationView::FixedSubType;
    const QColor accent(CommonFun::getSysUIData().getAccentColor());
    painter->setFont(cellFont(Metrics::ActionPixelSize));
    // Only an added application of the fixed sub-type is drawn in the fixed colour; every other
    // label takes the system accent colour.
    painter->setPen(added && fixed ? QColor(Metrics::FixedActionColor) : accent);
    const QRect action = Metrics::actionRect(cell);
    painter->drawText(action, Qt::AlignLeft | Qt::AlignVCenter, added ? QObject::tr("cancel") : QObject::tr("add"));
    // Stored on each hovered paint, so a click is tested against the button's place in the cell as
    // last drawn.
    item->setData(action, CApplicationView::ActionRectRole);
}

void CApplicationViewDelegate::paintBadge(QPainter *painter, const QRect &cell)
{
    // Needed for smooth rounded corners; the caller's restore turns it off again.
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Metrics::BadgeColor);
    painter->setBrush(Metrics::BadgeColor);
    const int radius = dpiScaleInt(Metrics::BadgeRadius);
    painter->drawRoundedRect(Metrics::badgeRect(cell), radius, radius);
    painter->setFont(cellFont(Metrics::BadgePixelSize));
    painter->setPen(Metrics::BadgeTextColor);
    painter->drawText(Metrics::badgeTextRect(cell), Qt::AlignLeft | Qt::AlignVCenter, QObject::tr("added"));
}
