#pragma once

#include <QItemDelegate>

// Paints the rows of a CityListView: the city's name on a background that
// marks the selected row and the row under the pointer, and a close icon at
// the right end while the list holds more than one city (the last city
// cannot be removed). Each paint records the icon's place in the row's item
// under CityCloseRectRole, where the view looks when a button is released.
//
// Only rows of a QStandardItemModel are painted.
class CityDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CityDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static void paintBackground(QPainter *painter, const QStyleOptionViewItem &option);
    static void paintName(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index);
};
