/*
 * Tests HttpReminder's getReminderList against the local test server through CHttpTestWorld. A
 * CHttpWorkerRun collects the finished signal's arguments and the monitor records, and waits until
 * the worker is deleted. Each test creates a worker with new, sets up the run, starts the request
 * and waits until the worker is gone. It then checks the success flag and reminder list, the
 * request the server saw, or the record. Reminders are flattened into pipe-joined lines so that
 * lists compare as plain string lists.
 */
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"
#include "HttpReminder.h"

#include <QtTest>

#include <memory>

namespace {

const char ReminderPath[] = "/reminder/get";
// Two minutes, far longer than the 100 ms timeout in bareTimeoutFreesWorker, so the timeout always
// fires first.
const int HoldMs = 120000;

// A reminder as one line, its fields in declaration order.
QString reminderLine(const ReminderData &reminder)
{
    // Because hireYears is printed as a number, an absent value shows as 0. For example,
    // {"id":"r1","hireYears":2} becomes "r1||||2|||", with empty text fields left as empty slots.
    return QStringList{ reminder.getId(), reminder.getType(), reminder.getObjectId(), reminder.getUrl(),
                        QString::number(reminder.getHireYears()), reminder.getCurrentTime(),
                        reminder.getUserName(), reminder.getContent() }
        .join(QLatin1Char('|'));
}

// If the variant does not hold a reminder list, value() returns an empty one, so the result is an
// empty QStringList.
QStringList reminderLines(const QVariant &list)
{
    QStringList lines;
    for (const ReminderData &reminder : list.value<QList<ReminderData>>())
        lines << reminderLine(reminder);
    return lines;
}

} // namespace

class TstHttpReminder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requestBody();
    void replyTable_data();
    void replyTable();
    void bareTimeoutFreesWorker();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpReminder::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/remindermsg/getReminder"), QLatin1String(ReminderPath) } }));
}

void TstHttpReminder::init()
{
    m_world->resetServer();
}

void TstHttpReminder::dispatch_data()
{
    // dispatch fetches status, resultCount and success alongside body, so addDispatchRows must
    // pair each of these bodies with statuses and expected outcomes.
    const QList<QPair<const char *, QByteArray>> bodies{
        { "valid", R"({"code":0,"result":[{"id":"r1","hireYears":2}]})" },
        { "malformed", R"({"code":0,"result":[{"id":)" },
        { "text for a number", R"({"code":0,"result":[{"id":"r1","hireYears":"two"}]})" },
        // Walking it would take its members for reminders.
        { "object result", R"({"code":0,"result":{"a":{"id":"r1"}}})" },
    };
    CHttpTestWorld::addDispatchRows(bodies);
}

void TstHttpReminder::dispatch()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, resultCount);
    QFETCH(bool, success);

    m_world->server().setReply(QLatin1String(ReminderPath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpReminder;
    // The run is set up before getReminderList so it is already watching when the worker reports.
    CHttpWorkerRun run(worker, &HttpReminder::signal_getReminderListFinished);
    worker->getReminderList();
    // Every path ends with the worker gone, 480 included.
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), resultCount);
    // When the finished signal fired once, a successful row must yield only the "r1" reminder with
    // hireYears 2; a failed one yields no reminders.
    if (resultCount == 1) {
        QCOMPARE(run.result(0).toBool(), success);
        QCOMPARE(reminderLines(run.result(1)), success ? QStringList{ "r1||||2|||" } : QStringList());
    }
    // One monitor record is expected on every dispatch row, whatever the status.
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run.record(), status), QString::number(status));
}

void TstHttpReminder::requestBody()
{
    m_world->passport().setImAuthId(QStringLiteral("auth-rem"));
    m_world->server().setReply(QLatin1String(ReminderPath), CTestHttpServer::Reply::json(R"({"code":1})"));
    auto *worker = new HttpReminder;
    CHttpWorkerRun run(worker, &HttpReminder::signal_getReminderListFinished);
    // The call itself returns 0 here, even though the reply's code is 1.
    QCOMPARE(worker->getReminderList(), 0);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(QLatin1String(ReminderPath)), 1);
    // After the reset in init the reminder request is the only one recorded, so taking the first
    // of all requests is enough.
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-rem"));
    QCOMPARE(request.body, QByteArray("clientType=PC"));
}

void TstHttpReminder::replyTable_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("reminders");

    // Every field lands in its slot, and non-ASCII text survives unchanged.
    QTest::newRow("every field")
        << QByteArray(R"({"code":0,"result":[{"id":"r1","type":"birthday","objectId":"obj-1","url":"https://a.example/x",
                         "hireYears":5,"currentTime":"2026-12-14","userName":"张三","content":"生日快乐"}]})")
        << true << QStringList{ "r1|birthday|obj-1|https://a.example/x|5|2026-12-14|张三|生日快乐" };
    // Elements keep their order, and a null element still yields an all-empty reminder with
    // hireYears 0.
    QTest::newRow("in order, absent keys empty")
        << QByteArray(R"({"code":0,"result":[{"id":"a"},{"type":"hire"},null]})") << true
        << QStringList{ "a||||0|||", "|hire|||0|||", "||||0|||" };
    // Ids beyond a double's exact integers keep every digit.
    QTest::newRow("numbers as text") << QByteArray(R"({"code":0,"result":[{"id":9007199254740993,"objectId":42}]})")
                                     << true << QStringList{ "9007199254740993||42||0|||" };
    QTest::newRow("code not 0") << QByteArray(R"({"code":3,"result":[{"id":"a"}]})") << false << QStringList();
    QTest::newRow("code as text") << QByteArray(R"({"code":"0","result":[{"id":"a"}]})") << false << QStringList();
    // An empty list is no success: there is nothing to remind of.
    QTest::newRow("empty result") << QByteArray(R"({"code":0,"result":[]})") << false << QStringList();
    QTest::newRow("result absent") << QByteArray(R"({"code":0})") << false << QStringList();
    // One bad field fails the whole reply; no partial list is returned.
    QTest::newRow("text field an object") << QByteArray(R"({"code":0,"result":[{"id":"a","userName":{"n":1}}]})")
                                          << false << QStringList();
    // Unlike null, a plain string element makes the reply fail.
    QTest::newRow("element not an object") << QByteArray(R"({"code":0,"result":["a"]})") << false << QStringList();
}

void TstHttpReminder::replyTable()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QStringList, reminders);

    m_world->server().setReply(QLatin1String(ReminderPath), CTestHttpServer::Reply::json(body));
    auto *worker = new HttpReminder;
    CHttpWorkerRun run(worker, &HttpReminder::signal_getReminderListFinished);
    worker->getReminderList();
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), success);
    QCOMPARE(reminderLines(run.result(1)), reminders);
}

void TstHttpReminder::bareTimeoutFreesWorker()
{
    m_world->server().setReply(QLatin1String(ReminderPath), CTestHttpServer::Reply::delayed(HoldMs));
    auto *worker = new HttpReminder;
    // Set before the call so the 100 ms limit applies to this request.
    worker->setTimeout(100);
    CHttpWorkerRun run(worker, &HttpReminder::signal_getReminderListFinished);
    worker->getReminderList();
    QVERIFY(run.waitUntilGone());
    // Lets the held reply go only after the worker is already destroyed.
    m_world->server().releaseStalls();

    QCOMPARE(run.results.size(), 1);
    // A timeout still emits the finished signal once, reporting failure.
    QCOMPARE(run.result(0).toBool(), false);
    // The bare form leaves no monitor record.
    QCOMPARE(run.records.size(), 0);
}

ORVANE_TEST_GUILESS_MAIN(TstHttpReminder)
#include "tst_httpreminder.moc"
