/*
 * Builds the context menu shared by the application lists and carries out its entries. The view
 * creates it with an opener and sets the entries with setEntriesEnabled and showDeleteFor before
 * exec. It then passes the chosen action to act, which checks the item and the client state before
 * opening, showing details or asking to delete. Deletion is only requested from the application
 * manager, and every prompt blocks until it is answered.
 */
#include "CApplicationItemMenu.h"

#include "ApplicationCodes.h"
#include "BaseDialogEx.h"
#include "CApplicationDetail.h"
#include "CApplicationItem.h"
#include "CApplicationManager.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "MainEventProcess.h"

#include <QAction>
#include <QStandardItem>

namespace {

// Plain entries, without icons or check marks.
const int ItemMenuStyle = 2;

// Runs a prompt over the view and answers whether it was confirmed.
bool prompt(QWidget *parent, const QString &text, int buttons)
{
    // execDialog returns only when the prompt closes, and the dialog is deleted here afterwards.
    // Only the OK result counts as confirmation, so closing or cancelling answers false.
    auto *dialog = new BaseDialogEx(parent, QObject::tr("tip"), text, BaseDialogEx::PromptKind, buttons, 0);
    const int result = dialog->execDialog();
    delete dialog;
    return result == BaseDialogEx::OkResult;
}

} // namespace

// The menu object, the menu and its actions are all children of the view, so they go when the view
// is destroyed.
CApplicationItemMenu::CApplicationItemMenu(QWidget *view, Opener open)
    : QObject(view)
    , m_view(view)
    , m_open(std::move(open))
    , pMenu(new CMenuEx(view))
    , pActOpen(new QAction(QObject::tr("openapp"), view))
    , pActDetail(new QAction(QObject::tr("detailapp"), view))
    , pActDelete(new QAction(QObject::tr("deleteapp"), view))
{
    pMenu->setMenuStyle(ItemMenuStyle);
    pMenu->addAction(pActOpen);
    pMenu->addAction(pActDetail);
    pMenu->addAction(pActDelete);
}

void CApplicationItemMenu::setEntriesEnabled(bool enabled)
{
    pActOpen->setEnabled(enabled);
    pActDetail->setEnabled(enabled);
    pActDelete->setEnabled(enabled);
}

void CApplicationItemMenu::showDeleteFor(const QString &appCode, int subType, const QList<int> &keptSubTypes)
{
    // Hides the entry rather than disabling it, so such items show only open and detail.
    pActDelete->setVisible(!isBuiltInApplicationCode(appCode) && !keptSubTypes.contains(subType));
}

void CApplicationItemMenu::exec(const QPoint &globalPos)
{
    pMenu->exec(globalPos);
}

void CApplicationItemMenu::act(QAction *action, const QStandardItem *item)
{
    LOG_INFO << "entry fun ApplicationItemListView::menuClick(action)";
    if (!item) {
        LOG_WARN << "exit ApplicationItemListView::menuClick item is null";
        return;
    }
    // The answer to this prompt is ignored: whichever button closes it, the chosen entry is
    // dropped.
    if (!MainEventProcess::isMyDataRefreshed()) {
        prompt(m_view, QObject::tr("notexecuteoperation"), BaseDialogEx::CloseButton | BaseDialogEx::OkButton);
        return;
    }
    // Actions are matched by pointer; any other action falls through and only the exit line is
    // logged.
    if (action == pActOpen)
        m_open(item);
    else if (action == pActDelete)
        confirmDelete(CApplicationItem::code(item));
    else if (action == pActDetail)
        showDetail(item);
    LOG_INFO << "exit fun ApplicationItemListView::menuClick(action)";
}

// Sends operation type 0, which the manager's finish handler treats as a removal. An empty code
// returns before any prompt.
void CApplicationItemMenu::confirmDelete(const QString &appCode)
{
    if (appCode.isEmpty())
        return;
    // The entry stays until the manager has heard the server's answer and
    // announces the removal.
    if (prompt(m_view, QObject::tr("confirmdeleteapp"),
               BaseDialogEx::CloseButton | BaseDialogEx::OkButton | BaseDialogEx::CancelButton))
        CApplicationManager::instance()->applicationOperation(appCode, 0);
    // Logged whether or not the prompt was confirmed.
    LOG_INFO << "fun ApplicationItemListView::menuClick(action):deleteApp appcode:" << appCode;
}

void CApplicationItemMenu::showDetail(const QStandardItem *item)
{
    // One shared detail window is reused: it is placed at the cursor with the item's record, then
    // shown and raised.
    CApplicationDetail *detail = CApplicationDetail::instance();
    detail->showAtCursor(CApplicationItem::toRecord(item));
    detail->show();
    detail->activateWindow();
}
