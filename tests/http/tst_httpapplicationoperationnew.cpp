/*
 * Tests the application-operation worker against a loopback HTTP server, one operation at a time.
 * initTestCase starts a shared CHttpTestWorld and points each operation's URL-table key at a
 * loopback path, and init clears the server before every test function. Each test sets the reply
 * for a path and builds a WorkbenchRun, which holds the worker, a log of its signals and the run
 * that gathers its monitor records. It then starts one operation, waits until the run reports the
 * worker gone, and checks the logged answers, the records or the request the server received. The
 * workbenchOperations table feeds the data-driven tests, so a new operation needs a row there.
 */
#include "CHttpAppRecordLines.h"
#include "CHttpApplicationOperationNew.h"
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Worker = CHttpApplicationOperationNew;

// Reply delay for the timeout test: far beyond its 100 ms worker timeout, so only the worker's own
// timer can end the request.
const int HoldMs = 120000;
// Content-Type expected from operations whose formHeaders column is false; the charset variant
// below, with its trailing semicolon, comes together with the PcClient User-Agent.
const QByteArray PlainFormType = "application/x-www-form-urlencoded";
const QByteArray FormHeadersType = "application/x-www-form-urlencoded; charset=UTF-8;";

// One request operation of the worker: its URL-table key, the loopback path
// it is pointed at, how a test starts it, the word its answers are logged
// under, and whether it judges 302 and 480 as the sign-on's.
struct WorkbenchOperation
{
    // Lookup key for workbenchOperation and the first part of every dispatch row name.
    const char *name;
    // URL-table key that initTestCase maps to path through pointUrls.
    const char *key;
    const char *path;
    // Starts the operation with fixed arguments; tests that need other arguments pass their own
    // starter instead.
    std::function<void(Worker *)> start;
    // Prefix of this operation's log lines; nullptr for the statistic, which emits no answer, so
    // dispatch_data expects an empty list for it.
    const char *word;
    // When true, a 480 status produces no answer line in dispatch_data, because the sign-on
    // handles it.
    bool signOnStatuses;
};

// Built once, on the first call, and shared by every test; its order fixes the order of the
// dispatch rows.
const QList<WorkbenchOperation> &workbenchOperations()
{
    static const QList<WorkbenchOperation> operations{
        { "add", "/ApplicationCenter/add", "/wb/add", [](Worker *w) { w->addApp("app1"); }, "add", true },
        { "remove", "/ApplicationCenter/remove", "/wb/remove", [](Worker *w) { w->removeApp("app1"); }, "remove",
          true },
        { "info", "/ApplicationCenter/getinfonew", "/wb/info", [](Worker *w) { w->getApplicationInfo("app1"); },
          "info", true },
        { "my applications", "/ApplicationCenter/myApplicationNewUrl", "/wb/myapps",
          [](Worker *w) { w->getMyApplication("-1"); }, "myApps", true },
        { "search", "/ApplicationCenter/search", "/wb/search", [](Worker *w) { w->searchRequest("Mail"); },
          "search", false },
        { "centre", "/ApplicationCenter/listAppsInCenter", "/wb/centre",
          [](Worker *w) { w->listAppsInCenterRequest(); }, "centre", false },
        { "group", "/ApplicationCenter/listGroup", "/wb/group", [](Worker *w) { w->listGroupApplication("g1", 0); },
          "group", true },
        { "group tree", "/ApplicationCenter/listGroupTree", "/wb/tree",
          [](Worker *w) { w->listGroupTreeApplication("g1"); }, "tree", true },
        { "status", "/ApplicationCenter/checkStatus", "/wb/status", [](Worker *w) { w->checkWorkBenchStatus("3"); },
          "status", true },
        { "statistic", "/dataCollect/submitIappStatLoggerUrl", "/wb/stat",
          [](Worker *w) { w->submitIappStatLogger("app1", "pc"); }, nullptr, true },
    };
    return operations;
}

// Linear search by name; an unknown name aborts the test binary through qFatal instead of
// returning.
const WorkbenchOperation &workbenchOperation(const QString &name)
{
    for (const WorkbenchOperation &operation : workbenchOperations()) {
        if (name == QLatin1String(operation.name))
            return operation;
    }
    qFatal("no operation %s", qPrintable(name));
}

// Every answer of one worker, in order, as "word:outcome", with the
// arguments of the last one.
class WorkbenchLog
{
public:
    // Each lambda captures this with no context object, so the log has to stay alive for as long
    // as the worker can emit.
    explicit WorkbenchLog(Worker *worker)
    {
        QObject::connect(worker, &Worker::signal_addAppFinish, [this](bool ok, QString code, QStringList groups) {
            add("add", ok, { code, groups });
        });
        QObject::connect(worker, &Worker::signal_removeAppFinish,
                         [this](bool ok, QString code) { add("remove", ok, { code }); });
        // The info arrives by non-const reference and is copied into the variant, so later changes
        // by the worker don't reach the log.
        QObject::connect(worker, &Worker::signal_getNewApplicationInfo, [this](bool ok, CApplicationDataNew &info) {
            add("info", ok, { QVariant::fromValue(info) });
        });
        // This signal carries no flag; it is logged as a success, and its failure arrives on
        // signal_getMyApplicationFail below, which shares the word myApps.
        QObject::connect(worker, &Worker::signal_myNewApplications,
                         [this](CApplicationDataNew recommended, QList<CApplicationDataNew> common, QString version) {
                             add("myApps", true, { QVariant::fromValue(recommended), QVariant::fromValue(common), version });
                         });
        QObject::connect(worker, &Worker::signal_getMyApplicationFail, [this] { add("myApps", false, {}); });
        QObject::connect(worker, &Worker::signal_applicationSearchFinish,
                         [this](bool ok, QList<CApplicationDataNew> found) {
                             add("search", ok, { QVariant::fromValue(found) });
                         });
        QObject::connect(worker, &Worker::signal_listAppsInCenterFinish,
                         [this](bool ok, QList<CApplicationDataNew> centre) {
                             add("centre", ok, { QVariant::fromValue(centre) });
                         });
        QObject::connect(worker, &Worker::signal_listGroupApplicationFinish,
                         [this](bool ok, QString groupId, CApplicationDataNew group) {
                             add("group", ok, { groupId, QVariant::fromValue(group) });
                         });
        QObject::connect(worker, &Worker::signal_listGroupTreeApplicationFinish,
                         [this](bool ok, QString groupId, QList<CApplicationDataNew> tree) {
                             add("tree", ok, { groupId, QVariant::fromValue(tree) });
                         });
        // The outcome logged is needUpdate itself, so "status:false" stands both for an up-to-date
        // reply and for a failed one.
        QObject::connect(worker, &Worker::signal_applicationStatusFinish,
                         [this](bool needUpdate) { add("status", needUpdate, {}); });
    }

    // One entry per emitted signal, in emission order; tests compare the whole list, so an extra
    // or repeated answer fails.
    QStringList lines;
    // Replaced on each emission; empty after the fail and status signals, which carry no arguments
    // here.
    QVariantList last;

private:
    void add(const char *word, bool outcome, const QVariantList &arguments)
    {
        // For example add("add", true, …) appends "add:true".
        lines << QStringLiteral("%1:%2").arg(QLatin1String(word), outcome ? "true" : "false");
        last = arguments;
    }
};

// A worker's run: its answers, its monitor records, its end.
struct WorkbenchRun
{
    // Created with new and never deleted here; worker is declared first because log and run use it
    // when they are initialised.
    Worker *worker = new Worker;
    WorkbenchLog log{ worker };
    CHttpWorkerRun run{ worker, &Worker::signal_getMyApplicationFail };
};

} // namespace

// Lets requestBodies_data use a std::function column, and lets requestBodies QFETCH it.
Q_DECLARE_METATYPE(std::function<void(CHttpApplicationOperationNew *)>)

class TstHttpApplicationOperationNew : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requestBodies_data();
    void requestBodies();
    void addedGroups_data();
    void addedGroups();
    void refusalsAreRecorded_data();
    void refusalsAreRecorded();
    void detailReply();
    void searchDropsEntriesWithoutCode();
    void centreListShowsNoMarks();
    void myApplications();
    void groupAndTree_data();
    void groupAndTree();
    void workbenchStatus_data();
    void workbenchStatus();
    void timeoutAnswersThePendingRequestOnce_data();
    void timeoutAnswersThePendingRequestOnce();
    void statisticHasNoTimeout();

private:
    void answer(const char *path, const QByteArray &body);

    // One world for all test functions, created in initTestCase and cleared by init.
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpApplicationOperationNew::initTestCase()
{
    // Called before the world starts and before any worker is built.
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    // A failed QVERIFY here ends initTestCase, and with it the whole test class.
    QVERIFY(m_world->start());
    QMap<QString, QString> urls;
    // Maps every operation's key to its loopback path, so each request the worker sends lands on
    // the test server.
    for (const WorkbenchOperation &operation : workbenchOperations())
        urls.insert(QLatin1String(operation.key), QLatin1String(operation.path));
    QVERIFY(m_world->pointUrls(urls));
}

void TstHttpApplicationOperationNew::init()
{
    // Clears replies and recorded requests, so requestCount and requests().first() in later tests
    // see only their own run.
    m_world->resetServer();
}

void TstHttpApplicationOperationNew::answer(const char *path, const QByteArray &body)
{
    // Wraps the body as a JSON reply for that path; dispatch and the timeout tests build their
    // replies themselves.
    m_world->server().setReply(QLatin1String(path), CTestHttpServer::Reply::json(body));
}

void TstHttpApplicationOperationNew::dispatch_data()
{
    // Grid of rows: every operation, times every status from dispatchStatuses, times a valid, a
    // malformed and a wrongly typed body.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");

    // Per operation: a reply it reads as a success, and one whose member of
    // another type makes it a failure.
    const QMap<QString, QPair<QByteArray, QByteArray>> bodies{
        { "add", { R"({"code":0,"groupInfo":{"groupId":"g1"}})", R"({"code":"0"})" } },
        { "remove", { R"({"code":0})", R"({"code":"0"})" } },
        { "info", { R"({"code":0,"data":{"appCode":"app1"}})", R"({"code":0,"data":{"remindVersion":"2"}})" } },
        { "my applications",
          { R"({"code":0,"result":{"common":[]},"version":"7"})", R"({"code":0,"result":{"common":{"a":{}}}})" } },
        { "search", { R"({"code":0,"result":[{"appCode":"a1"}]})", R"({"code":0,"result":[{"appCode":"a1","isAdd":"true"}]})" } },
        { "centre", { R"({"code":0,"result":[]})", R"({"code":"0","result":[]})" } },
        { "group", { R"({"code":0,"result":{"groupId":"g1","groupType":1}})", R"({"code":0,"result":["g1"]})" } },
        { "group tree", { R"({"code":0,"result":[{"appCode":"a"}]})", R"({"code":0,"result":{"appCode":"a"}})" } },
        { "status", { R"({"code":0,"needUpdate":true})", R"({"code":0,"needUpdate":"true"})" } },
        { "statistic", { R"({"code":0})", R"({"code":"0"})" } },
    };
    // Example: "add, 480, valid" expects no lines, since add has signOnStatuses set; "search, 480,
    // valid" expects "search:false"; "search, 200, valid" expects "search:true".
    for (const WorkbenchOperation &operation : workbenchOperations()) {
        // Every table name has an entry in bodies; a name without one would get an empty pair.
        const auto pair = bodies.value(QLatin1String(operation.name));
        const QList<QPair<const char *, QByteArray>> rows{
            { "valid", pair.first }, { "malformed", R"({"code":0,)" }, { "wrong type", pair.second } };
        for (const int status : CHttpTestWorld::dispatchStatuses()) {
            for (const auto &row : rows) {
                // qstrcmp compares the text of row.first; comparing the const char * pointers
                // would depend on literal pooling.
                const bool success = status == 200 && qstrcmp(row.first, "valid") == 0;
                // The statistic never answers; the sign-on's 480 answers
                // nothing where the sign-on judges it.
                QStringList answers;
                // The statistic's null word means it never gets a line, whatever the status or
                // body.
                if (operation.word && !(status == 480 && operation.signOnStatuses))
                    answers << QStringLiteral("%1:%2").arg(QLatin1String(operation.word), success ? "true" : "false");
                QTest::addRow("%s, %d, %s", operation.name, status, row.first)
                    << QString::fromLatin1(operation.name) << status << row.second << answers;
            }
        }
    }
}

void TstHttpApplicationOperationNew::dispatch()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);

    const WorkbenchOperation &op = workbenchOperation(operation);
    // dispatchReply pairs the row's status with its body; answer() is not used here because the
    // status varies.
    m_world->server().setReply(QLatin1String(op.path), CHttpTestWorld::dispatchReply(status, body));
    WorkbenchRun run;
    // The table's own starter runs, so the arguments are always the fixed ones from
    // workbenchOperations.
    op.start(run.worker);
    // Every path ends with the worker gone, 480 included.
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, answers);
    // Exactly one monitor record per run, even for the rows that expect no answer.
    QCOMPARE(run.run.records.size(), 1);
    // The record's status, as recordStatus reads it for this status, must equal the number the
    // server sent.
    QCOMPARE(CHttpTestWorld::recordStatus(run.run.record(), status), QString::number(status));
}

void TstHttpApplicationOperationNew::requestBodies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<std::function<void(Worker *)>>("start");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("formHeaders");

    using Start = std::function<void(Worker *)>;
    // Space, & and = in the code come out as %20, %26 and %3D, so the value can't split the form
    // into more fields.
    QTest::newRow("add, code encoded") << "add" << Start([](Worker *w) { w->addApp("a b&c=d"); })
                                       << QByteArray("dcType=pc&appCode=a%20b%26c%3Dd") << false;
    // Unlike add, remove sends no dcType field.
    QTest::newRow("remove names no client type") << "remove" << Start([](Worker *w) { w->removeApp("app1"); })
                                                 << QByteArray("appCode=app1") << false;
    QTest::newRow("detail") << "info" << Start([](Worker *w) { w->getApplicationInfo("app+1"); })
                            << QByteArray("code=app%2B1") << false;
    QTest::newRow("my applications, whole list")
        << "my applications" << Start([](Worker *w) { w->getMyApplication("-1"); })
        << QByteArray("dcType=pc&version=-1") << true;
    // An empty key leaves the name field out altogether rather than sending it empty.
    QTest::newRow("search, empty key") << "search" << Start([](Worker *w) { w->searchRequest(QString()); })
                                       << QByteArray("dcType=pc") << false;
    // "My Mail" is lower-cased before encoding, giving name=my%20mail.
    QTest::newRow("search, lower-cased, blank encoded")
        << "search" << Start([](Worker *w) { w->searchRequest("My Mail"); }) << QByteArray("dcType=pc&name=my%20mail")
        << false;
    // Non-ASCII text is sent as percent-encoded UTF-8 bytes, lower-cased like the ASCII case, with
    // & and = escaped.
    QTest::newRow("search, CJK and separators")
        << "search" << Start([](Worker *w) { w->searchRequest(QStringLiteral("应用 A&b=1")); })
        << QByteArray("dcType=pc&name=%E5%BA%94%E7%94%A8%20a%26b%3D1") << false;
    // The centre request takes no argument; showNum=18 is fixed by the worker.
    QTest::newRow("centre asks for 18") << "centre" << Start([](Worker *w) { w->listAppsInCenterRequest(); })
                                        << QByteArray("dcType=pc&showNum=18") << false;
    // Only groupId is sent; the parse flag 0 does not appear in the body.
    QTest::newRow("group, id encoded") << "group" << Start([](Worker *w) { w->listGroupApplication("g/1&x", 0); })
                                       << QByteArray("groupId=g%2F1%26x") << true;
    QTest::newRow("group tree") << "group tree" << Start([](Worker *w) { w->listGroupTreeApplication("g1"); })
                                << QByteArray("groupId=g1") << true;
    QTest::newRow("status") << "status" << Start([](Worker *w) { w->checkWorkBenchStatus("12"); })
                            << QByteArray("version=12") << true;
    QTest::newRow("statistic") << "statistic" << Start([](Worker *w) { w->submitIappStatLogger("app1", "pc"); })
                               << QByteArray("appCode=app1&clientSource=pc") << true;
}

// Checks the one request an operation sends: method, exact form body, auth cookie and the header
// pair chosen by formHeaders.
void TstHttpApplicationOperationNew::requestBodies()
{
    QFETCH(QString, operation);
    QFETCH(std::function<void(Worker *)>, start);
    QFETCH(QByteArray, body);
    QFETCH(bool, formHeaders);

    const WorkbenchOperation &op = workbenchOperation(operation);
    // Sets the auth id that the cookie check below expects to travel with the request.
    m_world->passport().setImAuthId(QStringLiteral("auth-wb"));
    // A bare code-0 reply is enough, because only the outgoing request is checked.
    answer(op.path, R"({"code":0})");
    WorkbenchRun run;
    start(run.worker);
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(QLatin1String(op.path)), 1);
    // first() is this run's request, because init reset the server and the check above found
    // exactly one.
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.body, body);
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-wb"));
    QCOMPARE(request.header("Content-Type"), formHeaders ? FormHeadersType : PlainFormType);
    // PcClient is sent exactly when the charset Content-Type is, and never otherwise.
    QCOMPARE(request.header("User-Agent") == "PcClient", formHeaders);
}

void TstHttpApplicationOperationNew::addedGroups_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("groups");

    // The answer carries the added code and the list of group ids the reply names.
    QTest::newRow("one group") << QByteArray(R"({"code":0,"groupInfo":{"groupId":"g1"}})") << true
                               << QStringList{ "g1" };
    // Each child's groupId follows its parent's: g1, then g2, then g3.
    QTest::newRow("chain, outermost first")
        << QByteArray(R"({"code":0,"groupInfo":{"groupId":"g1","child":{"groupId":"g2","child":{"groupId":"g3"}}}})")
        << true << QStringList{ "g1", "g2", "g3" };
    // The walk stops at the first child without a groupId, so the g3 below it is never reached.
    QTest::newRow("child without id ends the chain")
        << QByteArray(R"({"code":0,"groupInfo":{"groupId":"g1","child":{"name":"x","child":{"groupId":"g3"}}}})")
        << true << QStringList{ "g1" };
    // A null child ends the walk in the same way as a missing one.
    QTest::newRow("null child ends the chain")
        << QByteArray(R"({"code":0,"groupInfo":{"groupId":"g1","child":null}})") << true << QStringList{ "g1" };
    // The service placed it nowhere it names: one empty id.
    QTest::newRow("no group info") << QByteArray(R"({"code":0})") << true << QStringList{ QString() };
    // A non-zero code fails even though groupInfo is present, and no groups are reported.
    QTest::newRow("refused") << QByteArray(R"({"code":2,"desc":"full","groupInfo":{"groupId":"g1"}})") << false
                             << QStringList();
    // groupInfo that is not an object fails the reply even with code 0.
    QTest::newRow("group info not an object") << QByteArray(R"({"code":0,"groupInfo":"g1"})") << false
                                              << QStringList();
    // An empty reply body fails, with no groups.
    QTest::newRow("empty body") << QByteArray() << false << QStringList();
}

void TstHttpApplicationOperationNew::addedGroups()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QStringList, groups);

    answer("/wb/add", body);
    WorkbenchRun run;
    run.worker->addApp("app1");
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ success ? "add:true" : "add:false" });
    // The first argument is the code passed to addApp, on success and failure alike.
    QCOMPARE(run.log.last.at(0).toString(), QStringLiteral("app1"));
    QCOMPARE(run.log.last.at(1).toStringList(), groups);
}

void TstHttpApplicationOperationNew::refusalsAreRecorded_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("errorText");

    // Add, remove, search and the centre carry the service's own text; the
    // detail none; the group replies, the status and the statistic the
    // whole body.
    const QByteArray refusal = R"({"code":7,"desc":"没有权限"})";
    QTest::newRow("add") << "add" << refusal << "add:false" << QStringLiteral("没有权限");
    QTest::newRow("remove") << "remove" << refusal << "remove:false" << QStringLiteral("没有权限");
    QTest::newRow("detail") << "info" << refusal << "info:false" << QString();
    QTest::newRow("search") << "search" << refusal << "search:false" << QStringLiteral("没有权限");
    QTest::newRow("centre") << "centre" << refusal << "centre:false" << QStringLiteral("没有权限");
    QTest::newRow("my applications") << "my applications" << refusal << "myApps:false" << QString::fromUtf8(refusal);
    QTest::newRow("group") << "group" << refusal << "group:false" << QString::fromUtf8(refusal);
    QTest::newRow("group tree") << "group tree" << refusal << "tree:false" << QString::fromUtf8(refusal);
    QTest::newRow("status") << "status" << refusal << "status:false" << QString::fromUtf8(refusal);
    // The statistic records the refusal but emits no answer, so its answer column is empty.
    QTest::newRow("statistic") << "statistic" << refusal << QString() << QString::fromUtf8(refusal);
}

void TstHttpApplicationOperationNew::refusalsAreRecorded()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, body);
    QFETCH(QString, answer);
    QFETCH(QString, errorText);

    const WorkbenchOperation &op = workbenchOperation(operation);
    this->answer(op.path, body);
    WorkbenchRun run;
    op.start(run.worker);
    QVERIFY(run.run.waitUntilGone());

    // An empty answer column means no line at all, not a single empty line.
    QCOMPARE(run.log.lines, answer.isEmpty() ? QStringList() : QStringList{ answer });
    QCOMPARE(run.run.records.size(), 1);
    // The record keeps the service's code, 7, as text.
    QCOMPARE(run.run.record().getResCode(), QStringLiteral("7"));
    QCOMPARE(run.run.record().getErrorString(), errorText);
}

// Reads a full detail reply from a fixture and checks every field the worker fills, including the
// flags and numbers.
void TstHttpApplicationOperationNew::detailReply()
{
    answer("/wb/info", httpFixture("app/workbench_info.json"));
    WorkbenchRun run;
    run.worker->getApplicationInfo("mail");
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ "info:true" });
    const auto info = run.log.last.at(0).value<CApplicationDataNew>();
    QCOMPARE(info.getAppCode(), QStringLiteral("mail"));
    QCOMPARE(info.getName(), QStringLiteral("邮件"));
    QCOMPARE(info.getDescription(), QStringLiteral("Company mail"));
    QCOMPARE(info.getIcon(), QStringLiteral("https://img.example.com/mail.png"));
    // Only checked for being non-empty; the test doesn't pin the icon path's exact value.
    QVERIFY(!info.getIconPath().isEmpty());
    QCOMPARE(info.getPcUrl(), QStringLiteral("https://mail.example.com"));
    QCOMPARE(info.getRemindVersion(), 4);
    QCOMPARE(info.getPcLevel(), 2);
    QCOMPARE(info.getGroupType(), 2);
    QVERIFY(info.getIsAdded());
    QVERIFY(info.getBindService());
}

// The fixture's search result must come out as two entries, mail then hr, with their own
// bind-service and added flags.
void TstHttpApplicationOperationNew::searchDropsEntriesWithoutCode()
{
    answer("/wb/search", httpFixture("app/workbench_search.json"));
    WorkbenchRun run;
    run.worker->searchRequest("m");
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ "search:true" });
    const auto found = run.log.last.at(0).value<QList<CApplicationDataNew>>();
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).getAppCode(), QStringLiteral("mail"));
    QCOMPARE(found.at(0).getName(), QStringLiteral("邮件"));
    QCOMPARE(found.at(0).getPcUrl(), QStringLiteral("https://mail.example.com/pc"));
    QVERIFY(found.at(0).getBindService());
    // mail reads as not added and hr as added, so the flag is taken per entry.
    QVERIFY(!found.at(0).getIsAdd());
    QCOMPARE(found.at(1).getAppCode(), QStringLiteral("hr"));
    QVERIFY(!found.at(1).getBindService());
    QVERIFY(found.at(1).getIsAdd());
}

void TstHttpApplicationOperationNew::centreListShowsNoMarks()
{
    // Expected lines are compared as appListLines renders them, one per entry in order, parents
    // before their children.
    answer("/wb/centre", httpFixture("app/workbench_centre.json"));
    WorkbenchRun run;
    run.worker->listAppsInCenterRequest();
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ "centre:true" });
    const auto centre = run.log.last.at(0).value<QList<CApplicationDataNew>>();
    // x carries a remind version, yet the centre marks nothing new.
    QCOMPARE(appListLines(centre), (QStringList{ "c1 t1 L0 p=", "x t2 L-1 p=c1", "y t2 L-1 p=" }));
    // The centre's first entry keeps its count of 40.
    QCOMPARE(centre.at(0).getCount(), quint16(40));
    QVERIFY(centre.at(1).getIsAdd());
}

// Checks that my-applications marks as new only what differs from the worker's application map,
// set before the request.
void TstHttpApplicationOperationNew::myApplications()
{
    answer("/wb/myapps", httpFixture("app/workbench_myapps.json"));
    WorkbenchRun run;
    // The user has seen mail's news already; todo is new to them.
    CApplicationDataNew seen;
    seen.setAppCode("mail");
    seen.setRemindVersion(3);
    // The map must be set before getMyApplication, since the marks are judged against it when the
    // reply is parsed.
    run.worker->setApplicationMap({ { "mail", seen } });
    run.worker->getMyApplication("41");
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ "myApps:true" });
    const auto recommended = run.log.last.at(0).value<CApplicationDataNew>();
    const auto common = run.log.last.at(1).value<QList<CApplicationDataNew>>();
    // The version emitted comes from the reply, 42, not from the 41 that was sent.
    QCOMPARE(run.log.last.at(2).toString(), QStringLiteral("42"));
    // The recommended tree shows no marks.
    QCOMPARE(appTreeLines(recommended), (QStringList{ "rec t1 L0 p=", "mail t2 L-1 p=rec" }));
    // The common groups start at level 1, whatever "pclevel" says, their
    // child groups one further, and carry the marks of what is new.
    QCOMPARE(appListLines(common), (QStringList{ "office t1 L1 p= tip news", "mail t2 L-1 p=office",
                                                 "inner t1 L2 p=office tip news", "todo t2 L-1 p=inner tip news",
                                                 "solo t2 L-1 p=" }));
}

// The group reply is read with parse flag 0 or 1; the tree reply is a flat list whose top entries
// are placed under the id that was asked for.
void TstHttpApplicationOperationNew::groupAndTree_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<int>("parseFlag");
    QTest::addColumn<QStringList>("lines");

    // Flag 0 keeps the tip and news marks; flag 1 drops them from every line.
    QTest::newRow("group with marks") << false << 0
                                      << QStringList{ "g1 t1 L2 p= tip news", "a1 t2 L-1 p=g1 tip news",
                                                      "a2 t2 L-1 p=g1" };
    QTest::newRow("group without marks") << false << 1
                                         << QStringList{ "g1 t1 L2 p=", "a1 t2 L-1 p=g1", "a2 t2 L-1 p=g1" };
    // Every top entry lies under the group asked for; an entry that states
    // no group type is an application.
    QTest::newRow("tree") << true << 0
                          << QStringList{ "a1 t2 L-1 p=asked", "g2 t1 L0 p=asked", "a2 t2 L-1 p=g2",
                                          " t2 L-1 p=asked" };
}

void TstHttpApplicationOperationNew::groupAndTree()
{
    QFETCH(bool, tree);
    QFETCH(int, parseFlag);
    QFETCH(QStringList, lines);

    // Both paths get a reply, so one fixture setup serves every row and each run reads only the
    // one it asks for.
    answer("/wb/group", httpFixture("app/workbench_group.json"));
    answer("/wb/tree", httpFixture("app/workbench_grouptree.json"));
    WorkbenchRun run;
    if (tree)
        run.worker->listGroupTreeApplication("asked");
    else
        run.worker->listGroupApplication("asked", parseFlag);
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ tree ? "tree:true" : "group:true" });
    // The group id emitted is the one asked for, "asked", not an id taken from the reply.
    QCOMPARE(run.log.last.at(0).toString(), QStringLiteral("asked"));
    if (tree)
        QCOMPARE(appListLines(run.log.last.at(1).value<QList<CApplicationDataNew>>()), lines);
    else
        QCOMPARE(appTreeLines(run.log.last.at(1).value<CApplicationDataNew>()), lines);
}

// needUpdate is true only when code is 0 and the flag is a JSON boolean true.
void TstHttpApplicationOperationNew::workbenchStatus_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("needUpdate");

    QTest::newRow("reload") << QByteArray(R"({"code":0,"needUpdate":true})") << true;
    QTest::newRow("up to date") << QByteArray(R"({"code":0,"needUpdate":false})") << false;
    // Only a reply that says it succeeded may ask for a reload.
    QTest::newRow("no code") << QByteArray(R"({"needUpdate":true})") << false;
    // A refused reply asking for a reload still reads as false.
    QTest::newRow("refused") << QByteArray(R"({"code":5,"needUpdate":true})") << false;
    // A flag given as the text "true" reads as false, because only a JSON boolean counts.
    QTest::newRow("flag as text") << QByteArray(R"({"code":0,"needUpdate":"true"})") << false;
}

void TstHttpApplicationOperationNew::workbenchStatus()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, needUpdate);

    answer("/wb/status", body);
    WorkbenchRun run;
    run.worker->checkWorkBenchStatus("3");
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ needUpdate ? "status:true" : "status:false" });
}

void TstHttpApplicationOperationNew::timeoutAnswersThePendingRequestOnce_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("answer");

    // Only the request that was waiting answers, and only once: no word of
    // the my-applications request when another one timed out.
    QTest::newRow("add") << "add" << "add:false";
    QTest::newRow("search") << "search" << "search:false";
    QTest::newRow("my applications") << "my applications" << "myApps:false";
    QTest::newRow("status") << "status" << "status:false";
}

void TstHttpApplicationOperationNew::timeoutAnswersThePendingRequestOnce()
{
    QFETCH(QString, operation);
    QFETCH(QString, answer);

    const WorkbenchOperation &op = workbenchOperation(operation);
    // The held reply never arrives in time, so only the worker's timer can end the request.
    m_world->server().setReply(QLatin1String(op.path), CTestHttpServer::Reply::delayed(HoldMs));
    WorkbenchRun run;
    // The timeout is set before the operation starts.
    run.worker->setTimeout(100);
    op.start(run.worker);
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ answer });
    QCOMPARE(run.run.records.size(), 1);
    // A timed-out request is recorded with status code "0", since no HTTP status ever came back.
    QCOMPARE(run.run.record().getStatusCode(), QStringLiteral("0"));
}

// The statistic keeps waiting past the worker's timeout and records the real reply when it
// arrives.
void TstHttpApplicationOperationNew::statisticHasNoTimeout()
{
    m_world->server().setReply(QStringLiteral("/wb/stat"), [] {
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::json(R"({"code":0})");
        // 300 ms is fifteen times the 20 ms timeout set below.
        reply.delayMs = 300;
        return reply;
    }());
    WorkbenchRun run;
    // Far shorter than the reply takes: a timer of the statistic would abort it.
    run.worker->setTimeout(20);
    run.worker->submitIappStatLogger("app1", "pc");
    QVERIFY(run.run.waitUntilGone());

    // No answer lines, as the statistic emits none even on success.
    QCOMPARE(run.log.lines, QStringList());
    QCOMPARE(run.run.records.size(), 1);
    // Status 200 in the record shows the reply arrived and the request was not cut short.
    QCOMPARE(run.run.record().getStatusCode(), QStringLiteral("200"));
}

// The test class is declared in this .cpp, so its moc output is included right after the main
// macro.
ORVANE_TEST_GUILESS_MAIN(TstHttpApplicationOperationNew)
#include "tst_httpapplicationoperationnew.moc"
