/*
 * Drives the main window's navigation column against real test plug-ins. A temporary program
 * folder receives copies of the built plug-ins, and the plug-in manager loads them from there.
 * Each page plug-in hands out a label named after itself and records the events it receives, which
 * the tests read back through its message-process object. Tests then compare the stacked page
 * shown, the buttons marked selected, and what doubles for the tray, HTTP, workbench and
 * favourites services were asked to do. init registers the doubles and a fresh folder for each
 * test; cleanup clears the registries, the bus recorder and the folder, so one test's plug-ins are
 * unloaded before the next test starts.
 */
#include "ActivityWidget.h"
#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CInnerBrowserWindow.h"
#include "CMainEventHandler.h"
#include "CMainWindowAdapter.h"
#include "CMainWindowNew.h"
#include "CMobileDownUrl.h"
#include "CModifyConfigFile.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLinkCatcher.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CWebWindowsLoader.h"
#include "CommonFun.h"
#include "ContactBtn.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "MucData.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginManager.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// ---- Plug-ins ---------------------------------------------------------------

// A throw-away program folder whose "plugins" folder receives copies of the
// built test plug-ins; the page plug-ins among them hand out a label named
// after themselves as their page.
class NavigationProgramFolder
{
public:
    NavigationProgramFolder()
    {
        // Only makes the empty plugins folder and points the manager at it; no plug-in is placed
        // or loaded until add or load is called.
        QDir(m_dir.path()).mkpath(QStringLiteral("plugins"));
        PluginManager::instance()->setProgramFolder(m_dir.path());
    }

    ~NavigationProgramFolder()
    {
        // Runs in the destructor body, before m_dir is destroyed, so the plug-ins are unloaded
        // while their files still exist.
        PluginManager::instance()->unloadPlugin();
        PluginManager::instance()->setProgramFolder(QString());
    }

    // Puts lib<name>.so in place, where "<name>.dll" is looked for.
    bool add(const QString &name) const
    {
        const QString file = QStringLiteral("/lib") + name + QStringLiteral(".so");
        // QFile::copy never overwrites, so add returns false when the source is missing or the
        // name was already added to this folder.
        return QFile::copy(QStringLiteral(TEST_PLUGIN_DIR) + file, m_dir.path() + QStringLiteral("/plugins") + file);
    }

    // Puts the plug-in in place and loads it, as start-up does.
    bool load(const QString &name) const
    {
        // Because add refuses a second copy, loading the same name twice in one folder fails here
        // before the manager is asked again.
        if (!add(name))
            return false;
        PluginManager::instance()->loadPluginDllInst(name + QStringLiteral(".dll"));
        // Success is judged by the manager now holding a plug-in under the mapped id, not by the
        // load call itself.
        return !PluginManager::instance()->isPluginNull(pluginIdOf(name));
    }

    static QString pluginIdOf(const QString &name)
    {
        // Names missing from this map give an empty id string.
        static const QMap<QString, QString> ids = {
            {QStringLiteral("Kestoview"), QLatin1String(PLUGIN_ID_KESTOVIEW)},
            {QStringLiteral("Pellitview"), QLatin1String(PLUGIN_ID_PELLITVIEW)},
            {QStringLiteral("Sollenview"), QLatin1String(PLUGIN_ID_SOLLENVIEW)},
            {QStringLiteral("Tabrel"), QLatin1String(PLUGIN_ID_TABREL)},
            {QStringLiteral("Dovrel"), QLatin1String(PLUGIN_ID_DOVREL)},
        };
        // QMap::value returns an empty QString for an unknown name.
        return ids.value(name);
    }

private:
    QTemporaryDir m_dir;
};

// One event a test plug-in received: its id, its payload and whether the
// plug-in's page was on screen when it came.
struct NavigationRecord
{
    // The event's message id, as the plug-in recorded it; 0 if the record had no id.
    int id = 0;
    QByteArray payload;
    // True when the plug-in's page was on screen as the event arrived.
    bool pageShown = false;
};

QList<NavigationRecord> recordsOf(const QString &name)
{
    // Stays empty when the plug-in isn't loaded, so "not loaded" and "nothing received" look the
    // same to callers.
    QList<NavigationRecord> records;
    PluginInterface *plugin = PluginManager::instance()->getPlugin(NavigationProgramFolder::pluginIdOf(name));
    if (!plugin)
        return records;
    // The plug-in exposes its log as a "records" property holding a list of maps; missing keys
    // read as 0, empty and false.
    for (const QVariant &entry : plugin->getMessageProcess()->property("records").toList()) {
        const QVariantMap map = entry.toMap();
        records.append({map.value(QStringLiteral("id")).toInt(), map.value(QStringLiteral("payload")).toByteArray(),
                        map.value(QStringLiteral("pageShown")).toBool()});
    }
    return records;
}

// The ids and payloads only, for the plug-ins without pages.
QList<QPair<int, QByteArray>> sentTo(const QString &name)
{
    QList<QPair<int, QByteArray>> sent;
    for (const NavigationRecord &record : recordsOf(name))
        sent.append({record.id, record.payload});
    return sent;
}

// ---- Doubles of the window's neighbours -------------------------------------

class NavigationTray : public TrayServices
{
public:
    // The value that hasUnreadMessage returns; the fields below count and record calls, and init
    // resets all four by hand because the double lives for the whole run.
    bool unread = false;
    int trayClicks = 0;
    int boxAborts = 0;
    QStringList unreadConversations;

    bool hasUnreadMessage() const override { return unread; }
    void clickTrayIcon() override { ++trayClicks; }
    void abortUnreadBox() override { ++boxAborts; }
    // Only the conversation id is kept; the message itself is ignored.
    void addUnreadMessage(const QString &conversation, const MessageData &) override
    {
        unreadConversations << conversation;
    }
};

// Records what the window asks for and sends no request; a resolved link only arrives when a test
// emits the finish signal itself.
class NavigationHttp : public HttpServices
{
public:
    QList<int> noticeKinds;
    QStringList resolved;

    void getNoticeCount(int kind) override { noticeKinds << kind; }
    void getThirdPartyRealLink(const QString &url) override { resolved << url; }
};

class NavigationWorkbench : public WorkbenchServices
{
public:
    QPointer<QLabel> panel;
    int centreShown = 0;

    // Made lazily, once; the QPointer turns null if whoever took the panel deletes it, and the
    // next call then builds a new one.
    QWidget *applicationMainWidget() override
    {
        // The label has no parent here; it is owned by whatever the window places it in.
        if (!panel) {
            panel = new QLabel(QStringLiteral("workbench"));
            panel->setObjectName(QStringLiteral("workbenchPanel"));
        }
        return panel;
    }
    void showApplicationCenter() override { ++centreShown; }
};

class NavigationFavorites : public FavoriteServices
{
public:
    QPointer<QLabel> window;
    int refreshed = 0;

    // Same pattern as the workbench panel: one lazily made label, rebuilt only after deletion.
    QWidget *favoriteWidget() override
    {
        if (!window) {
            window = new QLabel(QStringLiteral("favourites"));
            window->setObjectName(QStringLiteral("favoritesWindow"));
        }
        return window;
    }
    void refreshList() override { ++refreshed; }
};

// The mobile download dialog the menu opened, if any.
CMobileDownUrl *findMobileDownload()
{
    // Returns the first such dialog among the top-level widgets, or nullptr when none is open.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<CMobileDownUrl *>(window))
            return dialog;
    }
    return nullptr;
}

// ---- The window -------------------------------------------------------------

ContactBtn *button(const CMainWindowNew &window, const char *name)
{
    // A missing button aborts the whole run through qFatal, since every caller dereferences the
    // result straight away.
    auto *found = window.findChild<ContactBtn *>(QLatin1String(name));
    if (!found)
        qFatal("the main window has no %s", name);
    return found;
}

QStackedWidget *stack(const CMainWindowNew &window)
{
    // Found by object name; callers use it without checking for null.
    return window.findChild<QStackedWidget *>(QStringLiteral("mainStackedWidget"));
}

// The ten navigation buttons, in the order selectedButtons reports them.
const char *const kNavigationButtons[] = {"btnMessage", "btnContact", "btnApplication", "btnDynamic",
                                          "btnCollect", "btnWorkBench", "btnSetting", "btnHistoyMessage",
                                          "btnCustomerService", "btnFileManage"};

// The names of the navigation buttons marked selected.
QStringList selectedButtons(const CMainWindowNew &window)
{
    QStringList selected;
    for (const char *name : kNavigationButtons) {
        if (button(window, name)->isSelected())
            selected << QLatin1String(name);
    }
    return selected;
}

// The page's content: the one widget of the page's inner layout.
QWidget *contentOf(const CMainWindowNew &window, int page)
{
    // Only direct children count, so the page's own layout items don't interfere.
    const QList<QWidget *> children =
        stack(window)->widget(page)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Both an empty page and one with several widgets give nullptr, so tests read either case as
    // "no content".
    return children.size() == 1 ? children.first() : nullptr;
}

// The badge label a navigation button carries (no object name of its own).
QLabel *badgeOn(const CMainWindowNew &window, const char *name)
{
    // Only direct children are searched.
    for (QLabel *label : button(window, name)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Other labels on the button have a name or take mouse events; the badge has neither.
        if (label->objectName().isEmpty() && label->testAttribute(Qt::WA_TransparentForMouseEvents))
            return label;
    }
    return nullptr;
}

// Each name given is switched on with the value "1"; names left out are simply absent from the
// list.
QMap<QString, QString> features(const QStringList &names)
{
    QMap<QString, QString> list;
    for (const QString &name : names)
        list.insert(name, QStringLiteral("1"));
    return list;
}

// All four feed switches; init turns them on for every test.
const QStringList kAllFeedFeatures = {QStringLiteral("WEIBO_TOPIC"), QStringLiteral("TOPIC"), QStringLiteral("BBS"),
                                      QStringLiteral("IAPP")};

// What the plug-ins tell the main program, over the real bus.
void toMainProgram(int messageId, const QByteArray &payload)
{
    // Addressed from the login side to the main program's bus id, the way a plug-in would send it,
    // and delivered through the real event manager.
    BaseEvent event(messageId, payload, BusGuids::mainProgram, BusGuids::login, {}, 1, false);
    EventManager::instance()->sendEvent(&event);
}

using WindowAct = std::function<void(CMainWindowNew &)>;

} // namespace

// Lets data rows carry a lambda that acts on the window.
Q_DECLARE_METATYPE(WindowAct)

// The navigation column and the pages it fills from the plug-ins, with the
// real plug-in manager loading the real test plug-ins.
class TstNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstUseEmbedsThePage_data();
    void firstUseEmbedsThePage();
    void missingPagePluginIsTriedAgain_data();
    void missingPagePluginIsTriedAgain();
    void sameButtonStopsOnlyOnceTheChatPageIsIn();
    void chatPageHearsItWasChosenAgain();
    void contactsHearTheWindowStateBeforeTheirPage();
    void entriesWithoutPagesKeepTheSelection_data();
    void entriesWithoutPagesKeepTheSelection();
    void customerServiceForAgents_data();
    void customerServiceForAgents();
    void customerServiceWithoutItsPluginWarns();
    void relaysReachTheOwnerAfterItsPage_data();
    void relaysReachTheOwnerAfterItsPage();
    void feedPageData_data();
    void feedPageData();
    void feedNoticeBadge_data();
    void feedNoticeBadge();
    void feedNoticeKindFollowsTheSwitches();
    void switchesShowTheirEntries_data();
    void switchesShowTheirEntries();
    void moreMenuEntries();
    void moreMenuActions();
    void backOfficeLinkOpensOnlyWhenResolved_data();
    void backOfficeLinkOpensOnlyWhenResolved();
    void shakeEndsWhereItStarted();
    void showMainWindowBringsTheTopBack();
    void receiveMessageHotKey_data();
    void receiveMessageHotKey();
    void listWidthMovesTheWindowEdge_data();
    void listWidthMovesTheWindowEdge();
    void newMessageAlert_data();
    void newMessageAlert();
    void innerBrowserTakesWidthThenHeight();
    void activityOpensTheBlessingsPageOnce();
    void missingWebWindowsOpenNoBrowser();
    void plainRequestsReachTheirPlugins_data();
    void plainRequestsReachTheirPlugins();

private:
    // A new window for each test, freed when the returned pointer goes out of scope, which also
    // frees any page it embedded.
    std::unique_ptr<CMainWindowNew> makeWindow();
    // The user setting that says the user was an agent at the last login.
    void storeWasAgent(bool wasAgent);
    // Runs the act while the next pop-up menu is open, closing it after.
    QStringList moreMenuTexts(CMainWindowNew &window);

    CTestEnvironment m_env;
    // Made once in initTestCase; the global data and user setting below are raw pointers into it,
    // valid for as long as it lives.
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    // Replaced in every init and reset in cleanup, so each test starts with an empty plugins
    // folder.
    std::unique_ptr<NavigationProgramFolder> m_folder;
    // The doubles are members so they outlive every window; registries hold their addresses only
    // between init and cleanup.
    NavigationTray m_tray;
    NavigationHttp m_http;
    NavigationWorkbench m_workbench;
    NavigationFavorites m_favorites;
    // Takes the links the window opens instead of a browser; init clears what it caught.
    CTestLinkCatcher m_links;
    // The real web windows, from the library beside the test program.
    CWebWindowsLoader m_webWindows;
};

void TstNavigation::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative paths then resolve beside the test program, where the web windows' library is
    // loaded from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Signed in once for the whole run; only publishing is repeated per test.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
}

void TstNavigation::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    // Every feed switch on by default; tests that need fewer set their own list before they make
    // the window.
    CommonFun::setFeatureList(features(kAllFeedFeatures));
    // An empty user card, so administrator entries stay off unless a test sets an administrator.
    CommonFun::setMyData(LoginUserData());
    // A new temporary folder; the previous one was already released in cleanup.
    m_folder = std::make_unique<NavigationProgramFolder>();
    m_tray.unread = false;
    m_tray.trayClicks = 0;
    m_tray.boxAborts = 0;
    m_tray.unreadConversations.clear();
    m_http.noticeKinds.clear();
    m_http.resolved.clear();
    m_workbench.centreShown = 0;
    m_favorites.refreshed = 0;
    m_links.urls.clear();

    // The tray goes to the host registry, the rest to the shell registry; cleanup clears both.
    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.http.setObject(&m_http);
    services.workbench.setObject(&m_workbench);
    services.favorites.setObject(&m_favorites);
    services.webWindows.setObject(&m_webWindows);
}

void TstNavigation::cleanup()
{
    // Assigning a default-constructed registry drops every shell double at once; the tray is
    // cleared separately because it lives in the other registry.
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    // Recorded bus events don't carry into the next test.
    CBusRecorder::reset();
    // Unloads the plug-ins and deletes the temporary folder.
    m_folder.reset();
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstNavigation::makeWindow()
{
    return std::make_unique<CMainWindowNew>();
}

// ---- Pages ------------------------------------------------------------------

void TstNavigation::firstUseEmbedsThePage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("selected");

    // Page 0 is already current when the window starts: the first click
    // still embeds the chat page.
    QTest::newRow("messages") << 0 << 0 << "Kestoview" << "btnMessage";
    QTest::newRow("contacts") << 1 << 1 << "Pellitview" << "btnContact";
    // The workbench and favourites pages come from the doubles, so their content carries the
    // double's object name.
    QTest::newRow("workbench") << 2 << 2 << "workbenchPanel" << "btnApplication";
    // Sollenview is only copied into the folder; the window loads it itself on first use.
    QTest::newRow("feed, loaded on first use") << 3 << 3 << "Sollenview" << "btnDynamic";
    QTest::newRow("favourites") << 4 << 4 << "favoritesWindow" << "btnCollect";
}

// The first click fills the page and selects it; a second click on the
// page now shown only reports it was selected already.
void TstNavigation::firstUseEmbedsThePage()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, content);
    QFETCH(QString, selected);
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    QVERIFY(m_folder->load(QStringLiteral("Pellitview")));
    // Added, not loaded, so the feed row shows the window loading the plug-in on demand.
    QVERIFY(m_folder->add(QStringLiteral("Sollenview")));
    // Captured from here on, so that the "has selected" line can be counted.
    CTestLog log;
    CommonFun::setUserSetting(m_setting);
    const auto window = makeWindow();
    // Moving to page 0 first makes every other row a change of page; the messages row instead
    // clicks page 0 while it is already current, and still expects the chat page to be embedded.
    if (type != 0)
        window->slot_buttonClicked(0);

    window->slot_buttonClicked(type);
    QWidget *embedded = contentOf(*window, page);
    QVERIFY(embedded);
    QCOMPARE(embedded->objectName(), content);
    QCOMPARE(stack(*window)->currentIndex(), page);
    QCOMPARE(selectedButtons(*window), QStringList{selected});
    // The embedded page becomes the window's focus proxy and has mouse tracking on.
    QCOMPARE(window->focusProxy(), embedded);
    QVERIFY(embedded->hasMouseTracking());

    // The second click on the page now shown leaves the same widget embedded and logs "has
    // selected" exactly once.
    window->slot_buttonClicked(type);
    QCOMPARE(contentOf(*window, page), embedded);
    const QStringList lines = log.finishLines();
    QCOMPARE(lines.filter(QStringLiteral("slot_buttonClicked(int btnType):  has selected")).size(), 1);
}

void TstNavigation::missingPagePluginIsTriedAgain_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("warning");

    QTest::newRow("messages") << 0 << "Kestoview" << "PLUGIN_ID_KESTOVIEW interfaces is null";
    QTest::newRow("contacts") << 1 << "Pellitview" << "PLUGIN_ID_PELLITVIEW interfaces is null";
    QTest::newRow("feed") << 3 << "Sollenview" << "PLUGIN_ID_SOLLENVIEW interfaces is null";
}

// Without its plug-in a page stays empty and says why; once the plug-in is
// there the next click fills it.
void TstNavigation::missingPagePluginIsTriedAgain()
{
    QFETCH(int, type);
    QFETCH(QString, plugin);
    QFETCH(QString, warning);
    CTestLog log;
    CommonFun::setUserSetting(m_setting);
    const auto window = makeWindow();

    // With no plug-in the click leaves the page empty and logs the warning.
    window->slot_buttonClicked(type);
    QVERIFY(!contentOf(*window, type));

    // The feed's file is loaded by the window itself on first use.
    QVERIFY(type == 3 ? m_folder->add(plugin) : m_folder->load(plugin));
    window->slot_buttonClicked(type);
    QWidget *embedded = contentOf(*window, type);
    QVERIFY(embedded);
    QCOMPARE(embedded->objectName(), plugin);
    // Exactly one warning: only the first click found the plug-in missing.
    const QStringList warnings = log.finishLines().filter(warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().contains(QStringLiteral("WARN")));
}

// Whether a click on the page shown goes through is asked of the chat page,
// whatever the button: until the chat page is in, it always does.
void TstNavigation::sameButtonStopsOnlyOnceTheChatPageIsIn()
{
    QVERIFY(m_folder->load(QStringLiteral("Pellitview")));
    CTestLog log;
    CommonFun::setUserSetting(m_setting);
    const auto window = makeWindow();

    // Trace: neither click on contacts is stopped while there is no chat page; after Kestoview
    // loads, clicking 0 embeds the chat page, the next 1 goes through, and only the last repeated
    // 1 logs "has selected".
    window->slot_buttonClicked(1);
    window->slot_buttonClicked(1);
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    window->slot_buttonClicked(0);
    window->slot_buttonClicked(1);
    window->slot_buttonClicked(1);

    QCOMPARE(log.finishLines().filter(QStringLiteral("has selected")).size(), 1);
    // The contacts page was embedded once and heard of it once.
    QCOMPARE(sentTo(QStringLiteral("Pellitview")).size(), 1);
}

void TstNavigation::chatPageHearsItWasChosenAgain()
{
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    const auto window = makeWindow();

    // Embedding the chat page on its first click sends it nothing.
    window->slot_buttonClicked(0);
    QVERIFY(sentTo(QStringLiteral("Kestoview")).isEmpty());
    // Leaving for favourites and coming back sends the chat page message 4688 with an empty
    // payload, once.
    window->slot_buttonClicked(4);
    window->slot_buttonClicked(0);

    QCOMPARE(sentTo(QStringLiteral("Kestoview")), (QList<QPair<int, QByteArray>>{{4688, QByteArray()}}));
    QCOMPARE(stack(*window)->currentIndex(), 0);
}

// Embedded from the contacts button or for the add-contact request alike,
// the contacts window is told whether the window is maximised before its
// page goes in; the request itself leaves the page shown as it was.
void TstNavigation::contactsHearTheWindowStateBeforeTheirPage()
{
    QVERIFY(m_folder->load(QStringLiteral("Pellitview")));
    const auto window = makeWindow();
    window->slot_buttonClicked(4);

    // Two requests, but the page is embedded only by the first.
    window->openAddContact();
    window->openAddContact();
    // The add-contact request goes by the event loop.
    CBusRecorder::deliverPosted();

    // The embedding announcement 4203, carrying false because the window isn't maximised, comes
    // before both 4905 requests, and there is one 4905 for each call.
    QCOMPARE(sentTo(QStringLiteral("Pellitview")), (QList<QPair<int, QByteArray>>{
                                                       {4203, CEventPayload::write(false)},
                                                       {4905, QByteArray()},
                                                       {4905, QByteArray()},
                                                   }));
    QVERIFY(contentOf(*window, 1));
    // The contacts page is filled but page 4 stays current.
    QCOMPARE(stack(*window)->currentIndex(), 4);

    // The application centre works the same way: the workbench page is filled, the centre is shown
    // once, and page 4 stays current.
    window->openApplicationCenter();
    QCOMPARE(m_workbench.centreShown, 1);
    QCOMPARE(contentOf(*window, 2), m_workbench.panel.data());
    QCOMPARE(stack(*window)->currentIndex(), 4);
}

void TstNavigation::entriesWithoutPagesKeepTheSelection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");

    // Type 5 reaches no recording plug-in, so its row has no plug-in name to check.
    QTest::newRow("new workbench") << 5 << QString() << 0 << QByteArray();
    QTest::newRow("message manager") << 7 << "Kestoview" << 4254 << CEventPayload::write(QString());
    // Dovrel is only copied in init of this test; the click makes the window load it.
    QTest::newRow("file manager, loaded on first use")
        << 9 << "Dovrel" << 4584 << CEventPayload::write(QStringLiteral("mucsharefile"), QString());
}

// The entries that open something else leave the page and the selection.
void TstNavigation::entriesWithoutPagesKeepTheSelection()
{
    QFETCH(int, type);
    QFETCH(QString, plugin);
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    QVERIFY(m_folder->add(QStringLiteral("Dovrel")));
    const auto window = makeWindow();
    // Favourites is selected first, so that a kept selection can be seen.
    window->slot_buttonClicked(4);

    window->slot_buttonClicked(type);

    QCOMPARE(stack(*window)->currentIndex(), 4);
    QCOMPARE(selectedButtons(*window), QStringList{QStringLiteral("btnCollect")});
    // Rows with a plug-in also check that it received exactly this one message.
    if (!plugin.isEmpty())
        QCOMPARE(sentTo(plugin), (QList<QPair<int, QByteArray>>{{messageId, payload}}));
}

void TstNavigation::customerServiceForAgents_data()
{
    QTest::addColumn<bool>("wasAgent");
    QTest::addColumn<bool>("isAgent");
    QTest::addColumn<bool>("pluginThere");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<bool>("dotShown");

    // The dot marks a first-time agent: it is shown only when the stored flag was false and the
    // record now says agent, with or without the plug-in.
    QTest::newRow("becomes an agent") << false << true << true << true << true;
    QTest::newRow("agent again") << true << true << true << true << false;
    QTest::newRow("agent without the plug-in") << false << true << false << true << true;
    // A user who is no longer an agent loses the entry altogether.
    QTest::newRow("no longer an agent") << true << false << true << false << false;
    QTest::newRow("never an agent") << false << false << true << false << false;
}

// The customer-service entry is an agent's, marked the first time; the
// plug-in brings its own window, and a click clears the mark.
void TstNavigation::customerServiceForAgents()
{
    QFETCH(bool, wasAgent);
    QFETCH(bool, isAgent);
    QFETCH(bool, pluginThere);
    QFETCH(bool, buttonShown);
    QFETCH(bool, dotShown);
    // Only copied; the window loads it when the entry is clicked.
    if (pluginThere)
        QVERIFY(m_folder->add(QStringLiteral("Tabrel")));
    // Written to the user's config file before the window is made, so the window reads the stored
    // flag rather than the new one.
    storeWasAgent(wasAgent);
    ProxyConfig record;
    record.setIsAgent(isAgent);
    const auto window = makeWindow();
    // The account record sets the entry up.
    window->setLoginRecord(record);

    QCOMPARE(!button(*window, "btnCustomerService")->isHidden(), buttonShown);
    QLabel *dot = badgeOn(*window, "btnCustomerService");
    // A badge that doesn't exist counts as not shown.
    QCOMPARE(dot && !dot->isHidden(), dotShown);
    // The setting is written by the configuration writer's thread.
    QTRY_COMPARE(CommonFun::getIsagent(), isAgent);
    // A non-agent has no entry to click, so the rest of the row is skipped.
    if (!isAgent)
        return;

    // The click hides the dot and, with the plug-in present, sends it one message with id 4755.
    window->slot_buttonClicked(8);
    QVERIFY(!dot || dot->isHidden());
    QCOMPARE(sentTo(QStringLiteral("Tabrel")).size(), pluginThere ? 1 : 0);
    if (pluginThere)
        QCOMPARE(sentTo(QStringLiteral("Tabrel")).first().first, 4755);
}

void TstNavigation::customerServiceWithoutItsPluginWarns()
{
    storeWasAgent(true);
    ProxyConfig record;
    record.setIsAgent(true);
    CTestLog log;
    CommonFun::setUserSetting(m_setting);
    {
        const auto window = makeWindow();
        window->setLoginRecord(record);
        window->slot_buttonClicked(8);
    }
    // Two warnings in all about the missing plug-in, with no Tabrel in the folder at any point.
    QCOMPARE(log.finishLines().filter(QStringLiteral("PLUGIN_ID_TABREL interfaces is null")).size(), 2);
}

void TstNavigation::storeWasAgent(bool wasAgent)
{
    // Writes straight to the config path the user setting reports, under basicSetting; sync
    // flushes it to disk before the window reads it.
    QSettings file(m_setting->getNewConfigPath(), QSettings::IniFormat);
    file.setValue(QStringLiteral("basicSetting/isagent"), wasAgent);
    file.sync();
}

// ---- Relays -----------------------------------------------------------------

void TstNavigation::relaysReachTheOwnerAfterItsPage_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("relayedId");
    QTest::addColumn<QByteArray>("relayed");

    const QString ann = QStringLiteral("ann");
    const QString bob = QStringLiteral("bob");
    // Most requests reach their owner unchanged; the 4390 row arrives at Kestoview as 4188 with
    // the user and false.
    QTest::newRow("4188 chat dialog") << 4188 << CEventPayload::write(ann, true) << 0 << "Kestoview" << 4188
                                      << CEventPayload::write(ann, true);
    QTest::newRow("4390 nudge") << 4390 << CEventPayload::write(ann) << 0 << "Kestoview" << 4188
                                << CEventPayload::write(ann, false);
    const QByteArray session = CEventPayload::write(ann, bob, QStringList{ann, bob});
    QTest::newRow("4420 session") << 4420 << session << 0 << "Kestoview" << 4420 << session;
    QTest::newRow("4804") << 4804 << CEventPayload::write(ann) << 0 << "Kestoview" << 4804 << CEventPayload::write(ann);
    QTest::newRow("4382") << 4382 << CEventPayload::write(ann, true) << 0 << "Kestoview" << 4382
                          << CEventPayload::write(ann, true);
    const QByteArray desktop = CEventPayload::write(ann, bob, QStringLiteral("c"), QStringLiteral("d"), true);
    QTest::newRow("4252 remote desktop") << 4252 << desktop << 0 << "Kestoview" << 4252 << desktop;
    QTest::newRow("4672") << 4672 << CEventPayload::write(ann) << 1 << "Pellitview" << 4672
                          << CEventPayload::write(ann);
    QTest::newRow("4677") << 4677 << CEventPayload::write(ann, false) << 1 << "Pellitview" << 4677
                          << CEventPayload::write(ann, false);
    // 4935 only selects the contacts page: a relayed id of 0 means no request reaches the plug-in.
    QTest::newRow("4935 contacts page only") << 4935 << QByteArray() << 1 << "Pellitview" << 0 << QByteArray();
}

// A request for a page's plug-in raises the window and selects the page
// before the same request reaches the plug-in, which sees its page shown.
// Through the program's event handler, on the real bus, to the window the
// sign-in would have made.
void TstNavigation::relaysReachTheOwnerAfterItsPage()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(int, page);
    QFETCH(QString, owner);
    QFETCH(int, relayedId);
    QFETCH(QByteArray, relayed);
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    QVERIFY(m_folder->load(QStringLiteral("Pellitview")));
    // Installed so that a bus message to the main program goes through the program's own handler
    // to this window.
    CMainEventHandler::install();
    CMainWindowAdapter::install();
    // Gone after each row, so that the next row's plug-ins fill it anew.
    const std::unique_ptr<CMainWindowNew> window(CMainWindowNew::instance());
    // Chat page embedded, favourites shown, window hidden: the request must then raise the window
    // and switch the page itself.
    window->slot_buttonClicked(0);
    window->slot_buttonClicked(4);
    window->hide();
    // Only records after this point belong to the request.
    const int before = recordsOf(owner).size();

    toMainProgram(messageId, payload);
    // Some requests go on by the event loop, after the page was selected.
    CBusRecorder::deliverPosted();

    QVERIFY(window->isVisible());
    QCOMPARE(stack(*window)->currentIndex(), page);
    // Earlier records, such as the chat page's embedding, are cut off by position.
    const QList<NavigationRecord> records = recordsOf(owner).mid(before);
    if (!relayedId) {
        // Only the page's own announcement, when it was embedded now.
        QVERIFY(records.isEmpty() || (records.size() == 1 && records.first().id == 4203));
        return;
    }
    // The relayed request is the last record, even when the page's own announcement came before
    // it.
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.last().id, relayedId);
    QCOMPARE(records.last().payload, relayed);
    // The plug-in saw its page on screen when the request arrived.
    QVERIFY(records.last().pageShown);
}

// ---- The feed ---------------------------------------------------------------

void TstNavigation::feedPageData_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<WindowAct>("act");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<QByteArray>>("payloads");

    const QByteArray detail("post-detail");
    // A feed page payload: false, a post id, the detail data and the kind as a 32-bit number.
    const auto page = [](const QString &id, const QByteArray &data, int kind) {
        return CEventPayload::write(false, id, data, qint32(kind));
    };
    const QStringList circle{QStringLiteral("WEIBO_TOPIC"), QStringLiteral("BBS")};
    const QStringList forum{QStringLiteral("BBS")};

    // With WEIBO_TOPIC on, the first showing sends 4310 with empty page data and then 4700.
    QTest::newRow("circle, first showing") << circle << WindowAct([](CMainWindowNew &w) { w.showDynamicWidget({}); })
                                           << QList<int>{4310, 4700}
                                           << QList<QByteArray>{page({}, {}, 0), {}};
    // A later showing with nothing pending sends 4700 alone.
    QTest::newRow("circle, later showing with nothing pending")
        << circle << WindowAct([](CMainWindowNew &w) {
               w.showDynamicWidget({});
               w.slot_buttonClicked(4);
               w.showDynamicWidget({});
           })
        << QList<int>{4310, 4700, 4700} << QList<QByteArray>{page({}, {}, 0), {}, {}};
    // A detail asked for before the first showing is folded into that first 4310 and not sent
    // again.
    QTest::newRow("circle, detail before the first showing goes once")
        << circle << WindowAct([detail](CMainWindowNew &w) { w.showDynamicDetail(detail, 2); })
        << QList<int>{4310, 4700} << QList<QByteArray>{page({}, detail, 2), {}};
    // A detail asked for while the feed is shown comes as a separate 4310 after the first pair.
    QTest::newRow("circle, detail while the feed is shown")
        << circle << WindowAct([detail](CMainWindowNew &w) {
               w.showDynamicWidget({});
               w.showDynamicDetail(detail, 1);
           })
        << QList<int>{4310, 4700, 4310} << QList<QByteArray>{page({}, {}, 0), {}, page({}, detail, 1)};
    // A favourite's post goes in the id field, with kind 3.
    QTest::newRow("circle, a favourite's post")
        << circle << WindowAct([](CMainWindowNew &w) { w.showDynamicFromFavorite(QStringLiteral("post-7")); })
        << QList<int>{4310, 4700} << QList<QByteArray>{page(QStringLiteral("post-7"), {}, 3), {}};
    // With TOPIC alone the page gets only 4314, carrying false.
    QTest::newRow("topic") << QStringList{QStringLiteral("TOPIC")}
                           << WindowAct([](CMainWindowNew &w) { w.showDynamicWidget({}); }) << QList<int>{4314}
                           << QList<QByteArray>{CEventPayload::write(false)};
    // With BBS alone the page uses 4924 in place of 4310, and no 4700 follows.
    QTest::newRow("forum, detail before the first showing")
        << forum << WindowAct([detail](CMainWindowNew &w) { w.showDynamicDetail(detail, 2); })
        << QList<int>{4924} << QList<QByteArray>{page({}, detail, 2)};
    QTest::newRow("forum, detail while the feed is shown")
        << forum << WindowAct([detail](CMainWindowNew &w) {
               w.showDynamicWidget({});
               w.showDynamicDetail(detail, 0);
           })
        << QList<int>{4924, 4924} << QList<QByteArray>{page({}, {}, 0), page({}, detail, 0)};
}

// What the feed page is handed, by the server's switches: a detail is
// delivered exactly once, whether the page was shown before or not.
void TstNavigation::feedPageData()
{
    QFETCH(QStringList, switches);
    QFETCH(WindowAct, act);
    QFETCH(QList<int>, ids);
    QFETCH(QList<QByteArray>, payloads);
    QVERIFY(m_folder->add(QStringLiteral("Sollenview")));
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    CommonFun::setFeatureList(features(switches));
    const auto window = makeWindow();
    // The chat page is shown first, so each act switches to the feed.
    window->slot_buttonClicked(0);

    act(*window);

    QList<int> sentIds;
    QList<QByteArray> sentPayloads;
    // Records from every step of the act, in the order they arrived.
    for (const NavigationRecord &record : recordsOf(QStringLiteral("Sollenview"))) {
        // Every hand-over comes while the feed page is on screen.
        QVERIFY(record.pageShown);
        sentIds << record.id;
        sentPayloads << record.payload;
    }
    QCOMPARE(sentIds, ids);
    QCOMPARE(sentPayloads, payloads);
    // Every act ends with the feed page current.
    QCOMPARE(stack(*window)->currentIndex(), 3);
}

void TstNavigation::feedNoticeBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");

    // A zero count hides the badge, so it has no size or text to check.
    QTest::newRow("0") << 0 << false << QSize() << QString();
    // At factor 1 the badge is 20 by 16 for one digit and 24 by 16 for two; the test doubles these
    // for factor 2.
    QTest::newRow("9") << 9 << true << QSize(20, 16) << "9";
    QTest::newRow("10") << 10 << true << QSize(24, 16) << "10";
    QTest::newRow("99") << 99 << true << QSize(24, 16) << "99";
    // Above 99 the badge shows the single character given here instead of digits, at the one-digit
    // size.
    QTest::newRow("100") << 100 << true << QSize(20, 16) << QString(QChar(0xE729));
}

// The count badge at twice the DPI; each count goes to the feed with the
// image id, which a count of 0 leaves as it was.
void TstNavigation::feedNoticeBadge()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QVERIFY(m_folder->load(QStringLiteral("Sollenview")));
    dpiSetFactor(2.0);
    const auto window = makeWindow();
    // A first count of 3 gives the feed one message and a stored image id to compare with.
    window->setDynamicNoticeCount(3, QStringLiteral("image-1"));

    window->setDynamicNoticeCount(count, QStringLiteral("image-2"));
    // The feed hears of counts by the event loop.
    CBusRecorder::deliverPosted();

    QLabel *badge = badgeOn(*window, "btnDynamic");
    QVERIFY(badge);
    QCOMPARE(!badge->isHidden(), shown);
    QCOMPARE(window->getDynamicNoticeCount(), count);
    // A count of 0 keeps image-1 and sends nothing more, so the feed holds 1 message instead of 2.
    QCOMPARE(window->getDynamicNoticeImageId(), QLatin1String(shown ? "image-2" : "image-1"));
    const QList<QPair<int, QByteArray>> sent = sentTo(QStringLiteral("Sollenview"));
    QCOMPARE(sent.size(), shown ? 2 : 1);
    if (!shown)
        return;
    QCOMPARE(badge->size(), size * 2);
    QCOMPARE(badge->text(), text);
    // The feed's payload: false, the count, kind 0 and the new image id.
    QCOMPARE(sent.last().second, CEventPayload::write(false, qint32(count), qint32(0), QStringLiteral("image-2")));
}

// With the forum as the only feed, its counts are asked for and announced
// as the forum's; with no counted feed no badge is made at all.
void TstNavigation::feedNoticeKindFollowsTheSwitches()
{
    QVERIFY(m_folder->load(QStringLiteral("Sollenview")));
    CommonFun::setFeatureList(features({QStringLiteral("BBS")}));
    auto window = makeWindow();
    // Applying the switches asks HTTP for the forum's kind, 1.
    window->applyFeatureSwitches();
    window->setDynamicNoticeCount(5, QStringLiteral("image-5"));
    CBusRecorder::deliverPosted();

    // Only one kind is asked for.
    QCOMPARE(m_http.noticeKinds, QList<int>{1});
    QCOMPARE(sentTo(QStringLiteral("Sollenview")).size(), 1);
    // The count reaches the feed with kind 1.
    QCOMPARE(sentTo(QStringLiteral("Sollenview")).last().second,
             CEventPayload::write(false, qint32(5), qint32(1), QStringLiteral("image-5")));

    CommonFun::setFeatureList(features({QStringLiteral("TOPIC")}));
    // make_unique builds the second window before the assignment destroys the first.
    window = makeWindow();
    window->setDynamicNoticeCount(5, QStringLiteral("image-5"));
    // With TOPIC alone no badge is made, and the count stays 0 after the set.
    QVERIFY(!badgeOn(*window, "btnDynamic"));
    QCOMPARE(window->getDynamicNoticeCount(), 0);
}

void TstNavigation::switchesShowTheirEntries_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("feed");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QList<int>>("noticeKinds");
    QTest::addColumn<bool>("applications");
    QTest::addColumn<bool>("activity");

    // Tooltips are compared against the translated texts.
    const QString circle = QObject::tr("colleagueCircle");
    const QString forum = QObject::tr("forum");
    // WEIBO_TOPIC wins the tooltip and kind 0 whenever it is on.
    QTest::newRow("everything") << QStringList{"WEIBO_TOPIC", "TOPIC", "BBS", "IAPP", "SEND_BLESSINGS"} << true
                                << circle << QList<int>{0} << true << true;
    QTest::newRow("forum only") << QStringList{"BBS"} << true << forum << QList<int>{1} << false << false;
    // TOPIC alone shows the entry but asks for no count and sets no tooltip.
    QTest::newRow("topic only, no count") << QStringList{"TOPIC"} << true << QString() << QList<int>{} << false
                                          << false;
    QTest::newRow("nothing") << QStringList{} << false << QString() << QList<int>{} << false << false;
    QTest::newRow("applications and blessings") << QStringList{"IAPP", "SEND_BLESSINGS"} << false << QString()
                                                << QList<int>{} << true << true;
}

// Applying the switches twice makes one activity widget; the new
// workbench's entry never shows.
void TstNavigation::switchesShowTheirEntries()
{
    QFETCH(QStringList, switches);
    QFETCH(bool, feed);
    QFETCH(QString, tooltip);
    QFETCH(QList<int>, noticeKinds);
    QFETCH(bool, applications);
    QFETCH(bool, activity);
    CommonFun::setFeatureList(features(switches));
    const auto window = makeWindow();
    // Cleared first, so an empty expected tooltip proves that the switches set none.
    button(*window, "btnDynamic")->setToolTip(QString());

    window->applyFeatureSwitches();
    window->applyFeatureSwitches();

    QCOMPARE(!button(*window, "btnDynamic")->isHidden(), feed);
    QCOMPARE(button(*window, "btnDynamic")->toolTip(), tooltip);
    // Each of the two applications asks once per counted kind, so the expected list is the row's
    // list twice.
    QCOMPARE(m_http.noticeKinds, noticeKinds + noticeKinds);
    QCOMPARE(!button(*window, "btnApplication")->isHidden(), applications);
    QVERIFY(button(*window, "btnWorkBench")->isHidden());
    // Applying the switches twice still leaves one activity widget, or none when SEND_BLESSINGS is
    // off.
    QCOMPARE(window->findChildren<ActivityWidget *>().size(), activity ? 1 : 0);
}

// ---- The "more" menu --------------------------------------------------------

QStringList TstNavigation::moreMenuTexts(CMainWindowNew &window)
{
    QStringList texts;
    // texts is filled only if this zero-delay timer fires while the menu opened by the click is
    // the active pop-up; closing it there lets the click return.
    QTimer::singleShot(0, [&texts] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // No pop-up open: the list stays empty.
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            // Hidden actions are left out, so the lists hold only what the user sees.
            if (action->isVisible())
                texts << action->text();
        }
        menu->close();
    });
    window.slot_buttonClicked(6);
    return texts;
}

// The back office is offered only to administrators, also when the texts
// are set again for a later opening.
void TstNavigation::moreMenuEntries()
{
    const auto window = makeWindow();
    // Four entries for everyone; enterpriseManage is added for administrators.
    const QStringList common{QObject::tr("systemSetting"), QObject::tr("databaseRepair"),
                             QObject::tr("checkNewVersion"), QObject::tr("mobileplimsa")};
    const QStringList withBackOffice = common + QStringList{QObject::tr("enterpriseManage")};
    LoginUserData admin;
    admin.card.isAdmin = true;

    QCOMPARE(moreMenuTexts(*window), common);
    CommonFun::setMyData(admin);
    QCOMPARE(moreMenuTexts(*window), withBackOffice);
    // A second opening as administrator doesn't add the entry twice.
    QCOMPARE(moreMenuTexts(*window), withBackOffice);
    CommonFun::setMyData(LoginUserData());
    // Back to an ordinary user, the back-office entry is gone again.
    QCOMPARE(moreMenuTexts(*window), common);
    // Opening the menu changes neither the page nor the selection.
    QCOMPARE(stack(*window)->currentIndex(), 0);
}

void TstNavigation::moreMenuActions()
{
    // Records bus events addressed to the settings plug-in.
    CBusRecorder::install(QLatin1String(PLUGIN_ID_SETTINGS));
    LoginUserData admin;
    admin.card.isAdmin = true;
    CommonFun::setMyData(admin);
    const auto window = makeWindow();
    QList<QAction *> actions;
    QTimer::singleShot(0, [&actions] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (popup) {
            actions = popup->actions();
            popup->close();
        }
    });
    window->slot_buttonClicked(6);
    // The administrator's menu: the four common entries, then the back office.
    QCOMPARE(actions.size(), 5);

    // The first action sends 4305 with 0 to the settings plug-in.
    window->slot_handleMenu(actions.at(0));
    QCOMPARE(describe(CBusRecorder::events(4305)),
             describe(ExpectedEvent{4305, QLatin1String(PLUGIN_ID_SETTINGS), CEventPayload::write(qint32(0))}));
    // The fourth action opens the mobile download dialog as a top-level window.
    window->slot_handleMenu(actions.at(3));
    CMobileDownUrl *mobile = findMobileDownload();
    QVERIFY(mobile);
    QVERIFY(mobile->isVisible());
    mobile->close();
    // The back-office action only asks HTTP to resolve a link, with a non-empty address; nothing
    // opens until the answer comes.
    window->slot_handleMenu(actions.at(4));
    QCOMPARE(m_http.resolved.size(), 1);
    QVERIFY(!m_http.resolved.first().isEmpty());
    QVERIFY(m_links.texts().isEmpty());

    // The resolver answers through the window's HTTP facade.
    emit m_http.signal_GetThirdPartyRealLinkFinish(true, QStringLiteral("https://admin.example/home"));
    // Only after the answer does the link open, once.
    QCOMPARE(m_links.texts(), QStringList{QStringLiteral("https://admin.example/home")});
}

void TstNavigation::backOfficeLinkOpensOnlyWhenResolved_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");

    // A link opens only when resolution succeeded and gave a non-empty web link.
    QTest::newRow("resolved") << true << "https://admin.example/home" << true;
    QTest::newRow("failed, with a link") << false << "https://admin.example/error" << false;
    QTest::newRow("resolved, empty") << true << QString() << false;
    // A file URL is refused even though resolution succeeded.
    QTest::newRow("resolved, not a web link") << true << "file:///etc/passwd" << false;
}

// A failed sign-on sends the user nowhere, and only web links go out.
void TstNavigation::backOfficeLinkOpensOnlyWhenResolved()
{
    QFETCH(bool, ok);
    QFETCH(QString, url);
    QFETCH(bool, opened);
    const auto window = makeWindow();

    // Called directly, without any request having been made.
    window->slot_GetThirdPartyRealLinkFinish(ok, url);

    QCOMPARE(m_links.texts(), opened ? QStringList{url} : QStringList());
}

// ---- Window actions ---------------------------------------------------------

// Driven tick by tick: up, aside, back, by turns, and where it started at
// the tenth tick, when the timer stops.
void TstNavigation::shakeEndsWhereItStarted()
{
    const auto window = makeWindow();
    window->move(300, 200);
    // Taken after the move, so each offset is relative to the real starting position.
    const QPoint origin = window->pos();

    // shakeWindow also shows the hidden window.
    window->shakeWindow();
    QVERIFY(window->isVisible());
    QList<QPoint> steps;
    for (int tick = 1; tick <= 10; ++tick) {
        // Ticks are driven by hand instead of waiting for the timer.
        window->slot_shakeTimeout();
        steps << window->pos() - origin;
    }

    // A three-tick cycle, up 8, then up-left 4, then home, repeated three times; the tenth tick
    // stays home.
    const QList<QPoint> expected{{0, -8}, {-4, -4}, {0, 0}, {0, -8}, {-4, -4},
                                 {0, 0},  {0, -8},  {-4, -4}, {0, 0}, {0, 0}};
    QCOMPARE(steps, expected);
    QTimer *shake = nullptr;
    for (QTimer *child : window->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The shake timer is the direct child timer with a 50 ms interval.
        if (child->interval() == 50)
            shake = child;
    }
    QVERIFY(shake);
    // Stopped after the tenth tick.
    QVERIFY(!shake->isActive());
}

// A window whose top went above the screen comes back to y -2; a minimised
// one comes back normal and stops the unread box blinking.
void TstNavigation::showMainWindowBringsTheTopBack()
{
    const auto window = makeWindow();
    // The top is 50 pixels above the screen.
    window->move(120, -50);

    window->slot_showMainWindow();
    QVERIFY(window->isVisible());
    // x is kept; only y is brought back to -2.
    QCOMPARE(window->pos(), QPoint(120, -2));
    QCOMPARE(window->minimumHeight(), 610);
    // Showing a window that wasn't minimised leaves the unread box alone.
    QCOMPARE(m_tray.boxAborts, 0);

    window->showMinimized();
    window->slot_showMainWindow();
    QVERIFY(!window->isMinimized());
    // Restoring from minimised stops the blinking once.
    QCOMPARE(m_tray.boxAborts, 1);
}

void TstNavigation::receiveMessageHotKey_data()
{
    QTest::addColumn<bool>("unread");
    QTest::addColumn<int>("trayClicks");
    QTest::addColumn<bool>("shown");

    QTest::newRow("unread messages open from the tray") << true << 1 << false;
    QTest::newRow("nothing unread shows the window") << false << 0 << true;
}

void TstNavigation::receiveMessageHotKey()
{
    QFETCH(bool, unread);
    QFETCH(int, trayClicks);
    QFETCH(bool, shown);
    m_tray.unread = unread;
    const auto window = makeWindow();

    // With unread messages the hot key clicks the tray icon and leaves the window hidden;
    // otherwise it shows the window.
    window->slot_showReceiveMessage();

    QCOMPARE(m_tray.trayClicks, trayClicks);
    QCOMPARE(window->isVisible(), shown);
}

void TstNavigation::listWidthMovesTheWindowEdge_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("listWidth");
    QTest::addColumn<int>("widthChange");
    QTest::addColumn<int>("minimumWidth");

    const int start = 247;
    // The minimum is 880 with a list of 247 and moves with the list: 300 gives 933, 347 gives 980
    // and 97 gives 730.
    QTest::newRow("mode 0, new width: only the minimum") << 0 << 300 << 0 << 880 + 300 - 247;
    QTest::newRow("mode 0, same width: re-applied") << 0 << start << 0 << 880;
    // In mode 1 the width changes by the list's change: 247 to 347 is +100, and 247 to 97 is -150.
    QTest::newRow("wider list widens the window") << 1 << 347 << 100 << 980;
    QTest::newRow("narrower list, below the old minimum") << 1 << 97 << -150 << 730;
}

// The pages keep their width: the window's edge moves with the list's.
void TstNavigation::listWidthMovesTheWindowEdge()
{
    QFETCH(int, mode);
    QFETCH(int, listWidth);
    QFETCH(int, widthChange);
    QFETCH(int, minimumWidth);
    const auto window = makeWindow();
    // Set to 247 first, so every row starts from the same minimum of 880.
    window->setLeftWidth(1, 247);
    // Resized afterwards, so the starting width is a known 1000.
    window->resize(1000, 640);
    const int before = window->width();

    window->setLeftWidth(mode, listWidth);

    QCOMPARE(window->width() - before, widthChange);
    QCOMPARE(window->minimumWidth(), minimumWidth);
}

void TstNavigation::newMessageAlert_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("unread");

    // Another user's message while the window is hidden is kept in the tray under its
    // conversation.
    QTest::newRow("from another, window hidden") << "bob@im.example/pc" << true << QStringList{"chat-1"};
    QTest::newRow("from another, window shown") << "bob@im.example/pc" << false << QStringList{};
    // A sender with the same jid as the record, on another resource, counts as the user's own.
    QTest::newRow("own message, window hidden") << "ann@im.example/mobile" << true << QStringList{};
}

// The tray keeps what arrives while the window is hidden; the user's own
// messages from another device are nobody's news.
void TstNavigation::newMessageAlert()
{
    QFETCH(QString, sender);
    QFETCH(bool, hidden);
    QFETCH(QStringList, unread);
    ProxyConfig record;
    record.setJid(QStringLiteral("ann@im.example"));
    const auto window = makeWindow();
    window->setLoginRecord(record);
    // Rows with the window shown expect no tray entry.
    if (!hidden)
        window->show();
    MessageData message;
    message.setFromJid(sender);

    window->notifyNewMessage(QStringLiteral("chat-1"), message);

    QCOMPARE(m_tray.unreadConversations, unread);
}

// One browser window at a time, sized width by height at the window's DPI
// although the browser itself takes the height first; once closed, the
// next page gets a new one.
void TstNavigation::innerBrowserTakesWidthThenHeight()
{
    dpiSetFactor(2.0);
    const auto window = makeWindow();
    const auto browsers = [] {
        QList<CInnerBrowserWindow *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *browser = qobject_cast<CInnerBrowserWindow *>(widget))
                found << browser;
        }
        return found;
    };

    // The second call reuses the one window and resizes it: 320 by 240 at factor 2 gives 640 by
    // 480.
    window->showUrlInInnerBrowser(300, 200, QStringLiteral("about:blank"));
    window->showUrlInInnerBrowser(320, 240, QStringLiteral("about:blank"));
    QCOMPARE(browsers().size(), 1);
    QPointer<CInnerBrowserWindow> first = browsers().first();
    QVERIFY(first->isVisible());
    QCOMPARE(first->size(), QSize(640, 480));

    first->close();
    // Closing deletes the window; QTRY waits for the deferred delete.
    QTRY_VERIFY(first.isNull());
    window->showUrlInInnerBrowser(300, 200, QStringLiteral("about:blank"));
    QCOMPARE(browsers().size(), 1);
    // A new window for 300 by 200 at factor 2 is 600 by 400.
    QCOMPARE(browsers().first()->size(), QSize(600, 400));
    browsers().first()->close();
    QTRY_VERIFY(browsers().isEmpty());
}

// The activity widget's click opens the blessings page in the one inner
// browser window; a second click brings the same window up again.
void TstNavigation::activityOpensTheBlessingsPageOnce()
{
    CommonFun::setFeatureList(features({QStringLiteral("SEND_BLESSINGS")}));
    const auto window = makeWindow();
    // Makes the activity widget, since SEND_BLESSINGS is on.
    window->applyFeatureSwitches();
    auto *activity = window->findChild<ActivityWidget *>();
    QVERIFY(activity);

    // Two clicks still give a single browser window.
    emit activity->signal_clickActivityWidget();
    emit activity->signal_clickActivityWidget();

    QList<CInnerBrowserWindow *> browsers;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *browser = qobject_cast<CInnerBrowserWindow *>(widget))
            browsers << browser;
    }
    QCOMPARE(browsers.size(), 1);
    QPointer<CInnerBrowserWindow> browser = browsers.first();
    QVERIFY(browser->isVisible());
    browser->close();
    // Closed and waited for, so no browser is left for later tests.
    QTRY_VERIFY(browser.isNull());
}

// Without the web windows' library the window opens no browser and carries
// on; the user is told once for each ask.
void TstNavigation::missingWebWindowsOpenNoBrowser()
{
    QTemporaryDir emptyFolder;
    QVERIFY(emptyFolder.isValid());
    // Pointed at an empty folder, so the library can't be found; the notifier collects what the
    // user is told.
    CWebWindowsLoader missing(emptyFolder.path());
    QStringList told;
    missing.setNotifier([&told](const QString &text) { told << text; });
    // Replaces the working loader registered in init for this test only.
    CShellServices::instance().webWindows.setObject(&missing);
    CommonFun::setFeatureList(features({QStringLiteral("SEND_BLESSINGS")}));
    const auto window = makeWindow();
    window->applyFeatureSwitches();
    auto *activity = window->findChild<ActivityWidget *>();
    QVERIFY(activity);

    window->showUrlInInnerBrowser(300, 200, QStringLiteral("about:blank"));
    // The notice may come later, hence QTRY.
    QTRY_COMPARE(told.size(), 1);
    emit activity->signal_clickActivityWidget();
    // The activity click is a second ask and gives a second notice.
    QTRY_COMPARE(told.size(), 2);

    QCOMPARE(told.first(), CWebWindowsLoader::missingText());
    // The error names the library's file.
    QVERIFY(missing.errorString().contains(CWebWindowsLoader::FileName));
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<CInnerBrowserWindow *>(widget), "a browser window opened without its library");
    // Unregistered before the local loader goes out of scope.
    CShellServices::instance().webWindows.setObject(nullptr);
}

void TstNavigation::plainRequestsReachTheirPlugins_data()
{
    QTest::addColumn<WindowAct>("act");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("messageId");

    // The screenshot hot key sends 4257 to the chat plug-in.
    QTest::newRow("screenshot hot key") << WindowAct([](CMainWindowNew &w) { w.slot_showScreenshot(); })
                                        << "Kestoview" << 4257;
    // Reached by name only.
    QTest::newRow("organisation tree") << WindowAct([](CMainWindowNew &w) {
        // invokeMethod by name succeeds only if the slot is known to the window's meta-object.
        QVERIFY(QMetaObject::invokeMethod(&w, "slot_refreshOrgWidget"));
    }) << "Pellitview" << 4910;
}

void TstNavigation::plainRequestsReachTheirPlugins()
{
    QFETCH(WindowAct, act);
    QFETCH(QString, plugin);
    QFETCH(int, messageId);
    QVERIFY(m_folder->load(QStringLiteral("Kestoview")));
    QVERIFY(m_folder->load(QStringLiteral("Pellitview")));
    const auto window = makeWindow();

    act(*window);
    // Delivers anything posted to the bus, for requests that travel through the event loop.
    CBusRecorder::deliverPosted();

    QCOMPARE(sentTo(plugin).size(), 1);
    // One message with the expected id.
    QCOMPARE(sentTo(plugin).first().first, messageId);
    // Neither changes the page shown.
    QVERIFY(!contentOf(*window, 0));
}

ORVANE_TEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
