/*
 * Tests the main window by building it against doubles of its tray, system-message, skin and HTTP
 * services, a quiet launcher and an upgrade factory, which init installs into the service
 * singletons and cleanup empties again. Each test builds a fresh window through makeWindow, drives
 * it by calling its methods or emitting its neighbours' signals, and checks the result through the
 * form's named children, the doubles' counters, the test log or the bus recorder. The doubles and
 * singletons are shared by all tests, so init restores the counters, the DPI factor and the stored
 * list width before each one. Each data-driven slot is paired with a _data method whose rows it
 * fetches by column name.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMainWindowNew.h"
#include "CModalDialogDriver.h"
#include "CModifyConfigFile.h"
#include "CQuietLauncher.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "ContactBtn.h"
#include "DpiScale.h"
#include "EventAddress.h"
#include "MainSignalSender.h"
#include "MainWindowWarn.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// ---- Doubles of the window's neighbours -------------------------------------

class FakeTray : public TrayServices
{
public:
    // Counts calls to the tray's menu retranslation; the language test expects one call after a
    // change.
    int menuRetranslations = 0;
    // Counts tooltip refreshes; the system-message test expects one after the profile signal.
    int toolTipUpdates = 0;

    void retranslateMenu() override { ++menuRetranslations; }
    void slot_setSystemToolTip() override { ++toolTipUpdates; }
};

// Records the notice text of each message the window asks it to show, instead of showing a pop-up.
class FakeSysMessage : public SysMessageServices
{
public:
    // Holds a reference, so the list must outlive the pop-up; the fixture passes its own member,
    // which lives as long as the test object.
    explicit FakeSysMessage(QStringList &shown)
        : m_shown(shown)
    {
    }
    void slot_showMessage(const MessageData &message) override { m_shown << message.getNoticeText(); }

private:
    QStringList &m_shown;
};

// A skin loader with nothing to load: it ends as soon as it starts.
class IdleLoader : public QThread
{
protected:
    // An empty body makes the thread finish as soon as it starts, so a test can wait for the
    // window to dispose of it.
    void run() override {}
};

class FakeSkins : public SkinServices
{
public:
    int loadersMade = 0;
    // Guarded pointer that turns null once the thread object is deleted; the construction test
    // waits on that.
    QPointer<QThread> loader;

    // Counts each request and hands out a fresh idle thread; the double itself keeps only the
    // guarded pointer and never deletes the thread.
    QThread *createDefaultDataThread() override
    {
        ++loadersMade;
        loader = new IdleLoader;
        return loader;
    }
};

class FakeHttp : public HttpServices
{
public:
    int cloudQueries = 0;

    // Writes fixed ids into the caller's record, so a test can tell from the record alone that the
    // query ran.
    void queryCloudUser(CloudUserData &record) override
    {
        ++cloudQueries;
        record.setRootId(QStringLiteral("root-7"));
        record.setUserId(QStringLiteral("user-7"));
    }
};

// Restarts start nothing and exits leave the test's event loop alone.
// ---- The form ---------------------------------------------------------------

template<typename Widget = QWidget>
Widget *part(const CMainWindowNew &window, const char *name)
{
    // Searches recursively by object name and type; with the default type any QWidget matches.
    auto *widget = window.findChild<Widget *>(QLatin1String(name));
    // A missing part aborts the whole run and names it, rather than handing the caller a null
    // pointer.
    if (!widget)
        qFatal("the main window has no %s", name);
    return widget;
}

// Multiplies each dimension by the DPI factor but leaves an unbounded side as it is; for example
// {70, kMax} at factor 2 gives {140, kMax}.
QSize scaled(const QSize &size, int factor)
{
    const auto component = [factor](int value) { return value >= QWIDGETSIZE_MAX ? value : value * factor; };
    return QSize(component(size.width()), component(size.height()));
}

// Qt's limit for an unbounded widget size, used for the sides the form leaves free.
constexpr int kMax = QWIDGETSIZE_MAX;

// One row of expected form geometry: object name, exact meta-object class name, and minimum and
// maximum sizes before scaling.
struct FormSizeRow
{
    const char *name;
    const char *className;
    QSize minimum;
    QSize maximum;
};

// The sizes the form fixes, before DPI scaling.
const FormSizeRow kFormSizes[] = {
    {"centralWidget", "BaseMainFormEx", {0, 0}, {kMax, kMax}},
    {"titleWidget", "QWidget", {70, 0}, {70, kMax}},
    {"photoWidget", "QWidget", {40, 40}, {40, 40}},
    {"lblPhoto", "VcardHeadLabel", {40, 40}, {40, 40}},
    {"lblStatus", "QLabel", {12, 12}, {12, 12}},
    {"spaceWidget", "QWidget", {0, 20}, {kMax, 20}},
    {"btnMessage", "ContactBtn", {70, 46}, {70, 46}},
    {"btnContact", "ContactBtn", {0, 46}, {kMax, 46}},
    {"btnApplication", "ContactBtn", {0, 46}, {kMax, 46}},
    {"btnWorkBench", "ContactBtn", {0, 46}, {kMax, 46}},
    {"btnDynamic", "ContactBtn", {70, 46}, {70, 46}},
    {"btnFileManage", "ContactBtn", {0, 36}, {kMax, 36}},
    {"btnCustomerService", "ContactBtn", {0, 36}, {kMax, 36}},
    {"btnHistoyMessage", "ContactBtn", {0, 36}, {kMax, 36}},
    {"btnCollect", "ContactBtn", {0, 36}, {kMax, 36}},
    {"btnSetting", "ContactBtn", {0, 36}, {kMax, 36}},
    {"mainStackedWidget", "QStackedWidget", {0, 0}, {kMax, kMax}},
};

// ---- The connection table ---------------------------------------------------

using WindowAct = std::function<void(CMainWindowNew &, TrayServices &)>;

// Shortcut to the signal hub singleton the window connects to; the tests emit its signals to reach
// the window.
MainSignalSender *hub()
{
    return MainSignalSender::instance();
}

} // namespace

// Registers the action type with Qt's meta-type system, which QTest::addColumn and QFETCH need to
// store and fetch it.
Q_DECLARE_METATYPE(WindowAct)

// The main window itself, built by the test with doubles of its neighbours.
class TstMainWindowNew : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructsHiddenWithItsServices();
    void constructsWithoutAnyService();
    void formNamesAndSizes_data();
    void formNamesAndSizes();
    void formLayoutsAndPages();
    void navigationTypesAndTooltips();
    void headAndStatusPicturesAtTheScaledSize_data();
    void headAndStatusPicturesAtTheScaledSize();
    void minimumWidthFromTheListWidth_data();
    void minimumWidthFromTheListWidth();
    void languageChangeRetranslates();
    void connectionTable_data();
    void connectionTable();
    void systemMessageReachesThePopUp();
    void skinChangeRestylesTheColumn();
    void republishPresenceAnnouncesTheRecord_data();
    void republishPresenceAnnouncesTheRecord();
    void cloudUserAskedOnlyWithoutAnId_data();
    void cloudUserAskedOnlyWithoutAnId();
    void loginFinishedStartsTheCacheTrimmer();

private:
    // Builds a window with the default constructor; it picks up whatever services init or the test
    // installed beforehand.
    std::unique_ptr<CMainWindowNew> makeWindow();
    // Writes or removes the stored list width in the signed-in user's config file before a window
    // reads it.
    void storeListWidth(const QVariant &width);

    CTestEnvironment m_env;
    // Created once for the whole run; the data and setting pointers below are borrowed from it and
    // stay valid while it lives.
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    FakeTray m_tray;
    FakeSkins m_skins;
    FakeHttp m_http;
    CQuietLauncher m_launcher;
    // Filled by FakeSysMessage through its reference and cleared by init.
    QStringList m_shownMessages;
    // Incremented by the factories installed in init, so a test can count how many pop-ups and
    // checkers the window made.
    int m_sysMessagesMade = 0;
    int m_upgradesMade = 0;
};

void TstMainWindowNew::initTestCase()
{
    // Everything after this depends on the environment, so a bad one fails the run at once.
    QVERIFY(m_env.isValid());
    // The program's folder is the current one, where the skin's pictures are.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
}

void TstMainWindowNew::init()
{
    // Each test starts unscaled; the DPI tests raise the factor before building their window,
    // since sizes are scaled at construction.
    dpiSetFactor(1.0);
    m_user->publish();
    // Removes any width a previous row stored, so the minimum width falls back to its default.
    storeListWidth(QVariant());
    // The doubles are fixture members shared by all tests, so their counters restart here.
    m_tray.menuRetranslations = 0;
    m_tray.toolTipUpdates = 0;
    m_skins.loadersMade = 0;
    m_http.cloudQueries = 0;
    m_shownMessages.clear();
    m_sysMessagesMade = 0;
    m_upgradesMade = 0;

    // The members themselves are installed by address; cleanup detaches them again before the next
    // test installs them afresh.
    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.skins.setObject(&m_skins);
    services.http.setObject(&m_http);
    services.launcher.setObject(&m_launcher);
    // Each call of this factory builds a new pop-up double writing into the shared list and counts
    // the call.
    services.sysMessage.set([this] {
        ++m_sysMessagesMade;
        return std::make_unique<FakeSysMessage>(m_shownMessages);
    });
    // Hands out a plain UpgradeServices and only counts how often the window asks for one.
    services.upgrade.set([this] {
        ++m_upgradesMade;
        return std::make_unique<UpgradeServices>();
    });
}

void TstMainWindowNew::cleanup()
{
    // Leaves the services as a default-constructed value, the same state
    // constructsWithoutAnyService starts from, so no test sees another's doubles.
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    // Resets the recorder so the bus tests' counts come only from their own window.
    CBusRecorder::reset();
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstMainWindowNew::makeWindow()
{
    return std::make_unique<CMainWindowNew>();
}

void TstMainWindowNew::storeListWidth(const QVariant &width)
{
    // Opens the user's new config path as an INI file; the width key lives under the RectNew
    // group.
    QSettings file(m_setting->getNewConfigPath(), QSettings::IniFormat);
    // An invalid variant means no stored width, so the key is removed rather than written as
    // empty.
    if (width.isValid())
        file.setValue(QStringLiteral("RectNew/leftwidth"), width);
    else
        file.remove(QStringLiteral("RectNew/leftwidth"));
    // Flushes to disk so the window built next reads the new value.
    file.sync();
}

// The window exists but shows nothing until the login finishes; it keeps
// one pop-up and one checker of its own and starts the skin loader, which
// goes once it has finished.
void TstMainWindowNew::constructsHiddenWithItsServices()
{
    const auto window = makeWindow();

    QVERIFY(!window->isVisible());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->windowFlags().testFlag(Qt::Dialog));
    QVERIFY(window->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(window->windowTitle(), CommonFun::getProductShowName());
    // The pop-up and upgrade factories each ran once during construction, and one skin loader was
    // started.
    QCOMPARE(m_sysMessagesMade, 1);
    QCOMPARE(m_upgradesMade, 1);
    QCOMPARE(m_skins.loadersMade, 1);
    // QTRY_VERIFY spins the event loop until the finished loader has been deleted, or fails on
    // timeout.
    QTRY_VERIFY(m_skins.loader.isNull());

    int clocks = 0;
    int versionChecks = 0;
    // Only direct children are counted, not timers owned by child widgets; the clock must run at
    // 1000 ms, while the 14400000 ms one, four hours, exists but is not started.
    for (const QTimer *timer : window->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        clocks += timer->isActive() && timer->interval() == 1000;
        versionChecks += !timer->isActive() && timer->interval() == 14400000;
    }
    QCOMPARE(clocks, 1);
    QCOMPARE(versionChecks, 1);

    // A fresh window: offline until a login, no presence chosen yet.
    QVERIFY(window->isOffline());
    QCOMPARE(window->getChosenStatus(), 0);
    QCOMPARE(window->getMyStatus(), 0);
    QVERIFY(!window->isLoggerChanged());
    QVERIFY(!window->isMaxWindow());
}

// Builds the window with the service slots left as a default-constructed value and checks that it
// still constructs, accepts a system message and shows itself on a login presence.
void TstMainWindowNew::constructsWithoutAnyService()
{
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);

    const auto window = makeWindow();

    QVERIFY(!window->isVisible());
    // No pop-up double is installed here, so the test only requires that emitting does not break
    // the window.
    emit window->signal_showSysMsg(MessageData());
    // Applying a login presence is what makes the window visible, here with presence 1.
    window->applyLoginPresence(1);
    QVERIFY(window->isVisible());
}

void TstMainWindowNew::formNamesAndSizes_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");

    // Each form row is repeated at factors 1 and 2, giving 34 rows with names like "btnMessage at
    // 2".
    for (int factor : {1, 2}) {
        for (const FormSizeRow &row : kFormSizes) {
            QTest::addRow("%s at %d", row.name, factor)
                << factor << QString::fromLatin1(row.name) << QString::fromLatin1(row.className)
                << scaled(row.minimum, factor) << scaled(row.maximum, factor);
        }
    }
}

// Every size is scaled once, by the window's one pass over its tree.
void TstMainWindowNew::formNamesAndSizes()
{
    QFETCH(int, factor);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    // Set before the window is built, since the scaling pass happens at construction; a second
    // pass would give four times the size at factor 2.
    dpiSetFactor(factor);
    const auto window = makeWindow();

    const QWidget *widget = part(*window, name.toLatin1().constData());
    // Compares the exact class name, so a subclass or a plain QWidget in place of a ContactBtn
    // fails.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
}

void TstMainWindowNew::formLayoutsAndPages()
{
    const auto window = makeWindow();

    QCOMPARE(window->objectName(), QStringLiteral("CMainWindowNew"));
    QCOMPARE(window->centralWidget(), part(*window, "centralWidget"));
    // Each layout looked for below the widget it lays out (the navigation
    // buttons have inner layouts of the same names).
    const std::tuple<const char *, const char *, QMargins> margins[] = {
        {"centralWidget", "horizontalLayout_2", {0, 0, 0, 0}}, {"titleWidget", "verticalLayout_3", {2, 2, 0, 2}},
        {"transWidget", "verticalLayout_9", {0, 0, 0, 0}},    {"bgWidget", "verticalLayout_5", {0, 20, 0, 20}},
        {"widget", "horizontalLayout", {0, 2, 3, 3}},          {"messageWidget", "verticalLayout_6", {0, 1, 1, 1}},
        {"contactWidget", "verticalLayout_4", {0, 1, 1, 1}},   {"applicationWidget", "horizontalLayout_3", {0, 1, 1, 1}},
        {"dynamicWidget", "verticalLayout_7", {0, 1, 1, 1}},   {"collectWidget", "verticalLayout_8", {0, 1, 1, 1}},
        {"appNewWidget", "verticalLayout_10", {0, 0, 0, 0}},
    };
    // For each owner its direct layout is checked by name and margins; for example bgWidget must
    // have 20 above and below.
    for (const auto &[owner, name, expected] : margins) {
        const QLayout *layout = part(*window, owner)->layout();
        QCOMPARE(layout->objectName(), QLatin1String(name));
        const QMargins actual = layout->contentsMargins();
        // On failure the message names the layout and gives its actual left, top, right and bottom
        // margins.
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1: %2,%3,%4,%5").arg(QLatin1String(name))
                                                    .arg(actual.left()).arg(actual.top()).arg(actual.right())
                                                    .arg(actual.bottom())));
    }
    // This layout is found below bgWidget by name and must keep 6 pixels between its items.
    QCOMPARE(part(*window, "bgWidget")->findChild<QLayout *>(QStringLiteral("verticalLayout"))->spacing(), 6);

    // The pages in the stack's order, each with the inner layout its content goes to.
    const std::pair<const char *, const char *> pages[] = {
        {"messageWidget", "verticalLayout_message"},   {"contactWidget", "verticalLayout_contact"},
        {"applicationWidget", "verticalLayout_app"},   {"dynamicWidget", "verticalLayout_Dynamice"},
        {"collectWidget", "verticalLayout_collect"},   {"appNewWidget", "verticalLayout_appNew"},
    };
    const auto *stack = part<QStackedWidget>(*window, "mainStackedWidget");
    // Six pages, starting on the message page; the count also keeps the loop within the pages
    // array.
    QCOMPARE(stack->count(), 6);
    QCOMPARE(stack->currentIndex(), 0);
    // Index i pairs the stack's page with pages[i], so the array's order must match the stack's
    // order.
    for (int i = 0; i < stack->count(); ++i) {
        QCOMPARE(stack->widget(i)->objectName(), QLatin1String(pages[i].first));
        QVERIFY2(stack->widget(i)->findChild<QLayout *>(QLatin1String(pages[i].second)), pages[i].second);
    }
}

// Each button carries the type it reports when clicked; the customer
// service entry waits for an agent, the new workbench's never shows.
void TstMainWindowNew::navigationTypesAndTooltips()
{
    const auto window = makeWindow();

    // Each entry: object name, reported icon type, untranslated tooltip key, and whether the
    // button is shown.
    const std::tuple<const char *, int, const char *, bool> buttons[] = {
        {"btnMessage", 0, "messageChat", true},         {"btnContact", 1, "contactButton", true},
        {"btnApplication", 2, "workBench", true},       {"btnDynamic", 3, "colleagueCircle", true},
        {"btnCollect", 4, "favorite", true},            {"btnWorkBench", 5, "workBench", false},
        {"btnSetting", 6, "more", true},                {"btnHistoyMessage", 7, "msgManager", true},
        {"btnCustomerService", 8, "serviceonline", false}, {"btnFileManage", 9, "fileManager", true},
    };
    for (const auto &[name, type, tooltip, shown] : buttons) {
        const auto *button = part<ContactBtn>(*window, name);
        QCOMPARE(button->getIconType(), type);
        // Tooltips are compared through tr, so the check holds whatever translation is installed.
        QCOMPARE(button->toolTip(), QObject::tr(tooltip));
        // Only the new workbench and customer service entries, types 5 and 8, start hidden.
        QCOMPARE(button->isHidden(), !shown);
        // Only the message button, type 0, starts selected, matching the stack's first page.
        QCOMPARE(button->isSelected(), type == 0);
    }
}

// Runs at factor 1 and at factor 2, which the row names give as 96 and 192 DPI.
void TstMainWindowNew::headAndStatusPicturesAtTheScaledSize_data()
{
    QTest::addColumn<int>("factor");

    QTest::newRow("96 DPI") << 1;
    QTest::newRow("192 DPI") << 2;
}

// After the login's skin, before any profile or connection: the default
// head, and the offline dot of the skin's theme in its corner, both as large
// as their labels.
void TstMainWindowNew::headAndStatusPicturesAtTheScaledSize()
{
    QFETCH(int, factor);
    dpiSetFactor(factor);
    const auto window = makeWindow();
    window->applyLoginSkin(QString());

    const QLabel *head = part<QLabel>(*window, "lblPhoto");
    const QLabel *status = part<QLabel>(*window, "lblStatus");
    // The head fills its 40 by 40 label and the status dot its 12 by 12 label, each times the
    // factor.
    QCOMPARE(head->pixmap(Qt::ReturnByValue).size(), QSize(40, 40) * factor);
    QCOMPARE(status->pixmap(Qt::ReturnByValue).size(), QSize(12, 12) * factor);
    // The dot sits in the head's bottom-right corner: 40 minus 12 gives 28 on each axis, 56 at
    // factor 2.
    QCOMPARE(status->geometry(), QRect(QPoint(28, 28) * factor, QSize(12, 12) * factor));
}

void TstMainWindowNew::minimumWidthFromTheListWidth_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("minimumWidth");

    // The base minimum width is 880 per factor; at factor 1 only a stored width from 248 to 320
    // widens it.
    QTest::newRow("none stored") << 1 << QVariant() << 880;
    QTest::newRow("not a number") << 1 << QVariant(QStringLiteral("wide")) << 880;
    QTest::newRow("below the list's width") << 1 << QVariant(246) << 880;
    QTest::newRow("the list's width") << 1 << QVariant(247) << 880;
    // The window widens by how far the list exceeds 247: 300 gives 880 + 53 = 933, and 320 gives
    // 953.
    QTest::newRow("wider list") << 1 << QVariant(300) << 933;
    QTest::newRow("widest list") << 1 << QVariant(320) << 953;
    QTest::newRow("too wide") << 1 << QVariant(321) << 880;
    // The stored width is compared with the scaled bounds and taken as it is.
    QTest::newRow("scaled: below the scaled width") << 2 << QVariant(300) << 1760;
    // At factor 2 the base and both bounds double: 494 is 247 times 2, so the width stays 1760,
    // while 600 gives 1760 + 106 = 1866.
    QTest::newRow("scaled: the scaled width") << 2 << QVariant(494) << 1760;
    QTest::newRow("scaled: wider list") << 2 << QVariant(600) << 1866;
    QTest::newRow("scaled: widest list") << 2 << QVariant(640) << 1906;
    // 641 is past the doubled upper bound of 640, so the stored width is ignored.
    QTest::newRow("scaled: too wide") << 2 << QVariant(641) << 1760;
}

void TstMainWindowNew::minimumWidthFromTheListWidth()
{
    QFETCH(int, factor);
    QFETCH(QVariant, stored);
    QFETCH(int, minimumWidth);
    dpiSetFactor(factor);
    // Written before the window exists, since the constructor reads it.
    storeListWidth(stored);

    const auto window = makeWindow();

    QCOMPARE(window->minimumWidth(), minimumWidth);
    // The minimum height does not depend on the stored width: 610 per factor.
    QCOMPARE(window->minimumHeight(), 610 * factor);
}

// The tooltips follow the language; the application entry then reads as
// "discovery", and the tray's menu is translated along.
void TstMainWindowNew::languageChangeRetranslates()
{
    const auto window = makeWindow();
    // Before any translation is installed, the tooltip is the raw key.
    QCOMPARE(part(*window, "btnApplication")->toolTip(), QStringLiteral("workBench"));

    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    // Delivers the queued LanguageChange events now, so the window retranslates before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part(*window, "btnApplication")->toolTip(), QObject::tr("discovery"));
    // Keeps the check from passing vacuously: the English text must differ from its key.
    QVERIFY(QObject::tr("discovery") != QLatin1String("discovery"));
    QCOMPARE(part(*window, "btnMessage")->toolTip(), QObject::tr("messageChat"));
    QCOMPARE(part(*window, "btnHistoyMessage")->toolTip(), QObject::tr("msgManager"));
    QCOMPARE(window->windowTitle(), QCoreApplication::translate("CMainWindowNew", "Plimsa"));
    // The tray's menu is retranslated once for the one language change.
    QCOMPARE(m_tray.menuRetranslations, 1);

    english.remove();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // After the translator goes, the tooltip shows the untranslated "discovery" key rather than
    // returning to "workBench".
    QCOMPARE(part(*window, "btnApplication")->toolTip(), QStringLiteral("discovery"));
}

void TstMainWindowNew::connectionTable_data()
{
    QTest::addColumn<WindowAct>("act");
    QTest::addColumn<QString>("logged");

    // Each row holds an action to run against a fresh window and the log text its slot must write.
    const auto row = [](const char *name, const WindowAct &act, const char *logged) {
        QTest::newRow(name) << act << QString::fromLatin1(logged);
    };
    // Wraps a tray signal without arguments, called through its member pointer on the tray the
    // test passes in.
    const auto fromTray = [](void (TrayServices::*signal)()) {
        return [signal](CMainWindowNew &, TrayServices &tray) { (tray.*signal)(); };
    };
    // Does the same for a hub signal without arguments; signals with arguments are written out
    // inline below.
    const auto fromHub = [](void (MainSignalSender::*signal)()) {
        return [signal](CMainWindowNew &, TrayServices &) { (hub()->*signal)(); };
    };
    // For the slots that ask the user first: the question is closed.
    const auto answered = [](const WindowAct &act) {
        // The close is arranged before the act, so a modal question the slot opens is closed
        // instead of blocking the test.
        return [act](CMainWindowNew &window, TrayServices &tray) {
            CModalDialogDriver::whenModal([](QWidget *dialog) { dialog->close(); });
            act(window, tray);
        };
    };

    // Each row's expected text is the entry line its slot writes to the log; the test matches it
    // as a substring of the logged lines.
    row("tray: show", fromTray(&TrayServices::signal_showMainWindow), "entry fun CMainWindowNew::slot_showMainWindow()");
    row("tray: online", fromTray(&TrayServices::signal_pAct1), "entry fun CMainWindowNew::slot_pActOnline()");
    row("tray: away", fromTray(&TrayServices::signal_pAct2), "entry fun CMainWindowNew::slot_pActAway()");
    row("tray: busy", fromTray(&TrayServices::signal_pAct3), "entry fun CMainWindowNew::slot_pActBusy()");
    row("tray: offline", fromTray(&TrayServices::signal_pAct5), "entry fun CMainWindowNew::slot_pActOffline()");
    row("tray: change user", [](CMainWindowNew &, TrayServices &tray) { emit tray.signal_changeuser(QString()); },
        "entry fun CMainWindowNew::slot_changeUser()");
    row("tray: quit", fromTray(&TrayServices::signal_closeMainWindow),
        "entry fun CMainWindowNew::slot_exitWithoutNotice()");
    row("profile", fromHub(&MainSignalSender::signal_myProfileReceived),
        "entry fun CMainWindowNew::slot_setMyProfileData()");
    row("logger changed", answered([](CMainWindowNew &, TrayServices &) { emit hub()->signal_loggerChanged(QStringLiteral("pc-2")); }),
        "entry fun CMainWindowNew::slot_loggerChanged()");
    row("network lost", [](CMainWindowNew &, TrayServices &) { emit hub()->signal_disConnectNet(false); },
        "entry fun CMainWindowNew::slot_disconnectnet()");
    row("connected", [](CMainWindowNew &, TrayServices &) { emit hub()->signal_isConnected(true); },
        "entry fun CMainWindowNew::slot_IsConnected()");
    row("socket error over", fromHub(&MainSignalSender::signal_changeSocketError),
        "entry fun CMainWindowNew::slot_changeSocketError()");
    row("close dialog: quit", [](CMainWindowNew &, TrayServices &) { emit MainWindowWarn::instance()->signal_close(); },
        "entry fun CMainWindowNew::slot_exit()");
    row("close dialog: hide", [](CMainWindowNew &, TrayServices &) { emit MainWindowWarn::instance()->signal_hide(); },
        "entry fun CMainWindowNew::slot_hideByBtnClose()");
    row("no hide", fromHub(&MainSignalSender::signal_noHide), "entry fun CMainWindowNew::slot_nohide()");
    row("started again", fromHub(&MainSignalSender::signal_application_reopen),
        "entry fun CMainWindowNew::slot_reopen()");
    row("skin", [](CMainWindowNew &, TrayServices &) { emit hub()->signal_skinChange(CommonFun::getSysUIData()); },
        " entry CMainWindowNew::slot_skinChange()");
    row("register state", [](CMainWindowNew &, TrayServices &) { emit hub()->signal_notifyRegisterState(2); },
        "entry fun CMainWindowNew::slot_notifyRegisterState()");
    row("login", fromHub(&MainSignalSender::signal_login), "entry fun CMainWindowNew::slot_login()");
    row("logout", fromHub(&MainSignalSender::signal_logout), "entry fun CMainWindowNew::slot_logout()");
    row("forced logout", [](CMainWindowNew &, TrayServices &) { emit hub()->signal_forceLogoutByMobile(QStringLiteral("android")); },
        "entry fun CMainWindowNew::slot_forceLogoutByMobile()");
    row("head picture", [](CMainWindowNew &, TrayServices &) { emit hub()->signal_UpdateFrdHead(QStringLiteral("ann"), QStringLiteral("a.png")); },
        "entry fun CMainWindowNew::slot_updateFrdHead()");
    row("account locked", answered(fromHub(&MainSignalSender::signal_accountHasLocked)),
        "entry fun CMainWindowNew::slot_accountHasLocked()");
    // Every navigation button reports its type to the same slot.
    const std::pair<const char *, int> buttons[] = {
        {"btnMessage", 0},       {"btnContact", 1},     {"btnApplication", 2},   {"btnDynamic", 3},
        {"btnSetting", 6},       {"btnCollect", 4},     {"btnHistoyMessage", 7}, {"btnCustomerService", 8},
        {"btnFileManage", 9},    {"btnWorkBench", 5},
    };
    // Each navigation button's signal is emitted with the button's own type, and the slot must log
    // that type.
    for (const auto &[name, type] : buttons) {
        QTest::addRow("button %s", name) << WindowAct([name = name](CMainWindowNew &window, TrayServices &) {
            ContactBtn *button = part<ContactBtn>(window, name);
            // The settings button opens its menu and waits for a choice.
            QTimer::singleShot(0, [] {
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
            });
            emit button->sign_btnClicked(button->getIconType());
        }) << QStringLiteral("slot_buttonClicked(int btnType): %1").arg(type);
    }
}

// A signal reaches its slot, and only once.
void TstMainWindowNew::connectionTable()
{
    QFETCH(WindowAct, act);
    QFETCH(QString, logged);
    CTestLog log;
    // Points the common functions at the signed-in user's settings before the window is built.
    CommonFun::setUserSetting(m_setting);
    {
        // The window lives only in this block, so it is destroyed, with anything it logs on the
        // way, before the log is read.
        const auto window = makeWindow();
        act(*window, m_tray);
    }
    // Exactly one matching line: none means the signal no longer reaches the slot, two means it is
    // connected twice.
    QCOMPARE(log.finishLines().filter(logged).size(), 1);
}

void TstMainWindowNew::systemMessageReachesThePopUp()
{
    const auto window = makeWindow();
    MessageData message;
    message.setNoticeText(QStringLiteral("maintenance at noon"));

    // Goes to the pop-up made at construction, which records the text into m_shownMessages.
    emit window->signal_showSysMsg(message);
    // The profile signal is what refreshes the tray's tooltip, once.
    emit hub()->signal_myProfileReceived();

    QCOMPARE(m_shownMessages, QStringList{QStringLiteral("maintenance at noon")});
    QCOMPARE(m_tray.toolTipUpdates, 1);
}

// The navigation column takes the skin's gradient and background, and the
// status icon the theme's pictures (a pack's theme has none: the green ones).
void TstMainWindowNew::skinChangeRestylesTheColumn()
{
    const auto window = makeWindow();
    SysUIData skin = CommonFun::getSysUIData();
    skin.setTransGradientStart(QStringLiteral("#102030"));
    skin.setTransGradientEnd(QStringLiteral("#405060"));
    skin.setTransWidgetStyle(QStringLiteral("border:none;"));
    skin.setBgWidgetStyle(QStringLiteral("background:transparent;"));

    emit hub()->signal_skinChange(skin);

    // Only the start and end of the style are checked, leaving the gradient's coordinates in
    // between free.
    const QString trans = part(*window, "transWidget")->styleSheet();
    QVERIFY2(trans.startsWith(QLatin1String("QWidget#transWidget{border:none; background-color: qlineargradient(")),
             qPrintable(trans));
    QVERIFY2(trans.endsWith(QLatin1String("stop:0 #102030, stop:1 #405060);}")), qPrintable(trans));
    // bgWidget's style is the skin's text wrapped in an id selector.
    QCOMPARE(part(*window, "bgWidget")->styleSheet(), QStringLiteral("QWidget#bgWidget{background:transparent;}"));
}

void TstMainWindowNew::republishPresenceAnnouncesTheRecord_data()
{
    QTest::addColumn<int>("presence");

    QTest::newRow("online") << 1;
    QTest::newRow("busy") << 4;
}

// With no presence chosen yet the record keeps its own; the account and
// contacts services read the window's copy through its whole address.
void TstMainWindowNew::republishPresenceAnnouncesTheRecord()
{
    QFETCH(int, presence);
    // Both receivers are recorded before the window exists, so any event it sends them is
    // captured.
    CBusRecorder::installEach({BusGuids::account, BusGuids::contacts});
    const auto window = makeWindow();
    ProxyConfig record;
    record.setJid(QStringLiteral("ann"));
    record.setPresence(presence);
    record.setPresenceFirstText(QStringLiteral("ann.account"));
    record.setPresenceSecondText(QStringLiteral("credential"));
    window->setLoginRecord(record);

    window->republishPresence();

    const QVector<RecordedEvent> events = CBusRecorder::events(4235);
    // One event to each receiver, account first, then contacts.
    QCOMPARE(CBusRecorder::receiversOf(events), QStringList({BusGuids::account, BusGuids::contacts}));
    for (const RecordedEvent &event : events) {
        // Each payload carries the two presence texts and the address of a record.
        const auto [first, second, address] = CEventPayload::read<QString, QString, qint64>(event.payload);
        QCOMPARE(first, QStringLiteral("ann.account"));
        QCOMPARE(second, QStringLiteral("credential"));
        // The address is of the window's own copy, not of the local record, so the receivers read
        // what the window holds.
        QCOMPARE(address, EventAddress::toValue(&window->loginRecord()));
        const ProxyConfig *announced = EventAddress::toObject<ProxyConfig>(address);
        QCOMPARE(announced->getJid(), QStringLiteral("ann"));
        // The announced record keeps the presence it was given, since none was chosen on the
        // window.
        QCOMPARE(announced->getPresence(), presence);
    }
}

void TstMainWindowNew::cloudUserAskedOnlyWithoutAnId_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("queries");
    QTest::addColumn<QString>("rootId");

    // With no user id the double runs once and fills root-7; a known id skips the query and leaves
    // the root empty.
    QTest::newRow("no user id: asked") << QString() << 1 << QStringLiteral("root-7");
    QTest::newRow("known user: not asked") << QStringLiteral("user-1") << 0 << QString();
}

void TstMainWindowNew::cloudUserAskedOnlyWithoutAnId()
{
    QFETCH(QString, userId);
    QFETCH(int, queries);
    QFETCH(QString, rootId);
    const auto window = makeWindow();
    CloudUserData record;
    record.setUserId(userId);

    window->queryCloudUser(record);

    QCOMPARE(m_http.cloudQueries, queries);
    // The root id is filled only by the double, so it shows whether the query ran.
    QCOMPARE(record.getRootId(), rootId);
}

// The first login starts the picture-cache trimmer, which asks the chat
// window once which files it still shows.
void TstMainWindowNew::loginFinishedStartsTheCacheTrimmer()
{
    // Installed before the window, so nothing the window sends to this receiver is missed.
    CBusRecorder::install(BusGuids::kestoview);
    const auto window = makeWindow();

    window->onLoginFinished();

    // Exactly one event with this id after a single onLoginFinished call.
    QCOMPARE(CBusRecorder::events(4919).size(), 1);
}

ORVANE_TEST_MAIN(TstMainWindowNew)
#include "tst_mainwindownew.moc"
