#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Paints one member row of the in-call member list: round head, name, call
// state, the remove and mute glyphs for a managing user and the convener's
// badge. The glyph rectangles go back into the row's item for hit-testing.
class CConferenceListViewDelegate : public QStyledItemDelegate
{
public:
    explicit CConferenceListViewDelegate(QObject *parent = nullptr);

    // The text a row shows for a call state.
    static QString stateText(int state);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QFont m_iconFont;
};
