/*
 * A frameless, always-on-top tool window where a chat picks an emoticon from a built-in pack or
 * from one of the user's groups, and where those groups are edited. One picker is made by
 * instance(). showForChat ties it to a chat id and a caller kind, the grids report a choice to
 * slot_selectEmoticon, and the window hides itself shortly after it loses activation. The bottom
 * bar holds the pack buttons and a paged strip of group buttons, which showGroupButtons rebuilds
 * from m_allGroups: the fixed groups followed by m_userGroups. Adding, importing and exporting run
 * as CEmoticonManager jobs, whose results come back through the manager's signals.
 */
#include "CImageSelect.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CEmoticonFileDialogs.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonGroupNameDialog.h"
#include "CEmoticonManager.h"
#include "CGroupBarLayout.h"
#include "CIconButtonEx.h"
#include "CImageTable.h"
#include "CLogManger.h"
#include "CMenuEx.h"
#include "CPushBttonWithMenu.h"
#include "CPushButtonIconEx.h"
#include "CommonFun.h"
#include "DeleteEmoGroupWidget.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// Set by instance() and reset to null by the destructor, so existingInstance() reads null again
// once the picker is gone.
CImageSelect *ImageSelect_instance = nullptr;

// The user-group page shows this many emoticons at first and the rest on
// the first scroll.
constexpr int ImageSelect_firstBatch = 35;
// At this many user groups, every add-group menu entry is disabled.
constexpr int ImageSelect_maxUserGroups = 10;
// The delay between losing activation and hiding; eventFilter starts it and slot_AutoHide ends it.
constexpr int ImageSelect_autoHideMs = 100;
// The strip's form width before setGroupButtonTexts narrows it to make room for wider pack
// buttons.
constexpr int ImageSelect_groupWrapWidth = 220;

// The checked button in the selected-icon colour, the others in the icon
// colour; neither draws a face of its own.
const char ImageSelect_groupButtonTemplate[] =
    "QPushButton:checked{text-align: center;font: 14px '微软雅黑';color: %1;background: transparent;border: none;}"
    "QPushButton:!checked{text-align: center;font: 14px '微软雅黑';color: %2;background:transparent;border: none;}";

// The menu entries of every pack and group button, in menu order.
QString ImageSelect_addGroupText()
{
    // The same text as entry 0 of the menu texts, because setActionEnabled finds a menu entry by
    // its text.
    return QObject::tr("addDiscussion");
}

// Entries are told apart by text and by index: 0 adds, 1 renames, 2 deletes, 3 moves to the top, 4
// moves forward and 5 moves back. slot_triggerGroupAction and showGroupButtons depend on this
// order.
QStringList ImageSelect_groupMenuTexts()
{
    return {QObject::tr("addDiscussion"),  QObject::tr("renameGroup"),    QObject::tr("delGroup"),
            QObject::tr("topPostion"),     QObject::tr("moveFrontGroup"), QObject::tr("moveBackGroup")};
}

// The result serves both as a pack button's text and as the group asked of the manager, so a
// clicked pack is recognised by comparing its text with this.
QString ImageSelect_packKey(const char *id)
{
    return CEmoticonGroupKeys::key(id);
}

} // namespace

// Made with no parent on the first call; every later call returns it.
CImageSelect *CImageSelect::instance()
{
    if (!ImageSelect_instance)
        ImageSelect_instance = new CImageSelect;
    return ImageSelect_instance;
}

// Never creates the picker, so a loader can refresh a picker that exists without making one.
CImageSelect *CImageSelect::existingInstance()
{
    return ImageSelect_instance;
}

CImageSelect::CImageSelect()
    : QWidget(nullptr)
{
    // Every widget below is created here, so this must run before any of the following calls.
    setupForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowIcon(QIcon(QStringLiteral("Resources/Images/SysTrayIcon/MiniToTaskBar.png")));
    installEventFilter(this);
    initStyle();
    // Marks the default pack checked and records it as m_checkedButton.
    checkButton(m_btnDefault);
    showPage(DefaultPage);
    initMenu();
    m_btnLion->hide();
    m_groupButtons.clear();
    // Must run before initGroups: it gives the pack buttons their pack keys, which initGroupButton
    // and slot_groupBtnClicked later compare button texts against.
    setGroupButtonTexts();
    m_defaultTable->setGroupName(ImageSelect_packKey(CEmoticonGroupKeys::DefaultId));
    // The default pack shows 10 per row; the other grids show 7.
    m_defaultTable->setColumnCount(10);
    // The define grid is labelled with the self-define key until showEmoticonByGroup puts a group
    // in it.
    m_defineTable->setGroupName(CEmoticonGroupKeys::selfDefineKey());
    m_defineTable->setColumnCount(7);
    m_classicTable->setGroupName(ImageSelect_packKey(CEmoticonGroupKeys::DragonBallId));
    m_classicTable->setColumnCount(7);
    m_lionTable->setGroupName(ImageSelect_packKey(CEmoticonGroupKeys::GrvlId));
    m_lionTable->setColumnCount(7);
    initConnect();
    setDefaultEmoticonData();
    // Last, because it lays out group buttons within the strip width that setGroupButtonTexts has
    // just fixed.
    initGroups();
}

CImageSelect::~CImageSelect()
{
    // Cleared only when this is the registered picker.
    if (ImageSelect_instance == this)
        ImageSelect_instance = nullptr;
}

// ---- The form --------------------------------------------------------------

void CImageSelect::setupForm()
{
    setObjectName(QStringLiteral("CImageSelect"));
    // The height is fixed at 306, and the width may range from 434 to 442.
    resize(442, 306);
    setMinimumSize(434, 306);
    setMaximumSize(442, 306);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_18", 0, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    auto *frameColumn = CDialogParts::vbox(m_frame, "verticalLayout_3", 0, QMargins(3, 3, 3, 3));
    auto *column = CDialogParts::nestedVBox(frameColumn, "verticalLayout", 0, QMargins());
    column->addWidget(setupPages(m_frame));
    column->addWidget(setupBottomBar(m_frame));
    retranslateForm();
}

QWidget *CImageSelect::setupPages(QWidget *parent)
{
    m_stackedWidget = new QStackedWidget(parent);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setMinimumSize(0, 0);
    m_stackedWidget->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    // Pages are added in this order, and showPage uses a Page value as the stack index, so the
    // order decides which page each value shows.
    m_defaultTable = addGridPage("defaultEmoticonPage", "verticalLayout_16", "defaultTable");
    m_defineTable = addGridPage("defineEmoticonPage", "verticalLayout_17", "defineTable");
    m_stackedWidget->addWidget(setupEmptyPage());
    m_classicTable = addGridPage("classicEmoticonPage", "classicPageLayout", "classicTable");
    m_lionTable = addGridPage("lionEmoticonPage", "verticalLayout_4", "lionTable");
    for (CImageTable *grid : {m_defaultTable, m_defineTable, m_classicTable}) {
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setTextElideMode(Qt::ElideRight);
    }
    m_defineTable->setAlternatingRowColors(true);
    // The form opens on its last page; the constructor turns to the first.
    m_stackedWidget->setCurrentIndex(LionPage);
    return m_stackedWidget;
}

CImageTable *CImageSelect::addGridPage(const char *pageName, const char *layoutName, const char *gridName)
{
    // Made without a parent; addWidget on the stack reparents the page.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    auto *layout = CDialogParts::vbox(page, layoutName, 0, QMargins(3, 8, 0, 3));
    auto *grid = new CImageTable(page);
    grid->setObjectName(QLatin1String(gridName));
    grid->setMinimumSize(425, 0);
    grid->setMaximumSize(425, QWIDGETSIZE_MAX);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setFrameShadow(QFrame::Plain);
    layout->addWidget(grid);
    m_stackedWidget->addWidget(page);
    return grid;
}

QWidget *CImageSelect::setupEmptyPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("emptyPage"));
    page->setStyleSheet(QStringLiteral("QWidget#page\n{\nbackground-color:rgb(255, 255, 255);\n}"));
    auto *outer = CDialogParts::vbox(page, "verticalLayout_5", 0, QMargins());
    auto *column = CDialogParts::nestedVBox(outer, "verticalLayout_2", 0, QMargins());
    column->addItem(CDialogParts::vSpacer(20, 40));
    auto *row = CDialogParts::nestedHBox(column, "horizontalLayout_3", 0, QMargins());
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_addButton = new CPushButtonIconEx(page);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setFixedSize(160, 30);
    m_addButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_addButton);
    row->addItem(CDialogParts::hSpacer(40, 20));
    column->addItem(CDialogParts::vSpacer(20, 40));
    return page;
}

// Pack buttons get their height of 30 here; setGroupButtonTexts may later widen them to fit their
// text.
CPushBttonWithMenu *CImageSelect::packButton(QWidget *parent, const char *name, int width)
{
    auto *button = new CPushBttonWithMenu(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 30);
    button->setFlat(true);
    return button;
}

QWidget *CImageSelect::setupBottomBar(QWidget *parent)
{
    QWidget *bottom = CDialogParts::band(parent, "bottomWidget", 40);
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout", 5, QMargins(2, 0, 0, 0));
    m_btnDefault = packButton(bottom, "btnDefault", 32);
    m_btnDefault->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_btnDefault->setFocusPolicy(Qt::NoFocus);
    m_btnClassic = packButton(bottom, "btnClassic", 32);
    m_btnClassic->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_btnLion = packButton(bottom, "btnLion", 42);
    m_btnGrvl = packButton(bottom, "btnGrvl", 60);
    for (QWidget *button : {m_btnDefault, m_btnClassic, m_btnLion, m_btnGrvl})
        row->addWidget(button);

    auto *right = new QWidget(bottom);
    right->setObjectName(QStringLiteral("bottomRightWidget"));
    right->setMaximumWidth(295);
    row->addWidget(right);
    auto *rightRow = CDialogParts::hbox(right, "bottomRightLayout", 6, QMargins());
    m_groupWrapWidget = new QWidget(right);
    m_groupWrapWidget->setObjectName(QStringLiteral("groupWrapWidget"));
    // Fixed width, so paging is computed against a known width; availableGroupWidth reads it back.
    m_groupWrapWidget->setFixedSize(ImageSelect_groupWrapWidth, 30);
    rightRow->addWidget(m_groupWrapWidget);
    auto *wrapRow = CDialogParts::hbox(m_groupWrapWidget, "groupWrapLayout", 0, QMargins());
    m_groupWidget = new QWidget(m_groupWrapWidget);
    m_groupWidget->setObjectName(QStringLiteral("groupWidget"));
    // The spacer after the group widget keeps the buttons packed to the left.
    wrapRow->addWidget(m_groupWidget);
    wrapRow->addItem(CDialogParts::spacer(0, 0, QSizePolicy::Expanding));
    m_groupWidgetLayout = CDialogParts::hbox(m_groupWidget, "groupWidgetLayout", 0, QMargins());

    m_btnWidget = new QWidget(right);
    m_btnWidget->setObjectName(QStringLiteral("btnWidget"));
    // 57 fits the two 26-pixel page buttons with the 5-pixel spacing between them (26 + 5 + 26).
    m_btnWidget->setFixedWidth(57);
    rightRow->addWidget(m_btnWidget);
    auto *pageRow = CDialogParts::hbox(m_btnWidget, "horizontalLayout_4", 5, QMargins(0, 5, 0, 5));
    m_pageUpBtn = new CIconButtonEx(m_btnWidget);
    m_pageUpBtn->setObjectName(QStringLiteral("pageUpBtn"));
    m_pageUpBtn->setFixedSize(26, 26);
    pageRow->addWidget(m_pageUpBtn);
    m_pageDownBtn = new CIconButtonEx(m_btnWidget);
    m_pageDownBtn->setObjectName(QStringLiteral("pageDownBtn"));
    m_pageDownBtn->setFixedSize(26, 26);
    pageRow->addWidget(m_pageDownBtn);

    // Sits at the bar's right end and opens the settings menu through im_export_menu.
    m_setEmo = new CIconButtonEx(bottom);
    m_setEmo->setObjectName(QStringLiteral("Set_Emo"));
    m_setEmo->setFixedSize(26, 26);
    m_setEmo->setFocusPolicy(Qt::NoFocus);
    m_setEmo->setFlat(true);
    row->addWidget(m_setEmo);
    return bottom;
}

void CImageSelect::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("CImageSelect", "CImageSelect"));
    // setGroupButtonTexts replaces the default, classic and Gravelin texts set here, and it runs
    // after this in both the constructor and changeEvent. The lion button keeps its text.
    m_btnDefault->setText(QCoreApplication::translate("CImageSelect", "默认"));
    m_btnClassic->setText(QCoreApplication::translate("CImageSelect", "龙珠"));
    m_btnLion->setText(QCoreApplication::translate("CImageSelect", "小狮子"));
    m_btnGrvl->setText(QCoreApplication::translate("CImageSelect", "Gravelin"));
    m_setEmo->setTextFlat(QString());
}

void CImageSelect::initStyle()
{
    // Built from the current skin. Only these three pack buttons are styled here; the group
    // buttons get the style when showGroupButtons creates them.
    const QString style = groupButtonStyle(CommonFun::getSysUIData());
    for (CPushBttonWithMenu *button : {m_btnDefault, m_btnClassic, m_btnGrvl})
        button->setStyleSheet(style);
    m_setEmo->setIconInfo(QString(QChar(0xE605)), 16, 0);
    m_pageUpBtn->setIconInfo(QString(QChar(0xE63A)), 16, 0);
    m_pageDownBtn->setIconInfo(QString(QChar(0xE639)), 16, 0);
    m_addButton->setIconAndText(QString(QChar(0xE609)), QObject::tr("clickSaveFirstExpress"), 0);
    m_frame->setNoBgImage(true);
    dpiScaleWidget(this);
}

QString CImageSelect::groupButtonStyle(const SysUIData &skin) const
{
    return QString::fromUtf8(ImageSelect_groupButtonTemplate).arg(skin.getIconSelectedColor(), skin.getIconColor());
}

void CImageSelect::initMenu()
{
    m_settingsMenu = new CMenuEx(this);
    // The menu's actions are compared by pointer in menu_clicked, so these members must stay the
    // ones added to the menu.
    m_addGroupAction = new QAction(QObject::tr("addDiscussion"), this);
    m_addEmoticonAction = new QAction(QObject::tr("addemotion"), this);
    m_importAction = new QAction(QObject::tr("inportExpressPacket"), this);
    m_exportAction = new QAction(QObject::tr("exportExpressPacket"), this);
    for (QAction *action : {m_addGroupAction, m_addEmoticonAction, m_importAction, m_exportAction})
        m_settingsMenu->addAction(action);
    // These three start disabled. enableGroupActions turns them on when a user group is shown, and
    // showPackPage turns them off again for a pack page.
    for (QAction *action : {m_importAction, m_exportAction, m_addEmoticonAction})
        action->setEnabled(false);
}

void CImageSelect::initConnect()
{
    connect(m_addButton, &CPushButtonIconEx::clicked, this, &CImageSelect::AddEmotion);
    connect(m_pageUpBtn, &CIconButtonEx::clicked, this, &CImageSelect::slot_pageUpBtnClicked);
    connect(m_pageDownBtn, &CIconButtonEx::clicked, this, &CImageSelect::slot_pageDownBtnClicked);
    // All four grids report choices to one slot, which tells packs from groups by the group name
    // passed.
    for (CImageTable *grid : {m_defaultTable, m_defineTable, m_classicTable, m_lionTable})
        connect(grid, &CImageTable::signal_selectEmoticon, this, &CImageSelect::slot_selectEmoticon);
    connect(m_defineTable, &CImageTable::signal_deleteAllEmotion, this, &CImageSelect::slot_deleteAllEmotion);
    connect(m_setEmo, &CIconButtonEx::clicked, this, &CImageSelect::im_export_menu);
    connect(m_settingsMenu, &QMenu::triggered, this, &CImageSelect::menu_clicked);
    CEmoticonManager *manager = CEmoticonManager::instance();
    // Most of these handlers drop results whose chat id is not m_chatId; slot_AddEmoTips ignores
    // the id.
    connect(manager, &CEmoticonManager::signal_addemo, this, &CImageSelect::slot_AddEmot);
    connect(manager, &CEmoticonManager::signal_delemo, this, &CImageSelect::slot_delemo);
    connect(manager, &CEmoticonManager::signal_delAllEmo, this, &CImageSelect::slot_delAllEmotion);
    connect(manager, &CEmoticonManager::signal_AddEmoTips, this, &CImageSelect::slot_AddEmoTips);
    connect(manager, &CEmoticonManager::signal_addEmoticonFinished, this, &CImageSelect::slot_addEmoticonFinished);
    connect(manager, &CEmoticonManager::signal_delEmoGroupFinished, this, &CImageSelect::slot_delEmoGroupFinish);
    // The first scroll of the define grid adds the emoticons past the first batch.
    connect(m_defineTable->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CImageSelect::slot_tableViewValueChang);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this, &CImageSelect::slot_skinChange);
    // Single-shot, so one loss of activation hides the window once; a later deactivation restarts
    // it.
    m_autoHideTimer.setSingleShot(true);
    connect(&m_autoHideTimer, &QTimer::timeout, this, &CImageSelect::slot_AutoHide);
}

void CImageSelect::setGroupButtonTexts()
{
    // Read before any change, and stored below only on the first call, so later calls start from
    // the form width.
    const int wrapBefore = m_groupWrapWidget->width();
    int extra = 0;
    const std::pair<CPushBttonWithMenu *, const char *> packs[] = {{m_btnDefault, CEmoticonGroupKeys::DefaultId},
                                                                   {m_btnClassic, CEmoticonGroupKeys::DragonBallId},
                                                                   {m_btnGrvl, CEmoticonGroupKeys::GrvlId}};
    for (const auto &pack : packs) {
        CPushBttonWithMenu *button = pack.first;
        button->setText(ImageSelect_packKey(pack.second));
        // A longer translation widens its button and narrows the group
        // strip by as much, so the bar keeps its width.
        button->ensurePolished();
        // formWidth keeps the width from the form, so a later language change measures from it and
        // not from the widened width.
        const int formWidth = button->property("formWidth").isValid() ? button->property("formWidth").toInt()
                                                                       : button->width();
        button->setProperty("formWidth", formWidth);
        const int wanted = qMax(formWidth, button->fontMetrics().horizontalAdvance(button->text()) + dpiScaleInt(12));
        // Example: form width 32, with text 40 wide plus a scaled 12, gives 52. That adds 20 to
        // extra, and the 220 strip becomes 200, but never less than a scaled 60.
        extra += wanted - formWidth;
        button->setFixedWidth(wanted);
    }
    if (!m_groupWrapWidget->property("formWidth").isValid())
        m_groupWrapWidget->setProperty("formWidth", wrapBefore);
    m_groupWrapWidget->setFixedWidth(qMax(dpiScaleInt(60), m_groupWrapWidget->property("formWidth").toInt() - extra));

    const QString selfDefine = CEmoticonGroupKeys::selfDefineKey();
    // The self-define button is found by its old text, retitled and refitted. m_selfDefineText
    // then holds the new text for the next language change.
    for (const QPointer<CPushBttonWithMenu> &button : qAsConst(m_groupButtons)) {
        if (button && button->text() == m_selfDefineText) {
            button->setText(selfDefine);
            button->setFixedWidth(button->fontMetrics().horizontalAdvance(selfDefine) + dpiScaleInt(12));
            break;
        }
    }
    m_selfDefineText = selfDefine;
}

// ---- Showing and hiding ----------------------------------------------------

void CImageSelect::showForChat(const QString &jid, int kind)
{
    m_chatId = jid;
    // The manager gets the chat too. The result slots below compare the chat id they are sent with
    // m_chatId.
    CEmoticonManager::instance()->setJid(jid);
    // Fills the default grid only if it was still empty, such as when the packs had not loaded at
    // construction.
    refreshBuiltInPacks();
    // The same caller kind as last time toggles the window, telling the chat either way. A
    // different kind resets to the default pack and always shows.
    if (kind == m_callerKind) {
        if (isVisible()) {
            hidePicker();
            MainEventProcess::sendEmoticonToChat(false, kind);
        } else {
            show();
            activateWindow();
            MainEventProcess::sendEmoticonToChat(true, kind);
        }
    } else {
        if (m_checkedButton)
            m_checkedButton->setChecked(false);
        m_checkedButton = m_btnDefault;
        showPage(DefaultPage);
        // Kinds 2, 3 and 4 get neither the settings button nor the page buttons; every other kind
        // gets both.
        const bool withSettings = kind != 2 && kind != 3 && kind != 4;
        m_setEmo->setVisible(withSettings);
        m_btnWidget->setVisible(withSettings);
        show();
        activateWindow();
        MainEventProcess::sendEmoticonToChat(true, kind);
    }
    // Recorded last, so the next call compares with this call's kind.
    m_callerKind = kind;
    if (m_checkedButton)
        m_checkedButton->setChecked(true);
}

void CImageSelect::refreshGroupList()
{
    // When a user group's page is up, setIndex re-chooses between the empty page and the define
    // page from that group's current contents.
    if (currentPage() == DefinePage || currentPage() == EmptyPage)
        setIndex();
    const QStringList groups = CEmoticonManager::instance()->getGroupList();
    // An unchanged list leaves the bar and its current page alone.
    if (groups == m_userGroups)
        return;
    m_userGroups = groups;
    rebuildAllGroups();
    // A changed list rebuilds the bar from the first group.
    showGroupButtons(0, m_allGroups);
}

void CImageSelect::setGroupAreaVisible(bool visible)
{
    m_groupWidget->setVisible(visible);
    m_btnWidget->setVisible(visible);
}

void CImageSelect::hidePicker()
{
    // Previews are stopped in all four grids, not only the one shown.
    for (CImageTable *grid : {m_defaultTable, m_defineTable, m_classicTable, m_lionTable})
        grid->stopPreview();
    hide();
}

void CImageSelect::refreshBuiltInPacks()
{
    if (m_defaultTable->isTableEmpty())
        setDefaultEmoticonData();
}

int CImageSelect::currentPage() const
{
    return m_stackedWidget->currentIndex();
}

void CImageSelect::showPage(Page page)
{
    m_stackedWidget->setCurrentIndex(page);
}

void CImageSelect::checkButton(QAbstractButton *button)
{
    m_checkedButton = button;
    // Made checkable first, because setChecked has no effect on a button that is not checkable.
    button->setCheckable(true);
    button->setChecked(true);
}

bool CImageSelect::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the picker itself. The event is still passed on, so deactivation
    // is handled as usual.
    if (watched == this && event->type() == QEvent::WindowDeactivate)
        m_autoHideTimer.start(ImageSelect_autoHideMs);
    return QWidget::eventFilter(watched, event);
}

void CImageSelect::slot_AutoHide()
{
    m_autoHideTimer.stop();
    // Hidden already (a choice, or the same chat's request): the chat knows.
    if (!isVisible())
        return;
    // The chat is told with false, as in showForChat's hide branch, before the window hides.
    MainEventProcess::sendEmoticonToChat(false, m_callerKind);
    hidePicker();
}

// Draws nothing itself; with the translucent background set in the constructor, only the children
// paint.
void CImageSelect::paintEvent(QPaintEvent *)
{
}

void CImageSelect::changeEvent(QEvent *event)
{
    // The base class handles every event first; only a language change continues past the check
    // below.
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslateForm();
    setGroupButtonTexts();
    // Set again after retranslateForm, which changes the settings button's text.
    m_setEmo->setIconInfo(QString(QChar(0xE605)), 16, 0);
}

void CImageSelect::bringBack()
{
    // Used after each file dialog to return the picker to the front and redraw it.
    activateWindow();
    showNormal();
    repaint();
}

void CImageSelect::showTip(const QString &title, const QString &text)
{
    ErrorMessage box(QString(), QStringLiteral("确定"));
    box.showTip(title, text);
}

// ---- Choosing --------------------------------------------------------------

void CImageSelect::slot_selectEmoticon(QString strGroup, QString strShortCut, QString strImageName)
{
    LOG_DEBUG << "entry fun CImageSelect::slot_selectEmoticon()";
    // Only a visible picker sends the choice. A choice arriving while hidden still stops the
    // previews.
    if (isVisible()) {
        // Groups accepted by isPickerPack go out through broadcastEmoticonSelected, and the rest
        // through sendEmoticonSelected. Both carry the chat, shortcut, picture and caller kind.
        if (CEmoticonGroupKeys::isPickerPack(strGroup))
            MainEventProcess::broadcastEmoticonSelected(m_chatId, strShortCut, strImageName, m_callerKind);
        else
            MainEventProcess::sendEmoticonSelected(m_chatId, strShortCut, strImageName, m_callerKind);
    }
    hidePicker();
    LOG_DEBUG << "exit fun CImageSelect::slot_selectEmoticon()";
}

// ---- Pages -----------------------------------------------------------------

bool CImageSelect::fillPackGrid(CImageTable *grid, const char *packId)
{
    // The grid is replaced even with an empty list. The return value tells callers whether the
    // pack had loaded.
    const QList<EmoticonItem> items = CEmoticonManager::instance()->getEmoticonByGroup(ImageSelect_packKey(packId));
    grid->setEmoticonList(items);
    return !items.isEmpty();
}

void CImageSelect::setDefaultEmoticonData()
{
    LOG_DEBUG << "entry fun CImageSelect::setDefaultEmoticonData()";
    fillPackGrid(m_defaultTable, CEmoticonGroupKeys::DefaultId);
    LOG_DEBUG << "exit fun CImageSelect::setDefaultEmoticonData()";
}

void CImageSelect::setClassicEmoticonData()
{
    LOG_DEBUG << "entry fun CImageSelect::setClassicEmoticonData()";
    // A pack not loaded yet is asked for again the next time.
    m_classicLoaded = fillPackGrid(m_classicTable, CEmoticonGroupKeys::ClassicId);
    LOG_DEBUG << "exit fun CImageSelect::setClassicEmoticonData()";
}

void CImageSelect::setDragonBallEmoticonData()
{
    LOG_DEBUG << "entry fun CImageSelect::setDragonBallEmoticonData()";
    // Fills the same grid as the classic pack, with its own loaded flag.
    m_dragonBallLoaded = fillPackGrid(m_classicTable, CEmoticonGroupKeys::DragonBallId);
    LOG_DEBUG << "exit fun CImageSelect::setDragonBallEmoticonData()";
}

void CImageSelect::setZQLionEmoticonData()
{
    LOG_DEBUG << "entry fun CImageSelect::setZQLionEmoticonData()";
    m_lionPageLoaded = fillPackGrid(m_lionTable, CEmoticonGroupKeys::SmallLionId);
    LOG_DEBUG << "exit fun CImageSelect::setZQLionEmoticonData()";
}

void CImageSelect::setGrvlEmoticonData()
{
    // Shares the lion grid and its loaded flag.
    m_lionPageLoaded = fillPackGrid(m_lionTable, CEmoticonGroupKeys::GrvlId);
}

void CImageSelect::showPackPage(Page page)
{
    // Pack pages turn off the three group-only actions before the switch.
    for (QAction *action : {m_importAction, m_exportAction, m_addEmoticonAction})
        action->setEnabled(false);
    showPage(page);
}

void CImageSelect::slot_defaultEmotion()
{
    showPackPage(DefaultPage);
}

void CImageSelect::slot_classicEmotion()
{
    if (!m_classicLoaded)
        setClassicEmoticonData();
    showPackPage(ClassicPage);
}

void CImageSelect::slot_dragonBallEmotion()
{
    if (!m_dragonBallLoaded)
        setDragonBallEmoticonData();
    showPackPage(ClassicPage);
}

void CImageSelect::slot_LionEmotion()
{
    if (!m_lionPageLoaded)
        setZQLionEmoticonData();
    showPackPage(LionPage);
}

void CImageSelect::slot_GrvlEmotion()
{
    if (!m_lionPageLoaded)
        setGrvlEmoticonData();
    showPackPage(LionPage);
}

void CImageSelect::showEmoticonByGroup(const QString &group)
{
    LOG_DEBUG << "entry fun CImageSelect::showEmoticonByGroup(),group=" << group;
    const QList<EmoticonItem> items = CEmoticonManager::instance()->getEmoticonByGroup(group);
    // An empty group shows the empty page but leaves the grid and m_definePageGroup unchanged.
    if (items.isEmpty()) {
        showPage(EmptyPage);
        m_defineCount = 0;
        return;
    }
    showPage(DefinePage);
    m_defineCount = items.size();
    // The grid already holds this group, so only the page and count are refreshed, not the grid.
    if (group == m_definePageGroup)
        return;
    m_definePageGroup = group;
    m_defineTable->clearTable();
    m_defineTable->setGroupName(group);
    // Example: 50 items add 35 now and leave the page incomplete, so the first scroll adds the
    // other 15. 20 items add all 20 and mark the page complete.
    m_definePageComplete = items.size() <= ImageSelect_firstBatch;
    const int shown = qMin(items.size(), ImageSelect_firstBatch);
    for (int i = 0; i < shown; ++i)
        m_defineTable->addEmoticon(items.at(i));
    LOG_DEBUG << "exit fun CImageSelect::showEmoticonByGroup()";
}

void CImageSelect::slot_tableViewValueChang(int)
{
    if (m_definePageComplete)
        return;
    LOG_DEBUG << "entry fun CImageSelect::slot_tableViewValueChang()";
    // Set before adding, so the rest is added once however often the scroll bar moves.
    m_definePageComplete = true;
    // Reads m_currentGroup and adds from index 35 on, after the first batch.
    const QList<EmoticonItem> items = CEmoticonManager::instance()->getEmoticonByGroup(m_currentGroup);
    m_defineCount = items.size();
    for (int i = ImageSelect_firstBatch; i < items.size(); ++i)
        m_defineTable->addEmoticon(items.at(i));
    LOG_DEBUG << "exit fun CImageSelect::slot_tableViewValueChang()";
}

void CImageSelect::setIndex()
{
    // Chosen by m_currentGroup's contents, not by what the grid holds.
    showPage(CEmoticonManager::instance()->getEmoticonByGroup(m_currentGroup).isEmpty() ? EmptyPage : DefinePage);
}

// ---- Settings menu ---------------------------------------------------------

void CImageSelect::prepareSettingsMenu()
{
    // This step only disables entries; they are enabled again by enableGroupActions and
    // slot_addEmoticonFinished.
    if (m_busy)
        m_importAction->setEnabled(false);
    if (currentPage() == EmptyPage)
        m_exportAction->setEnabled(false);
    // Enabled below 10 user groups, and disabled at exactly 10.
    m_addGroupAction->setEnabled(m_userGroups.size() != ImageSelect_maxUserGroups);
}

void CImageSelect::im_export_menu()
{
    prepareSettingsMenu();
    // Pops up under the settings button. exec blocks until the menu closes, and a choice arrives
    // through triggered at menu_clicked.
    m_settingsMenu->exec(m_setEmo->mapToGlobal(QPoint(0, m_setEmo->height())));
}

void CImageSelect::menu_clicked(QAction *act)
{
    LOG_DEBUG << "entry fun CImageSelect::menu_clicked()";
    // Passing the self-define key counts as a fixed group in addGroup, so the new group goes first
    // among the user groups.
    if (act == m_addGroupAction)
        addGroup(CEmoticonGroupKeys::selfDefineKey());
    else if (act == m_addEmoticonAction)
        AddEmotion();
    else if (act == m_importAction)
        importPackage();
    else if (act == m_exportAction)
        exportPackage();
    LOG_DEBUG << "exit fun CImageSelect::menu_clicked()";
}

void CImageSelect::importPackage()
{
    const QString package = CEmoticonFileDialogs::openFile(
        QObject::tr("open"), QDir::currentPath(), QObject::tr("expressPacket") + QStringLiteral(" (*.zip)"));
    // Brought back whether the dialog was confirmed or cancelled.
    bringBack();
    if (package.isEmpty())
        return;
    // Stays busy until the manager reports slot_addEmoticonFinished for this chat, so adds and the
    // import entry wait until then.
    m_busy = true;
    CEmoticonManager *manager = CEmoticonManager::instance();
    manager->setCurrentGroup(m_currentGroup);
    // The package goes into the current group's folder, given with a trailing slash.
    manager->setImportInfo(package, manager->getEmoFolder(m_currentGroup) + QLatin1Char('/'));
    manager->startImageThread(CEmoticonManager::ImportJob);
}

void CImageSelect::exportPackage()
{
    // The name offered is the checked button's text with the extension added, such as "Work"
    // giving "Work.zip".
    const QString proposed = (m_checkedButton ? m_checkedButton->text() : QString()) + QStringLiteral(".zip");
    const QString target = CEmoticonFileDialogs::saveFile(QObject::tr("saveas"), proposed,
                                                          QObject::tr("expressPacket") + QStringLiteral(" (*.zip)"));
    bringBack();
    if (target.isEmpty())
        return;
    CEmoticonManager *manager = CEmoticonManager::instance();
    // A group without an XML file gets a tip and starts no job. Export does not set m_busy.
    if (!QFileInfo::exists(manager->getEmoXmlPath(m_currentGroup))) {
        showTip(QObject::tr("tip"), QObject::tr("exportExpressFail"));
        return;
    }
    manager->setCurrentGroup(m_currentGroup);
    manager->setExportPath(target);
    manager->startImageThread(CEmoticonManager::ExportJob);
}

void CImageSelect::AddEmotion()
{
    // While a job runs, a new add is dropped with no message.
    if (m_busy)
        return;
    // Slashes are made uniform so the contains() check below compares like with like.
    const QString startFolder = CommonFun::getAddEmotionPath().replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList files = CEmoticonFileDialogs::openFiles(
        QObject::tr("selectpic"), startFolder,
        QObject::tr("imageFile") + QStringLiteral("(*.png *.xpm *.jpg *.jpeg *.ico *.gif *.bmp)"));
    bringBack();
    if (files.isEmpty())
        return;
    // When the grid shows another group, it is emptied and forgotten, so it is rebuilt for this
    // group.
    if (m_currentGroup != m_definePageGroup) {
        m_defineTable->clearTable();
        m_definePageGroup.clear();
    }
    m_busy = true;
    CEmoticonManager *manager = CEmoticonManager::instance();
    manager->setCurrentGroup(m_currentGroup);
    manager->setImagePathList(files);
    manager->startImageThread(CEmoticonManager::AddJob);
    const QString first = QString(files.first()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: first file "D:/pics/a.png" outside the start folder stores "D:/pics" as the next
    // start folder.
    if (!first.contains(startFolder)) {
        const int slash = first.lastIndexOf(QLatin1Char('/'));
        CommonFun::setAddEmotionPath(first.left(slash >= 0 ? slash : files.first().lastIndexOf(QLatin1Char('\\'))));
    }
    // The page is chosen from the group's contents now; slot_AddEmot switches to the grid as
    // pictures arrive.
    setIndex();
}

// ---- The manager's results -------------------------------------------------

void CImageSelect::slot_AddEmot(QString strJid, QString strGroup, QString strEmoPath)
{
    LOG_DEBUG << "entry fun CImageSelect::AddEmot() strJid=" << strJid << " strGroup=" << strGroup
              << " strEmoPath=" << strEmoPath;
    if (strJid != m_chatId) {
        LOG_DEBUG << "CImageSelect::slot_AddEmot,直接返回,strJid != m_strJid";
        return;
    }
    // A picture goes into the grid if its group is current or already shown there, but only the
    // current group also turns to the grid page.
    const bool addToGrid = strGroup == m_currentGroup || strGroup == m_definePageGroup;
    const bool switchPage = strGroup == m_currentGroup;
    if (addToGrid) {
        // The first picture into an empty grid restarts it under the current group.
        if (m_defineCount == 0) {
            m_defineTable->clearTable();
            m_definePageGroup = m_currentGroup;
            m_defineTable->setGroupName(m_definePageGroup);
        }
        ++m_defineCount;
        m_defineTable->addEmoticonByPath(strEmoPath);
    }
    if (switchPage)
        showPage(DefinePage);
    LOG_DEBUG << "exit fun CImageSelect::AddEmot(QString emopath),bAddToBable=" << addToGrid;
}

void CImageSelect::slot_addEmoticonFinished(QString strJid)
{
    if (strJid != m_chatId)
        return;
    // Ends the busy state begun by AddEmotion or importPackage.
    m_busy = false;
    if (currentPage() == DefinePage) {
        m_importAction->setEnabled(true);
        m_exportAction->setEnabled(true);
    } else if (currentPage() == EmptyPage) {
        m_exportAction->setEnabled(false);
    }
    // At 10 user groups, the settings menu's add-group entry is turned off.
    if (m_userGroups.size() == ImageSelect_maxUserGroups)
        m_addGroupAction->setEnabled(false);
}

void CImageSelect::slot_AddEmoTips(QString, QString strTitle, QString strTips)
{
    // Tips are shown whatever the chat, and an empty text shows nothing.
    if (!strTips.isEmpty())
        showTip(strTitle, strTips);
}

void CImageSelect::slot_delemo(QString strJid)
{
    // The empty page appears only once the grid has no emoticons left.
    if (strJid == m_chatId && m_defineTable->isTableEmpty())
        showPage(EmptyPage);
}

void CImageSelect::slot_delAllEmotion(QString strJid)
{
    if (strJid == m_chatId)
        showPage(EmptyPage);
}

void CImageSelect::slot_deleteAllEmotion()
{
    activateWindow();
    show();
}

void CImageSelect::slot_delEmoGroupFinish(QString jid)
{
    if (jid != m_chatId)
        return;
    show();
    activateWindow();
}

void CImageSelect::slot_skinChange(const SysUIData &skindata)
{
    // Only the three styled pack buttons are restyled here; group buttons take the new skin the
    // next time showGroupButtons builds them.
    const QString style = groupButtonStyle(skindata);
    for (CPushBttonWithMenu *button : {m_btnDefault, m_btnClassic, m_btnGrvl})
        button->setStyleSheet(style);
}

// ---- The group bar ---------------------------------------------------------

void CImageSelect::initGroups()
{
    // Seeds the text setGroupButtonTexts searches for when the language changes.
    m_selfDefineText = CEmoticonGroupKeys::selfDefineKey();
    // The only fixed group is self-define, so user group i sits at index i + 1 in m_allGroups.
    m_fixedGroups = QStringList{m_selfDefineText};
    m_userGroups = CEmoticonManager::instance()->getGroupList();
    rebuildAllGroups();
    // Pack buttons get group menus too, but they are not in m_allGroups and never page.
    initBuiltInButtons({m_btnDefault, m_btnClassic, m_btnGrvl});
    showGroupButtons(0, m_allGroups);
}

void CImageSelect::rebuildAllGroups()
{
    // Must follow every change to m_userGroups before showGroupButtons or groupWidths read
    // m_allGroups.
    m_allGroups = m_fixedGroups + m_userGroups;
}

void CImageSelect::initBuiltInButtons(const QList<CPushBttonWithMenu *> &buttons)
{
    for (CPushBttonWithMenu *button : buttons) {
        initGroupButton(button, button->text());
        if (m_userGroups.size() == ImageSelect_maxUserGroups)
            button->setActionEnabled(ImageSelect_addGroupText(), false);
    }
}

void CImageSelect::initGroupButton(CPushBttonWithMenu *button, const QString &name)
{
    button->setCheckable(true);
    button->setMenuEnabled(true);
    const QStringList entries = ImageSelect_groupMenuTexts();
    for (const QString &entry : entries)
        button->addMenuAction(entry);
    // Built-in packs and the self-define group keep only entry 0, add group, enabled.
    const bool fixed = name == ImageSelect_packKey(CEmoticonGroupKeys::DefaultId)
                       || name == ImageSelect_packKey(CEmoticonGroupKeys::DragonBallId)
                       || name == CEmoticonGroupKeys::selfDefineKey()
                       || name == ImageSelect_packKey(CEmoticonGroupKeys::GrvlId);
    if (fixed) {
        for (int i = 1; i < entries.size(); ++i)
            button->setActionEnabled(entries.at(i), false);
    }
    // Connected on every call; each button passes through here once, since showGroupButtons
    // creates fresh buttons.
    connect(button, &QPushButton::clicked, this, &CImageSelect::slot_groupBtnClicked);
    connect(button, &CPushBttonWithMenu::signal_triggerAction, this, &CImageSelect::slot_triggerGroupAction);
}

int CImageSelect::availableGroupWidth() const
{
    // Example: the 220-pixel form strip gives 218.
    return m_groupWrapWidget->width() - 2;
}

QList<int> CImageSelect::groupWidths() const
{
    QList<int> widths;
    // A group never shown counts as 0 wide, so paging back counts it as taking no room.
    for (const QString &group : m_allGroups)
        widths << m_buttonWidths.value(group, 0);
    return widths;
}

QStringList CImageSelect::shownGroupButtons() const
{
    QStringList names;
    for (const QPointer<CPushBttonWithMenu> &button : m_groupButtons) {
        if (button)
            names << button->text();
    }
    return names;
}

void CImageSelect::clearGroupButtons()
{
    for (const QPointer<CPushBttonWithMenu> &button : qAsConst(m_groupButtons)) {
        if (!button)
            continue;
        m_groupWidgetLayout->removeWidget(button);
        button->close();
        // Later: the button may be the one whose menu entry led here.
        button->deleteLater();
    }
    m_groupButtons.clear();
    // Reset so the next fill measures from the strip's left edge.
    m_usedWidth = 0;
}

void CImageSelect::showGroupButtons(int first, const QStringList &groups)
{
    // Clamped because pageUpStart returns -1 when paging back from index 0.
    first = qMax(0, first);
    m_firstShown = first;
    // first - 1 means no button shown yet; it stays that way if even the first button is too wide.
    m_lastShown = first - 1;
    clearGroupButtons();
    const int available = availableGroupWidth();
    const QString style = dpiScaleStyleSheet(groupButtonStyle(CommonFun::getSysUIData()));
    const QStringList entries = ImageSelect_groupMenuTexts();
    for (int i = first; i < groups.size(); ++i) {
        const QString &group = groups.at(i);
        auto *button = new CPushBttonWithMenu(this);
        button->setText(group);
        button->setStyleSheet(style);
        button->ensurePolished();
        button->setFixedSize(button->fontMetrics().horizontalAdvance(group) + dpiScaleInt(12), dpiScaleInt(30));
        const int width = button->width();
        // Example: available 218, used 180, next button 50. That would make 230, so the button is
        // deleted and the page ends before it.
        if (m_usedWidth + width > available) {
            button->close();
            delete button;
            break;
        }
        m_lastShown = i;
        m_usedWidth += width;
        // The first measured width is kept; renameGroup, deleteGroup and slot_delEmoGroup drop it
        // when a name changes or goes away.
        if (!m_buttonWidths.contains(group))
            m_buttonWidths.insert(group, width);
        m_groupWidgetLayout->addWidget(button, 0, Qt::AlignLeft);
        m_groupButtons.append(button);
        initGroupButton(button, group);
        // The current group's button takes the check, and that group's emoticons are shown.
        if (group == m_currentGroup) {
            if (m_checkedButton)
                m_checkedButton->setChecked(false);
            m_checkedButton = button;
            button->setChecked(true);
            showEmoticonByGroup(m_currentGroup);
        }
        // Index equal to the fixed-group count is the first user group, which cannot move to the
        // top or forward.
        if (i == m_fixedGroups.size()) {
            button->setActionEnabled(entries.at(3), false);
            button->setActionEnabled(entries.at(4), false);
        }
        // The last group cannot move back.
        if (i == m_allGroups.size() - 1)
            button->setActionEnabled(entries.at(5), false);
        // Add group follows the user-group count on every button, fixed groups included.
        button->setActionEnabled(entries.at(0), m_userGroups.size() != ImageSelect_maxUserGroups);
        button->show();
    }
    updatePageButtons();
}

void CImageSelect::updatePageButtons()
{
    m_pageUpBtn->setEnabled(m_firstShown != 0);
    // Example: five groups all shown gives first 0 and last 4, so both buttons are disabled and,
    // below, hidden.
    m_pageDownBtn->setEnabled(m_lastShown + 1 != m_allGroups.size());
    const bool shown = m_pageUpBtn->isEnabled() || m_pageDownBtn->isEnabled();
    m_pageUpBtn->setVisible(shown);
    m_pageDownBtn->setVisible(shown);
}

void CImageSelect::enableGroupActions()
{
    for (QAction *action : {m_importAction, m_exportAction, m_addEmoticonAction})
        action->setEnabled(true);
}

void CImageSelect::slot_pageDownBtnClicked()
{
    showGroupButtons(m_lastShown + 1, m_allGroups);
}

void CImageSelect::slot_pageUpBtnClicked()
{
    // Uses each group's recorded width and the strip width to find where the previous page starts.
    showGroupButtons(CGroupBarLayout::pageUpStart(groupWidths(), m_firstShown, availableGroupWidth()), m_allGroups);
}

void CImageSelect::showPageHolding(int index)
{
    showGroupButtons(CGroupBarLayout::pageStartOf(groupWidths(), index, availableGroupWidth()), m_allGroups);
}

void CImageSelect::slot_groupBtnClicked()
{
    LOG_DEBUG << "entry fun CImageSelect::slot_groupBtnClicked()";
    // The sender is whichever group or pack button was clicked.
    auto *button = qobject_cast<CPushBttonWithMenu *>(sender());
    if (!button)
        return;
    // A click unchecks a checked button, so re-checking keeps the current choice selected.
    if (button == m_checkedButton) {
        button->setChecked(true);
        return;
    }
    if (m_checkedButton)
        m_checkedButton->setChecked(false);
    m_checkedButton = button;
    button->setChecked(true);
    const QString name = button->text();
    // Set for packs too, so import, export and add also follow a pack's key.
    m_currentGroup = name;
    if (name == ImageSelect_packKey(CEmoticonGroupKeys::DefaultId)) {
        slot_defaultEmotion();
    } else if (name == ImageSelect_packKey(CEmoticonGroupKeys::DragonBallId)) {
        slot_dragonBallEmotion();
    } else if (name == ImageSelect_packKey(CEmoticonGroupKeys::GrvlId)) {
        slot_GrvlEmotion();
    } else {
        enableGroupActions();
        showEmoticonByGroup(name);
    }
    LOG_DEBUG << "exit fun CImageSelect::slot_groupBtnClicked()";
}

void CImageSelect::slot_triggerGroupAction(QString strGroupName, QString strAction)
{
    LOG_DEBUG << "entry fun CImageSelect::slot_triggerGroupAction()";
    const QStringList entries = ImageSelect_groupMenuTexts();
    // The action arrives as menu text and is matched by index in the menu-text list.
    if (strAction == entries.at(0)) {
        addGroup(strGroupName);
    } else if (strAction == entries.at(1)) {
        renameGroup(strGroupName);
    } else if (strAction == entries.at(2)) {
        // An empty group is deleted at once; otherwise the dialog asks whether to delete its
        // emoticons or move them into another group.
        if (CEmoticonManager::instance()->getEmoticonByGroup(strGroupName).isEmpty()) {
            deleteGroup(strGroupName);
        } else {
            // Made once, parented to the picker, and reused for later deletes.
            if (!m_deleteGroupDialog) {
                m_deleteGroupDialog = new DeleteEmoGroupWidget(this);
                connect(m_deleteGroupDialog, &DeleteEmoGroupWidget::signal_delEmoGroup, this,
                        &CImageSelect::slot_delEmoGroup);
            }
            m_deleteGroupDialog->showForGroup(strGroupName, m_userGroups);
        }
    } else if (strAction == entries.at(3)) {
        moveGroupToTop(strGroupName);
    } else if (strAction == entries.at(4)) {
        moveGroupFront(strGroupName);
    } else if (strAction == entries.at(5)) {
        moveGroupBack(strGroupName);
    }
    LOG_DEBUG << "exit fun CImageSelect::slot_triggerGroupAction()";
}

void CImageSelect::addGroup(const QString &after)
{
    const QString name = CEmoticonGroupNameDialog::ask(QObject::tr("newgroup"), QString(), m_allGroups);
    activateWindow();
    show();
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    // Example: after a fixed group, or a name not in m_userGroups where indexOf gives -1 + 1 = 0,
    // the new group goes first. After user group 2, it goes at 3.
    if (after.isEmpty() || m_fixedGroups.contains(after))
        m_userGroups.insert(0, name);
    else
        m_userGroups.insert(m_userGroups.indexOf(after) + 1, name);
    // The new group becomes current, so its button is checked if it falls on the shown page.
    m_currentGroup = name;
    rebuildAllGroups();
    CEmoticonManager *manager = CEmoticonManager::instance();
    manager->addGroup(name);
    // The store gets the new group and then the new order.
    manager->saveGroupList(m_userGroups);
    showGroupButtons(m_firstShown, m_allGroups);
    enableGroupActions();
}

void CImageSelect::renameGroup(const QString &group)
{
    const QString name = CEmoticonGroupNameDialog::ask(QObject::tr("changeGroupName"), group, m_allGroups);
    activateWindow();
    show();
    if (name.isEmpty())
        return;
    const int index = m_userGroups.indexOf(group);
    // Only user groups are renamed in the list; the fixed names stay.
    if (index >= 0)
        m_userGroups[index] = name;
    // Forgotten so the new name is measured when next shown.
    m_buttonWidths.remove(group);
    // The group keeps being the one that add, import and export work on.
    if (m_currentGroup == group)
        m_currentGroup = name;
    if (m_definePageGroup == group) {
        m_definePageGroup = name;
        m_defineTable->setGroupName(name);
    }
    rebuildAllGroups();
    CEmoticonManager::instance()->renameGroup(group, name);
    showGroupButtons(m_firstShown, m_allGroups);
}

void CImageSelect::deleteGroup(const QString &group)
{
    // Taken before removal, so the previous group's index is index - 1 afterwards.
    const int index = m_userGroups.indexOf(group);
    m_userGroups.removeAll(group);
    m_buttonWidths.remove(group);
    int target = 0;
    // Example: user groups {A,B,C} with B current. Deleting B makes A current, with target 1 + 1 -
    // 1 = 1, A's place in {self,A,C}. Deleting the first user group falls back to self-define at
    // 0.
    if (group == m_currentGroup) {
        if (index - 1 >= 0 && index - 1 < m_userGroups.size()) {
            m_currentGroup = m_userGroups.at(index - 1);
            target = m_fixedGroups.size() + index - 1;
        } else {
            m_currentGroup = CEmoticonGroupKeys::selfDefineKey();
            target = m_fixedGroups.size() - 1;
        }
    }
    rebuildAllGroups();
    // When the deleted group was not current, target stays 0 and the bar returns to its first
    // page.
    showPageHolding(target);
    // The bar is updated before the store is asked to delete.
    CEmoticonManager::instance()->deleteGroup(group);
}

void CImageSelect::slot_delEmoGroup(int iDelType, QString strDelGroupName, QString strSaveGroupName)
{
    // Refused while an add or import runs.
    if (m_busy) {
        showTip(QObject::tr("tip"), QStringLiteral("表情添加未完成！"));
        return;
    }
    if (iDelType == DeleteEmoGroupWidget::DeleteAll) {
        deleteGroup(strDelGroupName);
    } else if (iDelType == DeleteEmoGroupWidget::DeleteAndMove) {
        // The bar follows the store: a refused request leaves both as they
        // were.
        if (!CEmoticonManager::instance()->deleteGroupAndMove(strDelGroupName, strSaveGroupName))
            return;
        m_userGroups.removeAll(strDelGroupName);
        m_buttonWidths.remove(strDelGroupName);
        // The group receiving the emoticons becomes current, and its page is brought into the bar.
        m_currentGroup = strSaveGroupName;
        rebuildAllGroups();
        if (m_currentGroup != m_definePageGroup) {
            m_defineTable->clearTable();
            m_definePageGroup.clear();
        }
        showPageHolding(m_allGroups.indexOf(strSaveGroupName));
    }
}

void CImageSelect::moveGroupToTop(const QString &group)
{
    // Not a user group: nothing changes and nothing is saved.
    if (!m_userGroups.removeOne(group))
        return;
    m_userGroups.prepend(group);
    rebuildAllGroups();
    showGroupButtons(m_firstShown, m_allGroups);
    CEmoticonManager::instance()->saveGroupList(m_userGroups);
}

void CImageSelect::moveGroupFront(const QString &group)
{
    const int index = m_userGroups.indexOf(group);
    // The first group stays put, but the bar is still rebuilt and the list saved.
    if (index > 0)
        m_userGroups.swapItemsAt(index, index - 1);
    rebuildAllGroups();
    showGroupButtons(m_firstShown, m_allGroups);
    CEmoticonManager::instance()->saveGroupList(m_userGroups);
}

void CImageSelect::moveGroupBack(const QString &group)
{
    const int index = m_userGroups.indexOf(group);
    // The last group stays put; the bar is still rebuilt and the list saved.
    if (index >= 0 && index < m_userGroups.size() - 1)
        m_userGroups.swapItemsAt(index, index + 1);
    rebuildAllGroups();
    showGroupButtons(m_firstShown, m_allGroups);
    CEmoticonManager::instance()->saveGroupList(m_userGroups);
}
