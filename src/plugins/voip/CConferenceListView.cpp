/*
 * Keeps the in-call member list in a QStandardItemModel with one item per member. The rows are
 * tracked two ways, by the ordered id list m_userIds and by the id-to-item map m_items, and every
 * add, remove and clear updates both. The call window pushes members, call states and mute flags
 * in through the public setters, which write item roles that CConferenceListViewDelegate paints.
 * The delegate writes the glyph rectangles back, and the mouse handlers hit-test those to emit the
 * remove, mute and re-invite signals. Invitation times come from a replaceable monotonic clock,
 * and m_checkTimer, started when the user is the convener, turns long-unanswered invitations into
 * failures.
 */
#include "CConferenceListView.h"

#include "CConferenceListViewDelegate.h"
#include "CLogManger.h"
#include "CQuellinContactHooks.h"
#include "CScrollBarHover.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ProgramConstants.h"
#include "VcardInfo.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>

namespace {

// One timer is shared by every view that uses the default clock. Function-local static
// initialisation runs the lambda once, so all such views count milliseconds from the same start.
qint64 CConferenceListView_processClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

CConferenceListView::CConferenceListView(QWidget *parent)
    : QListView(parent)
    , m_delegate(nullptr)
    , m_model(nullptr)
    , m_checkTimer(this)
    , m_clock(CConferenceListView_processClock)
{
    m_checkTimer.setObjectName(QStringLiteral("checkTimer"));
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    CScrollBarHover::install(this);
    // The timer is not single-shot, so once setConvener starts it, it rescans every kUnansweredMs
    // milliseconds until clearMembers stops it.
    connect(&m_checkTimer, &QTimer::timeout, this, &CConferenceListView::slot_UpdateCallStatu);
    // Set for column 0, the only column that appendRow fills.
    m_delegate = new CConferenceListViewDelegate(this);
    setItemDelegateForColumn(0, m_delegate);
    m_model = new QStandardItemModel(this);
    setModel(m_model);
}

void CConferenceListView::setClock(Clock clock)
{
    // Calling an empty std::function throws, so an empty clock falls back to the process clock.
    m_clock = clock ? std::move(clock) : Clock(CConferenceListView_processClock);
}

void CConferenceListView::setCanManage(bool canManage)
{
    m_canManage = canManage;
}

QStandardItem *CConferenceListView::makeRow(const QString &userId)
{
    auto *item = new QStandardItem;
    const FriendData member = CQuellinContactHooks::lookUp(userId);
    item->setData(CQuellinContactHooks::headPicture(member), HeadRole);
    item->setData(userId, UserIdRole);
    item->setData(member.getShowName(), NameRole);
    item->setData(int(Calling), StateRole);
    item->setData(false, RemoveHoverRole);
    item->setData(false, MuteHoverRole);
    item->setData(false, MutedRole);
    item->setData(m_canManage, ManageRole);
    // The badge is decided from the stored convener id, so a member added after setConvener still
    // gets it. An empty convener id marks nobody.
    item->setData(!m_convenerId.isEmpty() && userId == m_convenerId, ConvenerRole);
    // Creating the row starts its unanswered window; slot_UpdateCallStatu measures from this
    // stamp.
    item->setData(m_clock(), InvitedAtRole);
    item->setSizeHint(dpiScaleSize(QSize(500, 38)));
    return item;
}

void CConferenceListView::appendRow(const QString &userId)
{
    QStandardItem *item = makeRow(userId);
    m_model->appendRow(item);
    // insert replaces an earlier entry for the same id, so a duplicate id in a list gives two rows
    // but only the last one can be reached by id.
    m_items.insert(userId, item);
}

void CConferenceListView::setMemberList(const QStringList &userIds)
{
    // A refill replaces the rows, so no member of the last page stays behind
    // without an entry in the id list.
    m_model->clear();
    // clear() on the model deletes the items, so the map's pointers must go with them.
    m_items.clear();
    m_userIds = userIds;
    for (const QString &userId : userIds)
        appendRow(userId);
}

void CConferenceListView::addMember(const QString &userId)
{
    if (userId.isEmpty())
        return;
    // A repeated add only re-stamps the time and leaves the state alone. For example, a member
    // re-added 90 s into the 120 s window gets a fresh 120 s before the check can fail them.
    if (m_userIds.contains(userId)) {
        if (QStandardItem *item = m_items.value(userId))
            item->setData(m_clock(), InvitedAtRole);
        return;
    }
    appendRow(userId);
    m_userIds.append(userId);
}

void CConferenceListView::removeMember(const QString &userId)
{
    QStandardItem *item = m_items.value(userId);
    // Nothing is removed unless the id is in both the list and the map, which keeps the two
    // indexes in step.
    if (userId.isEmpty() || !m_userIds.contains(userId) || !item)
        return;
    // The row is read from the item at removal time, since earlier removals shift later rows up.
    // An item outside the model's range leaves all three structures untouched.
    const int row = item->row();
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_items.remove(userId);
    m_userIds.removeOne(userId);
    m_model->removeRow(row);
}

void CConferenceListView::clearMembers()
{
    // The convener and the check timer are reset too, so the next conference starts without a
    // badge or a running check.
    m_model->clear();
    m_userIds.clear();
    m_items.clear();
    m_convenerId.clear();
    m_checkTimer.stop();
}

void CConferenceListView::setConvener(const QString &userId)
{
    m_convenerId = userId;
    // One conference has one convener: an earlier badge goes.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setData(it.key() == userId, ConvenerRole);
    // Stopping before starting restarts the interval from now, so the first check comes a full
    // kUnansweredMs after the user becomes convener, even if the timer was already running.
    if (userId == CommonFun::getMyJid()) {
        m_checkTimer.stop();
        m_checkTimer.start(kUnansweredMs);
    }
}

void CConferenceListView::setRole(const QStringList &userIds, int role, const QVariant &value)
{
    for (const QString &userId : userIds) {
        // Ids without a row are skipped, so updates for members that are not shown do nothing.
        if (QStandardItem *item = m_items.value(userId))
            item->setData(value, role);
    }
}

void CConferenceListView::setConnectedMembers(const QStringList &userIds)
{
    setRole(userIds, StateRole, int(Connected));
}

void CConferenceListView::setCallFailedMembers(const QStringList &userIds)
{
    setRole(userIds, StateRole, int(CallFailed));
}

void CConferenceListView::setMemberState(const QString &userId, qint64 state)
{
    // The state is narrowed to int. Values outside the State enum are shown with the delegate's
    // default text.
    setRole({userId}, StateRole, int(state));
}

void CConferenceListView::updateMemberInfo(const QString &userId, const VcardInfo &card)
{
    QStandardItem *item = m_items.value(userId);
    if (!item)
        return;
    item->setData(CQuellinContactHooks::headPicture(card), HeadRole);
    item->setData(card.getNickName(), NameRole);
}

void CConferenceListView::setAllMuted(bool muted)
{
    // Only existing rows change. A member added afterwards starts unmuted, because makeRow writes
    // false.
    for (QStandardItem *item : qAsConst(m_items))
        item->setData(muted, MutedRole);
}

void CConferenceListView::slot_UpdateCallStatu()
{
    const qint64 now = m_clock();
    for (QStandardItem *item : qAsConst(m_items)) {
        // Only rows still Calling can fail. Invited at 10000 ms and checked at 130001 ms gives
        // 120001 > 120000, so the row turns CallFailed. Checked at exactly 130000 ms, it stays
        // Calling until the next tick.
        if (item->data(StateRole).toInt() == Calling
            && now - item->data(InvitedAtRole).toLongLong() > kUnansweredMs)
            item->setData(int(CallFailed), StateRole);
    }
}

QStandardItem *CConferenceListView::itemAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? m_model->itemFromIndex(index) : nullptr;
}

void CConferenceListView::showGlyphTip(const QString &text)
{
    setCursor(Qt::PointingHandCursor);
    QToolTip::showText(QCursor::pos(), CommonFun::wrapTextByLength(text, 40), this);
}

void CConferenceListView::mouseMoveEvent(QMouseEvent *event)
{
    if (QStandardItem *item = itemAt(event->pos())) {
        // These are the rectangles of the last paint, and they are empty while a glyph is hidden.
        // Remove wins when the point is in both.
        const bool overRemove = item->data(RemoveRectRole).toRect().contains(event->pos());
        const bool overMute = !overRemove && item->data(MuteRectRole).toRect().contains(event->pos());
        // Writing the hover roles changes item data, which gets the row repainted in its hover
        // colour.
        item->setData(overRemove, RemoveHoverRole);
        item->setData(overMute, MuteHoverRole);
        if (overRemove) {
            showGlyphTip(QStringLiteral("移出会议"));
        } else if (overMute) {
            showGlyphTip(item->data(MutedRole).toBool() ? QStringLiteral("取消静音") : QStringLiteral("静音"));
        } else {
            setCursor(Qt::ArrowCursor);
            QToolTip::hideText();
        }
    }
    QListView::mouseMoveEvent(event);
}

void CConferenceListView::mousePressEvent(QMouseEvent *event)
{
    // Rows are not selectable; the release decides what a click does.
    event->accept();
}

void CConferenceListView::mouseReleaseEvent(QMouseEvent *event)
{
    // A right release is ignored so that it reaches the parent. Other buttons, and releases off
    // any row, go to the base handler.
    if (event->button() == Qt::RightButton) {
        event->ignore();
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    QStandardItem *item = m_model->itemFromIndex(index);
    if (!item) {
        LOG_WARN << "selected is null";
        return;
    }
    event->accept();
    const QString userId = item->data(UserIdRole).toString();
    // A release on the remove glyph only reports it; the row stays until the owner calls
    // removeMember. The mute toggle flips MutedRole before it emits, so the glyph shows the new
    // state at once.
    if (item->data(RemoveRectRole).toRect().contains(event->pos())) {
        emit signal_RemoveUser(userId);
    } else if (item->data(MuteRectRole).toRect().contains(event->pos())) {
        const bool muted = !item->data(MutedRole).toBool();
        item->setData(muted, MutedRole);
        emit signal_MuteUser(userId, muted);
    }
}

void CConferenceListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        viewport()->update();
        return;
    }
    QStandardItem *item = m_model->itemFromIndex(index);
    if (!item) {
        LOG_WARN << "selected is null";
        return;
    }
    // Only a member no longer being called and not connected can be re-invited: Busy, HungUp,
    // Refused, CallFailed or an unknown state. The invitation time is reset first, which gives the
    // unanswered check a full new window; the state itself is left for the owner to set.
    const int state = item->data(StateRole).toInt();
    if (state != Calling && state != Connected) {
        item->setData(m_clock(), InvitedAtRole);
        emit signal_ReInviteConfUser(item->data(UserIdRole).toString());
    }
    QAbstractItemView::mouseDoubleClickEvent(event);
}

