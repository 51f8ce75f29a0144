/*
 * Tests CHttpApplicationOperation's requests (subscribe, unsubscribe, detail and the
 * my-applications list) against the loopback server, after pointing its allurl.ini keys at local
 * paths. SubscriptionLog turns every answer signal into a line "word:true" or "word:false" and
 * keeps the last arguments, so a test compares the whole sequence of answers. CHttpWorkerRun waits
 * for the worker to be destroyed and catches its call's monitor records. Rows store the call that
 * starts a worker as a std::function, registered as a metatype so QFETCH can carry it. The last
 * test runs a worker on another thread and checks where it emits and dies.
 */
#include "CHttpAppRecordLines.h"
#include "CHttpApplicationOperation.h"
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using Worker = CHttpApplicationOperation;

// The server paths that initTestCase points the ApplicationCenter keys at.
const char SubPath[] = "/iapp/sub";
const char UnsubPath[] = "/iapp/unsub";
const char InfoPath[] = "/iapp/info";
const char MyAppsPath[] = "/iapp/myapps";
// Longer than the 100 ms time-out set in timeoutDuringMyApplicationsAnswersOnce, so that request
// can only end through the timer.
const int HoldMs = 120000;

// Every answer of one worker, in order, with the arguments of the last one.
class SubscriptionLog
{
public:
    // The connections have no context object and capture this, so the log must outlive the
    // worker's last signal. Every test waits for the worker to be gone before the log leaves
    // scope.
    explicit SubscriptionLog(Worker *worker)
    {
        QObject::connect(worker, &Worker::signal_ApplicationOperationFinish, [this](QString code, int type, bool ok) {
            // Operation answers are tagged with the type passed, so subscribing with 1 logs
            // "operation:1" and unsubscribing with 0 logs "operation:0".
            add(QStringLiteral("operation:%1").arg(type), ok, { code });
        });
        QObject::connect(worker, &Worker::signal_getApplicationInfo,
                         [this](CApplicationData &info) { add("info", true, { QVariant::fromValue(info) }); });
        QObject::connect(worker, &Worker::signal_getApplicationInfoFail,
                         [this](QString code) { add("info", false, { code }); });
        QObject::connect(worker, &Worker::signal_myApplications, [this](QList<CApplicationData> list, QString version) {
            add("myApps", true, { QVariant::fromValue(list), version });
        });
        QObject::connect(worker, &Worker::signal_getMyApplicationFail, [this] { add("myApps", false, {}); });
    }

    QStringList lines;
    QVariantList last;

private:
    // Appends one line per answer and replaces the kept arguments, so only the last answer's
    // arguments survive.
    void add(const QString &word, bool outcome, const QVariantList &arguments)
    {
        lines << word + (outcome ? QStringLiteral(":true") : QStringLiteral(":false"));
        last = arguments;
    }
};

struct SubscriptionRun
{
    // Members are built in declaration order: the worker first, then the log and the run connect
    // to it. CHttpWorkerRun looks up the worker's direct CHttpApiCall child as it is built, so
    // that child must already exist.
    Worker *worker = new Worker;
    SubscriptionLog log{ worker };
    // The results spy goes unread in these tests; answers are read from the log instead.
    CHttpWorkerRun run{ worker, &Worker::signal_getMyApplicationFail };
};

using SubscriptionStart = std::function<void(Worker *)>;

} // namespace

// Lets the std::function start column pass through QTest's data table.
Q_DECLARE_METATYPE(std::function<void(CHttpApplicationOperation *)>)

class TstHttpApplicationOperation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requests_data();
    void requests();
    void operationRefused();
    void detailReply_data();
    void detailReply();
    void myApplications_data();
    void myApplications();
    void timeoutDuringMyApplicationsAnswersOnce();
    void detailOnWorkerThread();

private:
    void answer(const char *path, const QByteArray &body);

    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpApplicationOperation::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Each key is pointed at a server path and the table is re-read, so the worker's URLs resolve
    // to these paths.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/ApplicationCenter/sub"), QLatin1String(SubPath) },
                                 { QStringLiteral("/ApplicationCenter/unsub"), QLatin1String(UnsubPath) },
                                 { QStringLiteral("/ApplicationCenter/getinfo"), QLatin1String(InfoPath) },
                                 { QStringLiteral("/ApplicationCenter/myApplicationUrl"), QLatin1String(MyAppsPath) } }));
}

void TstHttpApplicationOperation::init()
{
    m_world->resetServer();
}

void TstHttpApplicationOperation::answer(const char *path, const QByteArray &body)
{
    m_world->server().setReply(QLatin1String(path), CTestHttpServer::Reply::json(body));
}

void TstHttpApplicationOperation::dispatch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<SubscriptionStart>("start");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");

    struct Operation
    {
        const char *name;
        const char *path;
        SubscriptionStart start;
        const char *word;
        QByteArray valid;
        QByteArray wrongType;
    };
    // Each operation gives its start call, its answer word, a body it reads as valid, and a body
    // with a wrongly typed field.
    const QList<Operation> operations{
        { "subscribe", SubPath, [](Worker *w) { w->ApplicationOperation("a1", 1); }, "operation:1", R"({"code":0})",
          R"({"code":"0"})" },
        { "unsubscribe", UnsubPath, [](Worker *w) { w->ApplicationOperation("a1", 0); }, "operation:0",
          R"({"code":0,"desc":""})", R"({"code":[0]})" },
        { "detail", InfoPath, [](Worker *w) { w->getApplicationInfo("a1"); }, "info",
          R"({"code":0,"data":{"appCode":"a1"}})", R"({"code":0,"data":{"pclevel":"2"}})" },
        { "my applications", MyAppsPath, [](Worker *w) { w->getMyApplication("-1"); }, "myApps",
          R"({"code":0,"result":[],"version":"3"})", R"({"code":0,"result":{"a":{"appCode":"a1"}}})" },
    };
    for (const Operation &operation : operations) {
        const QList<QPair<const char *, QByteArray>> bodies{
            { "valid", operation.valid }, { "malformed", R"({"code":0)" }, { "wrong type", operation.wrongType } };
        for (const int status : CHttpTestWorld::dispatchStatuses()) {
            for (const auto &body : bodies) {
                // For example, "detail, 200, valid" expects {"info:true"}, "detail, 500, valid"
                // expects {"info:false"}, and any 480 row expects no answer.
                const bool success = status == 200 && qstrcmp(body.first, "valid") == 0;
                // An ended sign-on answers nothing; everything else answers once.
                const QStringList answers = status == 480 ? QStringList()
                                                          : QStringList{ QLatin1String(operation.word)
                                                                         + (success ? ":true" : ":false") };
                // Row names read like "subscribe, 0, malformed", with 0 being the dropped reply.
                QTest::addRow("%s, %d, %s", operation.name, status, body.first)
                    << QString::fromLatin1(operation.path) << operation.start << status << body.second << answers;
            }
        }
    }
}

void TstHttpApplicationOperation::dispatch()
{
    QFETCH(QString, path);
    QFETCH(SubscriptionStart, start);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);

    m_world->server().setReply(path, CHttpTestWorld::dispatchReply(status, body));
    SubscriptionRun run;
    start(run.worker);
    QVERIFY(run.run.waitUntilGone());

    // The whole list is compared, so an extra or repeated answer fails the row, as does a missing
    // one.
    QCOMPARE(run.log.lines, answers);
    QCOMPARE(run.run.records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run.run.record(), status), QString::number(status));
}

void TstHttpApplicationOperation::requests_data()
{
    QTest::addColumn<SubscriptionStart>("start");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("formHeaders");

    // Type 1 subscribes, and the next row shows that a type other than 0 also goes to the
    // subscribe path. Only 0 unsubscribes.
    QTest::newRow("subscribe") << SubscriptionStart([](Worker *w) { w->ApplicationOperation("a1", 1); })
                               << QString::fromLatin1(SubPath) << QByteArray("appCode=a1") << false;
    QTest::newRow("any other type subscribes")
        << SubscriptionStart([](Worker *w) { w->ApplicationOperation("a1", 7); }) << QString::fromLatin1(SubPath)
        << QByteArray("appCode=a1") << false;
    // "a 1&b" is sent as a%201%26b, and the detail row's 应用 as its UTF-8 bytes percent-encoded.
    QTest::newRow("unsubscribe, code encoded")
        << SubscriptionStart([](Worker *w) { w->ApplicationOperation("a 1&b", 0); }) << QString::fromLatin1(UnsubPath)
        << QByteArray("appCode=a%201%26b") << false;
    QTest::newRow("detail") << SubscriptionStart([](Worker *w) { w->getApplicationInfo(QStringLiteral("应用")); })
                            << QString::fromLatin1(InfoPath) << QByteArray("code=%E5%BA%94%E7%94%A8") << false;
    // Only the list request sets User-Agent "PcClient" and its own charset Content-Type;
    // formHeaders marks these rows.
    QTest::newRow("my applications, whole list")
        << SubscriptionStart([](Worker *w) { w->getMyApplication("-1"); }) << QString::fromLatin1(MyAppsPath)
        << QByteArray("dcType=pc&version=-1") << true;
    QTest::newRow("my applications, version encoded")
        << SubscriptionStart([](Worker *w) { w->getMyApplication("12&x"); }) << QString::fromLatin1(MyAppsPath)
        << QByteArray("dcType=pc&version=12%26x") << true;
}

void TstHttpApplicationOperation::requests()
{
    QFETCH(SubscriptionStart, start);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(bool, formHeaders);

    m_world->passport().setImAuthId(QStringLiteral("auth-iapp"));
    // Any path is answered with code 0, and the default reply is put back to an empty 404
    // afterwards so later tests don't get this answer on paths they leave unset.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0})"));
    SubscriptionRun run;
    start(run.worker);
    QVERIFY(run.run.waitUntilGone());
    m_world->server().setDefaultReply(CTestHttpServer::Reply::text(QByteArray(), 404));

    QCOMPARE(m_world->server().requestCount(), 1);
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.path, path);
    QCOMPARE(request.body, body);
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-iapp"));
    QCOMPARE(request.header("User-Agent") == "PcClient", formHeaders);
    if (formHeaders)
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8;"));
}

void TstHttpApplicationOperation::operationRefused()
{
    // The refusal gives one false answer whose argument is the app code. The record keeps code "4"
    // as its resCode and the desc as its error string.
    answer(UnsubPath, R"({"code":4,"desc":"不能退订"})");
    SubscriptionRun run;
    run.worker->ApplicationOperation("a1", 0);
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ "operation:0:false" });
    QCOMPARE(run.log.last.at(0).toString(), QStringLiteral("a1"));
    QCOMPARE(run.run.record().getResCode(), QStringLiteral("4"));
    QCOMPARE(run.run.record().getErrorString(), QStringLiteral("不能退订"));
}

void TstHttpApplicationOperation::detailReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("resCode");

    // A reply that succeeds records no resCode.
    QTest::newRow("recorded reply") << httpFixture("app/iapp_info.json") << QString();
    // A refusal is recorded; the detail it carries still counts.
    QByteArray refused = httpFixture("app/iapp_info.json");
    // The replace only matches if the fixture writes the code as "\"code\": 0" with one space;
    // otherwise the row stays a success.
    refused.replace("\"code\": 0", "\"code\": 3");
    QTest::newRow("refused") << refused << QStringLiteral("3");
}

void TstHttpApplicationOperation::detailReply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, resCode);

    answer(InfoPath, body);
    SubscriptionRun run;
    run.worker->getApplicationInfo("mail");
    QVERIFY(run.run.waitUntilGone());

    // Both rows answer "info:true"; a refused code still delivers the detail.
    QCOMPARE(run.log.lines, QStringList{ "info:true" });
    const auto info = run.log.last.at(0).value<CApplicationData>();
    QCOMPARE(info.getAppCode(), QStringLiteral("mail"));
    QCOMPARE(info.getName(), QStringLiteral("邮件"));
    QCOMPARE(info.getDescription(), QStringLiteral("Mail"));
    QCOMPARE(info.getPcUrl(), QStringLiteral("https://mail.example.com"));
    QVERIFY(!info.getIconPath().isEmpty());
    QCOMPARE(info.getRemindVersion(), 4);
    QCOMPARE(info.getSubType(), 1);
    QCOMPARE(info.getPcLevel(), 2);
    QCOMPARE(info.getGroupType(), 2);
    // The JSON value true reads as the text "true".
    QVERIFY(info.getBindService());
    QCOMPARE(run.run.record().getResCode(), resCode);
    QCOMPARE(run.run.record().getErrorString(), QString());
}

void TstHttpApplicationOperation::myApplications_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("version");

    // a1 is known at the same version and was opened; a2 is new.
    QTest::newRow("recorded reply") << httpFixture("app/iapp_myapps.json") << QStringList{ "myApps:true" }
                                    << QStringList{ "g t1 L0 p= tip news", "a1 t2 L-1 p=g",
                                                    "a2 t2 L-1 p=g tip news", "solo t2 L-1 p=" }
                                    << QStringLiteral("17");
    // Without a result key the list is empty, but the version is still delivered.
    QTest::newRow("no result") << QByteArray(R"({"code":0,"version":"5"})") << QStringList{ "myApps:true" }
                               << QStringList() << QStringLiteral("5");
    // A numeric version is delivered as the text "6".
    QTest::newRow("version as a number") << QByteArray(R"({"code":0,"version":6,"result":[]})")
                                         << QStringList{ "myApps:true" } << QStringList() << QStringLiteral("6");
    // A nonzero code is a refusal even though the result holds an application.
    QTest::newRow("refused") << QByteArray(R"({"code":2,"result":[{"appCode":"a"}],"version":"5"})")
                             << QStringList{ "myApps:false" } << QStringList() << QString();
}

void TstHttpApplicationOperation::myApplications()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, lines);
    QFETCH(QString, version);

    answer(MyAppsPath, body);
    SubscriptionRun run;
    CApplicationData opened;
    opened.setAppCode("a1");
    opened.setRemindVersion(2);
    // a1 is known at remind version 2; this map is what the fixture row's expected lines are
    // measured against.
    run.worker->setApplicationMap({ { "a1", opened } });
    run.worker->getMyApplication("4");
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, answers);
    if (answers.first() == QLatin1String("myApps:true")) {
        QCOMPARE(appListLines(run.log.last.at(0).value<QList<CApplicationData>>()), lines);
        QCOMPARE(run.log.last.at(1).toString(), version);
    } else {
        // The whole reply goes into the record of a refusal.
        QCOMPARE(run.run.record().getResCode(), QStringLiteral("2"));
        // The record's error string is the whole reply body as text.
        QCOMPARE(run.run.record().getErrorString(), QString::fromUtf8(body));
    }
}

void TstHttpApplicationOperation::timeoutDuringMyApplicationsAnswersOnce()
{
    m_world->server().setReply(QLatin1String(MyAppsPath), CTestHttpServer::Reply::delayed(HoldMs));
    SubscriptionRun run;
    // 100 ms against a reply held for HoldMs, so the timer ends the request.
    run.worker->setTimeout(100);
    run.worker->getMyApplication("-1");
    // The request is given up with the failure; no late list follows it.
    QVERIFY(run.run.waitUntilGone());

    QCOMPARE(run.log.lines, QStringList{ "myApps:false" });
    QCOMPARE(run.run.records.size(), 1);
    // The given-up request is recorded with status "0".
    QCOMPARE(run.run.record().getStatusCode(), QStringLiteral("0"));
}

// What the detail worker of another thread did, as the test thread reads it.
struct DetailOnThread
{
    // The mutex guards the fields written on the manager thread and read on the test thread. gone
    // is atomic so it can be polled without the lock.
    QMutex mutex;
    QThread *emittedOn = nullptr;
    QThread *destroyedOn = nullptr;
    QString appCode;
    QString recordStatus;
    std::atomic<bool> gone{ false };
};

void TstHttpApplicationOperation::detailOnWorkerThread()
{
    answer(InfoPath, httpFixture("app/iapp_info.json"));
    QThread managerThread;
    // Moving the anchor to managerThread makes invokeMethod run the lambda there, so the worker is
    // created with that thread's affinity.
    QObject anchor;
    anchor.moveToThread(&managerThread);
    managerThread.start();

    // As the application manager does: the worker is made, connected and
    // started on the manager's own thread.
    DetailOnThread seen;
    QMetaObject::invokeMethod(&anchor, [&seen] {
        auto *worker = new Worker;
        // Connections without a context object run their lambdas in the emitting thread, which is
        // how emittedOn and destroyedOn learn where the signals came from.
        QObject::connect(worker, &Worker::signal_getApplicationInfo, [&seen](CApplicationData &info) {
            QMutexLocker lock(&seen.mutex);
            seen.emittedOn = QThread::currentThread();
            seen.appCode = info.getAppCode();
        });
        QObject::connect(worker->findChild<CHttpApiCall *>(), &CHttpApiCall::signal_monitorRecord,
                         [&seen](const HttpMonitorData &record) {
                             QMutexLocker lock(&seen.mutex);
                             seen.recordStatus = record.getStatusCode();
                         });
        QObject::connect(worker, &QObject::destroyed, [&seen] {
            QMutexLocker lock(&seen.mutex);
            seen.destroyedOn = QThread::currentThread();
            seen.gone = true;
        });
        worker->getApplicationInfo("mail");
    });
    // The thread is stopped and joined before gone is checked, so it is never left running, even
    // when the wait times out.
    const bool gone = QTest::qWaitFor([&seen] { return seen.gone.load(); }, 20000);
    managerThread.quit();
    QVERIFY(managerThread.wait(20000));
    QVERIFY(gone);

    QMutexLocker lock(&seen.mutex);
    QCOMPARE(seen.appCode, QStringLiteral("mail"));
    // Both the answer and the destruction must happen on managerThread, not on the test thread.
    QCOMPARE(seen.emittedOn, &managerThread);
    QCOMPARE(seen.destroyedOn, &managerThread);
    QCOMPARE(seen.recordStatus, QStringLiteral("200"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpApplicationOperation)
#include "tst_httpapplicationoperation.moc"
