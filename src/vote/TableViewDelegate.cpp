/*
 * Paints each voter row from its item data alone: the picture CommonFun::getRoundPixmap gives for
 * the head path in a square near the row's top-left corner, then the name and, below it, the vote
 * time, both in the space right of the picture.
 */
#include "TableViewDelegate.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QPainter>
#include <QStandardItemModel>

void TableViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    // Only cells of a QStandardItemModel that hold an item are painted; any other model, or an
    // index with no item, leaves the row blank.
    if (!model || !model->itemFromIndex(index))
        return;
    const QString name = index.data(UserNameRole).toString();
    const QString head = index.data(HeadPathRole).toString();
    const QString time = index.data(TimeTextRole).toString();
    const QRect rect = option.rect;

    const QRect headRect(QPoint(rect.x() + dpiScaleInt(10), rect.y() + dpiScaleInt(10)),
                         dpiScaleSize(QSize(40, 40)));
    // The save here and the restore at the end keep this cell's font and pen from carrying over to
    // the next painted cell.
    painter->save();
    painter->drawPixmap(headRect, CommonFun::getRoundPixmap(head, dpiScaleInt(40)));

    QFont font(QStringLiteral("Microsoft Yahei"));
    font.setPixelSize(dpiScaleInt(12));
    painter->setFont(font);
    painter->setPen(QColor(35, 35, 35, 255));
    const int textLeft = headRect.right() + dpiScaleInt(10);
    // The left edge plus this width lands exactly on the row's right edge: (pictureRight + 10) +
    // (rowEnd - pictureRight - 10) = rowEnd.
    const int textWidth = rect.x() + rect.width() - headRect.right() - dpiScaleInt(10);
    const QRect nameRect(textLeft, headRect.top() + dpiScaleInt(4), textWidth, dpiScaleInt(16));
    painter->drawText(nameRect, name, QTextOption());

    font.setPixelSize(dpiScaleInt(11));
    painter->setFont(font);
    painter->setPen(QColor(143, 143, 143, 255));
    const QRect timeRect(nameRect.left(), nameRect.bottom() + dpiScaleInt(2), textWidth, dpiScaleInt(14));
    painter->drawText(timeRect, time, QTextOption());
    painter->restore();
}
