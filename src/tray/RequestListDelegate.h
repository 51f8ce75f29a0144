#pragma once

#include <QRect>
#include <QStyledItemDelegate>

// Paints a row of the box of unread conversations: the head, the name and
// the unread count, all as plain text.
class RequestListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RequestListDelegate(QObject *parent = nullptr);
    ~RequestListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QString defaultHeadFile();

private:
    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    void paintHead(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;
    void paintTexts(QPainter *painter, const QRect &rowRect, const QModelIndex &index) const;

    const QRect m_headRect{10, 2, 26, 26};
    const QRect m_nameRect{60, 0, 140, 0};
    const QRect m_countRect{210, 0, 40, 0};
};
