#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// The red marks on the main window's navigation buttons: the dot that says
// something new waits behind a button, and the count badge of the feed's
// notices. Both are labels on their button that let the pointer through;
// the look comes from the window's badge style, whose %3 is the radius.
class CNavigationBadges
{
public:
    CNavigationBadges() = delete;

    // What a count badge shows for a count, sizes before DPI scaling.
    struct CountLook
    {
        bool shown = false;
        QSize size;
        QString text;
        // The text is a glyph of the icon font (more than 99).
        bool glyph = false;
    };
    // Nothing at 0 or less; the number at 20 x 16 up to 9 and at 24 x 16 up
    // to 99; above that the "more" glyph at 20 x 16.
    static CountLook countLook(int count);
    // The unread messages' badge hides only at 0: below 0 it shows the
    // number as from 1 to 9.
    static CountLook unreadLook(int count);

    // A hidden 8 x 8 dot near the button's upper right corner.
    static QLabel *createDot(QWidget *button, const QString &badgeStyle);
    // A hidden count badge from the middle of the button to the right.
    static QLabel *createCountBadge(QWidget *button, const QString &badgeStyle);
    // Sizes the badge for the count and shows it, or hides it at 0 or less.
    static void showCount(QLabel *badge, int count);
    // The same by unreadLook.
    static void showUnreadCount(QLabel *badge, int count);

private:
    static void showLook(QLabel *badge, const CountLook &look);
};
