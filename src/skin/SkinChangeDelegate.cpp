/*
 * Paints each cell of the skin grids from its item roles. Title rows get the section title in
 * grey. Other cells get a thumbnail squeezed into the cell, less a band at the bottom for the
 * name, with a thick frame inside it while hover is on and the pointer is over that cell.
 * Thumbnails go through QPixmapCache keyed by file path, so repaints on pointer moves do not
 * reread the files.
 */
#include "SkinChangeDelegate.h"

#include "DpiScale.h"
#include "SkinItemRoles.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStandardItemModel>

namespace {

const QColor SkinChangeDelegate_textColor(0x66, 0x66, 0x66);
const int SkinChangeDelegate_textPixels = 15;
const int SkinChangeDelegate_framePixels = 5;

QFont SkinChangeDelegate_font()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(dpiScaleInt(SkinChangeDelegate_textPixels));
    return font;
}

// The pictures are small and painted again at every move of the pointer.
bool SkinChangeDelegate_loadThumbnail(const QString &path, QPixmap &picture)
{
    // A cache hit fills picture without touching the disk; a failed load is never cached, so a
    // missing file is tried again on each paint.
    if (QPixmapCache::find(path, &picture))
        return true;
    if (!picture.load(path))
        return false;
    QPixmapCache::insert(path, picture);
    return true;
}

} // namespace

SkinChangeDelegate::SkinChangeDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

SkinChangeDelegate::~SkinChangeDelegate() = default;

void SkinChangeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const QStandardItemModel *>(index.model());
    // Only cells of a QStandardItemModel that hold an item are painted; any other cell stays
    // blank.
    if (!model || !model->itemFromIndex(index))
        return;
    if (index.data(SkinItemRoles::SkinItemHeaderRole).toBool())
        paintTitle(painter, option.rect, index.data(SkinItemRoles::SkinItemTitleRole).toString());
    else
        paintThumbnail(painter, option, index);
}

void SkinChangeDelegate::paintTitle(QPainter *painter, const QRect &cell, const QString &title) const
{
    painter->save();
    painter->setFont(SkinChangeDelegate_font());
    painter->setPen(SkinChangeDelegate_textColor);
    painter->setBrush(Qt::NoBrush);
    painter->drawText(QRectF(cell), title, QTextOption());
    painter->restore();
}

void SkinChangeDelegate::paintThumbnail(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QString path = index.data(SkinItemRoles::SkinItemPreviewRole).toString();
    QPixmap picture;
    if (path.isEmpty() || !SkinChangeDelegate_loadThumbnail(path, picture))
        return;
    const QRect cell = option.rect;
    // The thumbnail keeps the cell's top-left corner and gives up 10 px on the right and 30 px at
    // the bottom, before scaling: a 100×100 cell at (0,0) with scale 1 gives bottom-right (89,69),
    // a 90×70 picture.
    const QRect thumbnail(cell.topLeft(), cell.bottomRight() - dpiScalePoint(QPoint(10, 30)));
    // The name band runs from the thumbnail's bottom edge to 10 px above the cell's bottom: in the
    // same cell, y 69 to 89, with the text held to its bottom-left.
    const QRect name(thumbnail.bottomLeft(), cell.bottomRight() - dpiScalePoint(QPoint(10, 10)));

    // save and restore keep this cell's pen, font and brush from reaching the next cell.
    painter->save();
    painter->drawPixmap(thumbnail, picture);
    painter->setFont(SkinChangeDelegate_font());
    painter->setPen(SkinChangeDelegate_textColor);
    painter->setBrush(Qt::NoBrush);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignBottom, index.data(SkinItemRoles::SkinItemNameRole).toString());
    // The frame needs both the delegate's hover switch and the option's mouse-over state. Its
    // lines are pulled 2 px in from the thumbnail's edges so the wide pen falls largely on the
    // picture.
    if (m_bHover && (option.state & QStyle::State_MouseOver)) {
        painter->setPen(QPen(SkinChangeDelegate_textColor, dpiScaleInt(SkinChangeDelegate_framePixels)));
        const QPoint inset = dpiScalePoint(QPoint(2, 2));
        const QPoint topLeft = thumbnail.topLeft() + inset;
        const QPoint topRight = thumbnail.topRight() + QPoint(-inset.x(), inset.y());
        const QPoint bottomLeft = thumbnail.bottomLeft() + QPoint(inset.x(), -inset.y());
        const QPoint bottomRight = thumbnail.bottomRight() - inset;
        painter->drawLine(topLeft, topRight);
        painter->drawLine(topLeft, bottomLeft);
        painter->drawLine(bottomLeft, bottomRight);
        painter->drawLine(topRight, bottomRight);
    }
    painter->restore();
}
