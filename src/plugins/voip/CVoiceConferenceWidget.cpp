/*
 * Frameless, draggable window that lists stored conference records and shows one record's details
 * on a second page of a stacked widget. The constructor builds the form, wires the signals, then
 * loads records from DBConferenceInfo into m_records keyed by conference id, which addConfInfo and
 * the detail, recall and delete slots all consult, so the map and the list view have to stay in
 * step. Starting a conference, new or from a record's members, is handed to QuellinEventProcess,
 * and deletions and closing are reported through signals.
 */
#include "CVoiceConferenceWidget.h"

#include "CBaseFormEx.h"
#include "CConferenceDetaileWidget.h"
#include "CConferenceInfoListView.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CQuellinTitleBar.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DBConferenceInfo.h"
#include "DpiScale.h"
#include "QuellinEventProcess.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int CVoiceConference_width = 523;
constexpr int CVoiceConference_height = 403;
// How much of the window stays above the bottom of the screen while dragged.
constexpr int CVoiceConference_bottomKeep = 10;

const char CVoiceConference_captionSheet[] = "QLabel#lblVoipTipMsg{ color: #313131; font:14px 微软雅黑; }";
const char CVoiceConference_backSheet[] =
    "QPushButton#backBtn{border:none;border-image:url(Resources/images/CommonCtrls/zelk_common_back_normal.png);}"
    "QPushButton#backBtn:hover{border:none;border-image:url(Resources/images/CommonCtrls/"
    "zelk_common_back_press.png);}"
    "QPushButton#backBtn:press{border:none;border-image:url(Resources/images/CommonCtrls/"
    "zelk_common_back_press.png);}";

QString CVoiceConference_creatSheet()
{
    QString sheet = QStringLiteral("/* 查找按钮 */\n");
    // All four button states get the same green style, so the button looks alike checked,
    // unchecked, hovered and pressed.
    for (const char *state : {":!checked", ":checked", ":!checked:hover", ":hover:pressed"})
        sheet += QStringLiteral("QPushButton#creatConferenceBtn%1{border-radius: 2px;color:#ffffff;"
                                "background-color:#27c341;}\n")
                     .arg(QLatin1String(state));
    return sheet;
}

// Shared setup for the bar buttons; setAutoDefault(false) keeps them from becoming a dialog's
// default button.
QPushButton *CVoiceConference_button(QWidget *parent, const char *name, const QSize &size)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setFlat(true);
    return button;
}

} // namespace

CVoiceConferenceWidget::CVoiceConferenceWidget(QWidget *parent)
    : QWidget(parent)
{
    // setupForm must run first because initUI and initData use the widgets it creates;
    // dpiScaleWidget runs last, after every child widget exists.
    setupForm();
    // Set after setupForm, so it replaces the title retranslateForm gave.
    setWindowTitle(QStringLiteral("会议详情"));
    initUI();
    initData();
    dpiScaleWidget(this);
}

void CVoiceConferenceWidget::setupForm()
{
    setObjectName(QStringLiteral("CVoiceConferenceWidget"));
    // initUI's setFixedSize later replaces this size with 523 by 403.
    resize(523, 405);
    CDialogParts::vbox(this, "verticalLayout", 0, QMargins());

    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    m_frame->setMouseTracking(true);
    layout()->addWidget(m_frame);
    CDialogParts::vbox(m_frame, "verticalLayout_2", 0, QMargins(3, 3, 3, 3));

    // The title bar's parts are only borrowed here; they stay children of the band inside m_frame.
    const CQuellinTitleBar bar = CQuellinTitleBar::build(m_frame, 20);
    m_titleWidget = bar.titleWidget;
    m_titleWidget->setMouseTracking(true);
    m_lblVoipTipMsg = bar.lblVoipTipMsg;
    m_btnClose = bar.btnClose;

    setupButtonBar(m_frame);
    setupPages(m_frame);
    // Needs every label and button built above, since it sets their texts.
    retranslateForm();
}

void CVoiceConferenceWidget::setupButtonBar(QWidget *parent)
{
    QWidget *buttonWidget = CDialogParts::band(parent, "buttonWidget", 42);
    buttonWidget->setMouseTracking(true);
    QHBoxLayout *bar = CDialogParts::hbox(buttonWidget, "horizontalLayout_2", 0, QMargins(10, 0, 10, 0));
    m_backBtn = CVoiceConference_button(buttonWidget, "backBtn", QSize(44, 20));
    m_backBtn->setDefault(false);
    bar->addWidget(m_backBtn);
    bar->addItem(CDialogParts::hSpacer(40, 20));
    m_creatConferenceBtn = CVoiceConference_button(buttonWidget, "creatConferenceBtn", QSize(124, 30));
    m_creatConferenceBtn->setMouseTracking(true);
    m_creatConferenceBtn->setStyleSheet(CVoiceConference_creatSheet());
    bar->addWidget(m_creatConferenceBtn);
}

void CVoiceConferenceWidget::setupPages(QWidget *parent)
{
    m_contentStackedWidget = new QStackedWidget(parent);
    m_contentStackedWidget->setObjectName(QStringLiteral("contentStackedWidget"));
    m_contentStackedWidget->setMouseTracking(true);
    parent->layout()->addWidget(m_contentStackedWidget);

    auto *listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("conferenceListWidget"));
    CDialogParts::vbox(listPage, "verticalLayout_3", 0, QMargins(0, 0, 0, 10));
    QWidget *listTitle = CDialogParts::band(listPage, "listTitleWidget", 36);
    CDialogParts::hbox(listTitle, "horizontalLayout", 0, QMargins(20, 0, 0, 0));
    m_label = CDialogParts::label(listTitle, "label");
    QWidget *listArea = CDialogParts::widget(listPage, "voiceConferenceListWidget");
    CDialogParts::vbox(listArea, "verticalLayout_4", 0, QMargins());
    m_listView = new CConferenceInfoListView(listArea);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setMouseTracking(true);
    listArea->layout()->addWidget(m_listView);
    // The pages' order here must match the Page values later passed to setCurrentIndex.
    m_contentStackedWidget->addWidget(listPage);

    m_detailWidget = new CConferenceDetaileWidget;
    m_detailWidget->setObjectName(QStringLiteral("conferenceDetaileWidget"));
    m_detailWidget->setMouseTracking(true);
    // Expects the detail widget to come with a layout already; only its margins are changed.
    m_detailWidget->layout()->setContentsMargins(0, 0, 0, 10);
    m_contentStackedWidget->addWidget(m_detailWidget);
    m_contentStackedWidget->setCurrentIndex(ListPage);
}

void CVoiceConferenceWidget::retranslateForm()
{
    setWindowTitle(tr("CVoiceConferenceWidget"));
    m_lblVoipTipMsg->clear();
    m_btnClose->setTextFlat(QString());
    m_backBtn->setText(tr("返回"));
    m_creatConferenceBtn->setText(tr("发起语音会议"));
    m_label->setText(tr("会议记录"));
}

void CVoiceConferenceWidget::initUI()
{
    // With no system frame, moving the window is left to the CWindowDragger created below.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFixedSize(CVoiceConference_width, CVoiceConference_height);
    m_dragger = new CWindowDragger(this);
    m_dragger->setBottomKeep(CVoiceConference_bottomKeep);

    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_btnClose->setToolTip(QObject::tr("close"));
    m_titleWidget->setStyleSheet(QStringLiteral("QWidget#titleWidget{ background-color: #f1f4f4;}"));
    m_lblVoipTipMsg->setTextFormat(Qt::PlainText);
    m_lblVoipTipMsg->setStyleSheet(QString::fromUtf8(CVoiceConference_captionSheet));
    m_lblVoipTipMsg->setText(QStringLiteral("语音会议"));

    QFont buttonFont(QStringLiteral("微软雅黑"));
    buttonFont.setPixelSize(dpiScaleInt(12));
    m_backBtn->setStyleSheet(QString::fromUtf8(CVoiceConference_backSheet));
    m_backBtn->setFont(buttonFont);
    m_creatConferenceBtn->setIcon(
        CommonFun::getIconFontPixmap(QString(QChar(0xE64D)), QColor(QStringLiteral("#7c7c7c")), QSize(30, 30), 16));
    m_creatConferenceBtn->setText(QStringLiteral("发起语音会议"));
    m_creatConferenceBtn->setFont(buttonFont);

    connect(m_btnClose, &CIconButtonEx::clicked, this, &CVoiceConferenceWidget::slot_close);
    connect(m_listView, &CConferenceInfoListView::signal_ShowConfDetail, this,
            &CVoiceConferenceWidget::slot_ShowConfDetail);
    connect(m_listView, &CConferenceInfoListView::signal_ReCallConf, this, &CVoiceConferenceWidget::slot_ReCallConf);
    connect(m_listView, &CConferenceInfoListView::signal_DeleteConfInfo, this,
            &CVoiceConferenceWidget::slot_DeleteConfInfo);
    connect(m_backBtn, &QPushButton::clicked, this, &CVoiceConferenceWidget::slot_BackToConfListPage);
    connect(m_creatConferenceBtn, &QPushButton::clicked, this, &CVoiceConferenceWidget::slot_CreatConferencePage);

    // Shows the list page with only the create button visible, matching the stack index setupPages
    // left.
    showPage(ListPage);
}

void CVoiceConferenceWidget::initData()
{
    // m_records is filled first so the slots can look records up by id; the view is only given a
    // list when there is something to show.
    const QList<ConfInfoData> stored = DBConferenceInfo::getAllConfInfo();
    for (const ConfInfoData &info : stored)
        m_records.insert(info.getConfID(), info);
    if (!stored.isEmpty())
        m_listView->setConfInfoList(stored);
}

bool CVoiceConferenceWidget::isDragging() const
{
    return m_dragger->isDragging();
}

// Page values double as stack indexes; the back button shows only on the detail page and the
// create button only on the list page.
void CVoiceConferenceWidget::showPage(Page page)
{
    m_backBtn->setVisible(page == DetailPage);
    m_creatConferenceBtn->setVisible(page == ListPage);
    m_contentStackedWidget->setCurrentIndex(page);
}

void CVoiceConferenceWidget::addConfInfo(const ConfInfoData &info)
{
    const QString confId = info.getConfID();
    // An empty id or one already held is ignored, so this call never adds a second entry for an id
    // already in m_records.
    if (confId.isEmpty() || m_records.contains(confId))
        return;
    m_records.insert(confId, info);
    m_listView->addConfInfo(info);
}

void CVoiceConferenceWidget::slot_close()
{
    // close() goes through closeEvent, so the close signal is sent from there.
    close();
}

void CVoiceConferenceWidget::slot_ShowConfDetail(QString strConfID)
{
    // An id with no record does nothing and leaves the list page shown.
    const auto found = m_records.constFind(strConfID);
    if (found == m_records.constEnd())
        return;
    showPage(DetailPage);
    m_detailWidget->setConfInfo(found.value());
}

void CVoiceConferenceWidget::slot_BackToConfListPage()
{
    showPage(ListPage);
    // Clearing after switching back means the detail page holds no record while hidden.
    m_detailWidget->clearConfInfo();
}

void CVoiceConferenceWidget::slot_CreatConferencePage()
{
    // An empty list asks for member selection with nobody chosen in advance.
    QuellinEventProcess::selectConferenceMembers({});
}

void CVoiceConferenceWidget::slot_ReCallConf(QString strConfID)
{
    const auto found = m_records.constFind(strConfID);
    if (found == m_records.constEnd())
        return;
    QStringList members = found.value().getMemberList();
    // Empty ids are stripped so the selection starts only from real members.
    members.removeAll(QString());
    QuellinEventProcess::selectConferenceMembers(members);
}

void CVoiceConferenceWidget::slot_DeleteConfInfo(QString strConfID)
{
    // The view row is removed and the signal sent only when the map actually held the id, so a
    // repeated delete does nothing.
    if (strConfID.isEmpty() || !m_records.remove(strConfID))
        return;
    m_listView->deleteConfInfo(strConfID);
    emit signal_DeleteConfInfoData(strConfID);
}

void CVoiceConferenceWidget::closeEvent(QCloseEvent *event)
{
    // Listeners are told before the base handler carries out the close.
    emit signal_VoiceConfWidgetClose();
    QWidget::closeEvent(event);
}
