/*
 * Keeps the workbench's entry list in a QStandardItemModel sorted by SortText, with mapItem
 * finding each row's item by application code. Updates, icon downloads, news clearing and
 * deletions use it instead of searching. initView must run once before anything else, since it
 * builds the model, the delegate, the shared item menu and the connections. A full list from the
 * manager replaces all rows. A single record updates its row or adds one, after which the whole
 * model is sorted again. A click refused by m_clickGuard, which slot_timeout releases, is dropped.
 */
#include "ApplicationItemListView.h"

#include "ApplicationCodes.h"
#include "ApplicationItemListViewDelegate.h"
#include "ApplicationItemRoles.h"
#include "ApplicationRowMetrics.h"
#include "CApplicationItem.h"
#include "CApplicationItemMenu.h"
#include "CApplicationManager.h"
#include "CApplicationOpener.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CScrollBarHover.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "ProgramConstants.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>

using namespace ApplicationItemRoles;

namespace {

// Sub-types that the list never offers to delete.
const QList<int> RowKeptSubTypes{ 2 };
// The sub-type of applications that have no menu in the list at all.
const int RowMenulessSubType = 3;

} // namespace

ApplicationItemListView::ApplicationItemListView(QWidget *parent)
    : QListView(parent)
{
}

void ApplicationItemListView::initView()
{
    // pModel stays null until initView runs, which is why fileApplication, getFirstAppCode and
    // ClearApplicationInfoData check it.
    pModel = new QStandardItemModel(this);
    pModel->setSortRole(SortText);
    setModel(pModel);
    setItemDelegateForColumn(0, new ApplicationItemListViewDelegate(this));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);

    // The callback lets the menu open an entry the way this list does: vote window or link.
    pMenu = new CApplicationItemMenu(this, [this](const QStandardItem *item) { openItem(item); });
    connect(pMenu->menu(), &QMenu::triggered, this, &ApplicationItemListView::menuClick);
    CScrollBarHover::install(this);

    connect(MainSignalSender::instance(), &MainSignalSender::signal_notifyDownloadAppIconResult, this,
            &ApplicationItemListView::slot_notifyDownloadAppIconResult);
    CApplicationManager *manager = CApplicationManager::instance();
    connect(manager, &CApplicationManager::signal_notifyGetMyApplication, this,
            &ApplicationItemListView::slot_getMyApplication);
    connect(manager, &CApplicationManager::signal_notifyUpdateApplication, this,
            &ApplicationItemListView::slot_notifyUpdateApplication);
}

void ApplicationItemListView::addApplicationList(const QList<CApplicationData> &listAppData)
{
    // An empty list emits no count at all. After slot_getMyApplication has cleared the rows, the
    // last announced count therefore stays standing.
    if (listAppData.isEmpty())
        return;
    for (const CApplicationData &appData : listAppData)
        fileApplication(appData);
    viewport()->update();
    announceCount();
}

void ApplicationItemListView::addApplication(const CApplicationData &appData)
{
    fileApplication(appData);
    viewport()->update();
    announceCount();
}

void ApplicationItemListView::fileApplication(const CApplicationData &appData)
{
    if (appData.appCode.isEmpty() || !pModel)
        return;
    // An existing item is reused, so filing the same code twice updates one row instead of adding
    // a duplicate.
    QStandardItem *item = mapItem.value(appData.appCode);
    const bool isNew = !item;
    if (isNew)
        item = CApplicationItem::create(appData.appCode, QSize(dpiScaleInt(ApplicationRowMetrics::Root::ItemSize), dpiScaleInt(ApplicationRowMetrics::Root::ItemSize)));
    CApplicationItem::setDescription(item, appData);
    CApplicationItem::setPlacement(item, appData);
    item->setData(appData.groupType, GroupType);
    // An entry has a lower level if the record brings children or if the manager knows of child
    // applications for the code.
    item->setData(!appData.children.isEmpty() || CApplicationManager::instance()->hasChildApplication(appData.appCode),
                  HasLowerLevel);
    if (isNew)
        pModel->appendRow(item);
    mapItem.insert(appData.appCode, item);
    // Every filing sorts the whole model again, so a list of n records is sorted n times.
    pModel->sort(0, Qt::AscendingOrder);
}

void ApplicationItemListView::announceCount()
{
    emit signals_applicationCount(mapItem.size());
}

void ApplicationItemListView::deleteAppData(const QString &strAppCode)
{
    LOG_DEBUG << "entry fun ApplicationItemListView::deleteAppData strAppCode:" << strAppCode;
    const auto found = mapItem.constFind(strAppCode);
    if (found == mapItem.constEnd()) {
        LOG_ERROR << "exit fun ApplicationItemListView::deleteAppData strAppCode not exist";
        return;
    }
    QStandardItem *item = found.value();
    if (!item) {
        LOG_WARN << "exit fun ApplicationItemListView::deleteAppData item is null";
        return;
    }
    // removeRow deletes the item, so the pointer is not used after this line.
    mapItem.remove(strAppCode);
    pModel->removeRow(item->row());
    announceCount();
    LOG_DEBUG << "exit fun ApplicationItemListView::deleteAppData";
}

void ApplicationItemListView::ClearApplicationInfoData()
{
    if (pModel)
        pModel->clear();
    mapItem.clear();
}

void ApplicationItemListView::refreshSubFlag(const QString &strAppCode)
{
    if (QStandardItem *item = mapItem.value(strAppCode))
        item->setData(CApplicationManager::instance()->hasChildApplication(strAppCode), HasLowerLevel);
}

void ApplicationItemListView::clearAppTip(const QString &strAppCode)
{
    QStandardItem *item = mapItem.value(strAppCode);
    // The manager hears of the change only when the mark was set; an entry without news is left
    // alone.
    if (!item || !item->data(Tip).toBool())
        return;
    item->setData(false, Tip);
    CApplicationManager::instance()->updateAppTip(strAppCode, false);
}

void ApplicationItemListView::setCurrentApp(const QString &strAppCode)
{
    if (QStandardItem *item = mapItem.value(strAppCode))
        setCurrentIndex(item->index());
}

QString ApplicationItemListView::getFirstAppCode() const
{
    // Row 0 is the first entry in SortText order, because every filing sorts again.
    return pModel ? CApplicationItem::code(pModel->item(0)) : QString();
}

void ApplicationItemListView::openApplicationLink(const QString &strAppCode, const QString &strUrl)
{
    Q_UNUSED(strAppCode);
    CApplicationOpener::openLink(strUrl);
}

void ApplicationItemListView::menuClick(QAction *action)
{
    // The menu acts on the list's current index; without a model it receives null.
    pMenu->act(action, pModel ? pModel->itemFromIndex(currentIndex()) : nullptr);
}

void ApplicationItemListView::slot_getMyApplication(QList<CApplicationData> listAppData)
{
    ClearApplicationInfoData();
    addApplicationList(listAppData);
}

void ApplicationItemListView::slot_notifyDownloadAppIconResult(QString strAppID, QString strIconPath)
{
    // Only the path is stored; the delegate loads the file from IconFile on each paint.
    if (QStandardItem *item = mapItem.value(strAppID))
        item->setData(strIconPath, IconFile);
}

void ApplicationItemListView::slot_notifyUpdateApplication(CApplicationData appData)
{
    QStandardItem *item = mapItem.value(appData.appCode);
    if (appData.appCode.isEmpty() || !item)
        return;
    // Sort text, group type, lower level and news stay as the tree filed them.
    CApplicationItem::setDescription(item, appData);
    item->setData(appData.parentId, ParentCode);
}

void ApplicationItemListView::slot_timeout()
{
    m_clickGuard.release();
}


QStandardItem *ApplicationItemListView::itemAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    return (pModel && index.isValid()) ? pModel->itemFromIndex(index) : nullptr;
}

void ApplicationItemListView::mouseReleaseEvent(QMouseEvent *event)
{
    // A right-button release is accepted and dropped; the menu comes from contextMenuEvent.
    QStandardItem *item = event->button() == Qt::RightButton ? nullptr : itemAt(event->pos());
    if (!item) {
        event->accept();
        return;
    }
    // A refused click does not reach the base class either.
    if (!m_clickGuard.admit())
        return;
    const QString code = CApplicationItem::code(item);
    const bool tip = item->data(Tip).toBool();
    // A group only asks the panel to open its level. An application opens, asks for its level
    // unless it is the vote application, and reports the use.
    if (item->data(GroupType).toInt() != ApplicationType) {
        emit signals_loadSubApp(code);
    } else {
        openItem(item);
        if (code != APP_CODE_VOTE)
            emit signals_loadSubApp(code);
        CApplicationOpener::reportUsage(code);
    }
    // The mark was read before opening and is cleared here and in the manager.
    if (tip) {
        item->setData(false, Tip);
        CApplicationManager::instance()->updateAppTip(code, false);
    }
    QListView::mouseReleaseEvent(event);
}

// The entry list knows only the vote window among the built-in
// applications; every other entry opens its link.
void ApplicationItemListView::openItem(const QStandardItem *item)
{
    if (CApplicationItem::code(item) == APP_CODE_VOTE)
        CApplicationOpener::openVoteWindow();
    else
        CApplicationOpener::openLink(item->data(Link).toString());
}

void ApplicationItemListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QStandardItem *item = itemAt(event->pos());
    if (!item)
        return;
    // Entries are enabled only once the user's data has been refreshed. Until then the menu still
    // appears, but with every entry disabled.
    pMenu->setEntriesEnabled(MainEventProcess::isMyDataRefreshed());
    const int subType = item->data(SubType).toInt();
    // Groups and the menuless sub-type get no menu; the enabled state just set is kept for the
    // next opening.
    if (item->data(GroupType).toInt() != ApplicationType || subType == RowMenulessSubType)
        return;
    pMenu->showDeleteFor(CApplicationItem::code(item), subType, RowKeptSubTypes);
    pMenu->exec(event->globalPos());
}
