/*
 * Drives the applications panel against a stored tree: initTestCase() saves tree() through the
 * application manager and loads it back, so every panel built afterwards reads one category
 * holding the "office" group, the "solo" application and the empty "hollow" group. Tests then
 * check the left list and right tiles, feature switches, removal, search, unsubscribe results, the
 * centre's tile, the add menu with its bus events, the window buttons, and skin and language
 * changes. init() sets the feature switches before building the panel; cleanup() destroys the
 * panel, any main window and the centre dialog, and restores connectivity and the skin service.
 * Tests needing the main window call panelInTheMainWindow(), which rebuilds the panel after the
 * window.
 */
#include "ApplicationItemListView.h"
#include "ApplicationItemListViewEx.h"
#include "ApplicationItemRoles.h"
#include "ApplicationMainWidget.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CIconButtonEx.h"
#include "CApplicationDialog.h"
#include "CApplicationManager.h"
#include "CMainWindowNew.h"
#include "CSearchLineEditEx.h"
#include "CShellServices.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CWorkbenchShell.h"
#include "CWorkbenchViewWorld.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace ApplicationItemRoles;

namespace {

const QString Root = QStringLiteral("root");

// Entries without a parent are at level 0 and all others at level 1; the group type defaults to
// ApplicationType.
CApplicationData entry(const QString &code, const QString &parent, const QString &name, const QString &sortKey,
                       int groupType = ApplicationType)
{
    CApplicationData app;
    app.appCode = code;
    app.parentId = parent;
    app.name = name;
    app.sortKey = sortKey;
    app.groupType = groupType;
    app.pcLevel = parent.isEmpty() ? 0 : 1;
    return app;
}

// The user's tree: one category with an application, a group with four
// applications and a group without any.
QList<CApplicationData> tree()
{
    // Each child's sort key extends its parent's by two digits, as "office" with 1101 under "cat"
    // with 11; within the office group the keys give the order mail, stats, iapp105, iapp107.
    return {
        entry(Root, QString(), QStringLiteral("root"), QStringLiteral("1"), 1),
        entry(QStringLiteral("cat"), Root, QStringLiteral("category"), QStringLiteral("11"), CategoryType),
        entry(QStringLiteral("office"), QStringLiteral("cat"), QStringLiteral("Office"), QStringLiteral("1101"), 1),
        entry(QStringLiteral("solo"), QStringLiteral("cat"), QStringLiteral("Solo"), QStringLiteral("1102")),
        entry(QStringLiteral("hollow"), QStringLiteral("cat"), QStringLiteral("Hollow"), QStringLiteral("1103"), 1),
        entry(QStringLiteral("mail"), QStringLiteral("office"), QStringLiteral("MAIL Box"), QStringLiteral("110101")),
        entry(QStringLiteral("stats"), QStringLiteral("office"), QStringLiteral("投票统计"), QStringLiteral("110102")),
        entry(QStringLiteral("iapp105"), QStringLiteral("office"), QStringLiteral("Conference"),
              QStringLiteral("110103")),
        entry(QStringLiteral("iapp107"), QStringLiteral("office"), QStringLiteral("Media"), QStringLiteral("110104")),
    };
}

// Counts the openings of the skin chooser.
class CountingSkins : public SkinServices
{
public:
    // Replaces the opening of the skin chooser with a counter.
    void showSkinChangeWidget() override { ++shown; }
    int shown = 0;
};

// What a menu run by exec() offered, and where it opened.
struct CAddMenuSeen
{
    bool shown = false;
    QStringList entries;
    QPoint at;
};

// Clicks the add button and notes the menu it opens; with a trigger, the
// entry of that text is chosen.
CAddMenuSeen clickAdd(const ApplicationMainWidgetForm &ui, const QString &trigger = QString())
{
    CAddMenuSeen seen;
    // The callback writes to the local seen by reference; the shared flag is cleared before seen
    // goes out of scope.
    const std::shared_ptr<bool> watching = whenMenuShows([&seen, trigger](QMenu *menu) {
        seen.shown = true;
        // The menu's position is kept for the placement check in addMenuOnlyOnline().
        seen.at = menu->pos();
        for (QAction *action : menu->actions()) {
            seen.entries.append(action->text());
            // The entry is clicked from inside the callback, while the menu is showing.
            if (action->text() == trigger)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    });
    QTest::mouseClick(ui.btnAddApp, Qt::LeftButton);
    *watching = false;
    return seen;
}

// Reads the AppCode role row by row, so comparing the result also checks the order.
QStringList codesOf(const QStandardItemModel *model)
{
    QStringList codes;
    for (int i = 0; i < model->rowCount(); ++i)
        codes.append(model->item(i)->data(AppCode).toString());
    return codes;
}

} // namespace

class TstApplicationMainWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeFillsBothSides();
    void voiceConferenceFollowsItsSwitch();
    void removingTheLastEntryShowsTheEmptyPage();
    void search_data();
    void search();
    void unsubscribedApplicationLeavesBothSides();
    void centreTileOpensTheApplicationCentre();
    void pageShowsInTheMainWindow();
    void addMenuOnlyOnline();
    void addMenuEntries_data();
    void addMenuEntries();
    void windowButtonsActOnTheMainWindow();
    void skinChangeRepaintsBothSides();
    void languageChangeKeepsThePanelsOwnTexts();

private:
    // Indexes tree() by parent code, the root under an empty one, in the form
    // slot_addApplication() is given.
    QMultiMap<QString, CApplicationData> childIndex() const;
    // The main window, and a panel made after it, as the program makes them.
    CMainWindowNew *panelInTheMainWindow();

    std::unique_ptr<CWorkbenchViewWorld> m_world;
    std::unique_ptr<ApplicationMainWidget> m_panel;
};

void TstApplicationMainWidget::initTestCase()
{
    // Relative paths then resolve against the test binary's directory.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_world = std::make_unique<CWorkbenchViewWorld>();
    QVERIFY(m_world->start());
    // The tree as a previous session stored it: the manager reads it, root
    // and all, before it asks the service, which has nothing to say.
    for (const CApplicationData &app : tree())
        CApplicationManager::instance()->saveApplicationToDB(app);
    CApplicationManager::instance()->loadApplicationFromDB();
    QString root;
    bool tip = false;
    CApplicationManager::instance()->getRootApplication(root, tip);
    // The root code read back confirms the stored tree was loaded.
    QCOMPARE(root, Root);
}

void TstApplicationMainWidget::init()
{
    // The voice conference's switch is off, the video one on.
    CommonFun::setFeatureList({ { QStringLiteral("VIDEO"), QStringLiteral("1") } });
    // The panel asks the manager for its tree while it is being built.
    m_panel = std::make_unique<ApplicationMainWidget>();
    // Closing would otherwise delete the panel that m_panel still owns.
    m_panel->setAttribute(Qt::WA_DeleteOnClose, false);
}

void TstApplicationMainWidget::cleanup()
{
    m_panel.reset();
    // Deleting a null pointer does nothing, so tests that made no main window pass through here
    // too.
    delete CMainWindowNew::existingInstance();
    // The centre dialog is closed here in case a test left it showing.
    CApplicationDialog::instance()->close();
    CommonFun::setConnected(true);
    // Clears the counting skin service, whose object lives on a test's stack.
    CShellServices::instance().skins.setObject(nullptr);
}

CMainWindowNew *TstApplicationMainWidget::panelInTheMainWindow()
{
    // The window comes first; assigning m_panel then destroys the panel from init() and builds one
    // after the window.
    CMainWindowNew *window = CMainWindowNew::instance();
    m_panel = std::make_unique<ApplicationMainWidget>();
    m_panel->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

QMultiMap<QString, CApplicationData> TstApplicationMainWidget::childIndex() const
{
    QMultiMap<QString, CApplicationData> index;
    for (const CApplicationData &app : tree())
        index.insert(app.parentId, app);
    return index;
}

void TstApplicationMainWidget::treeFillsBothSides()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    // A group without children of its own stays out of the list.
    QCOMPARE(codesOf(ui.appListView->itemModel()), (QStringList{ "office", "solo" }));
    // The first entry of the left list is chosen, and its children fill the right side.
    QCOMPARE(m_panel->currentCode(), QStringLiteral("office"));
    QCOMPARE(ui.rightStackedWidget->currentIndex(), int(ApplicationMainWidgetForm::ApplicationsPage));
    // The centre's tile leads; the voice conference waits for its switch.
    QCOMPARE(codesOf(ui.listViewEx->itemModel()), (QStringList{ "-1", "mail", "stats", "iapp107" }));

    // An application without children leaves the default picture.
    m_panel->slot_loadSubApp(QStringLiteral("solo"));
    QCOMPARE(ui.rightStackedWidget->currentIndex(), int(ApplicationMainWidgetForm::DefaultPicturePage));
    QCOMPARE(ui.listViewEx->applicationCount(), 0);

    // A later tree keeps the entry the user chose.
    m_panel->slot_addApplication(Root, childIndex());
    QCOMPARE(m_panel->currentCode(), QStringLiteral("solo"));
}

void TstApplicationMainWidget::voiceConferenceFollowsItsSwitch()
{
    // This list replaces the one init() set, leaving VOIP on and VIDEO absent; reloading "office"
    // rebuilds the tiles under the new switches.
    CommonFun::setFeatureList({ { QStringLiteral("VOIP"), QStringLiteral("1") } });
    m_panel->slot_loadSubApp(QStringLiteral("office"));
    // Now the video switch is the one that is off.
    QCOMPARE(codesOf(m_panel->form().listViewEx->itemModel()), (QStringList{ "-1", "mail", "stats", "iapp105" }));
}

void TstApplicationMainWidget::removingTheLastEntryShowsTheEmptyPage()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    // With "solo" still listed, the entries page stays.
    m_panel->slot_deleteApplicationFromListView(QStringLiteral("office"));
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::EntriesPage));
    m_panel->slot_deleteApplicationFromListView(QStringLiteral("solo"));
    // Once the left list is empty, the nothing-found page is shown.
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::NothingFoundPage));
}

void TstApplicationMainWidget::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<int>("page");

    // Each row gives the typed text, the codes found in order and the page shown after the search
    // runs.
    const int results = ApplicationMainWidgetForm::SearchPage;
    QTest::newRow("name, other case") << "mail" << QStringList{ "mail" } << results;
    QTest::newRow("Chinese name as typed") << "投票" << QStringList{ "stats" } << results;
    QTest::newRow("pinyin of a Chinese name") << "tongji" << QStringList{ "stats" } << results;
    QTest::newRow("pinyin in capitals") << "TouPiao" << QStringList{ "stats" } << results;
    // Entries of the left list are searched too, not only the tiles.
    QTest::newRow("an entry of the left list") << "solo" << QStringList{ "solo" } << results;
    QTest::newRow("the centre's tile is never found")
        << QObject::tr("appcenter") << QStringList() << int(ApplicationMainWidgetForm::NothingFoundPage);
    QTest::newRow("nothing") << "zzz" << QStringList() << int(ApplicationMainWidgetForm::NothingFoundPage);
}

void TstApplicationMainWidget::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QFETCH(int, page);
    const ApplicationMainWidgetForm &ui = m_panel->form();

    // Setting text switches to the search page at once, before a search has run.
    ui.lineEdit->setText(text);
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::SearchPage));
    // The search runs once the typing has paused.
    m_panel->slot_sreachApp();

    QCOMPARE(codesOf(ui.searchListView->itemModel()), found);
    QCOMPARE(ui.stackedWidget->currentIndex(), page);

    // Clearing the text returns to the entries page and empties the results.
    ui.lineEdit->setText(QString());
    QCOMPARE(ui.stackedWidget->currentIndex(), int(ApplicationMainWidgetForm::EntriesPage));
    QCOMPARE(ui.searchListView->itemModel()->rowCount(), 0);
}

void TstApplicationMainWidget::unsubscribedApplicationLeavesBothSides()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    // A result whose last argument is false leaves the tile in place.
    m_panel->slot_NotifyApplicationOperationResult(QStringLiteral("mail"), 0, false);
    QVERIFY(codesOf(ui.listViewEx->itemModel()).contains(QStringLiteral("mail")));

    // With true the tile goes, and a later search no longer finds it either.
    m_panel->slot_NotifyApplicationOperationResult(QStringLiteral("mail"), 0, true);
    QVERIFY(!codesOf(ui.listViewEx->itemModel()).contains(QStringLiteral("mail")));
    ui.lineEdit->setText(QStringLiteral("mail"));
    m_panel->slot_sreachApp();
    QCOMPARE(ui.searchListView->itemModel()->rowCount(), 0);
}

void TstApplicationMainWidget::centreTileOpensTheApplicationCentre()
{
    ApplicationItemListViewEx *tiles = m_panel->form().listViewEx;
    // The panel is shown at a fixed size so the tiles have a layout to click into.
    m_panel->resize(770, 443);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    tiles->doItemsLayout();
    // Row 0 is the centre's tile, which leads the tiles as treeFillsBothSides() checks.
    const QRect centre = tiles->visualRect(tiles->itemModel()->item(0)->index());

    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, centre.center());

    QVERIFY(CApplicationDialog::instance()->isVisible());
    CApplicationDialog::instance()->close();
}

void TstApplicationMainWidget::pageShowsInTheMainWindow()
{
    CWorkbenchShell::registerWithShell();
    CMainWindowNew window;
    // Button 2 is expected to make page 2 of the main stack current, the page holding the panel.
    window.slot_buttonClicked(2);

    auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("mainStackedWidget"));
    QVERIFY(pages);
    QCOMPARE(pages->currentIndex(), 2);
    QWidget *shown = pages->currentWidget()->findChild<ApplicationMainWidget *>();
    QVERIFY(shown);
    // The panel found there is the shared instance, not a second panel.
    QCOMPARE(shown, ApplicationMainWidget::instance());
    // The shell's workbench object is cleared so later tests do not see it.
    CShellServices::instance().workbench.setObject(nullptr);
}

// Until the user's own data has come, the add button opens nothing.
void TstApplicationMainWidget::addMenuOnlyOnline()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    m_panel->resize(770, 443);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));

    CommonFun::setConnected(false);
    QVERIFY2(!clickAdd(ui).shown, "the add menu opened offline");

    CommonFun::setConnected(true);
    const CAddMenuSeen seen = clickAdd(ui);
    QVERIFY2(seen.shown, "the add menu did not open online");
    QCOMPARE(seen.entries,
             (QStringList{ QObject::tr("invitechat"), QObject::tr("addService"), QObject::tr("addApplication") }));
    // Under the button, its left edges in line.
    QCOMPARE(seen.at, ui.btnAddApp->mapToGlobal(QPoint(0, 25)));
}

void TstApplicationMainWidget::addMenuEntries_data()
{
    // eventId is the bus event the chosen entry must post, 0 for none; receiver is where it goes;
    // centreOpens tells whether the centre dialog shows.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("eventId");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("centreOpens");

    // The main window brings up its messages page and asks the chat window
    // for a new chat; the contacts window opens its add-contact page.
    QTest::newRow("invite to a chat") << QObject::tr("invitechat") << 4420 << BusGuids::kestoview << false;
    QTest::newRow("add a contact") << QObject::tr("addService") << 4905 << BusGuids::pellitview << false;
    QTest::newRow("add an application") << QObject::tr("addApplication") << 0 << QString() << true;
}

void TstApplicationMainWidget::addMenuEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, eventId);
    QFETCH(QString, receiver);
    QFETCH(bool, centreOpens);
    // Recorders are installed for the two receivers named in the rows.
    CBusRecorder::installEach({ BusGuids::kestoview, BusGuids::pellitview });
    // The main window must exist for the invite row to check its page.
    CMainWindowNew *window = panelInTheMainWindow();
    m_panel->resize(770, 443);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));

    QVERIFY2(clickAdd(m_panel->form(), entry).shown, "the add menu did not open");
    // Posted bus events are delivered now so the recorders hold them before the checks.
    CBusRecorder::deliverPosted();

    QCOMPARE(CApplicationDialog::instance()->isVisible(), centreOpens);
    const QVector<RecordedEvent> asked = CBusRecorder::events(eventId);
    // With eventId 0 no receiver is expected.
    QCOMPARE(CBusRecorder::receiversOf(asked), eventId ? QStringList{ receiver } : QStringList());
    if (eventId == 4420) {
        // The invite's payload holds two strings and a string list, all expected empty; the main
        // window must then be showing its page 0.
        const auto [first, second, members] = CEventPayload::read<QString, QString, QStringList>(asked.first().payload);
        QVERIFY(first.isEmpty() && second.isEmpty() && members.isEmpty());
        QVERIFY(window->isVisible());
        QCOMPARE(window->findChild<QStackedWidget *>(QStringLiteral("mainStackedWidget"))->currentIndex(), 0);
    }
}

// The panel's own title buttons act on the main window around it, and the
// maximise button shows what pressing it again will do.
void TstApplicationMainWidget::windowButtonsActOnTheMainWindow()
{
    CountingSkins skins;
    // The skins service now points at the local counter; cleanup() clears it again.
    CShellServices::instance().skins.setObject(&skins);
    CBusRecorder::installEach({ BusGuids::kestoview, BusGuids::pellitview, BusGuids::sollenview });
    CMainWindowNew *window = panelInTheMainWindow();
    window->show();
    const ApplicationMainWidgetForm &ui = m_panel->form();
    m_panel->resize(770, 443);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("max"));

    // Emitting clicked() acts as a press without needing the button's position.
    emit ui.btnMax->clicked();
    QVERIFY(window->isMaxWindow());
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("restore"));
    CBusRecorder::deliverPosted();
    // After maximising, event 4667 reaches all three recorded receivers.
    QCOMPARE(CBusRecorder::receiversOf(CBusRecorder::events(4667)),
             (QStringList{ BusGuids::kestoview, BusGuids::pellitview, BusGuids::sollenview }));

    // A double click on the right side's title restores; on the list it does not.
    const QPoint onTheList = ui.leftWidget->mapTo(m_panel.get(), QPoint(20, 100));
    // A double click on the left list at (20,100) leaves the window maximised.
    QTest::mouseDClick(m_panel.get(), Qt::LeftButton, Qt::NoModifier, onTheList);
    QVERIFY(window->isMaxWindow());
    const QPoint onTheTitle = ui.rightWidget->mapTo(m_panel.get(), QPoint(100, 10));
    // A double click near the top of the right side, at (100,10), restores the window and the
    // tooltip.
    QTest::mouseDClick(m_panel.get(), Qt::LeftButton, Qt::NoModifier, onTheTitle);
    QVERIFY(!window->isMaxWindow());
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("max"));

    emit ui.pbtnSkinChange->clicked();
    QCOMPARE(skins.shown, 1);

    emit ui.btnMin->clicked();
    // QTRY_VERIFY2 retries the check until it passes or times out, since minimising may only take
    // effect later.
    QTRY_VERIFY2(window->isMinimized(), "the main window was not minimised");
    // The window is shown again so the close button has a visible window to act on.
    window->showNormal();
    // The user chose to keep the program running in the tray when closing.
    CUserSetting *setting = CommonFun::getUserSetting();
    QVERIFY(setting);
    setting->setMainwindowWarn(QStringLiteral("1"));
    setting->setCloseMainWindow(QStringLiteral("0"));
    // With these settings the close button hides the main window.
    emit ui.btnClose->clicked();
    QVERIFY2(!window->isVisible(), "the main window stayed open");
}

// A new skin colours the panel's two sides, as the user sees them.
void TstApplicationMainWidget::skinChangeRepaintsBothSides()
{
    const ApplicationMainWidgetForm &ui = m_panel->form();
    m_panel->resize(770, 443);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    SysUIData skin;
    // The two sides get distinct colours, so each probe can only match its own.
    skin.setNormalWidgetLeftColor(QStringLiteral("#123456"));
    skin.setNormalWidgetRightColor(QStringLiteral("#fedcba"));

    emit MainSignalSender::instance()->signal_skinChange(skin);

    // Grabbing repaints the panel, so the shot shows the new skin.
    const QImage shot = m_panel->grab().toImage();
    // Below the rows of each side, where nothing else is drawn.
    const QPoint left = ui.leftWidget->mapTo(m_panel.get(), QPoint(ui.leftWidget->width() / 2,
                                                                   ui.leftWidget->height() - 10));
    // The right probe stays 20 pixels in from the edge, and both stay 10 pixels above the bottom.
    const QPoint right = ui.rightWidget->mapTo(m_panel.get(), QPoint(ui.rightWidget->width() - 20,
                                                                     ui.rightWidget->height() - 10));
    QCOMPARE(QColor(shot.pixel(left)).name(), QStringLiteral("#123456"));
    QCOMPARE(QColor(shot.pixel(right)).name(), QStringLiteral("#fedcba"));
}

// The form's own texts come back with a language change; the panel then
// puts its translated ones over them, the maximise button's included.
void TstApplicationMainWidget::languageChangeKeepsThePanelsOwnTexts()
{
    CMainWindowNew *window = panelInTheMainWindow();
    // Maximising first means the max button must read restore after each language change.
    window->maxMainWindow();
    const ApplicationMainWidgetForm &ui = m_panel->form();

    for (const QString &language : { QStringLiteral("en"), QStringLiteral("zh_CN") }) {
        // Each pass installs one language's translation, and the object ends with the pass.
        CTestTranslation translation;
        QVERIFY(translation.install(language));
        // Delivers the posted language-change events at once rather than at the next turn of the
        // event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        const QString search = QObject::tr("searchApp");
        // An untranslated key would make the comparisons pass trivially, so a translation must
        // exist.
        QVERIFY2(search != QLatin1String("searchApp"), "no translation of the search box's text");
        QCOMPARE(ui.lineEdit->lineEdit()->placeholderText(), search);
        // The tooltip carries the same text wrapped at a length of 40.
        QCOMPARE(ui.lineEdit->toolTip(), CommonFun::wrapTextByLength(search, 40));
        QCOMPARE(ui.label->text(), QObject::tr("app"));
        QCOMPARE(ui.btnAddApp->toolTip(), QObject::tr("appcenter"));
        QCOMPARE(ui.btnMin->toolTip(), QObject::tr("min"));
        QCOMPARE(ui.btnClose->toolTip(), QObject::tr("close"));
        QCOMPARE(ui.btnMax->toolTip(), QObject::tr("restore"));
        QCOMPARE(ui.pbtnSkinChange->toolTip(), QObject::tr("changeskin"));
        // The tip label's text is looked up in the panel's own translation context.
        QCOMPARE(ui.lblTipInfo->text(),
                 QCoreApplication::translate("ApplicationMainWidget", "没有找到相关的结果"));
    }
}

ORVANE_TEST_MAIN(TstApplicationMainWidget)
#include "tst_applicationmainwidget.moc"
