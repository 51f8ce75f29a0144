#pragma once

#include <QItemDelegate>

// Paints one member cell of a stored conference: the round head and, centred
// below it, the name. The head's rectangle goes back into the cell's item so
// that the table can tell when the pointer rests on it.
class CConfDetailTableViewDelegate : public QItemDelegate
{
public:
    explicit CConfDetailTableViewDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
