/*
 * Paints emoticon cells from a standard item model. paint loads the item's picture file and places
 * it with targetRect, or with hoverTargetRect when the item allows a hover frame and the pointer
 * is over it. It then scales the picture into that place, keeping its aspect ratio.
 */
#include "ImageTableDelegate.h"

#include "CImageTable.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

constexpr int ImageTableDelegate_margin = 4;

} // namespace

ImageTableDelegate::ImageTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

ImageTableDelegate::~ImageTableDelegate() = default;

QRect ImageTableDelegate::targetRect(const QRect &cell, const QSize &picture, int margin)
{
    // Example: a 24×24 picture in a 40×40 cell at (0,0) fits and goes to (8,8,24,24). A 64×48
    // picture with margin 4 does not, and gets (4,4,32,32); paint then draws it as 32×24, centred
    // at y 8.
    if (cell.width() >= picture.width() && cell.height() >= picture.height()) {
        return QRect(cell.x() + (cell.width() - picture.width()) / 2, cell.y() + (cell.height() - picture.height()) / 2,
                     picture.width(), picture.height());
    }
    return cell.adjusted(margin, margin, -margin, -margin);
}

QRect ImageTableDelegate::hoverTargetRect(const QRect &cell, const QRect &target, int margin)
{
    QRect result = target;
    // Only a picture within one margin of the cell's width is pulled in. setLeft keeps the right
    // edge and setWidth trims again, so x 1, width 38 in a 40-wide cell becomes x 5, width 30.
    if (cell.width() - result.width() < margin) {
        result.setLeft(result.left() + margin);
        result.setWidth(result.width() - margin);
    }
    if (cell.height() - result.height() < margin) {
        result.setTop(result.top() + margin);
        result.setHeight(result.height() - margin);
    } else {
        // setTop keeps the bottom edge, so the height grows by the one scaled pixel.
        result.setTop(result.top() - dpiScaleInt(1));
    }
    return result;
}

void ImageTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    QStandardItem *item = model ? model->itemFromIndex(index) : nullptr;
    // Cells of any other model, cells without an item and picture files that fail to load are left
    // unpainted.
    if (!item)
        return;
    const QPixmap pixmap(item->data(CImageTable::DisplayImageRole).toString());
    if (pixmap.isNull())
        return;
    const QRect cell = option.rect;
    const int margin = dpiScaleInt(ImageTableDelegate_margin);
    QRect target = targetRect(cell, pixmap.size(), margin);
    // The delegate paints through a const model: the rectangle is kept for
    // the preview without telling the views, which have nothing to redraw.
    const bool blocked = item->model()->blockSignals(true);
    item->setData(cell, CImageTable::CellRectRole);
    // The earlier blocking state is put back rather than cleared, so a caller that had blocked the
    // model keeps it blocked.
    item->model()->blockSignals(blocked);

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const bool hovered = (option.state & QStyle::State_MouseOver) && item->data(CImageTable::HoverFrameRole).toBool();
    if (hovered) {
        target = hoverTargetRect(cell, target, margin);
        const int one = dpiScaleInt(1);
        painter->setPen(QPen(QColor(CommonFun::getSysUIData().getMainColor()), dpiScaleInt(2)));
        painter->setBrush(Qt::transparent);
        // The 2-pixel pen is centred on the path, so insetting by one and shrinking by two keeps
        // the whole frame inside the cell.
        painter->drawRect(cell.x() + one, cell.y() + one, cell.width() - dpiScaleInt(2), cell.height() - dpiScaleInt(2));
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::transparent);
        painter->drawRect(cell);
    }
    const QPixmap scaled = pixmap.scaled(target.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter->drawPixmap(target.x() + (target.width() - scaled.width()) / 2,
                        target.y() + (target.height() - scaled.height()) / 2, scaled);
    painter->restore();
}
