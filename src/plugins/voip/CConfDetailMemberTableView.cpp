#include "CConfDetailMemberTableView.h"

#include "CConfDetailTableViewDelegate.h"
#include "CQuellinContactHooks.h"
#include "DpiScale.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

CConfDetailMemberTableView::CConfDetailMemberTableView(QWidget *parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(this))
    , m_delegate(new CConfDetailTableViewDelegate(this))
    , m_cardTimer(this)
{
    m_cardTimer.setObjectName(QStringLiteral("cardTimer"));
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
    connect(&m_cardTimer, &QTimer::timeout, this, &CConfDetailMemberTableView::slot_ShowSign);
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
    CQuellinContactHooks::showCard(m_cardUserId, m_cardPos.x(), m_cardPos.y(), width(), true, false);
    m_cardTimer.stop();
}

void CConfDetailMemberTableView::withdrawCard()
{
    m_cardTimer.stop();
    CQuellinContactHooks::hideCard();
}

void CConfDetailMemberTableView::mouseMoveEvent(QMouseEvent *event)
{
    // Anywhere but on a head withdraws the card, the empty cells of the last
    // row and the space below the grid included, so no card turns up after
    // the pointer has left the head it was meant for.
    const QModelIndex index = indexAt(event->pos());
    const QRect headRect = index.data(HeadRectRole).toRect();
    const QString userId = index.data(UserIdRole).toString();
    if (!userId.isEmpty() && headRect.contains(event->pos())) {
        const QPoint headTopLeft = viewport()->mapToGlobal(headRect.topLeft());
        m_cardPos = QPoint(headTopLeft.x() - headRect.x() + 2, headTopLeft.y());
        m_cardUserId = userId;
        m_cardTimer.start(kCardDelayMs);
    } else {
        withdrawCard();
    }
    setCursor(Qt::ArrowCursor);
    QTableView::mouseMoveEvent(event);
}

void CConfDetailMemberTableView::leaveEvent(QEvent *event)
{
    withdrawCard();
    QTableView::leaveEvent(event);
}
