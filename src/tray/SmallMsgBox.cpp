#include "SmallMsgBox.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CToastCorner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "PushButtonEx.h"
#include "RequestListDelegate.h"
#include "SharedVocabulary.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

const int kLayoutDelayMs = 200;
const int kServiceMessageType = 38;
const QString kServiceName = QStringLiteral("服务号");
const QString kTeamName = QStringLiteral("Plimsa团队");
const QString kGroupHeadFallback = QStringLiteral("Resources/images/CommonCtrls/zelk_muchead_min.png");

QString countText(int count)
{
    return count >= 1000 ? QStringLiteral("(999+)") : QStringLiteral("(%1)").arg(count);
}

// The chat plug-in stamps the message; a message without a stamp counts as
// arriving now. The text sorts in time order.
QString messageTimeText(const MessageData &message)
{
    QDateTime stamp = message.getAuxPart().getDateTime();
    if (!stamp.isValid())
        stamp = QDateTime::currentDateTime();
    return stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString groupName(const QString &roomName)
{
    if (roomName.isEmpty())
        return QObject::tr("muc") + QStringLiteral(":") + QObject::tr("muc");
    return QObject::tr("muc") + QStringLiteral("：") + roomName;
}

QString serviceName(const QString &name, const QString &separator)
{
    return kServiceName + (name.isEmpty() ? QStringLiteral(":") + kServiceName : separator + name);
}

QString withCode(const QString &name, const QString &code)
{
    return code.isEmpty() ? name : name + QStringLiteral("(") + code + QStringLiteral(")");
}

// Names come from peers and the server: the tool tip would read them as
// rich text, so they are escaped there; the row itself paints plain text.
void setRowName(QStandardItem *row, const QString &name)
{
    row->setData(name, SmallMsgBox::NameRole);
    row->setToolTip(QStringLiteral("<qt>") + name.toHtmlEscaped() + QStringLiteral("</qt>"));
}

void copyRoles(const QStandardItem &from, QStandardItem *to)
{
    for (int role : std::initializer_list<int>{SmallMsgBox::JidRole, SmallMsgBox::TypeRole, SmallMsgBox::TimeRole, SmallMsgBox::SortRole,
                     SmallMsgBox::CountRole, SmallMsgBox::GroupRole, SmallMsgBox::HeadRole, SmallMsgBox::NameRole,
                     SmallMsgBox::ServiceRole, int(Qt::ToolTipRole)})
        to->setData(from.data(role), role);
}

} // namespace

SmallMsgBox *SmallMsgBox::instance()
{
    static SmallMsgBox *box = new SmallMsgBox;
    return box;
}

SmallMsgBox::SmallMsgBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SmallMsgBox"));
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setMouseTracking(true);

    m_pModel = new QStandardItemModel(this);
    m_pModel->setSortRole(SortRole);
    m_msgList->setModel(m_pModel);
    m_msgList->setItemDelegate(new RequestListDelegate(m_msgList));
    m_msgList->setMouseTracking(true);

    m_pShowTimer = new QTimer(this);
    m_pUpdateTimer = new QTimer(this);
    m_pUpdateTimer->setSingleShot(true);
    connectSignals();

    m_strListStyle = QStringLiteral("QListView{border-radius:2px;border: 0px solid rgba(%1, %2);font-size:12px;"
                                    "font-family:Microsoft YaHei;background:transparent; }");
    applyListStyle();
    m_backWidget->setTitleHeight(dpiScaleInt(114));
    m_backWidget->setOpaqueMode(true);
    m_btnClose->setToolTip(QObject::tr("close"));
    retranslate();
    setMinimumWidth(274);
    dpiScaleWidget(this);
}

SmallMsgBox::~SmallMsgBox()
{
    qDeleteAll(m_hideItems);
}

void SmallMsgBox::buildForm()
{
    resize(274, 164);
    setMinimumSize(0, 1);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_backWidget = new CBaseFormEx(this);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    m_backWidget->setMinimumSize(274, 164);
    m_backWidget->setMaximumSize(274, 100000);
    outer->addWidget(m_backWidget);
    CDialogParts::vbox(m_backWidget, "verticalLayout_2", 0, QMargins(3, 3, 3, 3));

    QWidget *top = CDialogParts::widget(m_backWidget, "widget_t");
    top->setMinimumSize(244, 45);
    top->setMaximumSize(100000, 45);
    auto *topLayout = CDialogParts::hbox(top, "horizontalLayout_3", 0, QMargins(10, 10, 10, 0));
    QWidget *titleArea = CDialogParts::widget(top, "widget");
    titleArea->setMinimumSize(200, 0);
    titleArea->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";"));
    CDialogParts::vbox(titleArea, "verticalLayout_4", 0, QMargins());
    m_showTotal = CDialogParts::label(titleArea, "ShowTotal");
    m_showTotal->setMinimumSize(200, 15);
    m_showTotal->setMaximumSize(16777215, 15);
    m_showTotal->setTextFormat(Qt::PlainText);
    m_showTotal->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\";"));
    m_showTotal->setFont(QFont(QStringLiteral("Microsoft YaHei")));
    titleArea->layout()->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    topLayout->addItem(CDialogParts::hSpacer(138, 20));
    QWidget *buttonArea = CDialogParts::widget(top, "btnwidget");
    auto *buttonLayout = CDialogParts::vbox(buttonArea, "verticalLayout_5", 0, QMargins(0, 0, 0, 5));
    auto *closeRow = CDialogParts::nestedHBox(buttonLayout, "horizontalLayout_2", 0, QMargins());
    m_btnClose = CDialogParts::titleButton(buttonArea, "btnClose", 0xE62C, 3);
    m_btnClose->setIconSize(QSize(18, 18));
    m_btnClose->setCheckable(true);
    m_btnClose->setFlat(true);
    closeRow->addWidget(m_btnClose);
    buttonLayout->addItem(CDialogParts::vSpacer(20, 10));

    QWidget *middle = CDialogParts::widget(m_backWidget, "widget_m");
    middle->setMinimumSize(244, 42);
    middle->setMaximumSize(10000, 10000);
    CDialogParts::vbox(middle, "verticalLayout", 0, QMargins(10, 0, 6, 20));
    m_msgList = new QListView(middle);
    m_msgList->setObjectName(QStringLiteral("MsgList"));
    m_msgList->setMinimumSize(0, 34);
    m_msgList->setMaximumSize(16777215, 1000000);
    middle->layout()->addWidget(m_msgList);

    QWidget *bottom = CDialogParts::widget(m_backWidget, "widget_b");
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottom->setMinimumSize(244, 50);
    bottom->setMaximumSize(10000, 50);
    auto *bottomLayout = CDialogParts::hbox(bottom, "horizontalLayout", 10, QMargins(0, 12, 10, 12));
    bottomLayout->addItem(CDialogParts::hSpacer(78, 20));
    m_abortShakeBtn = CDialogParts::actionButton(bottom, "AbortShake_btn");
    m_abortShakeBtn->setFixedSize(72, 30);
    bottomLayout->addWidget(m_abortShakeBtn);
    m_reviewAllBtn = CDialogParts::actionButton(bottom, "ReviewAll_btn");
    m_reviewAllBtn->setFixedSize(72, 30);
    bottomLayout->addWidget(m_reviewAllBtn);
}

void SmallMsgBox::retranslate()
{
    m_showTotal->setText(tr("消息盒子"));
    m_abortShakeBtn->setText(tr("取消闪烁"));
    m_reviewAllBtn->setText(tr("查看全部"));
}

void SmallMsgBox::applyListStyle()
{
    m_msgList->setStyleSheet(m_strListStyle.arg(QStringLiteral("88,88,88")).arg(255));
}

void SmallMsgBox::connectSignals()
{
    connect(m_msgList, &QListView::clicked, this, &SmallMsgBox::slot_openMsgDialogByJid);
    connect(m_reviewAllBtn, &PushButtonEx::clicked, this, &SmallMsgBox::slot_openAllMsgsDialogs);
    connect(m_abortShakeBtn, &PushButtonEx::clicked, this, &SmallMsgBox::slot_btnAbortShake);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &SmallMsgBox::slot_close);
    connect(m_pShowTimer, &QTimer::timeout, this, &SmallMsgBox::slot_showTimeout);
    connect(m_pUpdateTimer, &QTimer::timeout, this, &SmallMsgBox::slot_updateSmallMessageBox);
    MainSignalSender *sender = MainSignalSender::instance();
    connect(sender, &MainSignalSender::signal_StrToBlock, this, &SmallMsgBox::slot_handleDataAfterOpenDialog);
    connect(sender, &MainSignalSender::signal_friendInfo, this, &SmallMsgBox::slot_updatevcard);
    connect(sender, &MainSignalSender::signal_UpdateFrdHead, this, &SmallMsgBox::slot_updateImg);
}

void SmallMsgBox::setdata(const QString &jid, const MessageData &message)
{
    // The display kind, as the tray reads it: service-account messages and
    // the call and remote-control kinds are told apart by it, not by the
    // conversation's message type.
    addConversation(jid, messageTimeText(message), message.getShowKind(), message.getNickName());
}

void SmallMsgBox::addConversation(const QString &jid, const QString &timeText, int typeCode,
                                  const QString &nickName)
{
    if (m_showItems.isEmpty())
        m_pModel->clear();
    if (QStandardItem *row = shownRow(jid)) {
        refreshCount(row, jid, timeText, typeCode);
    } else {
        // The conversation has a live row again; a waiting copy would be
        // counted a second time in the title.
        forgetWaiting(jid);
        QStandardItem *added = newRow(jid, typeCode, nickName);
        added->setData(timeText, TimeRole);
        added->setData(typeCode == 6 || typeCode == 7 ? typeCode : 0, TypeRole);
        refreshCount(added, jid, timeText, typeCode);
        added->setSizeHint(dpiScaleSize(QSize(30, 30)));
        m_showItems.insert(jid, added);
        if (m_showItems.size() > kMaxRows)
            pushOutOldestRow();
        m_pModel->appendRow(added);
    }
    m_pUpdateTimer->start(kLayoutDelayMs);
}

QStandardItem *SmallMsgBox::newRow(const QString &jid, int typeCode, const QString &nickName)
{
    auto *row = new QStandardItem;
    row->setData(jid, JidRole);
    row->setEditable(false);
    const FriendData contact = MainEventProcess::getFriendData(jid);
    const VcardInfo card = contact.getVcardInfo();
    QString head = card.getPhotoPath();
    QString name;
    if (jid.contains(TEAM_ACCOUNT_ID)) {
        name = kTeamName;
    } else if (CommonFun::isRoomJid(jid)) {
        const MucData group = MainEventProcess::getMucData(jid);
        name = groupName(group.getRoomName());
        head = QFile::exists(group.getHeadImage()) ? group.getHeadImage() : kGroupHeadFallback;
        row->setData(true, GroupRole);
    } else if (typeCode == kServiceMessageType) {
        name = serviceName(nickName, QStringLiteral(":"));
        row->setData(true, ServiceRole);
    } else if (MainEventProcess::isFriend(jid)) {
        name = withCode(contact.getShowName(), card.getEmployeeCode());
    } else {
        const QString shown = contact.getShowName();
        name = withCode(shown.isEmpty() ? nickName : shown, card.getEmployeeCode());
        MainEventProcess::requestVcard({jid}, {QString::number(card.getVersion())}, true);
    }
    setRowName(row, name);
    row->setData(head, HeadRole);
    return row;
}

void SmallMsgBox::refreshCount(QStandardItem *row, const QString &jid, const QString &timeText, int typeCode)
{
    const int count = MainEventProcess::getUnreadCount(jid);
    if (count > 0)
        row->setData(QString(QStringLiteral("1") + timeText), SortRole);
    if (typeCode == 6 || typeCode == 7)
        row->setData(typeCode, TypeRole);
    else if (typeCode == 12)
        row->setData(0, TypeRole);
    row->setData(countText(count), CountRole);
}

// The conversation whose newest message is the oldest waits outside the
// model until a shown one is read.
void SmallMsgBox::pushOutOldestRow()
{
    m_pModel->sort(0, Qt::AscendingOrder);
    const QStandardItem *oldest = m_pModel->item(0);
    const QString jid = oldest->data(JidRole).toString();
    auto *copy = new QStandardItem;
    copyRoles(*oldest, copy);
    m_hideJids.prepend(jid);
    m_hideItems.insert(jid, copy);
    m_showItems.remove(jid);
    m_pModel->removeRow(0);
}

// The waiting copy keeps the name and head it was shown with; only its
// count is read again.
void SmallMsgBox::bringBackNewestWaiting()
{
    const QString jid = m_hideJids.takeFirst();
    QStandardItem *waiting = m_hideItems.take(jid);
    if (!waiting)
        return;
    refreshCount(waiting, jid, waiting->data(TimeRole).toString(), waiting->data(TypeRole).toInt());
    waiting->setSizeHint(dpiScaleSize(QSize(30, 30)));
    m_showItems.insert(jid, waiting);
    m_pModel->appendRow(waiting);
}

void SmallMsgBox::forgetWaiting(const QString &jid)
{
    m_hideJids.removeAll(jid);
    delete m_hideItems.take(jid);
}

QStandardItem *SmallMsgBox::shownRow(const QString &jid) const
{
    return m_showItems.value(jid, nullptr);
}

int SmallMsgBox::conversationCount() const
{
    return m_showItems.size() + m_hideItems.size();
}

void SmallMsgBox::removeMsgBySequenceAndUpdate(const QString &jid, const QString &)
{
    QStandardItem *row = shownRow(jid);
    if (!row)
        return;
    const int count = MainEventProcess::getUnreadCount(jid);
    if (count == 0) {
        slot_handleDataAfterOpenDialog(jid);
    } else if (count > 0) {
        row->setData(countText(count), CountRole);
        updateShowSmallMsgBox();
    }
}

void SmallMsgBox::removeAll()
{
    hide();
    m_pUpdateTimer->stop();
    m_showItems.clear();
    m_hideJids.clear();
    qDeleteAll(m_hideItems);
    m_hideItems.clear();
    m_pModel->clear();
}

void SmallMsgBox::slot_handleDataAfterOpenDialog(const QString &jid)
{
    forgetWaiting(jid);
    if (QStandardItem *row = m_showItems.take(jid)) {
        m_pModel->removeRow(row->row());
        if (!m_hideJids.isEmpty() && m_pModel->rowCount() < kMaxRows)
            bringBackNewestWaiting();
    }
    updateShowSmallMsgBox();
}

void SmallMsgBox::updateGroupName(const QString &jid, const QString &name)
{
    if (QStandardItem *row = shownRow(jid))
        setRowName(row, groupName(name));
}

void SmallMsgBox::updateServiceAccount(const QString &jid, const QString &headPath, const QString &name)
{
    QStandardItem *row = shownRow(jid);
    if (!row)
        return;
    setRowName(row, serviceName(name, QStringLiteral("：")));
    row->setData(headPath, HeadRole);
    row->setData(true, ServiceRole);
    if (conversationCount() == 1)
        showTitle(row->data(NameRole).toString());
}

void SmallMsgBox::slot_updatevcard(const QString &jid, const VcardInfo &card)
{
    QStandardItem *row = shownRow(jid);
    if (!row || row->data(ServiceRole).toBool() || row->data(GroupRole).toBool())
        return;
    FriendData contact = MainEventProcess::getFriendData(jid);
    contact.setVcardInfo(card);
    const QString name = contact.getShowName();
    const QString code = card.getEmployeeCode();
    if (m_showItems.size() == 1)
        m_showTotal->setText(name.isEmpty() ? code : name);
    setRowName(row, withCode(name, code));
    row->setData(card.getPhotoPath(), HeadRole);
}

void SmallMsgBox::slot_updateImg(const QString &jid, const QString &path)
{
    if (QStandardItem *row = shownRow(jid))
        row->setData(path, HeadRole);
}

void SmallMsgBox::layoutRows()
{
    const int rows = m_pModel->rowCount();
    m_msgList->setFixedHeight(dpiScaleInt(30) * rows + dpiScaleInt(10));
    setFixedHeight(dpiScaleInt(125) + m_msgList->height());
    m_backWidget->setTitleHeightNoScale(dpiScaleInt(75) + dpiScaleInt(30) * rows);
    m_pModel->sort(0, Qt::AscendingOrder);
}

void SmallMsgBox::updateShowSmallMsgBox()
{
    m_msgList->setSelectionMode(QAbstractItemView::SingleSelection);
    if (m_pModel->rowCount() == 0) {
        hide();
        return;
    }
    layoutRows();
    if (isVisible())
        move(CToastCorner::position(availableAreaFor(m_iconGeometry), size()));
    retitle();
    update();
}

void SmallMsgBox::retitle()
{
    const int n = conversationCount();
    if (n == 0) {
        close();
    } else if (n == 1) {
        const QStandardItem *only = m_showItems.isEmpty() ? m_hideItems.first() : m_showItems.first();
        showTitle(only->data(NameRole).toString());
    } else {
        m_showTotal->setText(QObject::tr("messageBox") + QStringLiteral("(%1)").arg(n));
    }
}

void SmallMsgBox::showTitle(const QString &name)
{
    m_showTotal->setText(m_showTotal->fontMetrics().elidedText(name, Qt::ElideRight, m_showTotal->width() - 3));
}

void SmallMsgBox::showSmallMsgBox(const QRect &iconGeometry)
{
    m_iconGeometry = iconGeometry;
    layoutRows();
    update();
    if (m_pModel->rowCount() == 0)
        return;
    move(CToastCorner::position(availableAreaFor(iconGeometry), size()));
    retitle();
    showNormal();
}

QRect SmallMsgBox::availableAreaFor(const QRect &iconGeometry)
{
    const QScreen *screen = nullptr;
    if (!iconGeometry.isEmpty())
        screen = QGuiApplication::screenAt(iconGeometry.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void SmallMsgBox::slot_openMsgDialogByJid(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString jid = index.data(JidRole).toString();
    const bool service = index.data(ServiceRole).toBool();
    m_msgList->setSelectionMode(QAbstractItemView::NoSelection);
    removeAll();
    emit signal_openChat(jid, service);
}

void SmallMsgBox::slot_openAllMsgsDialogs()
{
    hide();
    if (m_pModel->rowCount() == 0)
        return;
    m_pModel->sort(0, Qt::AscendingOrder);
    const QModelIndex newest = m_pModel->index(m_pModel->rowCount() - 1, 0);
    const QString jid = newest.data(JidRole).toString();
    const bool service = newest.data(ServiceRole).toBool();
    removeAll();
    if (jid.isEmpty())
        emit signal_ignoreAll();
    else
        emit signal_viewAll(jid, service);
}

void SmallMsgBox::slot_btnAbortShake()
{
    removeAll();
    emit signal_ignoreAll();
}

void SmallMsgBox::slot_close()
{
    m_pShowTimer->stop();
    close();
}

void SmallMsgBox::slot_showTimeout()
{
    m_pShowTimer->stop();
    hide();
}

void SmallMsgBox::slot_updateSmallMessageBox()
{
    m_pUpdateTimer->stop();
    updateShowSmallMsgBox();
}

void SmallMsgBox::startHideTimer(int delayMs)
{
    if (!m_pShowTimer->isActive())
        m_pShowTimer->start(delayMs);
}

void SmallMsgBox::stopHideTimer()
{
    m_pShowTimer->stop();
}

bool SmallMsgBox::isHideTimerActive() const
{
    return m_pShowTimer->isActive();
}

void SmallMsgBox::slot_enterEvent()
{
    if (!isVisible())
        return;
    m_bMouseIn = true;
    stopHideTimer();
}

void SmallMsgBox::slot_leaveEvent()
{
    if (!isVisible())
        return;
    m_bMouseIn = false;
    startHideTimer();
}

void SmallMsgBox::mouseMoveEvent(QMouseEvent *event)
{
    stopHideTimer();
    QWidget::mouseMoveEvent(event);
}

void SmallMsgBox::enterEvent(QEvent *event)
{
    m_bMouseIn = true;
    stopHideTimer();
    QWidget::enterEvent(event);
}

void SmallMsgBox::leaveEvent(QEvent *event)
{
    m_bMouseIn = false;
    startHideTimer();
    QWidget::leaveEvent(event);
}

void SmallMsgBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        m_btnClose->setToolTip(QObject::tr("close"));
        m_showTotal->setText(QObject::tr("messageBox"));
        m_abortShakeBtn->setText(QObject::tr("cancelFlicker"));
        m_reviewAllBtn->setText(QObject::tr("readAll"));
        if (conversationCount() > 0)
            retitle();
    }
    QWidget::changeEvent(event);
}
