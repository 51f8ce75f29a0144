/*
 * Runs the workbench panel: it builds its form, wires the application manager, the main window and
 * its own widgets, and then fills itself from what the manager announces. slot_addApplication
 * rebuilds the left entry list from a tree keyed by parent code, then reloads the current entry's
 * tiles through slot_loadSubApp. The search reads mapSearchApplication; applications join it when
 * they are listed on the left or shown as tiles, and leave it on each delete. Typing restarts a
 * single-shot timer, and the search runs on the latest text when the timer fires. The panel is a
 * lazily made singleton that clears its pointer when it is destroyed.
 */
#include "ApplicationMainWidget.h"

#include "ApplicationCodes.h"
#include "ApplicationItemRoles.h"
#include "ApplicationItemListView.h"
#include "ApplicationItemListViewEx.h"
#include "CApplicationDialog.h"
#include "CApplicationManager.h"
#include "CChCharacterToPP.h"
#include "CIconButtonEx.h"
#include "CMainWindowNew.h"
#include "CMenuEx.h"
#include "CSearchLineEditEx.h"
#include "CTitleGlyphs.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"
#include "ProgramConstants.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

// The singleton. instance() makes it without a parent. The destructor resets it, so a panel that
// was closed and deleted by WA_DeleteOnClose is made afresh on the next call.
ApplicationMainWidget *s_workbenchPanel = nullptr;

// Quiet time after the last keystroke before a search runs: typing "a" and then "ab" within 500 ms
// runs one search, for "ab".
const int SearchDelayMs = 500;
// Characters per line in the search box's tool tip, passed to wrapTextByLength.
const int TipWrapWidth = 40;
// Plain entries, without icons or check marks.
const int AddMenuStyle = 2;

// Server feature switches that decide whether a built-in application shows.
const int VoipSwitch = 7;
const int VideoSwitch = 11;

const QString AppCenterIcon = QStringLiteral("Resources/images/icon/addServiceNo.png");
const QString DefaultPicture = QStringLiteral("Resources/image/default.png");
const QString NoAppPicture = QStringLiteral("Resources/images/icon/bg_file_illustrate_lion_03.png");

// One character of the icon font, for buttons that draw a glyph instead of an image.
QString glyph(ushort codePoint)
{
    return QString(QChar(codePoint));
}

// Plain string order of the sort keys, so "10" sorts before "9". Used with stable_sort, so ties
// keep the order they came in.
bool sortsBefore(const CApplicationData &a, const CApplicationData &b)
{
    return a.sortKey < b.sortKey;
}

} // namespace

// Only the first call makes a panel; panels built directly by the constructor never become the
// instance.
ApplicationMainWidget *ApplicationMainWidget::instance()
{
    if (!s_workbenchPanel)
        s_workbenchPanel = new ApplicationMainWidget;
    return s_workbenchPanel;
}

// Order matters here: initConnections runs inside initUi, so the slots are connected before the
// manager is asked to notify the current applications.
ApplicationMainWidget::ApplicationMainWidget(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    initUi();
    dpiScaleWidget(this);
    initStyle();
    CApplicationManager::instance()->notifyCurrentApplication();
}

ApplicationMainWidget::~ApplicationMainWidget()
{
    if (s_workbenchPanel == this)
        s_workbenchPanel = nullptr;
}

// showNormal also restores a minimised dialog, and activateWindow brings it forward.
void ApplicationMainWidget::openApplicationCenter()
{
    CApplicationDialog *dialog = CApplicationDialog::instance();
    dialog->showNormal();
    dialog->activateWindow();
}

void ApplicationMainWidget::initUi()
{
    // Frameless with a see-through background; WA_DeleteOnClose deletes the panel when it closes,
    // which is why the destructor clears the singleton.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    ui.lineEdit->initUi();
    ui.lineEdit->clearFocus();
    QFont iconFont = CommonFun::getIconFont();
    iconFont.setPixelSize(18);
    ui.btnAddApp->setFont(iconFont);
    ui.btnAddApp->setText(glyph(0xE6FA));
    ui.btnAddApp->setStyleSheet(QStringLiteral("QPushButton{color: #5e5e5e;;background:transparent;}"));
    ui.widgetBG->setStyleSheet(
        QStringLiteral("QWidget{border-radius:2px;background-color:#d9dadb;}QWidget:hover{background-color:#d2d2d2;}"));
    // Starts on the entries page on the left and the tiles on the right, replacing the default
    // picture page the form chose in setupUi.
    ui.stackedWidget->setCurrentIndex(ApplicationMainWidgetForm::EntriesPage);
    ui.rightStackedWidget->setCurrentIndex(ApplicationMainWidgetForm::ApplicationsPage);
    CTitleGlyphs::setMinimise(ui.btnMin);
    updateMaxButton();
    CTitleGlyphs::setClose(ui.btnClose);
    CTitleGlyphs::setSkin(ui.pbtnSkinChange);
    retranslateTips();
    // The picture is scaled once to the label's current size, ignoring its aspect ratio.
    ui.defaultLable->setPixmap(
        QPixmap(DefaultPicture).scaled(ui.defaultLable->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    initConnections();
    // Adjust lays the tiles out again whenever the view is resized, so they rewrap to the new
    // width.
    ui.listViewEx->setResizeMode(QListView::Adjust);
}

void ApplicationMainWidget::retranslateTips()
{
    // Only the tool tip is wrapped, at TipWrapWidth characters; the placeholder keeps the whole
    // text and replaces the one retranslateUi set.
    const QString searchTip = CommonFun::wrapTextByLength(QObject::tr("searchApp"), TipWrapWidth);
    ui.lineEdit->setToolTip(searchTip);
    ui.lineEdit->setPlaceholderText(QObject::tr("searchApp"));
    ui.btnMin->setToolTip(QObject::tr("min"));
    ui.btnClose->setToolTip(QObject::tr("close"));
    ui.btnAddApp->setToolTip(QObject::tr("appcenter"));
    ui.pbtnSkinChange->setToolTip(QObject::tr("changeskin"));
    ui.label->setText(QObject::tr("app"));
    updateMaxButton();
}

void ApplicationMainWidget::updateMaxButton()
{
    // The window's own state decides, so notices that change nothing leave
    // the glyph as it is.
    const CMainWindowNew *window = CMainWindowNew::existingInstance();
    // When no main window exists, the panel treats it as not maximised.
    const bool maximized = window && window->isMaxWindow();
    CTitleGlyphs::setMaximise(ui.btnMax, maximized);
}

void ApplicationMainWidget::initStyle()
{
    // One sheet makes the three list views see-through, so the column colours set below show
    // behind them; COLOR_E0E0E0 fills the one-pixel divider.
    setStyleSheet(QStringLiteral("QWidget#listViewEx{background-color: transparent;}"
                                 "QWidget#searchListView{background-color: transparent;}"
                                 "QWidget#appListView{background-color: transparent;}"
                                 "QLabel#labelLine{background-color:%1;}")
                      .arg(COLOR_E0E0E0));
    // The column colours come from the current skin; slot_skinChange replaces these sheets whole
    // when the skin changes.
    const SysUIData skin = CommonFun::getSysUIData();
    ui.leftWidget->setStyleSheet(
        QStringLiteral("QWidget#leftWidget{background-color: %1;}").arg(skin.getNormalWidgetLeftColor()));
    ui.rightWidget->setStyleSheet(
        QStringLiteral("QWidget#rightWidget{background-color: %1;}").arg(skin.getNormalWidgetRightColor()));
    ui.lblTipInfo->setStyleSheet(dpiScaleStyleSheet(
        QStringLiteral("QLabel#lblTipInfo{font-family:'微软雅黑';font-size: 12px;color:%1;}").arg(COLOR_333333)));
    ui.labelTipPicture->setPixmap(QPixmap(NoAppPicture));
    ui.labelTipInfo->setText(QObject::tr("noapp"));
    // Both left lists are set up after the styles; appListView holds the entries and
    // searchListView holds the results.
    ui.appListView->initView();
    ui.searchListView->initView();
}

void ApplicationMainWidget::initConnections()
{
    connect(ui.appListView, &ApplicationItemListView::signals_applicationCount, this,
            &ApplicationMainWidget::slot_setApplicationCount);
    connect(ui.appListView, &ApplicationItemListView::signals_loadSubApp, this,
            &ApplicationMainWidget::slot_loadSubApp);
    connect(ui.listViewEx, &ApplicationItemListViewEx::signal_ItemCountChanged, this,
            &ApplicationMainWidget::slot_ItemCountChanged);
    connect(ui.listViewEx, &ApplicationItemListViewEx::signal_OpenApplicationCenter, this,
            &ApplicationMainWidget::slot_openAddApplicationCenter);

    // The manager drives the content: adds rebuild the entry list, deletes and successful
    // operations drop rows, and updates refresh the search copies.
    CApplicationManager *manager = CApplicationManager::instance();
    connect(manager, &CApplicationManager::signal_notifyAddApplication, this,
            &ApplicationMainWidget::slot_addApplication);
    connect(manager, &CApplicationManager::signal_notifyDeleteApplication, this,
            &ApplicationMainWidget::slot_deleteApplicationFromListViewEx);
    connect(manager, &CApplicationManager::signal_NotifyApplicationOperationResult, this,
            &ApplicationMainWidget::slot_NotifyApplicationOperationResult);
    connect(manager, &CApplicationManager::signal_notifyUpdateApplication, this,
            &ApplicationMainWidget::slot_notifyUpdateApplication);

    connect(ui.btnAddApp, &QPushButton::clicked, this, &ApplicationMainWidget::slot_openAppCenter);
    connect(ui.lineEdit, &CLineEditBase::textChanged, this, &ApplicationMainWidget::slot_changeSearchText);
    // Each change of the text searches once, after the typing has paused.
    searchTimer.setSingleShot(true);
    connect(&searchTimer, &QTimer::timeout, this, &ApplicationMainWidget::slot_sreachApp);
    connect(ui.btnMin, &CIconButtonEx::clicked, this, &ApplicationMainWidget::slot_min);
    connect(ui.btnMax, &CIconButtonEx::clicked, this, &ApplicationMainWidget::slot_max);
    connect(ui.btnClose, &CIconButtonEx::clicked, this, &ApplicationMainWidget::slot_close);
    connect(ui.pbtnSkinChange, &CIconButtonEx::clicked, this, &ApplicationMainWidget::slot_skinChangeWidgetShow);
    // Only a main window that exists when the panel is built gets connected; if none exists yet,
    // size notices never reach updateMaxButton.
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        connect(window, &CMainWindowNew::signal_notifyWindowsSize, this, &ApplicationMainWidget::slot_notifyWindowsSize);
    connect(MainSignalSender::instance(), &MainSignalSender::signal_skinChange, this,
            &ApplicationMainWidget::slot_skinChange);
}

void ApplicationMainWidget::slot_addApplication(const QString &strRootCode,
                                                const QMultiMap<QString, CApplicationData> &multiMap)
{
    // An empty tree leaves the current entries and tiles untouched.
    if (multiMap.isEmpty())
        return;
    // Each non-empty announcement rebuilds the entry list from scratch. The search map is not
    // cleared, so applications seen before stay searchable until a delete removes them.
    ui.appListView->ClearApplicationInfoData();
    // The root's direct children are the categories. QMultiMap::values returns the most recently
    // inserted values first, and the stable sort keeps that order among equal keys.
    QList<CApplicationData> categories = multiMap.values(strRootCode);
    std::stable_sort(categories.begin(), categories.end(), sortsBefore);
    addCategories(categories, multiMap);
    // Only the first announcement picks the first entry. If the list is empty, that code is empty
    // and slot_loadSubApp does nothing, and no later announcement retries the pick. Later
    // announcements reload the entry the user was on.
    if (bFirstLoad) {
        bFirstLoad = false;
        strCurrentCode = ui.appListView->getFirstAppCode();
    }
    slot_loadSubApp(strCurrentCode);
    MainSignalSender::instance()->emitUpdateRootTip();
}

void ApplicationMainWidget::addCategories(QList<CApplicationData> categories,
                                          const QMultiMap<QString, CApplicationData> &multiMap)
{
    CApplicationManager *manager = CApplicationManager::instance();
    for (const CApplicationData &category : categories) {
        // Entries are looked up by the category's code and added in the multimap's own order,
        // without sorting.
        for (const CApplicationData &entry : multiMap.values(category.appCode)) {
            // Applications are always listed and made searchable. A group is listed only when the
            // manager reports children for it, and it never enters the search map.
            if (entry.groupType == ApplicationItemRoles::ApplicationType) {
                ui.appListView->addApplication(entry);
                rememberForSearch(entry);
            } else if (manager->hasChildApplication(entry.appCode)) {
                ui.appListView->addApplication(entry);
            }
        }
    }
}

void ApplicationMainWidget::rememberForSearch(const CApplicationData &app)
{
    // The first copy stays; slot_notifyUpdateApplication is what replaces it later.
    if (!mapSearchApplication.contains(app.appCode))
        mapSearchApplication.insert(app.appCode, app);
}

void ApplicationMainWidget::slot_loadSubApp(QString strAppCode)
{
    // An empty code leaves the current entry and tiles as they are.
    if (strAppCode.isEmpty())
        return;
    strCurrentCode = strAppCode;
    // The tiles are cleared before either branch, so an entry without children shows the default
    // picture over an empty view.
    ui.listViewEx->ClearApplicationInfoData();
    CApplicationManager *manager = CApplicationManager::instance();
    if (manager->hasChildApplication(strAppCode)) {
        slot_addApplicationListToListViewEx(manager->getChildApplications(strAppCode));
        // Opening a group clears its tip mark before it is selected.
        ui.appListView->clearAppTip(strAppCode);
        ui.appListView->setCurrentApp(strAppCode);
    } else {
        ui.appListView->setCurrentApp(strAppCode);
        ui.rightStackedWidget->setCurrentIndex(ApplicationMainWidgetForm::DefaultPicturePage);
    }
}

void ApplicationMainWidget::slot_addApplicationListToListViewEx(const QList<CApplicationData> &applicationList)
{
    // With no children, the default picture shows instead and no centre tile is added.
    if (applicationList.isEmpty()) {
        ui.rightStackedWidget->setCurrentIndex(ApplicationMainWidgetForm::DefaultPicturePage);
        return;
    }
    ui.rightStackedWidget->setCurrentIndex(ApplicationMainWidgetForm::ApplicationsPage);
    // The centre tile goes first, so it is present even when the switches hide every application
    // that follows.
    slot_addAppCenterToListViewEx();
    for (const CApplicationData &app : applicationList)
        slot_addApplicationToListViewEx(app);
}

void ApplicationMainWidget::slot_addAppCenterToListViewEx()
{
    CApplicationData centre;
    centre.appCode = APP_CODE_APP_CENTER;
    centre.name = QObject::tr("appcenter");
    centre.iconPath = AppCenterIcon;
    centre.subType = 0;
    // "00" sorts ahead of keys such as "01" or "1" in the view's ascending SortText order, which
    // puts the centre first.
    centre.sortKey = QStringLiteral("00");
    centre.pcLevel = -1;
    // Typed as an application, so the views treat it as a tile and not as a group; the search
    // skips it by its code.
    centre.groupType = ApplicationItemRoles::ApplicationType;
    centre.global = true;
    ui.listViewEx->addApplication(centre);
}

bool ApplicationMainWidget::isShownBySwitches(const QString &appCode) const
{
    // Only these two codes depend on a switch; every other code shows.
    if (appCode == APP_CODE_VOICE_CONFERENCE)
        return MainEventProcess::isFeatureEnabled(VoipSwitch);
    if (appCode == APP_CODE_MULTIMEDIA_1)
        return MainEventProcess::isFeatureEnabled(VideoSwitch);
    return true;
}

void ApplicationMainWidget::slot_addApplicationToListViewEx(const CApplicationData &appData)
{
    // A hidden application is neither shown nor added to the search map.
    if (!isShownBySwitches(appData.appCode))
        return;
    ui.listViewEx->addApplication(appData);
    rememberForSearch(appData);
}

void ApplicationMainWidget::slot_changeSearchText(QString strCurSearchStr)
{
    // The page follows the trimmed text before the duplicate check, so text of only spaces shows
    // the entries page.
    ui.stackedWidget->setCurrentIndex(strCurSearchStr.trimmed().isEmpty() ? ApplicationMainWidgetForm::EntriesPage
                                                                          : ApplicationMainWidgetForm::SearchPage);
    // When the text equals the last one taken, the pending search is not restarted.
    if (strCurSearchStr == strSearchText)
        return;
    // Stopping and restarting drops the earlier pending search. Old results are cleared at once,
    // so they never show under the new text.
    searchTimer.stop();
    strSearchText = strCurSearchStr;
    ui.searchListView->ClearApplicationInfoData();
    searchTimer.start(SearchDelayMs);
}

void ApplicationMainWidget::slot_sreachApp()
{
    // Clearing the box runs no search; slot_changeSearchText has already shown the entries.
    if (strSearchText.isEmpty())
        return;
    // Both sides are lower-cased, so "WORD" matches "word". The name's pinyin is tried too, so
    // Latin input finds Chinese names.
    const QString wanted = strSearchText.toLower();
    QList<CApplicationData> matches;
    // QMap iterates in key order, so results come in order of application code.
    for (const CApplicationData &app : qAsConst(mapSearchApplication)) {
        // The centre's tile is a door, not an application.
        if (app.appCode == APP_CODE_APP_CENTER)
            continue;
        if (app.name.toLower().contains(wanted) || CChCharacterToPP::getPinyin(app.name).toLower().contains(wanted))
            matches.append(app);
    }
    // When there are matches, the search page chosen by slot_changeSearchText stays.
    if (matches.isEmpty())
        ui.stackedWidget->setCurrentIndex(ApplicationMainWidgetForm::NothingFoundPage);
    else
        ui.searchListView->addApplicationList(matches);
}

void ApplicationMainWidget::slot_setApplicationCount(int nCount)
{
    // Any non-zero count shows the entries; zero shows the nothing-found page.
    ui.stackedWidget->setCurrentIndex(nCount != 0 ? ApplicationMainWidgetForm::EntriesPage
                                                  : ApplicationMainWidgetForm::NothingFoundPage);
}

void ApplicationMainWidget::slot_openAppCenter()
{
    // Nothing opens until the user's own data has been refreshed.
    if (!MainEventProcess::isMyDataRefreshed())
        return;
    // The menu and its three actions are made once, and the triggered connection is made with
    // them, so each choice reaches slot_handleAddSetMenu once.
    if (!pAddMenu) {
        pAddMenu = new CMenuEx(QObject::tr("invitechat"), this);
        pAddMenu->setMenuStyle(AddMenuStyle);
        pInviteChatAction = pAddMenu->addAction(QObject::tr("invitechat"));
        pAddServiceAction = pAddMenu->addAction(QObject::tr("addService"));
        pAddApplicationAction = pAddMenu->addAction(QObject::tr("addApplication"));
        connect(pAddMenu, &QMenu::triggered, this, &ApplicationMainWidget::slot_handleAddSetMenu);
    }
    // Opens 25 px (dpi-scaled) below the button's top-left corner and blocks until the user
    // chooses or dismisses it.
    pAddMenu->exec(ui.btnAddApp->mapToGlobal(QPoint(0, 0)) + dpiScalePoint(QPoint(0, 25)));
}

void ApplicationMainWidget::slot_handleAddSetMenu(QAction *action)
{
    // Actions are told apart by pointer; a dismissed menu triggers nothing.
    if (action == pInviteChatAction) {
        if (CMainWindowNew *window = CMainWindowNew::existingInstance())
            window->openChatSession(QString(), QString(), QStringList());
    } else if (action == pAddServiceAction) {
        MainEventProcess::openAddContactPage();
    } else if (action == pAddApplicationAction) {
        slot_openAddApplicationCenter();
    }
}

void ApplicationMainWidget::slot_openAddApplicationCenter()
{
    openApplicationCenter();
}

void ApplicationMainWidget::slot_NotifyApplicationOperationResult(const QString &strAppCode, int nType,
                                                                  bool bSuccess)
{
    // The manager itself takes the application out of its tree; the panel
    // only drops the rows.
    if (strAppCode.isEmpty() || nType != 0 || !bSuccess)
        return;
    // Both lists drop the code; the second removal from the search map finds nothing left.
    slot_deleteApplicationFromListView(strAppCode);
    slot_deleteApplicationFromListViewEx(strAppCode);
}

void ApplicationMainWidget::slot_deleteApplicationFromListView(QString strAppCode)
{
    if (strAppCode.isEmpty())
        return;
    ui.appListView->deleteAppData(strAppCode);
    mapSearchApplication.remove(strAppCode);
}

void ApplicationMainWidget::slot_deleteApplicationFromListViewEx(QString strAppCode)
{
    if (strAppCode.isEmpty())
        return;
    ui.listViewEx->deleteAppData(strAppCode);
    mapSearchApplication.remove(strAppCode);
    // Once the last tile is gone, the default picture replaces the empty view.
    if (ui.listViewEx->applicationCount() == 0)
        ui.rightStackedWidget->setCurrentIndex(ApplicationMainWidgetForm::DefaultPicturePage);
}

void ApplicationMainWidget::slot_notifyUpdateApplication(const CApplicationData &data)
{
    // Only known applications are refreshed, so an update never makes an unlisted application
    // searchable.
    if (mapSearchApplication.contains(data.appCode))
        mapSearchApplication.insert(data.appCode, data);
}

void ApplicationMainWidget::slot_ItemCountChanged(QString strAppCode)
{
    // A tile count changed for that group, so its entry's lower-level flag is drawn again.
    ui.appListView->refreshSubFlag(strAppCode);
}

void ApplicationMainWidget::slot_min()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->minMainWindow();
}

void ApplicationMainWidget::slot_max()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->maxMainWindow();
    // The notice is sent after the main window has acted.
    MainEventProcess::notifyWindowMaximized();
}

void ApplicationMainWidget::slot_close()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->closeMainWindow();
}

void ApplicationMainWidget::slot_notifyWindowsSize()
{
    updateMaxButton();
}

void ApplicationMainWidget::slot_skinChangeWidgetShow()
{
    if (CMainWindowNew *window = CMainWindowNew::existingInstance())
        window->slot_skinChangeWidgetShow();
}

void ApplicationMainWidget::slot_skinChange(const SysUIData &skindata)
{
    ui.leftWidget->setStyleSheet(QStringLiteral("QWidget#leftWidget{border-radius:2px;background-color: %1;}")
                                     .arg(skindata.getNormalWidgetLeftColor()));
    ui.rightWidget->setStyleSheet(
        QStringLiteral("QWidget#rightWidget{background-color: %1;}").arg(skindata.getNormalWidgetRightColor()));
}

void ApplicationMainWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The band above the right stack: it starts at the left column's width and is as tall as the
    // right column minus its stack. With a 443 px right column and a 360 px stack, a left double
    // click in the top 83 px calls slot_max.
    const QRect titleArea(ui.leftWidget->width(), 0, ui.rightWidget->width(),
                          ui.rightWidget->height() - ui.rightStackedWidget->height());
    if ((event->buttons() & Qt::LeftButton) && titleArea.contains(event->pos()))
        slot_max();
    // Accepted whatever the button or place, so the double click goes no further.
    event->accept();
}

void ApplicationMainWidget::changeEvent(QEvent *event)
{
    // The base handler runs first for every event; the rest runs only on a language change.
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // retranslateUi empties the title label and resets the placeholder, so retranslateTips must
    // follow to set the tr() texts again.
    ui.retranslateUi(this);
    retranslateTips();
    // The skin button's glyph is set again after the retranslation.
    CTitleGlyphs::setSkin(ui.pbtnSkinChange);
}
