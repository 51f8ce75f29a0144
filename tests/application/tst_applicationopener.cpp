/*
 * Runs CApplicationOpener against a local HTTP test server and copies of real plug-in modules, and
 * checks what each application code reaches. Before each test, init resets the server, makes the
 * link path redirect to RealLink and the statistics path answer JSON, builds a fresh ProgramFolder
 * holding three plug-in modules, and loads Quellin up front. outcome() gathers the events each
 * plug-in recorded, the vote window count from FakeVotes and the addresses caught by m_browser
 * into one string list, so each data row compares a single list. cleanup drops the folder, which
 * unloads the plug-ins before the next test.
 */
#include "ApplicationCodes.h"
#include "CApplicationOpener.h"
#include "CEventPayload.h"
#include "CHostServices.h"
#include "CHttpGetThirdPartyRealLink.h"
#include "CHttpTestWorld.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginManager.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The server answers this path with a redirect to RealLink; opensByCode counts requests to it to
// tell browser opens from built-in ones.
const char LinkPath[] = "/sso/app/open";
// initTestCase points the dataCollect setting at this path, so the usage reports sent by
// reportUsage arrive here.
const char StatPath[] = "/center/iapp/submitIappStatLogger.do";
// Rows that end in the browser expect exactly this address, the target of the redirect rather than
// the link itself.
const char RealLink[] = "https://app.example.com/real?ticket=t1";

// A throw-away program folder whose "plugins" folder holds the stand-ins of
// the sibling plug-ins, built as real modules.
class ProgramFolder
{
public:
    // Creates the plugins subfolder inside the temporary directory and makes the plug-in manager
    // look in this folder.
    ProgramFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("plugins"));
        PluginManager::instance()->setProgramFolder(m_dir.path());
    }
    // Members are destroyed after this body runs, so the temporary directory and its module files
    // are removed only after the plug-ins are unloaded and the folder setting is cleared.
    ~ProgramFolder()
    {
        PluginManager::instance()->unloadPlugin();
        PluginManager::instance()->setProgramFolder(QString());
    }
    // Copies lib<name>.so from TEST_PLUGIN_DIR into plugins; for "Dovrel" that is libDovrel.so.
    // QFile::copy does not overwrite an existing file and returns false if the source is missing.
    bool add(const QString &name) const
    {
        const QString library = QStringLiteral("lib") + name + QStringLiteral(".so");
        return QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/") + library,
                           m_dir.filePath(QStringLiteral("plugins/") + library));
    }

private:
    QTemporaryDir m_dir;
};

// Counts calls to showVoteWidget; outcome() reports a nonzero count as "vote window N".
class FakeVotes : public VoteServices
{
public:
    void showVoteWidget() override { ++shown; }
    int shown = 0;
};

} // namespace

// What opening an application reaches: the events each stand-in plug-in
// received, the vote window and the addresses handed to the browser.
class TstApplicationOpener : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensByCode_data();
    void opensByCode();
    void pluginIsLoadedOnce();
    void usageIsReportedExceptForTheCentre();

private:
    QStringList outcome() const;
    static QStringList eventsOf(const char *pluginId);

    // Created once in initTestCase and kept across tests; init only resets its server.
    std::unique_ptr<CHttpTestWorld> m_world;
    // Rebuilt by init and released by cleanup, so every test starts with freshly loaded plug-ins.
    std::unique_ptr<ProgramFolder> m_folder;
    FakeVotes m_votes;
    // Collects the addresses the opener hands to the browser; init clears them between tests.
    CTestLinkCatcher m_browser;
};

void TstApplicationOpener::initTestCase()
{
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Points the usage-report setting at StatPath on this server, so reportUsage reaches the reply
    // that init prepares.
    QVERIFY(m_world->pointUrls({{QStringLiteral("dataCollect/submitIappStatLoggerUrl"), QLatin1String(StatPath)}}));
    // Registers m_votes with the host services, so the vote application calls its showVoteWidget.
    CHostServices::instance().votes.setObject(&m_votes);
}

void TstApplicationOpener::init()
{
    m_world->resetServer();
    m_world->server().setReply(QLatin1String(LinkPath), CTestHttpServer::Reply::redirect(RealLink));
    m_world->server().setReply(QLatin1String(StatPath), CTestHttpServer::Reply::json(R"({"code":"200"})"));
    m_folder = std::make_unique<ProgramFolder>();
    // Fails the test if a module is missing or cannot be copied.
    for (const char *name : {"Dovrel", "Mostrak", "Quellin"})
        QVERIFY(m_folder->add(QLatin1String(name)));
    // The call plug-in is loaded at start-up, never on demand.
    PluginManager::instance()->loadPluginDllInst(QStringLiteral("Quellin.dll"));
    // Confirms that the load by file name worked; the voice conference row expects Quellin's
    // event.
    QVERIFY(!PluginManager::instance()->isPluginNull(QLatin1String(PLUGIN_ID_QUELLIN)));
    m_votes.shown = 0;
    m_browser.urls.clear();
}

void TstApplicationOpener::cleanup()
{
    m_folder.reset();
}

// Turns each entry of the "records" property on the plug-in's message-process object into "<name>
// <id> <hex payload>". An empty payload leaves a trailing space, as in "Mostrak 4897 ". A plug-in
// that is not loaded yields no lines.
QStringList TstApplicationOpener::eventsOf(const char *pluginId)
{
    QStringList events;
    PluginInterface *plugin = PluginManager::instance()->getPlugin(QLatin1String(pluginId));
    if (!plugin)
        return events;
    for (const QVariant &entry : plugin->getMessageProcess()->property("records").toList()) {
        const QVariantMap record = entry.toMap();
        events << QStringLiteral("%1 %2 %3")
                      .arg(plugin->pluginName())
                      .arg(record.value(QStringLiteral("id")).toInt())
                      .arg(QString::fromLatin1(record.value(QStringLiteral("payload")).toByteArray().toHex()));
    }
    return events;
}

QStringList TstApplicationOpener::outcome() const
{
    // The order is fixed: Dovrel, Mostrak and Quellin events, then the vote window, then browser
    // addresses. The expected lists in the data rows follow this order.
    QStringList seen = eventsOf(PLUGIN_ID_DOVREL) + eventsOf(PLUGIN_ID_MOSTRAK) + eventsOf(PLUGIN_ID_QUELLIN);
    // Only a shown window adds a line, so rows without the vote code expect none.
    if (m_votes.shown)
        seen << QStringLiteral("vote window %1").arg(m_votes.shown);
    for (const QString &url : m_browser.texts())
        seen << QStringLiteral("browser ") + url;
    return seen;
}

void TstApplicationOpener::opensByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("expected");

    // %1 stands for the server's base URL. opensByCode fills it in with arg(), because the port is
    // known only at run time.
    const QString link = QStringLiteral("%1") + QLatin1String(LinkPath);
    const QString noPayload = QString();
    // The file manager event carries a payload written by CEventPayload from two strings.
    // Comparing its hex form checks the exact bytes.
    const QString cloudFiles
        = QString::fromLatin1(CEventPayload::write(QStringLiteral("cloudfile"), QStringLiteral("AllFile")).toHex());
    QTest::newRow("file manager") << QString(APP_CODE_FILE_MANAGER) << link
                                  << QStringList{QStringLiteral("Dovrel 4584 ") + cloudFiles};
    QTest::newRow("votes") << QString(APP_CODE_VOTE) << link << QStringList{QStringLiteral("vote window 1")};
    QTest::newRow("voice conference") << QString(APP_CODE_VOICE_CONFERENCE) << link
                                      << QStringList{QStringLiteral("Quellin 4750 ")};
    QTest::newRow("multimedia 1") << QString(APP_CODE_MULTIMEDIA_1) << link
                                  << QStringList{QStringLiteral("Mostrak 4897 ")};
    QTest::newRow("multimedia 2") << QString(APP_CODE_MULTIMEDIA_2) << link
                                  << QStringList{QStringLiteral("Mostrak 4898 ")};
    QTest::newRow("multimedia 3") << QString(APP_CODE_MULTIMEDIA_3) << link
                                  << QStringList{QStringLiteral("Mostrak 4899 ")};
    // Codes are whole texts, case-sensitive: these are ordinary applications.
    QTest::newRow("file manager in capitals") << QStringLiteral("IAPP68") << link
                                              << QStringList{QStringLiteral("browser ") + RealLink};
    QTest::newRow("longer code") << QStringLiteral("iapp1070") << link
                                 << QStringList{QStringLiteral("browser ") + RealLink};
    QTest::newRow("web application") << QStringLiteral("crm") << link
                                     << QStringList{QStringLiteral("browser ") + RealLink};
    // Without a link, an ordinary code opens nothing and sends no request.
    QTest::newRow("no link") << QStringLiteral("crm") << QString() << QStringList();
    QTest::newRow("centre tile") << QString(APP_CODE_APP_CENTER) << QString() << QStringList();
    // The server's link itself must never hand a local file or program over.
    QTest::newRow("file link") << QStringLiteral("crm") << QStringLiteral("file:///etc/passwd") << QStringList();
    QTest::newRow("mail link") << QStringLiteral("crm") << QStringLiteral("mailto:a@b.c") << QStringList();
}

void TstApplicationOpener::opensByCode()
{
    QFETCH(QString, code);
    QFETCH(QString, link);
    QFETCH(QStringList, expected);

    // The QPointer becomes null once the resolver object is deleted. The wait below uses this to
    // know that link handling is over, and it passes at once when no resolver is returned.
    QPointer<CHttpGetThirdPartyRealLink> resolver
        = CApplicationOpener::open(code, link.arg(m_world->server().baseUrl()));
    // Gives up after 20 seconds, failing the row if the resolver is never deleted.
    QVERIFY(QTest::qWaitFor([&] { return resolver.isNull(); }, 20000));
    // Delivers events still posted before the outcome is read.
    QCoreApplication::sendPostedEvents();

    QCOMPARE(outcome(), expected);
    // Built-in applications never ask the service for their link.
    QCOMPARE(m_world->server().requestCount(QLatin1String(LinkPath)),
             expected.value(0).startsWith(QLatin1String("browser")) ? 1 : 0);
}

void TstApplicationOpener::pluginIsLoadedOnce()
{
    PluginManager *plugins = PluginManager::instance();
    // init does not load Mostrak. The first open must load it, and the second must reuse that
    // instance: the pointer and the plug-in list size stay the same.
    QVERIFY(plugins->isPluginNull(QLatin1String(PLUGIN_ID_MOSTRAK)));

    QVERIFY(CApplicationOpener::openBuiltIn(APP_CODE_MULTIMEDIA_1));
    PluginInterface *loaded = plugins->getPlugin(QLatin1String(PLUGIN_ID_MOSTRAK));
    QVERIFY(loaded);
    const int pluginCount = plugins->getPluginList().size();
    QVERIFY(CApplicationOpener::openBuiltIn(APP_CODE_MULTIMEDIA_1));
    // Delivers the events from both opens, so Mostrak has recorded one event for each open.
    QCoreApplication::sendPostedEvents();

    QCOMPARE(plugins->getPlugin(QLatin1String(PLUGIN_ID_MOSTRAK)), loaded);
    QCOMPARE(plugins->getPluginList().size(), pluginCount);
    QCOMPARE(eventsOf(PLUGIN_ID_MOSTRAK), QStringList({QStringLiteral("Mostrak 4897 "), QStringLiteral("Mostrak 4897 ")}));
}

void TstApplicationOpener::usageIsReportedExceptForTheCentre()
{
    // Four reports are sent but only two arrive: the app-centre code and the empty code are
    // dropped.
    CApplicationOpener::reportUsage(APP_CODE_APP_CENTER);
    CApplicationOpener::reportUsage(QString());
    // A code with the form's own separators must arrive whole.
    CApplicationOpener::reportUsage(QStringLiteral("a b&clientSource=x"));
    CApplicationOpener::reportUsage(APP_CODE_VOTE);

    // Waits for the two expected requests; the size check after it catches a third.
    QVERIFY(m_world->server().waitForRequests(QLatin1String(StatPath), 2));
    const QList<CTestHttpServer::Request> requests = m_world->server().requests(QLatin1String(StatPath));
    QCOMPARE(requests.size(), 2);
    QStringList reported;
    for (const CTestHttpServer::Request &request : requests) {
        reported << request.formValue(QStringLiteral("appCode"));
        // Every request carries clientSource=pc, even the one whose code contains
        // "&clientSource=x". This shows the code travels as a single encoded form value.
        QCOMPARE(request.formValue(QStringLiteral("clientSource")), QStringLiteral("pc"));
    }
    // Sorted because the two requests may arrive in either order. "iapp74" is the value reported
    // for APP_CODE_VOTE.
    reported.sort();
    QCOMPARE(reported, QStringList({QStringLiteral("a b&clientSource=x"), QStringLiteral("iapp74")}));
}

ORVANE_TEST_MAIN(TstApplicationOpener)
#include "tst_applicationopener.moc"
