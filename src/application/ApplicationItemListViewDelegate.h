#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Paints one entry of the workbench's entry list: a round icon, the name,
// an arrow on entries that lead to a lower level and a red dot on entries
// with news.
class ApplicationItemListViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ApplicationItemListViewDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    void paintArrow(QPainter *painter, const QRect &row) const;

    QFont iconFont;
};
