#pragma once

#include <QColor>
#include <QItemDelegate>

class QStandardItemModel;

// Paints the rows of the favourites list from their item data roles
// (FavoriteItemRoles) alone: a header of round head picture, name and time
// over the skin's row background, a content area by kind and layout code,
// and a bottom line. Service and link rows show a picture and a text, chat
// and post rows text, a picture, both or (chat only) a card; any other kind
// only its text. Sizes are design pixels scaled for the screen; row heights
// are the list's.
class FavoriteDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // The text broken into at most maxLines lines (no limit at 0) that fit
    // the width: between words where it can, inside a word only when one
    // word is wider than the line; the last line allowed takes the rest,
    // elided. Lines are joined by "\n".
    static QString wrappedText(const QString &text, const QFont &font, int width, int maxLines);

    explicit FavoriteDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The list reports the pointer entering and leaving it.
    void setMouseInList(bool inList) { m_mouseInList = inList; }
    bool isMouseInList() const { return m_mouseInList; }

private:
    void paintServiceRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintChatRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintDynamicRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintPlainRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option) const;
    void paintHeader(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintBottomLine(QPainter *painter, const QStyleOptionViewItem &option) const;
    // The row text broken to the content width, three lines at most.
    void paintContentText(QPainter *painter, const QRect &rect, const QString &text, const QColor &color) const;
    void paintVideoMark(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                        int top) const;
    void paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QColor m_textColor;
    QColor m_secondaryColor;
    QColor m_idleBackground;
    bool m_mouseInList = false;
};
