#pragma once

#include <QItemDelegate>

class QStandardItem;

// Paints one tile of the workbench: a round icon with the name below and a
// red dot on applications with news. It keeps the icon's rectangle on the
// item, where the view looks for clicks meant for the application.
class ApplicationItemListDelegateEx : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ApplicationItemListDelegateEx(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static QStandardItem *itemOf(const QModelIndex &index);
};
