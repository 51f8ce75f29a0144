/*
 * Shows the workbench's tiles in a static, single-selection icon view over a QStandardItemModel
 * sorted by SortText, with mapItem finding each tile's item by application code. The constructor
 * runs initView, so the view is ready once built. Adding or removing a tile emits
 * signal_ItemCountChanged with the group's code so the panel can recount. A left click opens the
 * application centre, or opens the application and reports its use; clicks pass through
 * m_clickGuard. The context menu stores its tile in menuIndex, and menuClick acts on it.
 */
#include "ApplicationItemListViewEx.h"

#include "ApplicationCodes.h"
#include "ApplicationItemListDelegateEx.h"
#include "ApplicationItemRoles.h"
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
#include <QStandardItemModel>

using namespace ApplicationItemRoles;

namespace {

// A tile: the icon with the name below it.
const QSize TileSize(84, 98);

// Sub-types that the tiles never offer to delete.
const QList<int> TileKeptSubTypes{ 2, 3 };

} // namespace

ApplicationItemListViewEx::ApplicationItemListViewEx(QWidget *parent)
    : QListView(parent)
{
    initView();
}

void ApplicationItemListViewEx::initView()
{
    // Static movement stops tiles from being dragged; with edit triggers off, a double click never
    // edits a name.
    setViewMode(QListView::IconMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setMovement(QListView::Static);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionRectVisible(false);

    pModel = new QStandardItemModel(this);
    setModel(pModel);
    pModel->setSortRole(SortText);
    pDelegate = new ApplicationItemListDelegateEx(this);
    setItemDelegate(pDelegate);

    pMenu = new CApplicationItemMenu(this, [this](const QStandardItem *item) { openItem(item); });
    connect(pMenu->menu(), &QMenu::triggered, this, &ApplicationItemListViewEx::menuClick);
    CScrollBarHover::install(this);

    connect(CApplicationManager::instance(), &CApplicationManager::signal_notifyUpdateApplication, this,
            &ApplicationItemListViewEx::slot_notifyUpdateApplication);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_notifyDownloadAppIconResult, this,
            &ApplicationItemListViewEx::slot_notifyDownloadAppIconResult);
}

void ApplicationItemListViewEx::addApplication(const CApplicationData &appData)
{
    QStandardItem *item = mapItem.value(appData.appCode);
    const bool isNew = !item;
    if (isNew)
        item = CApplicationItem::create(appData.appCode, dpiScaleSize(TileSize));
    CApplicationItem::setDescription(item, appData);
    CApplicationItem::setPlacement(item, appData);
    if (isNew)
        pModel->appendRow(item);
    pModel->sort(0, Qt::AscendingOrder);
    viewport()->update();
    mapItem.insert(appData.appCode, item);
    // The signal comes after the tile is in the model, so a count taken in response includes it.
    emit signal_ItemCountChanged(appData.parentId);
}

void ApplicationItemListViewEx::deleteAppData(const QString &strAppCode)
{
    const auto found = mapItem.constFind(strAppCode);
    if (found == mapItem.constEnd())
        return;
    QStandardItem *item = found.value();
    if (!item) {
        LOG_DEBUG << "exit fun ApplicationItemListView::deleteAppData item is null";
        return;
    }
    // The panel asks the group's remaining count while the tile is still there.
    emit signal_ItemCountChanged(item->data(ParentCode).toString());
    // removeRow deletes the item, so the pointer is not used afterwards.
    pModel->removeRow(item->row());
    mapItem.remove(strAppCode);
}

void ApplicationItemListViewEx::ClearApplicationInfoData()
{
    LOG_DEBUG << "ClearApplicationInfoData";
    // No count signal follows a clear.
    mapItem.clear();
    pModel->clear();
}

int ApplicationItemListViewEx::applicationCount() const
{
    // Counts every row, including the application-centre tile when present.
    return pModel->rowCount();
}

void ApplicationItemListViewEx::openApplicationLink(const QString &strAppCode, const QString &strUrl)
{
    Q_UNUSED(strAppCode);
    CApplicationOpener::openLink(strUrl);
}

void ApplicationItemListViewEx::menuClick(QAction *action)
{
    // The menu acts on the tile it was opened on, not on the current index; an unset menuIndex
    // gives null.
    pMenu->act(action, menuIndex.isValid() ? pModel->itemFromIndex(menuIndex) : nullptr);
}

void ApplicationItemListViewEx::slot_notifyUpdateApplication(const CApplicationData &data)
{
    // Parent code, sort text and news stay; the tiles are not sorted again.
    if (QStandardItem *item = mapItem.value(data.appCode))
        CApplicationItem::setDescription(item, data);
}

void ApplicationItemListViewEx::slot_notifyDownloadAppIconResult(QString strAppCode, QString strIconPath)
{
    LOG_DEBUG << "slot_notifyDownloadAppIconResult appcode=" << strAppCode << ", iconpath=" << strIconPath;
    if (QStandardItem *item = mapItem.value(strAppCode))
        item->setData(strIconPath, IconFile);
}

void ApplicationItemListViewEx::slot_timeout()
{
    m_clickGuard.release();
}


QStandardItem *ApplicationItemListViewEx::itemAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? pModel->itemFromIndex(index) : nullptr;
}

void ApplicationItemListViewEx::mousePressEvent(QMouseEvent *event)
{
    QAbstractItemView::mousePressEvent(event);
}

void ApplicationItemListViewEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // A release only updates the hover state; selection and activation are
    // not the list's business here.
    QListView::mouseMoveEvent(event);
    QStandardItem *item = itemAt(event->pos());
    // A release off any tile, or one the guard refuses, does nothing more.
    if (!item || !m_clickGuard.admit())
        return;
    const QString code = CApplicationItem::code(item);
    // The application-centre tile is not an application: it only asks the panel to open the centre
    // and reports no use.
    if (code == APP_CODE_APP_CENTER) {
        emit signal_OpenApplicationCenter();
    } else {
        openItem(item);
        CApplicationOpener::reportUsage(code);
    }
    if (item->data(Tip).toBool()) {
        item->setData(false, Tip);
        CApplicationManager::instance()->updateAppTip(code, false);
    }
}

void ApplicationItemListViewEx::openItem(const QStandardItem *item)
{
    // The opener receives both the code and the link, whereas the entry list itself picks between
    // the vote window and the link.
    CApplicationOpener::open(CApplicationItem::code(item), item->data(Link).toString());
}

void ApplicationItemListViewEx::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    // The hand cursor shows over any tile; the rest of the viewport keeps the arrow.
    setCursor(indexAt(event->pos()).isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ApplicationItemListViewEx::contextMenuEvent(QContextMenuEvent *event)
{
    const QStandardItem *item = itemAt(event->pos());
    if (!item)
        return;
    const QString code = CApplicationItem::code(item);
    // Before the refresh, every entry is disabled and even the application-centre tile gets the
    // menu; after it, that tile gets none.
    if (MainEventProcess::isMyDataRefreshed()) {
        if (code == APP_CODE_APP_CENTER)
            return;
        // Elsewhere on the tile the entries keep the state they had.
        if (item->data(ClickRect).toRect().contains(event->pos()))
            pMenu->setEntriesEnabled(true);
    } else {
        pMenu->setEntriesEnabled(false);
    }
    pMenu->showDeleteFor(code, item->data(SubType).toInt(), TileKeptSubTypes);
    // Stored for menuClick, because the action arrives after exec, when the pointer may be over
    // another tile.
    menuIndex = item->index();
    pMenu->exec(event->globalPos());
}
