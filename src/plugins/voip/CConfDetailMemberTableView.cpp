#include "CConfDetailMemberTableView.h"

#include "CConfDetailTableViewDelegate.h"
#include "CQuellinCardHover.h"
#include "CQuellinContactHooks.h"
#include "DpiScale.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

CConfDetailMemberTableView::CConfDetailMemberTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(this))
    , m_delegate(new CConfDetailTableViewDelegate(this))
    , m_cardHover(new CQuellinCardHover(this))
{
    setShowGrid(false);
    setModel(m_model);
    verticalHeader()->setDefaultSectionSize(dpiScaleInt(80));
    horizontalHeader()->setDefaultSectionSize(dpiScaleInt(80));
    verticalHeader()->hide();
    horizontalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(m_delegate);
    setMouseTracking(true);
    connect(&m_cardHover->timer(), &QTimer::timeout, this, &CConfDetailMemberTableView::slot_ShowSign);
}

void CConfDetailMemberTableView::setMemberList(const QStringList &userIds)
{
    // The grid shows one conference: whatever the last one left goes first.
    m_model->clear();
    int row = 0;
    int column = 0;
    for (const QString &userId : userIds) {
        if (column >= kColumns) {
            ++row;
            column = 0;
        }
        auto *item = new QStandardItem;
        const FriendData member = CQuellinContactHooks::lookUp(userId);
        item->setData(userId, UserIdRole);
        item->setData(member.getShowName(), NameRole);
        item->setData(CQuellinContactHooks::headPicture(member), HeadRole);
        m_model->setItem(row, column, item);
        ++column;
    }
}

void CConfDetailMemberTableView::clearMemberList()
{
    m_model->clear();
}

void CConfDetailMemberTableView::slot_ShowSign()
{
    m_cardHover->showCard();
}

void CConfDetailMemberTableView::mouseMoveEvent(QMouseEvent *event)
{
    // Anywhere but on a head withdraws the card, the empty cells of the last
    // row and the space below the grid included, so no card turns up after
    // the pointer has left the head it was meant for.
    const QModelIndex index = indexAt(event->pos());
    const QRect headRect = index.data(HeadRectRole).toRect();
    const QString userId = index.data(UserIdRole).toString();
    if (!userId.isEmpty() && headRect.contains(event->pos()))
        m_cardHover->restOn(userId, headRect);
    else
        m_cardHover->withdraw();
    setCursor(Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void CConfDetailMemberTableView::leaveEvent(QEvent *event)
{
    m_cardHover->withdraw();
    QTableView::leaveEvent(event);
}
