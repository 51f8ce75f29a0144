#pragma once

#include <QItemDelegate>

// Paints one cell of the application centre's table: the round icon, the
// name, the wrapped description and, while hovered, the add or remove
// button's text; an added application that is not hovered wears a badge.
// Writes the name's and the button's rectangles back into the item.
class CApplicationViewDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CApplicationViewDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static void paintButton(QPainter *painter, const QRect &cell, QStandardItem *item);
    static void paintBadge(QPainter *painter, const QRect &cell);
};
