#pragma once

#include <QMap>
#include <QPushButton>
#include <QString>

class CMenuEx;
class QAction;

// A push button that, once its menu is switched on and has entries, pops
// the menu up (a CMenuEx) at the cursor on a right-button press, and reports
// the chosen entry by its text (the emoticon manager's group buttons). A
// left click stays an ordinary click.
class CPushBttonWithMenu : public QPushButton
{
    Q_OBJECT

public:
    explicit CPushBttonWithMenu(QWidget *parent = nullptr);

    void setMenuEnabled(bool on) { m_menuEnabled = on; }
    bool isMenuEnabled() const { return m_menuEnabled; }
    // Appends an entry; the first call creates the menu. Entries are looked
    // up by text: a later entry of the same text takes the name over, both
    // stay in the menu.
    void addMenuAction(const QString &text);
    // Enables or disables the entry of that text; an unknown text does
    // nothing.
    void setActionEnabled(const QString &text, bool on);

signals:
    void signal_triggerAction(QString strBtnText, QString strActText);

public slots:
    // Emits signal_triggerAction with the button's text and the entry's.
    void slot_triggerAction(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_menuEnabled = false;
    CMenuEx *m_menu = nullptr;
    QMap<QString, QAction *> m_actions;
};
