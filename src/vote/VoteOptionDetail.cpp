/*
 * Builds the voters panel and fills a three-column grid from a reply. setOptionData shows the
 * option; setVoteUsers either switches to the fail page or keeps the whole list, empties the model
 * and writes the first PageSize voters, and scrolling to the bottom writes the next page. Each
 * cell carries a name, time, head path and user id in delegate roles, and mapUserItem ties user
 * ids to cells so head updates from MainSignalSender can replace pictures in place. Missing heads
 * of non-friends join a queue that a timer drains one id per tick into card requests, and each id
 * is requested at most once per panel. Retry repeats the request for the stored vote and option.
 */
#include "VoteOptionDetail.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CVoteOptionPicture.h"
#include "DpiScale.h"
#include "HttpVote.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "ProgramConstants.h"
#include "TableViewDelegate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Voter i goes to row i / 3 and column i % 3, so voter 7 lands in row 2, column 1. Row height and
// column width are DPI-scaled when each cell is written.
const int VoteOptionDetail_Columns = 3;
const int VoteOptionDetail_RowHeight = 60;
const int VoteOptionDetail_ColumnWidth = 160;

// Background colour and alpha are filled in tableStyle, which appends the scroll bar style.
const QString VoteOptionDetail_TableStyle = QStringLiteral("QTableView{background-color: rgba(%1, %2);}");

// Names the widget and appends it to the parent's layout, which must already exist; a parent
// without one gives a null layout().
template<typename Widget>
Widget *VoteOptionDetail_add(QWidget *parent, Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}

} // namespace

VoteOptionDetail::VoteOptionDetail(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    setParent(parent);

    // The model is a child of the table view, so it is deleted with the view rather than by the
    // destructor.
    pModel = new QStandardItemModel(m_tableView);
    pDelegate = new TableViewDelegate(this);
    m_tableView->setModel(pModel);
    m_tableView->setItemDelegate(pDelegate);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setMouseTracking(true);
    m_tableView->setShowGrid(false);

    // applyStyles also creates m_picture, which setOptionData and picturePath rely on.
    applyStyles();
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    // setupForm leaves the fail page current; the panel opens on the list page.
    m_stackedWidget->setCurrentIndex(DetailPage);
    // The card timer is only created here; getHeadPath starts it when the first head is queued.
    pVcardTimer = new QTimer(this);
    // The filter swaps the table's style sheet as the pointer enters and leaves.
    m_tableView->installEventFilter(this);
    dpiScaleWidget(this);
    // The scroll bar style starts hidden until the pointer enters the table.
    m_tableView->setStyleSheet(tableStyle(false));
    // The panel stays hidden until its owner fills it and shows it.
    hide();

    // Scrolling writes further pages, clicking a cell opens that user's card, and head updates
    // patch cells in place.
    connect(pVcardTimer, &QTimer::timeout, this, &VoteOptionDetail::slot_getVcard);
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &VoteOptionDetail::slot_ScrollBarValueChang);
    connect(m_tableView, &QTableView::clicked, this, &VoteOptionDetail::slot_showVcard);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &VoteOptionDetail::slot_close);
    connect(m_retryBtn, &QPushButton::clicked, this, &VoteOptionDetail::slot_retry);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_UpdateFrdHead, this,
            &VoteOptionDetail::slot_UpdateFrdHead);
}

VoteOptionDetail::~VoteOptionDetail()
{
    mapUserItem.clear();
    listWaitVcard.clear();
    listVoteUser.clear();
    pModel->clear();
}

void VoteOptionDetail::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VoteOptionDetail"));
    // The panel and its back widget share one fixed size, which callers use to centre it.
    resize(520, 360);
    setFixedSize(520, 360);
    CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins(0, 0, 0, 0));
    m_backWidget = VoteOptionDetail_add(this, new CBaseFormEx(this), "backWidget");
    m_backWidget->setFixedSize(520, 360);
    CDialogParts::vbox(m_backWidget, "verticalLayout", 0, QMargins(3, 3, 3, 3));

    m_titleWidget = CDialogParts::band(m_backWidget, "titleWidget", 36);
    m_titleWidget->setAttribute(Qt::WA_StyledBackground);
    CDialogParts::hbox(m_titleWidget, "horizontalLayout", 6, QMargins(18, 5, 5, 9));
    m_titleLabel = CDialogParts::label(m_titleWidget, "titlelabel");
    static_cast<QBoxLayout *>(m_titleWidget->layout())->addItem(CDialogParts::hSpacer(265, 19));
    m_btnClose = VoteOptionDetail_add(m_titleWidget, new CIconButtonEx(m_titleWidget), "btnClose");
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setCursor(Qt::PointingHandCursor);
    m_btnClose->setFocusPolicy(Qt::NoFocus);

    m_optionWidget = CDialogParts::band(m_backWidget, "optionWidget", 44);
    m_optionWidget->setAttribute(Qt::WA_StyledBackground);
    CDialogParts::hbox(m_optionWidget, "horizontalLayout_2", 6, QMargins(18, 2, 9, 2));
    m_optionCaption = CDialogParts::label(m_optionWidget, "label");
    m_piclbl = CDialogParts::label(m_optionWidget, "piclbl");
    m_piclbl->setFixedSize(40, 40);
    m_optionlbl = CDialogParts::label(m_optionWidget, "optionlbl");
    m_optionlbl->setMinimumSize(20, 0);
    m_optionlbl->setTextFormat(Qt::PlainText);
    static_cast<QBoxLayout *>(m_optionWidget->layout())->addItem(CDialogParts::hSpacer(40, 20));

    m_detailWidget = CDialogParts::widget(m_backWidget, "detailWidget");
    m_detailWidget->setAttribute(Qt::WA_StyledBackground);
    CDialogParts::vbox(m_detailWidget, "verticalLayout_2", 6, QMargins(18, 9, 16, 9));
    m_stackedWidget = VoteOptionDetail_add(m_detailWidget, new QStackedWidget(m_detailWidget), "stackedWidget");

    // The list page is added first and the fail page second, so their indexes match DetailPage and
    // FailPage.
    auto *detailPage = new QWidget;
    detailPage->setObjectName(QStringLiteral("detailpage"));
    QVBoxLayout *detailColumn = CDialogParts::vbox(detailPage, "verticalLayout_6", 6, QMargins(0, 0, 0, 0));
    QHBoxLayout *countRow = CDialogParts::nestedHBox(detailColumn, "horizontalLayout_3", 6, QMargins(0, 0, 0, 0));
    m_numlbl = new QLabel(detailPage);
    m_numlbl->setObjectName(QStringLiteral("numlbl"));
    countRow->addWidget(m_numlbl);
    countRow->addItem(CDialogParts::hSpacer(40, 20));
    m_tableView = VoteOptionDetail_add(detailPage, new QTableView(detailPage), "tableView");
    m_tableView->setMinimumSize(480, 0);
    m_tableView->setMaximumSize(480, QWIDGETSIZE_MAX);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setFrameShadow(QFrame::Plain);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stackedWidget->addWidget(detailPage);

    auto *failPage = new QWidget;
    failPage->setObjectName(QStringLiteral("failpage"));
    QVBoxLayout *failColumn = CDialogParts::vbox(failPage, "verticalLayout_5", 6, QMargins(11, 11, 11, 11));
    failColumn->addItem(CDialogParts::vSpacer(20, 40));
    QHBoxLayout *failRow = CDialogParts::nestedHBox(failColumn, "horizontalLayout_4", 6, QMargins(0, 0, 0, 0));
    failRow->addItem(CDialogParts::hSpacer(40, 20));
    QVBoxLayout *failCentre = CDialogParts::nestedVBox(failRow, "verticalLayout_4", 6, QMargins(0, 0, 0, 0));
    m_faillbl = new QLabel(failPage);
    m_faillbl->setObjectName(QStringLiteral("faillbl"));
    m_faillbl->setFixedSize(180, 180);
    failCentre->addWidget(m_faillbl);
    m_retryBtn = new QPushButton(failPage);
    m_retryBtn->setObjectName(QStringLiteral("retryBtn"));
    m_retryBtn->setFixedHeight(30);
    m_retryBtn->setCursor(Qt::PointingHandCursor);
    failCentre->addWidget(m_retryBtn);
    failRow->addItem(CDialogParts::hSpacer(40, 20));
    failColumn->addItem(CDialogParts::vSpacer(20, 40));
    m_stackedWidget->addWidget(failPage);
    m_stackedWidget->setCurrentIndex(FailPage);
    retranslateForm();
}

void VoteOptionDetail::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("VoteOptionDetail", "VoteOptionDetail"));
    // The source texts pass through the translator here and again in changeEvent on a language
    // change.
    m_titleLabel->setText(QCoreApplication::translate("VoteOptionDetail", "投票选项详情"));
    m_optionCaption->setText(QCoreApplication::translate("VoteOptionDetail", "选项："));
    m_retryBtn->setText(QCoreApplication::translate("VoteOptionDetail", "点击重试"));
}

void VoteOptionDetail::applyStyles()
{
    m_optionWidget->setStyleSheet(QStringLiteral("QWidget{background-color: rgba(%1, %2);  font-size:14px; color: "
                                                 "rgba(%3, %4);}")
                                      .arg(QStringLiteral("231,234,234"))
                                      .arg(255)
                                      .arg(QStringLiteral("35,35,35"))
                                      .arg(255));
    m_titleLabel->setStyleSheet(STYLE_TITLE_TEXT);
    m_titleWidget->setStyleSheet(
        QStringLiteral("QWidget#titleWidget{background-color: rgba(%1, %2);}").arg(QStringLiteral("241,244,244")).arg(255));
    m_detailWidget->setStyleSheet(
        QStringLiteral("QWidget#detailWidget{background-color: rgba(%1, %2);}").arg(QStringLiteral("241,244,244")).arg(255));
    m_numlbl->setStyleSheet(QStringLiteral("font-size:12px; color: rgba(%1, %2);").arg(QStringLiteral("143,143,143")).arg(255));
    // The fail illustration is read from the application directory; a missing file leaves the
    // label empty.
    m_faillbl->setPixmap(
        QPixmap(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/images/icon/bg_file_illustrate_lion_06.png")));
    m_retryBtn->setStyleSheet(QStringLiteral("QPushButton{color: rgba(%1, %2); background: transparent;font: 14px "
                                             "'Microsoft YaHei'; border-style:none;}")
                                  .arg(QStringLiteral("36,126,255"))
                                  .arg(255));
    // The same picture helper as the row uses drives m_piclbl here, with this panel's own name.
    m_picture = new CVoteOptionPicture(m_piclbl,
                                       { QStringLiteral("QLabel#piclbl{border-image:%1;}"),
                                         QStringLiteral("QLabel#piclbl{border-image:%1;}"),
                                         QStringLiteral("QLabel#piclbl{border-image:%1;}") },
                                       QStringLiteral("VoteOptionDetail"));
}

QString VoteOptionDetail::tableStyle(bool hovered) const
{
    // A hovered table appends the visible scroll bar style, and any other state appends the hidden
    // one.
    return VoteOptionDetail_TableStyle.arg(QStringLiteral("241,244,244")).arg(255)
        + QString(hovered ? STYLE_SCROLLBAR_SHOW : STYLE_SCROLLBAR_HIDE);
}

// The ids are kept for retry; the option id also gates the language update of the count. The count
// shows the option's selectNum, not the length of the reply.
void VoteOptionDetail::setOptionData(const QString &voteId, const VoteOptionData &option, bool bHasPic)
{
    optionData = option;
    strVoteId = voteId;
    strOptionId = option.optionId;
    m_optionlbl->setText(option.title);
    m_numlbl->setText(QObject::tr("votetheoption") + QLatin1Char('(') + QString::number(option.selectNum) + QLatin1Char(')'));
    if (bHasPic) {
        m_piclbl->show();
        m_picture->setVoteItemPic(option.objectId);
    } else {
        m_piclbl->hide();
    }
}

QString VoteOptionDetail::picturePath() const
{
    return m_picture->picturePath();
}

// Paging restarts at page 1. The waiting and requested card lists are kept, so ids queued for an
// earlier list are not asked for again.
void VoteOptionDetail::clearVoters()
{
    mapUserItem.clear();
    pModel->clear();
    bAllLoaded = false;
    nCurPage = 1;
}

void VoteOptionDetail::setVoteUsers(bool bSucced, const QList<VoteOptionSelectInfo> &listUser)
{
    if (!bSucced) {
        m_stackedWidget->setCurrentIndex(FailPage);
        return;
    }
    m_stackedWidget->setCurrentIndex(DetailPage);
    // A new reply is a new list: nothing of the one before stays. The list
    // comes first, so a scroll bar that jumps back while the grid empties
    // pages through the new list.
    listVoteUser = listUser;
    clearVoters();
    if (listUser.isEmpty())
        return;
    // Writes indices 0 to min(size, 15) - 1: 4 voters give 0 to 3, and 40 give 0 to 14.
    writeVoters(0, qMin(listUser.size(), PageSize) - 1);
    m_tableView->verticalScrollBar()->setValue(0);
}

QString VoteOptionDetail::timeText(qint64 subTime, const QDate &today)
{
    // fromMSecsSinceEpoch gives local time, and only calendar years are compared, so a vote from
    // the last day of the previous year already shows its year.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(subTime);
    const bool thisYear = time.date().year() == today.year();
    return time.toString(thisYear ? QStringLiteral("MM-dd hh:mm") : QStringLiteral("yyyy-MM-dd hh:mm"));
}

// The range is inclusive and cut at the list's end, so a last index past it writes nothing more.
// Each cell is placed by its index in the whole list, and a repeated user id leaves mapUserItem
// pointing at its latest cell.
void VoteOptionDetail::writeVoters(int first, int last)
{
    for (int i = first; i <= last && i < listVoteUser.size(); ++i) {
        const VoteOptionSelectInfo &voter = listVoteUser.at(i);
        auto *item = new QStandardItem;
        item->setData(voter.userName, TableViewDelegate::UserNameRole);
        item->setData(timeText(voter.subTime), TableViewDelegate::TimeTextRole);
        item->setData(getHeadPath(voter.userId), TableViewDelegate::HeadPathRole);
        item->setData(voter.userId, TableViewDelegate::UserIdRole);
        const int row = i / VoteOptionDetail_Columns;
        const int column = i % VoteOptionDetail_Columns;
        pModel->setItem(row, column, item);
        m_tableView->setRowHeight(row, dpiScaleInt(VoteOptionDetail_RowHeight));
        m_tableView->setColumnWidth(column, dpiScaleInt(VoteOptionDetail_ColumnWidth));
        mapUserItem.insert(voter.userId, item);
    }
}

// Runs on every scroll change but acts only at the bottom while pages remain. Page n covers
// indices (n-1)*15 to n*15-1; with 40 voters, page 2 writes 15 to 29, and page 3 is cut to 30 to
// 39 and marks the list complete.
void VoteOptionDetail::slot_ScrollBarValueChang(int value)
{
    if (value != m_tableView->verticalScrollBar()->maximum() || bAllLoaded)
        return;
    ++nCurPage;
    const int first = (nCurPage - 1) * PageSize;
    int last = PageSize * nCurPage - 1;
    // For an empty list, first is at least 15 and last is 0, so the range is empty and nothing is
    // written.
    if (listVoteUser.isEmpty()) {
        last = 0;
    } else if (last > listVoteUser.size() - 1) {
        last = listVoteUser.size() - 1;
        bAllLoaded = true;
    }
    writeVoters(first, last);
}

// The user's own head comes from their own data and any other from friend data by id. The path is
// made absolute, and an empty or unreadable one falls back to the default head.
QString VoteOptionDetail::getHeadPath(const QString &strUserId)
{
    const LoginUserData own = MainEventProcess::getMyFriendData();
    const QString ownId = own.getJid();
    QString path = strUserId == ownId ? own.getVcardInfo().getPhotoPath()
                                      : MainEventProcess::getFriendData(strUserId).getVcardInfo().getPhotoPath();
    path = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty() || QPixmap(path).isNull()) {
        path = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/images/FriendDetail/defaultHead.png");
        // Only non-friends other than the user are queued, and only while their id is neither
        // waiting nor already requested.
        if (strUserId != ownId && !MainEventProcess::isFriend(strUserId) && !listWaitVcard.contains(strUserId)
            && !listRequestedVcard.contains(strUserId)) {
            listWaitVcard << strUserId;
            // A running timer keeps its pace; only the first queued id starts it, using the
            // interval set through setCardRequestInterval.
            if (!pVcardTimer->isActive())
                pVcardTimer->start(m_cardRequestIntervalMs);
        }
    }
    return QFileInfo(path).absoluteFilePath();
}

bool VoteOptionDetail::isCardTimerActive() const
{
    return pVcardTimer->isActive();
}

int VoteOptionDetail::cardTimerInterval() const
{
    return pVcardTimer->interval();
}

int VoteOptionDetail::shownPage() const
{
    return m_stackedWidget->currentIndex();
}

void VoteOptionDetail::slot_getVcard()
{
    // An empty queue stops the timer, so it runs only while ids wait; each tick sends one card
    // request.
    if (listWaitVcard.isEmpty()) {
        pVcardTimer->stop();
        return;
    }
    const QString id = listWaitVcard.takeFirst();
    if (!listRequestedVcard.contains(id))
        listRequestedVcard << id;
    // The version known for the id goes with the request as text.
    const int version = MainEventProcess::getFriendData(id).getVcardInfo().getVersion();
    MainEventProcess::requestVcard({ id }, { QString::number(version) }, true);
}

void VoteOptionDetail::slot_UpdateFrdHead(const QString &strJid, const QString &strFilePath)
{
    // Ids that have no cell in the current list are ignored.
    if (QStandardItem *item = mapUserItem.value(strJid))
        item->setData(strFilePath, TableViewDelegate::HeadPathRole);
}

void VoteOptionDetail::slot_showVcard(const QModelIndex &nIndex)
{
    // Cells past the last voter have no item, so clicks on them do nothing.
    if (!nIndex.isValid() || !pModel->itemFromIndex(nIndex))
        return;
    const QString userId = nIndex.data(TableViewDelegate::UserIdRole).toString();
    if (!userId.isEmpty())
        MainEventProcess::showUserCard(userId);
}

void VoteOptionDetail::slot_close()
{
    // Emitted before closing so the host can lift its mask.
    emit signal_close();
    close();
}

void VoteOptionDetail::slot_retry()
{
    qRegisterMetaType<QList<VoteOptionSelectInfo>>();
    // Each retry creates a new request as a child of the panel. Its reply goes straight to
    // setVoteUsers, and the code argument is ignored.
    auto *request = new HttpVote(this);
    connect(request, &HttpVote::signal_getVoteUserFinished, this,
            [this](bool ok, const QList<VoteOptionSelectInfo> &list, int) { setVoteUsers(ok, list); });
    request->getVoteUser(strVoteId, strOptionId);
}

bool VoteOptionDetail::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll bar shows only while the pointer is over the table.
    if (watched == m_tableView) {
        if (event->type() == QEvent::Leave)
            m_tableView->setStyleSheet(tableStyle(false));
        else if (event->type() == QEvent::Enter)
            m_tableView->setStyleSheet(tableStyle(true));
    }
    return QWidget::eventFilter(watched, event);
}

void VoteOptionDetail::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        // The count is rebuilt only once an option has been set, from its stored selectNum.
        if (!strOptionId.isEmpty())
            m_numlbl->setText(QObject::tr("votetheoption") + QLatin1Char('(') + QString::number(optionData.selectNum)
                          + QLatin1Char(')'));
    }
}
