#include "CConferenceInfoListView.h"

#include "CConferenceInfoListViewDelegate.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CQuellinCardHover.h"
#include "CQuellinContactHooks.h"
#include "CScrollBarHover.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ProgramConstants.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>

CConferenceInfoListView::CConferenceInfoListView(QWidget *parent)
    : QListView(parent)
    , m_delegate(nullptr)
    , m_model(nullptr)
    , m_menu(nullptr)
    , m_callAgainAction(nullptr)
    , m_deleteAction(nullptr)
    , m_cardHover(new CQuellinCardHover(this))
{
    setMouseTracking(true);
    // The detail glyph follows the row under the pointer, whatever the
    // style does about hovering.
    viewport()->setAttribute(Qt::WA_Hover, true);
    setCursor(Qt::ArrowCursor);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setContextMenuPolicy(Qt::NoContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    CScrollBarHover::install(this);

    m_delegate = new CConferenceInfoListViewDelegate(this);
    setItemDelegateForColumn(0, m_delegate);
    m_model = new QStandardItemModel(this);
    setModel(m_model);

    m_menu = new CMenuEx(this);
    // Owned by the list: the menu deletes its own actions when it is
    // cleared for the next right click.
    m_callAgainAction = new QAction(QStringLiteral("再次发起"), this);
    m_deleteAction = new QAction(QStringLiteral("删除"), this);
    m_menu->addAction(m_callAgainAction);
    m_menu->addAction(m_deleteAction);
    connect(m_menu, &QMenu::triggered, this, &CConferenceInfoListView::slot_selectAction);
    connect(&m_cardHover->timer(), &QTimer::timeout, this, &CConferenceInfoListView::slot_ShowSign);
}

QStandardItem *CConferenceInfoListView::createConfItem(const ConfInfoData &info) const
{
    const QString creatorId = info.getCreatUserID();
    const FriendData creator = CQuellinContactHooks::lookUp(creatorId);
    auto *item = new QStandardItem;
    item->setData(creator.getShowName(), NameRole);
    item->setData(CQuellinContactHooks::headPicture(creator), HeadRole);
    item->setData(info.getConfID(), ConfIdRole);
    item->setData(creatorId, CreatorIdRole);
    item->setData(info.getIsConnect(), ConnectedRole);
    item->setData(info.getCreatTime(), CreatTimeRole);
    item->setData(info.callDurationText(), DurationRole);
    // A record without a creator is nobody's own, signed in or not.
    item->setData(!creatorId.isEmpty() && creatorId == CommonFun::getMyJid(), OwnConferenceRole);
    item->setSizeHint(dpiScaleSize(QSize(500, 62)));
    return item;
}

void CConferenceInfoListView::setConfInfoList(const QList<ConfInfoData> &list)
{
    // One row per id: a second row of the same id could never be deleted.
    for (const ConfInfoData &info : list) {
        const QString confId = info.getConfID();
        if (confId.isEmpty() || m_rowsByConfId.contains(confId))
            continue;
        QStandardItem *item = createConfItem(info);
        m_model->appendRow(item);
        m_rowsByConfId.insert(confId, item);
    }
}

void CConferenceInfoListView::addConfInfo(const ConfInfoData &info)
{
    const QString confId = info.getConfID();
    if (confId.isEmpty() || m_rowsByConfId.contains(confId))
        return;
    QStandardItem *item = createConfItem(info);
    m_model->insertRow(0, item);
    m_rowsByConfId.insert(confId, item);
}

void CConferenceInfoListView::deleteConfInfo(const QString &strConfID)
{
    if (strConfID.isEmpty())
        return;
    QStandardItem *item = m_rowsByConfId.take(strConfID);
    if (item)
        m_model->removeRow(item->row());
}

QPoint CConferenceInfoListView::menuPosition(const QPoint &cursor, const QSize &menuSize, const QRect &available)
{
    QPoint at = cursor;
    if (cursor.y() + menuSize.height() > available.y() + available.height())
        at.ry() -= menuSize.height();
    if (cursor.x() + menuSize.width() > available.x() + available.width())
        at.rx() -= menuSize.width();
    return at;
}

void CConferenceInfoListView::showMenuFor(const QStandardItem *item)
{
    m_selectedConfId = item->data(ConfIdRole).toString();
    m_menu->clear();
    if (item->data(ConnectedRole).toBool())
        m_menu->addAction(m_callAgainAction);
    m_menu->addAction(m_deleteAction);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Placed before it shows, so a menu near the screen's edge never opens
    // cut off and then jumps.
    m_menu->popup(menuPosition(QCursor::pos(), m_menu->sizeHint(), available));
}

void CConferenceInfoListView::slot_selectAction(QAction *pAction)
{
    if (m_selectedConfId.isEmpty())
        return;
    if (pAction == m_callAgainAction)
        emit signal_ReCallConf(m_selectedConfId);
    else if (pAction == m_deleteAction)
        emit signal_DeleteConfInfo(m_selectedConfId);
}

void CConferenceInfoListView::slot_ShowSign()
{
    m_cardHover->showCard();
}


void CConferenceInfoListView::mousePressEvent(QMouseEvent *event)
{
    // Rows are not selectable; the release decides what a click does.
    event->accept();
}

void CConferenceInfoListView::mouseMoveEvent(QMouseEvent *event)
{
    const QStandardItem *item = m_model->itemFromIndex(indexAt(event->pos()));
    if (item && item->data(DetailRectRole).toRect().contains(event->pos())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        const QRect headRect = item ? item->data(HeadRectRole).toRect() : QRect();
        const QString creatorId = item ? item->data(CreatorIdRole).toString() : QString();
        // Anywhere but on a creator's head withdraws the card, the space
        // below the last row included, so no card turns up after the pointer
        // has left the head it was meant for; a record without a creator has
        // no card to show.
        if (!creatorId.isEmpty() && headRect.contains(event->pos()))
            m_cardHover->restOn(creatorId, headRect);
        else
            m_cardHover->withdraw();
        setCursor(Qt::ArrowCursor);
    }
    QListView::mouseMoveEvent(event);
}

void CConferenceInfoListView::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const QModelIndex index = indexAt(event->pos());
    if ((button != Qt::RightButton && button != Qt::LeftButton) || (button == Qt::LeftButton && !index.isValid())) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QStandardItem *item = m_model->itemFromIndex(index);
    if (index.isValid() && !item)
        LOG_WARN << "selected is null";
    if (button == Qt::RightButton) {
        if (item)
            showMenuFor(item);
        event->ignore();
        return;
    }
    if (item && item->data(DetailRectRole).toRect().contains(event->pos()))
        emit signal_ShowConfDetail(item->data(ConfIdRole).toString());
    event->accept();
}

void CConferenceInfoListView::leaveEvent(QEvent *event)
{
    m_cardHover->withdraw();
    QListView::leaveEvent(event);
}
