/*
 * Keeps one detail window per process in a file-local pointer: getInstance builds it on first
 * call, WA_DeleteOnClose destroys it on close, and the destructor clears the pointer so the next
 * getInstance builds a fresh one. A stacked widget switches between the info page, a scroll area
 * around a VoteInfoWidget card, and the delete page, which shows the vote's title and a deleted
 * badge. The card's delete and failure signals drive the page switch and short notices.
 * Left-button drags on the frameless window move it.
 */
#include "VoteDetailWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CVoteFigures.h"
#include "CVoteTips.h"
#include "CVoteWindowMask.h"
#include "DeleteStatusWidget.h"
#include "DpiScale.h"
#include "ProgramConstants.h"
#include "VoteConstants.h"
#include "VoteInfoWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Set by getInstance and cleared only by the destructor of the window it points to.
VoteDetailWidget *VoteDetailWidget_instance = nullptr;

const QMargins VoteDetailWidget_NoMargins(0, 0, 0, 0);

QString VoteDetailWidget_title()
{
    return QCoreApplication::translate("VoteDetailWidget", "投票详情");
}

// Names the widget, appends it to the parent's layout and returns it with its own type, so a
// member is set in one line; the parent must already have a layout.
template<typename Widget>
Widget *VoteDetailWidget_add(QWidget *parent, Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}

} // namespace

VoteDetailWidget *VoteDetailWidget::getInstance()
{
    // The window is made without a parent, so it is a top-level window that nothing else deletes.
    if (!VoteDetailWidget_instance)
        VoteDetailWidget_instance = new VoteDetailWidget;
    return VoteDetailWidget_instance;
}

VoteDetailWidget *VoteDetailWidget::existingInstance()
{
    // Null while no window is open, including after a close, because closing deletes the window.
    return VoteDetailWidget_instance;
}

VoteDetailWidget::VoteDetailWidget()
    : QWidget(nullptr)
{
    setupForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing runs the destructor, so the vote id, title and card are lost; the next getInstance
    // starts empty.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setMouseTracking(true);
    m_backgroundWidget->setTitleHeight(38);
    // The mask covers the background widget and, held by unique_ptr, is destroyed with the window.
    m_mask = std::make_unique<CVoteWindowMask>(m_backgroundWidget);
    // The filter swaps the scroll-bar style as the pointer enters and leaves the scroll area; see
    // eventFilter.
    m_scrollArea->installEventFilter(this);
    m_btnMin->setToolTip(QObject::tr("min"));
    m_btnClose->setToolTip(QObject::tr("close"));
    m_voteInfoWidget->setHostKind(VoteConstants::DetailWindowHost);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &VoteDetailWidget::slot_close);
    connect(m_btnMin, &CIconButtonEx::clicked, this, &VoteDetailWidget::slot_min);
    // Only the first card is connected here; replaceCard reconnects each card it makes.
    connectCard();
    m_titleLabel->setStyleSheet(titleTextStyle);
    m_voteTitleLabel->setStyleSheet(titleTextStyle);
    m_stackedWidget->setStyleSheet(
        QStringLiteral("QWidget{background: rgba(%1, %2);border-style:none;}").arg(QStringLiteral("231,234,234")).arg(255));
    // Finds the delete page's info widget by the object name setupDeletePage gives it, so both
    // names must stay the same.
    findChild<QWidget *>(QStringLiteral("deleteInfoWidget"))
        ->setStyleSheet(QStringLiteral("QWidget{background-color: rgba(%1, %2);}").arg(QStringLiteral("255,255,255")).arg(255));
    // The scroll bar starts hidden until the pointer first enters the area.
    m_scrollArea->setStyleSheet(STYLE_SCROLLBAR_HIDE);
    dpiScaleWidget(this);
}

VoteDetailWidget::~VoteDetailWidget()
{
    // Clears the pointer only when it still points at this window.
    if (VoteDetailWidget_instance == this)
        VoteDetailWidget_instance = nullptr;
}

void VoteDetailWidget::setupForm()
{
    setObjectName(QStringLiteral("VoteDetailWidget"));
    resize(586, 486);
    CDialogParts::vbox(this, "voteDetailLayout", 0, VoteDetailWidget_NoMargins);
    m_backgroundWidget = VoteDetailWidget_add(this, new CBaseFormEx(this), "backgroundWidget");
    m_backgroundWidget->setMinimumSize(586, 486);
    CDialogParts::vbox(m_backgroundWidget, "backgroundLayout", 0, QMargins(3, 3, 3, 3));
    QWidget *title = CDialogParts::band(m_backgroundWidget, "titleWidget", 35);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout *titleRow = CDialogParts::hbox(title, "horizontalLayout_2", 0, QMargins(10, 0, 5, 0));
    m_titleLabel = CDialogParts::label(title, "titleLabel");
    titleRow->addItem(CDialogParts::hSpacer(10, 20));
    QWidget *buttons = CDialogParts::widget(title, "btnWidget");
    buttons->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CDialogParts::hbox(buttons, "horizontalLayout_4", 0, QMargins(0, 0, 0, 6));
    m_btnMin = VoteDetailWidget_add(buttons, CDialogParts::titleButton(buttons, "btnMin", 0xE62A, 2), "btnMin");
    m_btnClose = VoteDetailWidget_add(buttons, CDialogParts::titleButton(buttons, "btnClose", 0xE62C, 3), "btnClose");
    m_stackedWidget = VoteDetailWidget_add(m_backgroundWidget, new QStackedWidget(m_backgroundWidget), "stackedWidget");
    // The order of these two calls gives the page indexes, info 0 and delete 1, which the Page
    // enum relies on.
    m_stackedWidget->addWidget(setupInfoPage());
    m_stackedWidget->addWidget(setupDeletePage());
    retranslateForm();
}

QWidget *VoteDetailWidget::setupInfoPage()
{
    m_infoPage = new QWidget;
    m_infoPage->setObjectName(QStringLiteral("infoPage"));
    CDialogParts::hbox(m_infoPage, "horizontalLayout", 0, VoteDetailWidget_NoMargins);
    auto *scrollArea = VoteDetailWidget_add(m_infoPage, new QScrollArea(m_infoPage), "scrollArea");
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea = scrollArea;
    m_voteInfoWrapWidget = new QWidget;
    m_voteInfoWrapWidget->setObjectName(QStringLiteral("voteInfoWrapWidget"));
    m_voteInfoWrapWidget->setGeometry(0, 0, 578, 443);
    QVBoxLayout *column = CDialogParts::vbox(m_voteInfoWrapWidget, "verticalLayout", 0, QMargins(20, 20, 0, 20));
    m_topLayout = CDialogParts::nestedHBox(column, "topLayout", -1, VoteDetailWidget_NoMargins);
    m_voteInfoWidget = new VoteInfoWidget(m_voteInfoWrapWidget);
    m_voteInfoWidget->setObjectName(QStringLiteral("voteInfoWidget"));
    m_topLayout->addWidget(m_voteInfoWidget);
    m_topLayout->addItem(CDialogParts::hSpacer(40, 20));
    column->addItem(CDialogParts::vSpacer(17, 374));
    // The wrap widget is set after its layout is complete; widgetResizable makes it follow the
    // area's width, and the horizontal bar stays off.
    scrollArea->setWidget(m_voteInfoWrapWidget);
    return m_infoPage;
}

QWidget *VoteDetailWidget::setupDeletePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("deletePage"));
    QVBoxLayout *column = CDialogParts::vbox(page, "verticalLayout_2", -1, QMargins(20, 20, 0, 20));
    QHBoxLayout *top = CDialogParts::nestedHBox(column, "voteInfoTopLayout", -1, VoteDetailWidget_NoMargins);
    auto *info = new QWidget(page);
    info->setObjectName(QStringLiteral("deleteInfoWidget"));
    info->setAttribute(Qt::WA_StyledBackground);
    top->addWidget(info);
    top->addItem(CDialogParts::hSpacer(40, 20));
    column->addItem(CDialogParts::vSpacer(20, 40));
    CDialogParts::vbox(info, "deleteInfoWidgetLayout", 0, VoteDetailWidget_NoMargins);
    QWidget *titleBand = CDialogParts::band(info, "voteTitleWidget", 35);
    QHBoxLayout *titleRow = CDialogParts::hbox(titleBand, "titleWidgetLayout", 0, QMargins(10, 0, 0, 0));
    QVBoxLayout *left = CDialogParts::nestedVBox(titleRow, "titleLeftLayout", 0, VoteDetailWidget_NoMargins);
    QHBoxLayout *labels = CDialogParts::nestedHBox(left, "titleLabelLayout", 2, VoteDetailWidget_NoMargins);
    m_foldIconLabel = new QLabel(titleBand);
    m_foldIconLabel->setObjectName(QStringLiteral("foldIconLabel"));
    m_foldIconLabel->setMinimumSize(14, 14);
    m_foldIconLabel->setMaximumSize(14, 25);
    m_foldIconLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    labels->addWidget(m_foldIconLabel);
    m_voteTitleLabel = new QLabel(titleBand);
    m_voteTitleLabel->setObjectName(QStringLiteral("voteTitleLabel"));
    // PlainText shows the title as typed, so markup in a title is never rendered.
    m_voteTitleLabel->setTextFormat(Qt::PlainText);
    m_voteTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    labels->addWidget(m_voteTitleLabel);
    left->addItem(CDialogParts::spacer(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    titleRow->addItem(CDialogParts::hSpacer(46, 17));
    m_statusLabel = new QLabel(titleBand);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFixedSize(32, 32);
    titleRow->addWidget(m_statusLabel);
    QWidget *content = CDialogParts::widget(info, "contentWidget");
    content->setMinimumWidth(540);
    CDialogParts::vbox(content, "voteContentWidgetLayout", 0, QMargins(0, 10, 0, 0));
    VoteDetailWidget_add(content, new DeleteStatusWidget(content), "deleteStatusWidget");
    CDialogParts::band(info, "deleteInfoBottomMargin", 10);
    return page;
}

void VoteDetailWidget::retranslateForm()
{
    setWindowTitle(VoteDetailWidget_title());
    m_titleLabel->setText(VoteDetailWidget_title());
}

void VoteDetailWidget::connectCard()
{
    connect(m_voteInfoWidget, &VoteInfoWidget::signal_deleteVote, this, &VoteDetailWidget::slot_deleteVote);
    connect(m_voteInfoWidget, &VoteInfoWidget::signal_deleteVoteFailed, this, &VoteDetailWidget::slot_deleteVoteFailed);
    connect(m_voteInfoWidget, &VoteInfoWidget::signal_voteFailed, this, &VoteDetailWidget::slot_voteFailed);
}

// A card that has shown a deleted vote is swapped for a new one, which takes its place in the top
// layout. The old card is hidden at once, and deleteLater defers its deletion to the event loop,
// so it outlives any of its own calls still on the stack. The new card needs the detail-window
// host kind and its own connections.
void VoteDetailWidget::replaceCard()
{
    VoteInfoWidget *old = m_voteInfoWidget;
    m_voteInfoWidget = new VoteInfoWidget(m_voteInfoWrapWidget);
    m_voteInfoWidget->setObjectName(QStringLiteral("voteInfoWidget"));
    m_voteInfoWidget->setHostKind(VoteConstants::DetailWindowHost);
    m_topLayout->replaceWidget(old, m_voteInfoWidget);
    old->hide();
    old->deleteLater();
    connectCard();
}

int VoteDetailWidget::currentPage() const
{
    return m_stackedWidget->currentIndex();
}

QWidget *VoteDetailWidget::maskWidget() const
{
    return m_mask->widget();
}

QString VoteDetailWidget::deletedTitle() const
{
    return m_voteTitleLabel->text();
}

void VoteDetailWidget::showAndActivate()
{
    // A minimized window is restored with showNormal, any other is shown; both are then brought to
    // the front with activateWindow.
    if (isMinimized())
        showNormal();
    else
        show();
    activateWindow();
}

// Stores the id and title that slot_deleteVote later falls back on, switches to the info page,
// then fills the card and keeps it open and unfoldable.
void VoteDetailWidget::setVoteInfo(const VoteInfoData &info)
{
    m_voteId = info.getVoteId();
    m_voteTitle = info.getVoteTitle();
    m_stackedWidget->setCurrentIndex(InfoPage);
    // A card left holding a deleted vote is not reused; only then is a new card made.
    if (m_voteInfoWidget->isDeleted())
        replaceCard();
    m_voteInfoWidget->setVoteInfo(info);
    m_voteInfoWidget->setFoldable(false);
    m_voteInfoWidget->showContent();
}

void VoteDetailWidget::showDeletedVote(const QString &voteId, const QString &title)
{
    m_voteId = voteId;
    m_voteTitle = title;
    m_stackedWidget->setCurrentIndex(DeletePage);
    m_foldIconLabel->clear();
    m_voteTitleLabel->setText(title);
    // The badge file is read from the images folder next to the executable. When it does not load,
    // the null pixmap is set as it is and the label stays blank; otherwise it is stretched to the
    // label's current size.
    const QPixmap badge(QCoreApplication::applicationDirPath()
                        + QStringLiteral("/Resources/images/vote/vote_status_deleted.png"));
    m_statusLabel->setPixmap(badge.isNull() ? badge
                                            : badge.scaled(m_statusLabel->size(), Qt::IgnoreAspectRatio,
                                                           Qt::FastTransformation));
}

void VoteDetailWidget::showMask()
{
    m_mask->show();
}

void VoteDetailWidget::slot_closeMask()
{
    m_mask->hide();
}

void VoteDetailWidget::slot_close()
{
    close();
}

void VoteDetailWidget::slot_min()
{
    showMinimized();
}

void VoteDetailWidget::slot_deleteVote(const QString &strVoteId)
{
    // The signal carries only the id, so the page shows the title kept by the last setVoteInfo.
    showDeletedVote(strVoteId, m_voteTitle);
    // The notice goes on the stacked widget, which by now shows the delete page.
    CVoteTips::showNotice(m_stackedWidget, QObject::tr("deleteSuccess"));
}

void VoteDetailWidget::slot_deleteVoteFailed(const QString &)
{
    // Failures leave the card in place, so their notices go on the info page.
    CVoteTips::showNotice(m_infoPage, CVoteFigures::joined({ QObject::tr("delete"), QObject::tr("fail") }));
}

void VoteDetailWidget::slot_voteFailed(const QString &)
{
    CVoteTips::showNotice(m_infoPage, CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("fail") }));
}

bool VoteDetailWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollArea) {
        if (event->type() == QEvent::Enter)
            m_scrollArea->setStyleSheet(STYLE_SCROLLBAR_SHOW);
        else if (event->type() == QEvent::Leave)
            m_scrollArea->setStyleSheet(STYLE_SCROLLBAR_HIDE);
    }
    // The event is never consumed: the base filter lets it go on to the scroll area.
    return QWidget::eventFilter(watched, event);
}

void VoteDetailWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragPosition = event->globalPos() - frameGeometry().topLeft();
}

void VoteDetailWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Mouse tracking delivers moves without a pressed button too; a null offset means no
    // left-button drag is in progress, so those moves are ignored.
    if (m_dragPosition.isNull())
        return;
    const QPoint target = event->globalPos() - m_dragPosition;
    if (!target.isNull())
        move(target);
}

void VoteDetailWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Clearing the offset ends the drag, so later tracked moves leave the window where it is.
    if (event->button() == Qt::LeftButton)
        m_dragPosition = QPoint();
    QWidget::mouseReleaseEvent(event);
}

void VoteDetailWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Titles and tooltips are set again from the translator after a language change.
        retranslateForm();
        m_btnMin->setToolTip(QObject::tr("min"));
        m_btnClose->setToolTip(QObject::tr("close"));
    }
}
