#pragma once

#include <QStyledItemDelegate>

// Paints one cell of an emoticon grid: the cell's picture at its own size
// in the middle of the cell when it fits, else shrunk into the cell less a
// margin; under the pointer a frame in the skin's main colour and the
// picture grown a pixel upward. The cell's rectangle is kept in the item
// for the grid's hover preview.
class ImageTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ImageTableDelegate(QObject *parent = nullptr);
    ~ImageTableDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the picture goes in the cell, before the hover changes.
    static QRect targetRect(const QRect &cell, const QSize &picture, int margin);
    // The picture's place under the pointer.
    static QRect hoverTargetRect(const QRect &cell, const QRect &target, int margin);
};
