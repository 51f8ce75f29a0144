/*
 * Runs the single vote window: a frameless dialog with a launch button, two tabs for votes taken
 * part in and votes launched, and a stacked area that shows either the scrolling vote list or a
 * result page for the loading, failed and empty states. Opening a tab resets the paging state and
 * asks HttpVote for page 1. Scrolling near the end asks for the next page, and every answer passes
 * through slot_getVoteListFinished, which chooses what to show. m_nListGeneration and m_nVoteType
 * drop answers meant for a list no longer shown, and m_bLoading holds back paging, tab switches
 * and card opening while a request is out. Deleting a vote pulls in one replacement through a
 * one-vote page.
 */
#include "VoteWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CVoteFigures.h"
#include "CVoteTips.h"
#include "CVoteWindowMask.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "HttpVote.h"
#include "MainSignalSender.h"
#include "ProgramConstants.h"
#include "VoteListWidget.h"
#include "VoteManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Set by getInstance and cleared by the destructor; the window deletes itself on close, so the
// next getInstance builds a new one.
VoteWidget *VoteWidget_instance = nullptr;

const QMargins VoteWidget_NoMargins(0, 0, 0, 0);
// Loading starts this close to the end of the list, in pixels of the bar.
const int VoteWidget_PagingReach = 20;

// The window's style templates, filled with a colour text and an alpha.
const QString VoteWidget_BackgroundRgba = QStringLiteral("QWidget{background-color: rgba(%1, %2)}");
const QString VoteWidget_LaunchButton = QStringLiteral(
    "QPushButton{background-color: %1;color: %2;font: 14px 'Microsoft YaHei';border-radius:2px;border-style:none;}");
const QString VoteWidget_LaunchHover = QStringLiteral("QPushButton:hover{background-color: %1;}");
const QString VoteWidget_LaunchPressed = QStringLiteral("QPushButton:hover:pressed{background-color: %1;}");
const QString VoteWidget_LaunchDisabled = QStringLiteral("QPushButton:disabled{background-color: rgba(%1, %2);}");
const QString VoteWidget_Tab = QStringLiteral(
    "QPushButton{ color:rgba(%1, %2); background: transparent;font: 14px 'Microsoft YaHei'; border-style:none;}");
const QString VoteWidget_TabChecked =
    QStringLiteral("QPushButton:checked{color:rgba(%1, %2);background-color:rgba(%3, %4); border-style:none;}");
const QString VoteWidget_TabHover = QStringLiteral(
    "QPushButton:!checked:hover{color:rgba(%1, %2);background-color:rgba(%3, %4); border-style:none;}");
const QString VoteWidget_StackBackground = QStringLiteral("QWidget{background: rgba(%1, %2);border-style:none;}");
const QString VoteWidget_RetryText = QStringLiteral("QPushButton{color: rgba(%1, %2);}");

QString VoteWidget_resource(const char *relative)
{
    return QCoreApplication::applicationDirPath() + QLatin1String(relative);
}

// Adds to the layout already set on parent; each caller builds parent's box layout first, because
// a parent without one would make layout() null.
template<typename Widget>
Widget *VoteWidget_add(QWidget *parent, Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}

// Tab buttons are checkable so the checked style marks the current tab; checkTab keeps them in
// step.
QPushButton *VoteWidget_tab(QWidget *parent, const char *name)
{
    auto *tab = VoteWidget_add(parent, new QPushButton(parent), name);
    tab->setFixedHeight(50);
    tab->setCheckable(true);
    tab->setCursor(Qt::PointingHandCursor);
    return tab;
}

} // namespace

// Created on first use with no parent, so it is a top-level window.
VoteWidget *VoteWidget::getInstance()
{
    if (!VoteWidget_instance)
        VoteWidget_instance = new VoteWidget;
    return VoteWidget_instance;
}

// Returns the current window, or nullptr, without creating one.
VoteWidget *VoteWidget::existingInstance()
{
    return VoteWidget_instance;
}

// setupForm must come before initConnections and initStyle, which use its widgets. initConnections
// also starts the first load of the participated tab, so a new window opens on its loading page.
VoteWidget::VoteWidget()
    : QWidget(nullptr)
{
    setupForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // close() deletes the window, and the HttpVote requests with it, since they are its children.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Mouse tracking delivers moves with no button held, which is why mouseMoveEvent checks
    // m_dragPosition.
    setMouseTracking(true);
    m_backgroundWidget->setTitleHeight(36);
    m_mask = std::make_unique<CVoteWindowMask>(m_backgroundWidget);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this, &VoteWidget::slot_skinChange);
    initConnections();
    initStyle();
    dpiScaleWidget(this);
}

// Stops the loading movie before the label it drives is destroyed, and clears the instance pointer
// only if it still points at this window.
VoteWidget::~VoteWidget()
{
    stopLoadingMovie();
    if (VoteWidget_instance == this)
        VoteWidget_instance = nullptr;
}

// Builds the tree from the top down: the background form, the title band, then a content row
// holding the 140-wide left column and the right stacked area. Texts come last, from
// retranslateForm.
void VoteWidget::setupForm()
{
    setObjectName(QStringLiteral("VoteWidget"));
    resize(726, 486);
    CDialogParts::vbox(this, "VoteLayout", 0, VoteWidget_NoMargins);
    m_backgroundWidget = VoteWidget_add(this, new CBaseFormEx(this), "backgroundWidget");
    m_backgroundWidget->setMinimumSize(726, 486);
    CDialogParts::vbox(m_backgroundWidget, "backgroundLayout", 0, QMargins(1, 1, 3, 1));
    setupTitle(m_backgroundWidget);
    QWidget *content = CDialogParts::widget(m_backgroundWidget, "contentWidget");
    CDialogParts::hbox(content, "contentWidgetLayout", 0, VoteWidget_NoMargins);
    setupLeft(content);
    setupRight(content);
    retranslateForm();
}

QWidget *VoteWidget::setupTitle(QWidget *parent)
{
    QWidget *title = CDialogParts::band(parent, "titleWidget", 38);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout *row = CDialogParts::hbox(title, "horizontalLayout_2", 0, QMargins(10, 0, 5, 0));
    m_titleLabel = CDialogParts::label(title, "titleLabel");
    row->addItem(CDialogParts::hSpacer(10, 20));
    QWidget *buttons = CDialogParts::widget(title, "btnWidget");
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CDialogParts::hbox(buttons, "horizontalLayout_4", 0, QMargins(0, 0, 0, 6));
    m_btnMin = VoteWidget_add(buttons, CDialogParts::titleButton(buttons, "btnMin", 0xE62A, 2), "btnMin");
    m_btnClose = VoteWidget_add(buttons, CDialogParts::titleButton(buttons, "btnClose", 0xE62C, 3), "btnClose");
    return title;
}

QWidget *VoteWidget::setupLeft(QWidget *parent)
{
    m_leftWidget = CDialogParts::widget(parent, "leftWidget");
    m_leftWidget->setFixedWidth(140);
    QVBoxLayout *column = CDialogParts::vbox(m_leftWidget, "leftWidgetLayout", 0, VoteWidget_NoMargins);
    QWidget *buttonBand = CDialogParts::band(m_leftWidget, "voteBtnWidget", 50);
    CDialogParts::hbox(buttonBand, "horizontalLayout_3", 0, QMargins(10, 0, 10, 0));
    m_voteButton = VoteWidget_add(buttonBand, new QPushButton(buttonBand), "voteButton");
    m_voteButton->setFixedSize(120, 30);
    m_voteButton->setIconSize(QSize(22, 22));
    m_voteButton->setCursor(Qt::PointingHandCursor);
    QWidget *tabs = CDialogParts::widget(m_leftWidget, "pageSelectWidget");
    CDialogParts::vbox(tabs, "verticalLayout", 0, VoteWidget_NoMargins);
    m_myParticipatedVote = VoteWidget_tab(tabs, "myParticipatedVote");
    m_myParticipatedVote->setFocusPolicy(Qt::NoFocus);
    m_myLaunchedVote = VoteWidget_tab(tabs, "myLaunchedVote");
    // The spacer keeps the button band and the tabs at the top of the column.
    column->addItem(CDialogParts::vSpacer(20, 177));
    return m_leftWidget;
}

// setCurrentIndex picks pages by the order of addWidget, so ListPage has to name the list page
// added first and ResultPage the result page added second.
QWidget *VoteWidget::setupRight(QWidget *parent)
{
    QWidget *right = CDialogParts::widget(parent, "rightWidget");
    CDialogParts::vbox(right, "rightWidgetLayout", 0, VoteWidget_NoMargins);
    m_stackedWidget = VoteWidget_add(right, new QStackedWidget(right), "stackedWidget");

    m_voteListPage = new QWidget;
    m_voteListPage->setObjectName(QStringLiteral("voteListPage"));
    CDialogParts::vbox(m_voteListPage, "voteListPageLayout", 0, VoteWidget_NoMargins);
    m_scrollArea = VoteWidget_add(m_voteListPage, new QScrollArea(m_voteListPage), "scrollArea");
    // Resizable, so the list widget follows the viewport width. The horizontal bar is off, and
    // paging is driven by the vertical bar's value.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_voteListWidget = new VoteListWidget;
    m_voteListWidget->setObjectName(QStringLiteral("voteListWidget"));
    m_voteListWidget->setGeometry(0, 0, 580, 444);
    m_scrollArea->setWidget(m_voteListWidget);
    m_stackedWidget->addWidget(m_voteListPage);

    auto *resultPage = new QWidget;
    resultPage->setObjectName(QStringLiteral("voteResultPage"));
    CDialogParts::vbox(resultPage, "voteResultPageLayout", 0, VoteWidget_NoMargins);
    QWidget *result = CDialogParts::widget(resultPage, "voteResultWidget");
    QVBoxLayout *column = CDialogParts::vbox(result, "verticalLayout_2", -1, QMargins(9, 9, 9, 9));
    column->addItem(CDialogParts::vSpacer(20, 40));
    QHBoxLayout *iconRow = CDialogParts::nestedHBox(column, "horizontalLayout", -1, VoteWidget_NoMargins);
    iconRow->addItem(CDialogParts::hSpacer(40, 20));
    // The same label shows the loading movie at 60x60 and the failure or empty pictures at their
    // own size; 120x120 is only the starting size.
    m_resultIconLabel = new QLabel(result);
    m_resultIconLabel->setObjectName(QStringLiteral("resultIconLabel"));
    m_resultIconLabel->setFixedSize(120, 120);
    iconRow->addWidget(m_resultIconLabel);
    iconRow->addItem(CDialogParts::hSpacer(40, 20));
    QWidget *middle = CDialogParts::widget(result, "resultMiddleWidget");
    QHBoxLayout *textRow = CDialogParts::hbox(middle, "horizontalLayout_5", 0, QMargins(9, 0, 9, 0));
    textRow->addItem(CDialogParts::hSpacer(201, 20));
    m_resultTextLabel = CDialogParts::label(middle, "resultTextLabel");
    m_retryBtn = VoteWidget_add(middle, new QPushButton(middle), "retryBtn");
    m_retryBtn->setCursor(Qt::PointingHandCursor);
    m_retryBtn->setFlat(true);
    textRow->addItem(CDialogParts::hSpacer(200, 20));
    column->addItem(CDialogParts::vSpacer(20, 40));
    m_stackedWidget->addWidget(resultPage);
    return right;
}

// Called at construction and again on every LanguageChange event.
void VoteWidget::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("VoteWidget", "投票"));
    m_titleLabel->setText(QCoreApplication::translate("VoteWidget", "投票"));
    m_voteButton->setText(QCoreApplication::translate("VoteWidget", "发起投票"));
    m_myParticipatedVote->setText(QCoreApplication::translate("VoteWidget", "我参与的投票"));
    m_myLaunchedVote->setText(QCoreApplication::translate("VoteWidget", "我发起的投票"));
    m_retryBtn->setText(QCoreApplication::translate("VoteWidget", "重试"));
}

void VoteWidget::updateToolTips()
{
    m_btnMin->setToolTip(QObject::tr("min"));
    m_btnClose->setToolTip(QObject::tr("close"));
}

void VoteWidget::initConnections()
{
    m_scrollArea->installEventFilter(this);
    updateToolTips();
    connect(m_btnClose, &CIconButtonEx::clicked, this, &VoteWidget::slot_close);
    connect(m_btnMin, &CIconButtonEx::clicked, this, &VoteWidget::slot_min);
    connect(m_voteButton, &QPushButton::clicked, this, &VoteWidget::slot_launchVote);
    connect(m_myParticipatedVote, &QPushButton::clicked, this, &VoteWidget::slot_myParticipatedVoteClicked);
    connect(m_myLaunchedVote, &QPushButton::clicked, this, &VoteWidget::slot_myLaunchedVoteClicked);
    connect(m_retryBtn, &QPushButton::clicked, this, &VoteWidget::slot_retryBtnClicked);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &VoteWidget::slot_scrollBarValueChanged);
    connect(m_voteListWidget, &VoteListWidget::signal_removeVoteSuccess, this, &VoteWidget::slot_removeVoteSuccess);
    connect(m_voteListWidget, &VoteListWidget::signal_removeVoteFailed, this, &VoteWidget::slot_removeVoteFailed);
    connect(m_voteListWidget, &VoteListWidget::signal_removedAllVote, this, &VoteWidget::slot_removedAllVote);
    connect(m_voteListWidget, &VoteListWidget::signal_voteFailed, this, &VoteWidget::slot_voteFailed);
    m_stackedWidget->setCurrentIndex(ListPage);
    showParticipatedVotes();
}

// The accent colour fills the normal, hover and pressed states alike, so the sheet is rebuilt from
// the current skin in initStyle and on every skin change; the disabled state is a fixed grey.
QString VoteWidget::launchButtonStyle() const
{
    const QString accent = CommonFun::getSysUIData().getAccentColor();
    return VoteWidget_LaunchButton.arg(accent, QStringLiteral("#ffffff")) + VoteWidget_LaunchHover.arg(accent)
        + VoteWidget_LaunchPressed.arg(accent) + VoteWidget_LaunchDisabled.arg(QStringLiteral("200,200,200")).arg(255);
}

void VoteWidget::initStyle()
{
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{font: 14px 'Microsoft YaHei';}"));
    m_backgroundWidget->setStyleSheet(
        QStringLiteral("QWidget{border-top-left-radius:2px;border-bottom-left-radius:2px;}"));
    m_leftWidget->setAttribute(Qt::WA_StyledBackground);
    m_leftWidget->setStyleSheet(VoteWidget_BackgroundRgba.arg(QStringLiteral("60,61,64")).arg(255));
    m_voteButton->setStyleSheet(launchButtonStyle());
    m_voteButton->setIcon(QIcon(CommonFun::getIconFontPixmap(QString(QChar(0xE61A)), QColor(255, 255, 255, 255),
                                                              QSize(30, 30), 16)));
    // Unchecked tabs use white text at alpha 127. Checked and hovered tabs use full white, over
    // the dark panel colour at full alpha when checked and at alpha 127 on hover.
    const QString tabs = VoteWidget_Tab.arg(QStringLiteral("255,255,255")).arg(127)
        + VoteWidget_TabChecked.arg(QStringLiteral("255,255,255")).arg(255).arg(QStringLiteral("75,79,87")).arg(255)
        + VoteWidget_TabHover.arg(QStringLiteral("255,255,255")).arg(255).arg(QStringLiteral("75,79,87")).arg(127);
    m_myParticipatedVote->setStyleSheet(tabs);
    m_myLaunchedVote->setStyleSheet(tabs);
    m_stackedWidget->setStyleSheet(VoteWidget_StackBackground.arg(QStringLiteral("231,234,234")).arg(255));
    m_retryBtn->setStyleSheet(VoteWidget_RetryText.arg(QStringLiteral("36,126,255")).arg(255));
    // The bar starts hidden; eventFilter swaps in the shown style while the pointer is over the
    // scroll area.
    m_scrollArea->setStyleSheet(STYLE_SCROLLBAR_HIDE);
}

void VoteWidget::slot_skinChange(const SysUIData &)
{
    m_voteButton->setStyleSheet(launchButtonStyle());
}

// A minimised window has to be restored with showNormal, because show alone leaves it minimised.
void VoteWidget::showAndActivate()
{
    if (isMinimized())
        showNormal();
    else
        show();
    activateWindow();
}

void VoteWidget::showParticipatedVotes()
{
    showTab(ParticipatedVotes);
}

void VoteWidget::showLaunchedVotes()
{
    showTab(LaunchedVotes);
}

// Sets both buttons, so exactly one is checked when type is one of the two tabs.
void VoteWidget::checkTab(int type)
{
    m_myParticipatedVote->setChecked(type == ParticipatedVotes);
    m_myLaunchedVote->setChecked(type == LaunchedVotes);
}

// Resets paging for a fresh list: page 1, nothing loaded, not all loaded, and a new generation so
// answers to any earlier request are dropped. The loading page stays until the answer arrives; the
// old votes stay in the list widget until showFirstPage clears them.
void VoteWidget::showTab(int type)
{
    checkTab(type);
    showLoadingPage();
    m_bAllLoaded = false;
    m_nVoteType = type;
    m_nPageNumber = 1;
    m_nLoadedCount = 0;
    ++m_nListGeneration;
    requestVoteList(1, PageSize, type);
}

// Also ignored while m_bLoading is set, which covers first loads, further pages and vote refills.
void VoteWidget::clickTab(int type)
{
    // The button has toggled itself already; the tab shown stays the one checked.
    if (m_bLoading || type == m_nVoteType) {
        checkTab(m_nVoteType);
        return;
    }
    showTab(type);
}

void VoteWidget::slot_myParticipatedVoteClicked()
{
    clickTab(ParticipatedVotes);
}

void VoteWidget::slot_myLaunchedVoteClicked()
{
    clickTab(LaunchedVotes);
}

void VoteWidget::requestVoteList(int pageNumber, int pageSize, int type)
{
    // Requests go with the window: an answer after its close reaches nobody.
    qRegisterMetaType<QList<VoteInfoData>>();
    auto *request = new HttpVote(this);
    // The generation at send time travels with the request. showTab and the retry button increment
    // it, so an answer sent in generation 3 that arrives after a switch to generation 4 is logged
    // and dropped.
    const int generation = m_nListGeneration;
    connect(request, &HttpVote::signal_getVoteListFinished, this,
            [this, generation](bool ok, int nType, int page, int size, int total, const QList<VoteInfoData> &votes) {
                if (generation != m_nListGeneration) {
                    LOG_DEBUG << "VoteWidget::slot_getVoteListFinished(), an answer for a list no longer shown,ntype="
                              << nType << ",nPagenumber:" << page;
                    return;
                }
                slot_getVoteListFinished(ok, nType, page, size, total, votes);
            });
    request->getVoteList(pageNumber, pageSize, type);
}

// Fetches one vote by id; its answer only triggers a reload of the launched tab.
void VoteWidget::getVoteInfo(const QString &voteId)
{
    LOG_INFO << "entry VoteWidget::getVoteInfo()" << voteId;
    qRegisterMetaType<VoteInfoData>();
    auto *request = new HttpVote(this);
    connect(request, &HttpVote::signal_getVoteInfoFinished, this, &VoteWidget::slot_getVoteInfoFinished);
    request->getVoteInfo(voteId);
    LOG_INFO << "exit VoteWidget::getVoteInfo()";
}

// Paging runs only when not everything is loaded and no request is out. With a bar maximum of 600,
// a value of 580 gives 580 + 20 = 600, which is not below 600, so the next page is requested; a
// value of 579 waits.
void VoteWidget::slot_scrollBarValueChanged(int nValue)
{
    if (m_bAllLoaded) {
        LOG_DEBUG << "VoteWidget::slot_scrollBarValueChanged(),已加载完所有数据.";
        return;
    }
    if (m_bLoading) {
        LOG_DEBUG << "VoteWidget::slot_scrollBarValueChanged(),正在加载数据.";
        return;
    }
    if (nValue + VoteWidget_PagingReach < m_scrollArea->verticalScrollBar()->maximum())
        return;
    // m_bLoading is set before sending so that further value changes from the same scroll do not
    // ask for the page twice; the finish handler or the page it shows clears it.
    m_bLoading = true;
    ++m_nPageNumber;
    requestVoteList(m_nPageNumber, PageSize, m_nVoteType);
}

// Answers for a type other than the current tab are dropped. Generation filtering has already
// removed answers from before a tab switch or a retry.
void VoteWidget::slot_getVoteListFinished(bool bSuccess, int nType, int nPageNumber, int nPageSize, int nTotalCount,
                                          const QList<VoteInfoData> &voteList)
{
    LOG_DEBUG << "entry fun VoteWidget::slot_getVoteListFinished(),bSuccess=" << bSuccess << ",ntype=" << nType
              << ",nPagenumber:" << nPageNumber << ",nTotalCount" << nTotalCount
              << ",voteListSize:" << int(voteList.size());
    if (nType != m_nVoteType) {
        LOG_DEBUG << "exit fun VoteWidget::slot_getVoteListFinished().";
        return;
    }
    // A page size of 1 marks the single-vote refill sent by slot_removeVoteSuccess; its vote is
    // appended whatever its page number.
    const bool refill = nPageSize == 1;
    if (bSuccess) {
        // m_nLoadedCount counts the votes received, so it is the position of the last listed vote;
        // slot_removeVoteSuccess relies on this.
        m_nLoadedCount += voteList.size();
        if (CVoteFigures::completesList(nPageNumber, nPageSize, voteList.size(), nTotalCount))
            m_bAllLoaded = true;
        // For normal pages a total of zero or below shows the empty page, page 1 replaces the
        // list, and later pages append.
        if (refill)
            appendVotes(voteList);
        else if (nTotalCount <= 0)
            showNoVotePage();
        else if (nPageNumber == 1)
            showFirstPage(voteList);
        else
            appendVotes(voteList);
    } else if (nPageNumber == 1 && !refill) {
        // Only a failed first page swaps the view for the failure page with its retry button.
        showLoadFailedPage();
    } else {
        // A later page or a refill that failed: the list stays as it is and
        // scrolling to its end asks for the same page again.
        m_bLoading = false;
        if (!refill && m_nPageNumber > 1)
            --m_nPageNumber;
    }
    LOG_DEBUG << "exit fun VoteWidget::slot_getVoteListFinished().";
}

// Replaces the list and scrolls to the top. The pending card is opened only after addVotes, so the
// vote it names can already be in the list. This is the only path that uses m_strPendingVoteId.
void VoteWidget::showFirstPage(const QList<VoteInfoData> &votes)
{
    stopLoadingMovie();
    m_voteListWidget->clearVotes();
    m_voteListWidget->addVotes(votes);
    m_stackedWidget->setCurrentIndex(ListPage);
    m_scrollArea->verticalScrollBar()->setValue(0);
    m_bLoading = false;
    if (!m_strPendingVoteId.isEmpty()) {
        m_voteListWidget->showVoteContent(m_strPendingVoteId);
        m_strPendingVoteId.clear();
    }
}

// Keeps the existing votes and the scroll position.
void VoteWidget::appendVotes(const QList<VoteInfoData> &votes)
{
    stopLoadingMovie();
    m_voteListWidget->addVotes(votes);
    m_stackedWidget->setCurrentIndex(ListPage);
    m_bLoading = false;
}

// Drops any running movie first, so only one exists at a time, and starts the GIF only if it
// loaded. Sets m_bLoading, which clickTab, slot_scrollBarValueChanged and openVoteCard check.
void VoteWidget::showLoadingPage()
{
    stopLoadingMovie();
    m_loadingMovie = new QMovie(VoteWidget_resource("/Resources/images/SearchFriend/zelk_Loading.gif"));
    m_resultIconLabel->setFixedSize(60, 60);
    m_resultIconLabel->setMovie(m_loadingMovie);
    if (m_loadingMovie->isValid())
        m_loadingMovie->start();
    m_resultTextLabel->clear();
    m_retryBtn->hide();
    m_bLoading = true;
    m_stackedWidget->setCurrentIndex(ResultPage);
}

// Stopping the movie first clears the label, so the picture takes its place. A missing file leaves
// the label empty at 120x120.
void VoteWidget::showResultPicture(const QString &file)
{
    stopLoadingMovie();
    const QPixmap picture(file);
    m_resultIconLabel->setPixmap(picture);
    m_resultIconLabel->setFixedSize(picture.isNull() ? QSize(120, 120) : picture.size());
}

// Ends the load by clearing m_bLoading so the tabs work again; the retry button it shows asks for
// m_nPageNumber once more.
void VoteWidget::showLoadFailedPage()
{
    showResultPicture(VoteWidget_resource("/Resources/images/icon/ic_lion_load_failure.png"));
    m_resultTextLabel->setText(QObject::tr("loadFailedPlease"));
    m_retryBtn->show();
    m_bLoading = false;
    m_stackedWidget->setCurrentIndex(ResultPage);
}

void VoteWidget::showNoVotePage()
{
    showResultPicture(VoteWidget_resource("/Resources/images/icon/ic_lion_no_result.png"));
    m_resultTextLabel->setText(QObject::tr("noVote"));
    m_retryBtn->hide();
    m_bLoading = false;
    m_stackedWidget->setCurrentIndex(ResultPage);
}

// Does nothing when no movie runs. The label is cleared before deleteLater so it stops referring
// to the movie, and the pointer is reset so a second call is a no-op.
void VoteWidget::stopLoadingMovie()
{
    if (!m_loadingMovie)
        return;
    m_loadingMovie->stop();
    m_resultIconLabel->clear();
    m_loadingMovie->deleteLater();
    m_loadingMovie = nullptr;
}

// Asks again for m_nPageNumber, which is 1 here because only a failed first page shows the retry
// button. The new generation drops any late answer from the failed attempt.
void VoteWidget::slot_retryBtnClicked()
{
    showLoadingPage();
    ++m_nListGeneration;
    requestVoteList(m_nPageNumber, PageSize, m_nVoteType);
}

void VoteWidget::slot_launchVote()
{
    VoteManager::getInstance()->launchVote(VoteManager::WindowLaunch, nullptr);
}

// Only a successful launch fetches the new vote, and the answer to that fetch switches to the
// launched tab.
void VoteWidget::slot_launchVoteFinished(bool bSuccess, const QString &strVoteId, const VoteCreateData &)
{
    if (bSuccess)
        getVoteInfo(strVoteId);
}

// Reloads the launched tab from page 1 so the new vote is listed; bSuccess is only logged.
void VoteWidget::slot_getVoteInfoFinished(bool bSuccess, const QString &strVoteId, const VoteInfoData &)
{
    LOG_INFO << " entry VoteWidget::slot_getVoteInfoFinished() bSuccess" << bSuccess << " strVoteId:" << strVoteId;
    showLaunchedVotes();
    LOG_INFO << "exit VoteWidget::slot_getVoteInfoFinished()";
}

// With 10 votes loaded, deleting one leaves 9. Page 10 of size 1 is now the vote that was 11th,
// and its answer appends it and brings the count back to 10; m_bLoading holds back paging and tab
// switches until then. Once every vote is loaded there is nothing to pull.
void VoteWidget::slot_removeVoteSuccess()
{
    CVoteTips::showNotice(m_voteListPage, QObject::tr("deleteSuccess"));
    if (m_bAllLoaded)
        return;
    // The first vote not listed yet moves up into the gap: with a page of
    // one, the page number is its position in the service's list.
    --m_nLoadedCount;
    m_bLoading = true;
    requestVoteList(m_nLoadedCount + 1, 1, m_nVoteType);
}

void VoteWidget::slot_removeVoteFailed()
{
    CVoteTips::showNotice(m_voteListPage, CVoteFigures::joined({ QObject::tr("delete"), QObject::tr("fail") }));
}

void VoteWidget::slot_voteFailed()
{
    CVoteTips::showNotice(m_voteListPage, CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("fail") }));
}

// Switches to the empty page when the list widget sends signal_removedAllVote.
void VoteWidget::slot_removedAllVote()
{
    showNoVotePage();
}

// While a load is out the id is kept, replacing any earlier one, and showFirstPage opens it;
// otherwise the card opens at once.
void VoteWidget::openVoteCard(const QString &voteId)
{
    if (m_bLoading)
        m_strPendingVoteId = voteId;
    else
        m_voteListWidget->showVoteContent(voteId);
}

// The mask is built over m_backgroundWidget; showMask and slot_closeMask only show and hide it.
void VoteWidget::showMask()
{
    m_mask->show();
}

QWidget *VoteWidget::maskWidget() const
{
    return m_mask->widget();
}

void VoteWidget::slot_closeMask()
{
    m_mask->hide();
}

void VoteWidget::slot_close()
{
    close();
}

void VoteWidget::slot_min()
{
    showMinimized();
}

// Swaps the scroll area's style on Enter and Leave so the bar shows only under the pointer; the
// events themselves still pass on.
bool VoteWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollArea) {
        if (event->type() == QEvent::Enter)
            m_scrollArea->setStyleSheet(STYLE_SCROLLBAR_SHOW);
        else if (event->type() == QEvent::Leave)
            m_scrollArea->setStyleSheet(STYLE_SCROLLBAR_HIDE);
    }
    return QWidget::eventFilter(watched, event);
}

// A left press that no child takes starts a drag by storing the pointer's offset from the frame's
// top-left. A null offset means no drag, so a press exactly at that corner does not start one.
void VoteWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragPosition = event->globalPos() - frameGeometry().topLeft();
}

// Moves the frame so the stored offset stays under the pointer: an offset of (50,10) with the
// pointer at (450,310) moves the window to (400,300).
void VoteWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_dragPosition.isNull())
        move(event->globalPos() - m_dragPosition);
}

void VoteWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragPosition = QPoint();
    QWidget::mouseReleaseEvent(event);
}

// Rebuilds the texts and tool tips when the application language changes.
void VoteWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        updateToolTips();
    }
}
