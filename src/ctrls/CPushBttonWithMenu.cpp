/*
 * The button filters its own events so a right press can run a lazily made menu, and the chosen
 * action's text goes out with the button's text through slot_triggerAction. The menu and every
 * action are children of the button, and m_actions maps each text to its latest action for
 * setActionEnabled.
 */
#include "CPushBttonWithMenu.h"

#include "CMenuEx.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

CPushBttonWithMenu::CPushBttonWithMenu(QWidget *parent)
    : QPushButton(parent)
{
    // Filtering its own events lets a right press open the menu before QPushButton's own press
    // handling sees it.
    installEventFilter(this);
}

void CPushBttonWithMenu::addMenuAction(const QString &text)
{
    if (!m_menu) {
        // Made on the first entry, so a button without entries never opens a menu.
        m_menu = new CMenuEx(this);
        connect(m_menu, &QMenu::triggered, this, &CPushBttonWithMenu::slot_triggerAction);
    }
    auto *action = new QAction(text, this);
    m_menu->addAction(action);
    m_actions.insert(text, action);
}

void CPushBttonWithMenu::setActionEnabled(const QString &text, bool on)
{
    if (QAction *action = m_actions.value(text))
        action->setEnabled(on);
}

void CPushBttonWithMenu::slot_triggerAction(QAction *action)
{
    emit signal_triggerAction(text(), action->text());
}

bool CPushBttonWithMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && m_menuEnabled && m_menu && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // An entry's handler may delete the button (a deleted group) while
        // the menu runs.
        const QPointer<CPushBttonWithMenu> self(this);
        m_menu->exec(QCursor::pos());
        // After exec the button may be gone; returning true stops any further handling on a
        // deleted object.
        if (!self)
            return true;
    }
    return QPushButton::eventFilter(watched, event);
}
