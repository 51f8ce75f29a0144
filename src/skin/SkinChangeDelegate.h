#pragma once

#include <QItemDelegate>

// Paints the cells of the skin window's grids: a section title, or a theme's
// or bubble pack's thumbnail stretched over the cell with its name beneath,
// framed while the pointer is on it. A thumbnail whose picture cannot be
// read leaves its cell blank, name included.
class SkinChangeDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit SkinChangeDelegate(QObject *parent = nullptr);
    ~SkinChangeDelegate() override;

    // Whether the cell under the pointer is framed; the view switches it as
    // the pointer enters and leaves.
    void setHover(bool hover) { m_bHover = hover; }
    bool isHover() const { return m_bHover; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintTitle(QPainter *painter, const QRect &cell, const QString &title) const;
    void paintThumbnail(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    bool m_bHover = false;
};
