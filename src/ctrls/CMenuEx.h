#pragma once

#include <QMenu>

class ScrollingMenuStyle;

// The pop-up menu of every window of the program: at most 300 pixels wide,
// white with a grey border and grey selected rows, scrolling when it is
// taller than the screen (ScrollingMenuStyle). A right click never triggers
// an entry.
class CMenuEx : public QMenu
{
    Q_OBJECT

public:
    // Both start with the plain look (type 2).
    explicit CMenuEx(QWidget *parent = nullptr);
    explicit CMenuEx(const QString &title, QWidget *parent = nullptr);
    ~CMenuEx() override;

    // Installs a new scrolling style, releasing the one installed before,
    // and the style sheet of a look, DPI-scaled:
    //   0  entries with icons
    //   1  entries with check marks
    //   any other value (2)  plain entries
    void setMenuStyle(int type);
    // The style object in use; the menu owns it.
    ScrollingMenuStyle *menuStyle() const { return m_style; }

    // The rules the looks are made of, unscaled, for widgets whose own
    // standard menus should look like the library's: the menu's frame, its
    // entries (with their left padding), the selected and the disabled entry.
    static QString frameRule();
    static QString itemRule(int paddingLeft);
    static QString selectedItemRule();
    static QString disabledItemRule();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ScrollingMenuStyle *m_style = nullptr;
};
