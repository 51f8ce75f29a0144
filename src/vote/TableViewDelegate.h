#pragma once

#include <QItemDelegate>

// Paints one voter of the voters window: the round head picture, the name
// and, under it, the time of the vote. Nothing else: no background and no
// selection, focus or hover marks.
class TableViewDelegate : public QItemDelegate
{
public:
    // Item data roles of a voter's cell.
    enum Role {
        UserNameRole = Qt::UserRole + 1,
        TimeTextRole = Qt::UserRole + 83,
        UserIdRole = Qt::UserRole + 90,
        HeadPathRole = Qt::UserRole + 94,
    };

    using QItemDelegate::QItemDelegate;
    ~TableViewDelegate() override = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
