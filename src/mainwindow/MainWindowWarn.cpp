/*
 * Builds and runs one frameless dialog with two pages. The constructor lays out a title band, a
 * stacked middle holding the close-choice page and the departed-contact page, and a button bar,
 * then connects the buttons, the skin signal, the deletion signal and a wait timer. showMainPage
 * and showFiredPage choose the page and fill in its controls, and slot_confirm acts on whichever
 * page is visible. When both boxes are ticked on the departed-contact page, the deletion request
 * starts m_confirmTimer. The matching deletion notice or the timeout, whichever comes first, then
 * ends in finishAwaitedDeletion. m_contactId and the timer's active state are the state these
 * paths share.
 */
#include "MainWindowWarn.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CWindowDragger.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "PushButtonEx.h"
#include "SysUIData.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

namespace {

// setupForm uses this size as the minimum and the maximum as well, so the dialog cannot be
// resized.
const QSize MainWindowWarn_size(360, 180);
// showPage gives this title height to the frame every time a page is shown.
const int MainWindowWarn_frameTitleHeight = 124;
// Milliseconds to wait for the deletion notice before the chat opens anyway. The timer runs only
// when both "delete" and "review" are ticked.
const int MainWindowWarn_deletionWait = 2000;
// Every widget made by MainWindowWarn_option gets this style sheet.
const QString MainWindowWarn_optionStyle = QStringLiteral("font: 75 12px \"微软雅黑\";");

// Used for the radio buttons, the check boxes and the departed-contact label. Callers pass
// Qt::NoFocus except for the review and delete boxes, which keep the default Qt::StrongFocus.
template<typename Widget>
Widget *MainWindowWarn_option(QWidget *parent, const char *name, Qt::FocusPolicy focus = Qt::StrongFocus)
{
    auto *option = new Widget(parent);
    option->setObjectName(QLatin1String(name));
    option->setFocusPolicy(focus);
    option->setStyleSheet(MainWindowWarn_optionStyle);
    return option;
}

// The push button inside a PushButtonEx: presses land on it, not on the frame.
QPushButton *MainWindowWarn_innerButton(PushButtonEx *button)
{
    // The child is looked up by object name on every call. The constructor's installEventFilter
    // and the comparisons in eventFilter therefore refer to the same object.
    return button->findChild<QPushButton *>(QStringLiteral("btnEx"));
}

// The ten check-box and radio-button texts of the skin, in the order the
// dialog's style sheet lists them.
QString MainWindowWarn_optionSheet(const SysUIData &skin)
{
    // Concatenation only. Each getter's text is appended as it stands, with nothing added between
    // pieces.
    return skin.getCheckBoxStyle() + skin.getCheckBoxHoverStyle() + skin.getCheckBoxCheckedStyle()
        + skin.getCheckBoxCheckedHoverStyle() + skin.getCheckBoxDisabledStyle() + skin.getRadioButtonStyle()
        + skin.getRadioButtonHoverStyle() + skin.getRadioButtonCheckedStyle()
        + skin.getRadioButtonCheckedHoverStyle() + skin.getRadioButtonDisabledStyle();
}

// One close choice, written at once into newConfig.ini and into the settings
// object the next close of the panel reads.
void MainWindowWarn_store(void (*writeFile)(int), void (CUserSetting::*keep)(const QString &), bool on)
{
    // The file writer gets 1 or 0 and the settings object gets the same value as the text "1" or
    // "0". If there is no settings object, only the file write happens.
    writeFile(on ? 1 : 0);
    if (CUserSetting *setting = CommonFun::getUserSetting())
        (setting->*keep)(on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Returns true only when the text parses as the integer 1. For example, "1" gives true, while "0",
// "" and "yes" give false because an empty or non-numeric string leaves ok false.
bool MainWindowWarn_isOne(const QString &stored)
{
    bool ok = false;
    return stored.toInt(&ok) == 1 && ok;
}

} // namespace

// instance() sets this pointer and the destructor resets it, so after the dialog is deleted the
// next instance() call builds a new one.
MainWindowWarn *MainWindowWarn::s_instance = nullptr;

MainWindowWarn *MainWindowWarn::instance()
{
    // Built with no parent on the first call. Every later call returns the same object until it is
    // destroyed.
    if (!s_instance)
        s_instance = new MainWindowWarn;
    return s_instance;
}

MainWindowWarn::MainWindowWarn(QWidget *parent)
    : QDialog(parent)
{
    // The widgets must exist before retranslateForm sets texts on them.
    setupForm();
    retranslateForm();
    // This replaces the title that retranslateForm just set. m_leaveTitle is kept so showFiredPage
    // can switch the window title for the other page.
    setWindowTitle(QObject::tr("closemainpanel"));
    m_leaveTitle = QObject::tr("leavetip");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));
    // The lambda reads the frame's height each time it is called, so the drag area follows the
    // frame's current size.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_frame->height()); });

    // This is not a single-shot timer. finishAwaitedDeletion and slot_cancel stop it, and its
    // isActive() state is what isAwaitingDeletion reports.
    m_confirmTimer = new QTimer(this);
    connect(m_acceptBtn, &PushButtonEx::clicked, this, &MainWindowWarn::slot_confirm);
    connect(m_closeBtn, &PushButtonEx::clicked, this, &MainWindowWarn::slot_cancel);
    // The title's close button does the same as the cancel button.
    connect(m_btnClose, &CIconButtonEx::clicked, this, &MainWindowWarn::slot_cancel);
    // Deletion notices arrive for any contact. slot_deleFriendSucceed ignores those that do not
    // match the awaited contact.
    connect(MainSignalSender::instance(), &MainSignalSender::signal_delFriend, this,
            &MainWindowWarn::slot_deleFriendSucceed);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &MainWindowWarn::slot_skinChange);
    connect(m_confirmTimer, &QTimer::timeout, this, &MainWindowWarn::slot_showRecord);

    m_btnClose->setAutoDefault(false);
    m_acceptBtn->setBtnType(0);
    // The accept button starts as the default. eventFilter later hands the role to whichever
    // button is pressed.
    setDefaultButton(true);
    // The filters let eventFilter see presses on the inner push buttons.
    MainWindowWarn_innerButton(m_acceptBtn)->installEventFilter(this);
    MainWindowWarn_innerButton(m_closeBtn)->installEventFilter(this);
    m_btnClose->setToolTip(QObject::tr("close"));
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    m_requestFlag = true;
    // This runs after every child exists, so the whole tree is scaled once. A style sheet set
    // later, as in applySkin, must be scaled on its own.
    dpiScaleWidget(this);
}

MainWindowWarn::~MainWindowWarn()
{
    // The pointer is reset only when it refers to this object.
    if (s_instance == this)
        s_instance = nullptr;
}

void MainWindowWarn::setupForm()
{
    setObjectName(QStringLiteral("MainWindowWarn"));
    resize(MainWindowWarn_size);
    setMinimumSize(MainWindowWarn_size);
    setMaximumSize(MainWindowWarn_size);
    QFont dialogFont(QStringLiteral("微软雅黑"));
    dialogFont.setPointSize(10);
    setFont(dialogFont);
    // The outer layout has no margins, so the frame fills the whole dialog.
    auto *outer = CDialogParts::vbox(this, "verticalLayout_4", 0, QMargins());

    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    // The parts join this column as they are made.
    CDialogParts::vbox(m_frame, "verticalLayout_3", 0, QMargins(3, 3, 3, 3));
    setupTitle();
    setupMiddle();
    setupBottom();
}

void MainWindowWarn::setupTitle()
{
    // A fixed band 35 pixels tall. Its fixed vertical size policy keeps the middle part as the
    // only one that grows.
    QWidget *title = CDialogParts::band(m_frame, "titleWidget", 35);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = CDialogParts::hbox(title, "horizontalLayout_3", 0, QMargins());
    row->addItem(CDialogParts::spacer(10, 20, QSizePolicy::Fixed));
    m_title = CDialogParts::label(title, "label_2");
    m_title->setMinimumSize(151, 28);
    m_title->setFixedHeight(28);
    m_title->setStyleSheet(QStringLiteral("font: 75 14px \"微软雅黑\";"));
    row->addItem(CDialogParts::hSpacer(40, 20));

    // The close button sits in its own nested column and row, with a 5-pixel right margin that
    // keeps it off the frame edge.
    auto *closeColumn = CDialogParts::nestedVBox(row, "verticalLayout_6", 0, QMargins());
    auto *closeRow = CDialogParts::nestedHBox(closeColumn, "horizontalLayout", 0, QMargins(0, 0, 5, 0));
    m_btnClose = new CIconButtonEx(title);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    closeRow->addWidget(m_btnClose);
}

void MainWindowWarn::setupMiddle()
{
    QWidget *middle = CDialogParts::widget(m_frame, "midWidget");
    auto *row = CDialogParts::hbox(middle, "horizontalLayout_2", 6, QMargins());
    row->addItem(CDialogParts::spacer(35, 13, QSizePolicy::Fixed));
    m_stack = new QStackedWidget(middle);
    m_stack->setObjectName(QStringLiteral("stackwidgetmain"));
    row->addWidget(m_stack);

    m_pageMain = new QWidget(m_stack);
    m_pageMain->setObjectName(QStringLiteral("PageMain"));
    auto *mainColumn = CDialogParts::vbox(m_pageMain, "verticalLayout", 10, QMargins(11, 11, 11, 11));
    // Both radio buttons have m_pageMain as parent. Qt's auto-exclusivity lets only one be
    // checked, and showMainPage relies on that when it checks one after the other.
    m_hideRadio = MainWindowWarn_option<QRadioButton>(m_pageMain, "hide_radioButton", Qt::NoFocus);
    m_closeRadio = MainWindowWarn_option<QRadioButton>(m_pageMain, "close_radioButton", Qt::NoFocus);
    mainColumn->addWidget(m_hideRadio);
    mainColumn->addWidget(m_closeRadio);
    m_stack->addWidget(m_pageMain);

    m_pageFired = new QWidget(m_stack);
    m_pageFired->setObjectName(QStringLiteral("pageFired"));
    auto *firedColumn = CDialogParts::vbox(m_pageFired, "verticalLayout_2", 0, QMargins(30, 0, 0, 0));
    m_firedLabel = MainWindowWarn_option<QLabel>(m_pageFired, "label", Qt::NoFocus);
    m_firedLabel->setFixedHeight(30);
    m_reviewBox = MainWindowWarn_option<QCheckBox>(m_pageFired, "checkBox_reviewDelete");
    m_deleteBox = MainWindowWarn_option<QCheckBox>(m_pageFired, "checkBox_delefrd");
    firedColumn->addWidget(m_firedLabel);
    firedColumn->addWidget(m_reviewBox);
    firedColumn->addWidget(m_deleteBox);
    m_stack->addWidget(m_pageFired);
    // The stack starts on the departed-contact page. showPage switches it each time a page is
    // asked for.
    m_stack->setCurrentWidget(m_pageFired);
}

void MainWindowWarn::setupBottom()
{
    QWidget *bottom = CDialogParts::band(m_frame, "bottomWidget", 50);
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *outer = CDialogParts::hbox(bottom, "horizontalLayout_5", 0, QMargins());
    auto *row = CDialogParts::nestedHBox(outer, "horizontalLayout_6", 0, QMargins());
    row->addItem(CDialogParts::spacer(35, 20, QSizePolicy::Fixed));
    // The "no more reminders" box lives in the shared bottom band. showMainPage shows it and
    // showFiredPage hides it, since it only concerns the close page.
    m_warnBox = MainWindowWarn_option<QCheckBox>(bottom, "ifwarn_checkBox", Qt::NoFocus);
    row->addWidget(m_warnBox);
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_acceptBtn = CDialogParts::pushButton(bottom, "acceptBtn", QSize(69, 30));
    m_closeBtn = CDialogParts::pushButton(bottom, "closeBtn", QSize(69, 30));
    // Both buttons get the same font and focus settings. Each is followed by a fixed 10-pixel
    // spacer, so the last one ends 10 pixels from the right.
    for (PushButtonEx *button : {m_acceptBtn, m_closeBtn}) {
        button->setFont(QFont(QStringLiteral("微软雅黑")));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        row->addWidget(button);
        row->addItem(CDialogParts::spacer(10, 20, QSizePolicy::Fixed));
    }
}

// Sets the source-language texts. On a language change, changeEvent follows this with
// applyTranslatedTexts, which overwrites most of them with the tr-keyed texts.
void MainWindowWarn::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("MainWindowWarn", "提示"));
    m_title->setText(QCoreApplication::translate("MainWindowWarn", "提示"));
    m_hideRadio->setText(QCoreApplication::translate("MainWindowWarn", "隐藏到系统任务栏通知区域，不退出程序"));
    m_closeRadio->setText(QCoreApplication::translate("MainWindowWarn", "直接退出程序"));
    m_firedLabel->setText(QCoreApplication::translate("MainWindowWarn", "该人员已离职，可进行以下操作："));
    m_reviewBox->setText(QCoreApplication::translate("MainWindowWarn", "查看消息记录"));
    m_deleteBox->setText(QCoreApplication::translate("MainWindowWarn", "直接删除联系人"));
    m_warnBox->setText(QCoreApplication::translate("MainWindowWarn", "不再提醒"));
    m_acceptBtn->setText(QCoreApplication::translate("MainWindowWarn", "确定"));
    m_closeBtn->setText(QCoreApplication::translate("MainWindowWarn", "取消"));
}

// Called only from changeEvent, right after retranslateForm.
void MainWindowWarn::applyTranslatedTexts()
{
    m_title->setText(QObject::tr("tip"));
    m_firedLabel->setText(QObject::tr("heHasLeaveOffice"));
    m_reviewBox->setText(QObject::tr("lookupHistoryMsg"));
    m_warnBox->setText(QObject::tr("noremind"));
    m_acceptBtn->setText(QObject::tr("sure"));
    m_closeBtn->setText(QObject::tr("cancel"));
    m_hideRadio->setText(QObject::tr("hideNotExit"));
    m_closeRadio->setText(QObject::tr("exitAppRightNow"));
}

void MainWindowWarn::changeEvent(QEvent *event)
{
    // The texts are rewritten before the base class sees the event.
    if (event->type() == QEvent::LanguageChange) {
        retranslateForm();
        applyTranslatedTexts();
    }
    QDialog::changeEvent(event);
}

// Called from showMainPage and slot_skinChange. The sheet is rebuilt each time from the skin
// CommonFun holds at that moment.
void MainWindowWarn::applySkin()
{
    // Set after the construction's DPI pass, so it is scaled here, once.
    setStyleSheet(dpiScaleStyleSheet(MainWindowWarn_optionSheet(CommonFun::getSysUIData())));
    m_acceptBtn->initStyleSheets();
    // Repeats the constructor's button type after the accept button's sheets are rebuilt.
    m_acceptBtn->setBtnType(0);
}

// Exactly one of the two buttons is the default after any call.
void MainWindowWarn::setDefaultButton(bool accept)
{
    m_acceptBtn->setDefault(accept);
    m_closeBtn->setDefault(!accept);
}

bool MainWindowWarn::eventFilter(QObject *watched, QEvent *event)
{
    // Only mouse presses move the default role. Other events pass on untouched.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == MainWindowWarn_innerButton(m_acceptBtn))
            setDefaultButton(true);
        else if (watched == MainWindowWarn_innerButton(m_closeBtn))
            setDefaultButton(false);
    }
    // The filter never consumes an event, so the press still reaches the button and triggers its
    // click.
    return QDialog::eventFilter(watched, event);
}

void MainWindowWarn::showEvent(QShowEvent *event)
{
    // Centres the dialog on the primary screen's available area on every show. For example, an
    // available area of 1920x1040 at (0,0) and a width and height of 360x180 give (780, 430).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.x() + (available.width() - width()) / 2,
             available.y() + (available.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

// Both pages go through here, so the frame's title height and opaque mode are set again on every
// switch.
void MainWindowWarn::showPage(QWidget *page)
{
    m_stack->setCurrentWidget(page);
    m_frame->setTitleHeight(MainWindowWarn_frameTitleHeight);
    m_frame->setOpaqueMode(true);
}

void MainWindowWarn::showMainPage()
{
    // A deletion still awaited would otherwise close the close page when it ends.
    if (isAwaitingDeletion())
        finishAwaitedDeletion();
    applySkin();
    m_warnBox->show();
    // Without a settings object both strings are empty, which falls into the "hide" default below.
    const CUserSetting *setting = CommonFun::getUserSetting();
    const QString quit = setting ? setting->getCloseMainWindow() : QString();
    const QString hide = setting ? setting->getHideMainWindow() : QString();
    // Nothing stored yet means hide. If quit is "1" the close radio is checked. If both are "1",
    // hide is checked last and wins through auto-exclusivity. If both are "0", neither branch runs
    // and the radios keep their last state.
    if (quit.isEmpty() && hide.isEmpty())
        m_hideRadio->setChecked(true);
    if (MainWindowWarn_isOne(quit))
        m_closeRadio->setChecked(true);
    if (MainWindowWarn_isOne(hide))
        m_hideRadio->setChecked(true);
    // The box is ticked only when a settings object exists and its stored value is exactly 1.
    m_warnBox->setChecked(setting && MainWindowWarn_isOne(setting->getMainwindowWarn()));
    showPage(m_pageMain);
}

void MainWindowWarn::showFiredPage(const QString &contactId, bool flag)
{
    // The chat of an earlier contact must not wait for this one's page.
    if (isAwaitingDeletion())
        finishAwaitedDeletion();
    setWindowTitle(m_leaveTitle);
    m_contactId = contactId;
    // The flag is not read here. It is passed back unchanged in confirmWarning.
    m_requestFlag = flag;
    m_warnBox->hide();
    showPage(m_pageFired);
    // Each showing starts with "review" ticked and "delete" unticked, whatever the last contact
    // chose.
    m_deleteBox->setChecked(false);
    m_reviewBox->setChecked(true);
    repaint();
    // The page is shown without blocking. showNormal also restores the dialog if it was minimized.
    showNormal();
    m_acceptBtn->clearFocus();
    m_closeBtn->clearFocus();
}

void MainWindowWarn::slot_confirm()
{
    LOG_DEBUG << "entry fun MainWindowWarn::slot_confirm()";
    // The visible page decides what accepting means.
    if (m_stack->currentWidget() == m_pageFired)
        confirmFiredPage();
    else
        confirmMainPage();
    LOG_DEBUG << "exit fun MainWindowWarn::slot_confirm()";
}

void MainWindowWarn::confirmFiredPage()
{
    // The boxes are read before hide(), and the four combinations are handled below.
    const bool remove = m_deleteBox->isChecked();
    const bool review = m_reviewBox->isChecked();
    // Hidden straight away in every case. If neither box is ticked, nothing else happens and
    // m_contactId is kept until the next page or cancel.
    hide();
    if (remove && review) {
        // Started first: the notice may come back while the request is sent.
        m_confirmTimer->start(MainWindowWarn_deletionWait);
        MainEventProcess::confirmWarning(m_contactId, m_requestFlag);
    } else if (remove) {
        MainEventProcess::confirmWarning(m_contactId, m_requestFlag);
        m_contactId.clear();
        close();
    } else if (review) {
        MainEventProcess::openChatWindow(m_contactId);
        resetFiredPage();
        m_contactId.clear();
        close();
    }
}

void MainWindowWarn::confirmMainPage()
{
    // The reminder choice is stored whichever radio is checked.
    MainWindowWarn_store(&CommonFun::setMainwindowWarn, &CUserSetting::setMainwindowWarn, m_warnBox->isChecked());
    // If neither radio is checked, the dialog just closes with no signal and no close choice
    // stored.
    if (m_closeRadio->isChecked()) {
        storeCloseChoice(true);
        emit signal_close();
    } else if (m_hideRadio->isChecked()) {
        storeCloseChoice(false);
        emit signal_hide();
    }
    // Closing only hides the dialog, so the same instance serves the next close.
    close();
}

void MainWindowWarn::storeCloseChoice(bool quit)
{
    // The two keys are always written as opposites. quit = true stores close 1 and hide 0, and
    // false stores the reverse.
    MainWindowWarn_store(&CommonFun::setCloseMainWindow, &CUserSetting::setCloseMainWindow, quit);
    MainWindowWarn_store(&CommonFun::setHideMainWindow, &CUserSetting::setHideMainWindow, !quit);
}

void MainWindowWarn::slot_cancel()
{
    // Stopping the timer first keeps slot_showRecord from firing later and opening a chat for a
    // cancelled contact.
    m_confirmTimer->stop();
    m_contactId.clear();
    resetFiredPage();
    close();
}

bool MainWindowWarn::isAwaitingDeletion() const
{
    // True from the moment both boxes are confirmed until the notice, the timeout, cancel, or a
    // new page ends the wait.
    return m_confirmTimer->isActive();
}

void MainWindowWarn::slot_deleFriendSucceed(const QString &strjid)
{
    // Deletion notices of every other contact, and of this one while nothing
    // was asked, are none of this dialog's business.
    if (!isAwaitingDeletion() || strjid != m_contactId)
        return;
    // Only the awaited contact's notice gets here, and it ends the wait before the timeout does.
    finishAwaitedDeletion();
}

// The timeout path: no notice came within the wait, so the wait ends anyway.
void MainWindowWarn::slot_showRecord()
{
    finishAwaitedDeletion();
}

void MainWindowWarn::finishAwaitedDeletion()
{
    // Stopped first, so a notice or timeout that arrives later finds isAwaitingDeletion false and
    // does nothing.
    m_confirmTimer->stop();
    // The box must be read before resetFiredPage clears it. In the reverse order the chat would
    // never open.
    if (m_reviewBox->isChecked())
        MainEventProcess::openChatWindow(m_contactId);
    resetFiredPage();
    m_contactId.clear();
    close();
}

// Both boxes end up unticked. showFiredPage ticks "review" again when the page is next shown.
void MainWindowWarn::resetFiredPage()
{
    m_reviewBox->setChecked(false);
    m_deleteBox->setChecked(false);
}

// The skin argument is not used. applySkin reads the current skin from CommonFun, and the repaint
// happens before the new sheet is applied.
void MainWindowWarn::slot_skinChange(const SysUIData &)
{
    repaint();
    applySkin();
}
