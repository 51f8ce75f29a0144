#pragma once

#include <QFont>
#include <QRect>
#include <QStyledItemDelegate>

// Paints the rows of ListV, without any selection highlight; a hovered row
// gets a grey background. A plain row shows its text; a reply row its reply
// text, and under the pointer an edit glyph and, unless marked
// "can_not_del", a delete glyph; an add row an add glyph and the "add new
// reply" label. Row heights come from the list's style sheet.
class ListvDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListvDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The areas of a reply row, shared by the painting and the list's hit
    // tests and tool tips.
    static QRect replyTextArea(const QRect &row);
    static QRect replyEditArea(const QRect &row);
    static QRect replyDeleteArea(const QRect &row);
    // The icon font at the glyphs' size.
    static QFont glyphFont();

private:
    void paintAddRow(QPainter *painter, const QRect &row, const QString &label) const;
    void paintReplyGlyphs(QPainter *painter, const QRect &row, const QModelIndex &index) const;
};
