#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CMenuEx;
class QAction;
class QPoint;
class QStandardItem;
class QWidget;

// The context menu that both workbench lists offer on an application:
// open, detail and delete, in that order. It decides which entries show
// and carries out detail and delete; opening is the view's own, since the
// lists open applications differently.
class CApplicationItemMenu : public QObject
{
    Q_OBJECT

public:
    // What opening does with the chosen item.
    using Opener = std::function<void(const QStandardItem *item)>;

    // The menu and its entries belong to the view.
    CApplicationItemMenu(QWidget *view, Opener open);

    CMenuEx *menu() const { return pMenu; }
    QAction *openAction() const { return pActOpen; }
    QAction *detailAction() const { return pActDetail; }
    QAction *deleteAction() const { return pActDelete; }

    void setEntriesEnabled(bool enabled);
    // Built-in applications are never deleted from a menu, whatever their
    // sub-type; of the others, those of a sub-type the list keeps are not.
    void showDeleteFor(const QString &appCode, int subType, const QList<int> &keptSubTypes);
    // Opens the menu at a screen position and waits for it to close.
    void exec(const QPoint &globalPos);

    // Carries out a chosen entry on the item. While the client is offline
    // nothing is done but a tip shown.
    void act(QAction *action, const QStandardItem *item);

private:
    void confirmDelete(const QString &appCode);
    void showDetail(const QStandardItem *item);

    QWidget *m_view;
    Opener m_open;
    CMenuEx *pMenu;
    QAction *pActOpen;
    QAction *pActDetail;
    QAction *pActDelete;
};
