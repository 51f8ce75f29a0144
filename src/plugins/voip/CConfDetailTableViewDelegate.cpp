/*
 * Paints one cell of the member grid from its user id, name and head roles. On every paint it also
 * writes the head's rectangle back into the model under HeadRectRole. CConfDetailMemberTableView's
 * mouseMoveEvent reads that rectangle to tell when the pointer rests on a head.
 */
#include "CConfDetailTableViewDelegate.h"

#include "CConfDetailMemberTableView.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QFontMetrics>
#include <QPainter>
#include <QAbstractItemModel>

CConfDetailTableViewDelegate::CConfDetailTableViewDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void CConfDetailTableViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The empty cells after the last member are left blank.
    if (index.data(CConfDetailMemberTableView::UserIdRole).toString().isEmpty())
        return;

    painter->save();
    const QRect r = option.rect;
    const int headSide = dpiScaleInt(42);
    const QRect headRect(r.x() + dpiScaleInt(19), r.y() + dpiScaleInt(12), headSide, headSide);
    const_cast<QAbstractItemModel *>(index.model())->setData(index, headRect,
                                                             CConfDetailMemberTableView::HeadRectRole);
    const QPixmap head =
        CommonFun::getRoundPixmap(index.data(CConfDetailMemberTableView::HeadRole).toString(), headSide);
    if (!head.isNull())
        painter->drawPixmap(headRect, head);

    // With unscaled sizes, 12 above the head, 8 below it and the 42-pixel head add up to 62, so in
    // an 80-pixel cell the name gets the bottom 18 pixels.
    const int nameTop = dpiScaleInt(12) + dpiScaleInt(8) + headSide;
    const QRect nameRect(r.x(), r.y() + nameTop, r.width(), r.height() - nameTop);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(dpiScaleInt(12));
    painter->setFont(font);
    const QString name = index.data(CConfDetailMemberTableView::NameRole).toString();
    // Elided to the cell's width, so a long name ends in an ellipsis instead of running into the
    // next cell.
    painter->drawText(nameRect, Qt::AlignCenter, QFontMetrics(font).elidedText(name, Qt::ElideRight, r.width()));
    painter->restore();
}
