#pragma once

#include <QFont>
#include <QStyledItemDelegate>

// Paints one stored conference of the record list: the creator's round
// head, name and the duration (or that the call never connected), whether
// the user created it, its creation time and, on a hovered connected row,
// the glyph that opens its detail. The head and glyph rectangles go back
// into the row's item for hit-testing.
class CConferenceInfoListViewDelegate : public QStyledItemDelegate
{
public:
    explicit CConferenceInfoListViewDelegate(QObject *parent = nullptr);
    ~CConferenceInfoListViewDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text at the right of a row.
    static QString statusText(bool connected, const QString &duration);

private:
    QFont m_iconFont;
};
