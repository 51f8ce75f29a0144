/*
 * Tests HttpHistoryMsg, the worker that fetches history messages, deletes them by sequence, by
 * time or by sequence list, and asks for the send status of one message or a list of them.
 * initTestCase points each of the worker's URL keys at its own local path. Each test sets a canned
 * reply and builds a CHistoryRun, whose constructor attaches a CHttpWorkerRun to the operation's
 * result signal before starting the request. waitUntilGone then waits until the worker has ended.
 * The tests check the form body sent, how each status and body maps to the result signal's
 * arguments, how often the history read is repeated, the two static JSON readers, and the
 * time-out.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CJsonText.h"
#include "CTestRunner.h"
#include "HttpHistoryMsg.h"

#include <QtTest>

#include <memory>

namespace {

// One local path per operation, so requests() and requestCount() can tell the operations apart.
const char HistoryPath[] = "/hist/msg";
const char DeleteSeqPath[] = "/hist/delseq";
const char DeleteTimePath[] = "/hist/deltime";
const char DeleteSeqListPath[] = "/hist/delseqlist";
const char SendStatusPath[] = "/hist/status";
const char ListStatusPath[] = "/hist/liststatus";
// Characters that would end a form field if they went out as they are.
const QString Session = QStringLiteral("s&1=x@group");
// Only passed through: the history result must hand it back unchanged, even on failure or
// time-out.
const QString FromClass = QStringLiteral("CChatPage");
const QString MessageId = QStringLiteral("m&1");
// Far longer than the 100 ms time-out used in timeoutEndsWithFailure, so the time-out always ends
// those runs first.
const int HoldMs = 120000;

// The order must match the paths array in historyOpPath, which is indexed by these values.
enum HistoryOp { History, DeleteSeq, DeleteTime, DeleteSeqList, SendStatus, ListStatus };

// Maps an op to its local path by position; op must be a HistoryOp value, e.g. DeleteTime, which
// is 2, gives DeleteTimePath.
const char *historyOpPath(int op)
{
    const char *paths[] = { HistoryPath, DeleteSeqPath, DeleteTimePath, DeleteSeqListPath, SendStatusPath,
                            ListStatusPath };
    return paths[op];
}

// Three ranges, one of them a single sequence; requests_data expects them in the body as
// seqRegion=100-120,125,130-140 with the commas escaped.
QList<SeqRange> historyRegions()
{
    return { SeqRange(100, 120), SeqRange(125, 125), SeqRange(130, 140) };
}

// One worker's run on one operation, watching its result signal until the
// worker is gone.
class CHistoryRun
{
public:
    // The worker's request starts inside this constructor, after watch() has attached the run, so
    // the result signal cannot be missed.
    explicit CHistoryRun(int op, int timeoutMs = HttpHistoryMsg::TimeoutMs,
                         const QList<SeqRange> &regions = historyRegions())
        : worker(new HttpHistoryMsg)
    {
        // Set before the operation starts, so the time-out applies to this request.
        worker->setTimeout(timeoutMs);
        // Only SendStatus uses the message, and only its id is set.
        MessageData message;
        message.setMessageId(MessageId);
        switch (op) {
        case History:
            watch(&HttpHistoryMsg::signal_getServerMessageFinished);
            worker->getServerMessage(Session, regions, FromClass);
            break;
        case DeleteSeq:
            watch(&HttpHistoryMsg::signal_deleteMessageFinished);
            worker->deleteMessageBySequence(Session, QStringLiteral("100"), QStringLiteral("120"));
            break;
        case DeleteTime:
            watch(&HttpHistoryMsg::signal_deleteMessageFinished);
            worker->deleteMessageByTime(Session, QStringLiteral("1700000000000"), QStringLiteral("1700000009999"));
            break;
        case DeleteSeqList:
            watch(&HttpHistoryMsg::signal_deleteMessageFinished);
            // The three ids go out joined with commas in a single seqList field, as requests_data
            // expects.
            worker->deleteMessageBySequenceList(
                Session, { QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("9007199254740993") });
            break;
        case SendStatus:
            watch(&HttpHistoryMsg::signal_getNotReceiptMessageSendResultFinished);
            worker->getNotReceiptMessageSendResult(message);
            break;
        case ListStatus:
            watch(&HttpHistoryMsg::signal_getNotReceiptMsgListSendResultFinished);
            worker->getNotReceiptMsgListSendResult(Session, { QStringLiteral("a"), QStringLiteral("b") });
            break;
        }
    }

    // Not deleted by the run; tests wait through run->waitUntilGone() for the worker to be gone.
    HttpHistoryMsg *worker;
    // Set by watch() for the signal the chosen operation ends with; it stays null if op matches no
    // case.
    std::unique_ptr<CHttpWorkerRun> run;

private:
    // Signal is a pointer to one of HttpHistoryMsg's signals, handed to CHttpWorkerRun unchanged.
    template<typename Signal>
    void watch(Signal signal)
    {
        run = std::make_unique<CHttpWorkerRun>(worker, signal);
    }
};

// Keeps each message's sid in order, so one comparison checks both which messages came back and
// their order.
QStringList historySids(const QList<ServerMessageData> &messages)
{
    QStringList sids;
    for (const ServerMessageData &message : messages)
        sids << message.getSid();
    return sids;
}

using StatusMap = QMap<QString, bool>;

} // namespace

// Declared so the regions column can travel through QFETCH.
Q_DECLARE_METATYPE(QList<SeqRange>)

class TstHttpHistoryMsg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requests_data();
    void requests();
    void outcomes_data();
    void outcomes();
    void historyFromFixture();
    void historyRepeatsUntilAnswered();
    void messageReached_data();
    void messageReached();
    void listStatusFromFixture();
    void readMsgListSendStatus_data();
    void readMsgListSendStatus();
    void timeoutEndsWithFailure_data();
    void timeoutEndsWithFailure();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpHistoryMsg::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    qRegisterMetaType<QList<ServerMessageData>>();
    // Registered under the name used in the signal's string signature, so the spy can store that
    // argument.
    qRegisterMetaType<StatusMap>("QMap<QString,bool>");
    qRegisterMetaType<MessageData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Each URL key the worker looks up is sent to its own local path, and the world's check must
    // succeed for every key.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/historymsg/servermsg"), QLatin1String(HistoryPath) },
                                 { QStringLiteral("/historymsg/deleteMsgBySequence"), QLatin1String(DeleteSeqPath) },
                                 { QStringLiteral("/historymsg/deleteMsgByTime"), QLatin1String(DeleteTimePath) },
                                 { QStringLiteral("/historymsg/deleteMsgBySeqList"), QLatin1String(DeleteSeqListPath) },
                                 { QStringLiteral("/historymsg/getMessageSendStatusUrl"), QLatin1String(SendStatusPath) },
                                 { QStringLiteral("/historymsg/getMsgListStatusUrl"), QLatin1String(ListStatusPath) } }));
}

void TstHttpHistoryMsg::init()
{
    m_world->resetServer();
}

void TstHttpHistoryMsg::requests_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QList<SeqRange>>("regions");
    QTest::addColumn<QByteArray>("body");

    // The Session value with &, = and @ percent-encoded; had they gone out as they are, the value
    // would split into further fields.
    const QByteArray session = "sessionId=s%261%3Dx%40group";
    QTest::newRow("history") << int(History) << historyRegions() << session + "&seqRegion=100-120%2C125%2C130-140";
    // With no regions the field is still sent, with an empty value.
    QTest::newRow("history without regions") << int(History) << QList<SeqRange>() << session + "&seqRegion=";
    // Each delete operation also sends opResource=pc after its range.
    QTest::newRow("delete by sequence") << int(DeleteSeq) << QList<SeqRange>()
                                        << session + "&startSeq=100&endSeq=120&opResource=pc";
    QTest::newRow("delete by time") << int(DeleteTime) << QList<SeqRange>()
                                    << session + "&startTime=1700000000000&endTime=1700000009999&opResource=pc";
    QTest::newRow("delete by sequence list") << int(DeleteSeqList) << QList<SeqRange>()
                                             << session + "&seqList=3%2C5%2C9007199254740993&opResource=pc";
    // Only the message id goes out, with its & encoded as %26.
    QTest::newRow("send status") << int(SendStatus) << QList<SeqRange>() << QByteArray("msgId=m%261");
    // The session only travels back in the result.
    QTest::newRow("list send status") << int(ListStatus) << QList<SeqRange>() << QByteArray("msgIds=a%2Cb");
}

void TstHttpHistoryMsg::requests()
{
    QFETCH(int, op);
    QFETCH(QList<SeqRange>, regions);
    QFETCH(QByteArray, body);

    // Every operation must carry this value as the imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-hist"));
    // Every path answers "[]", whatever the operation expects; only the request itself is checked
    // here.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json("[]"));
    CHistoryRun run(op, HttpHistoryMsg::TimeoutMs, regions);
    QVERIFY(run.run->waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    // Exactly one request per operation; a repeat would be counted here.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().path, QLatin1String(historyOpPath(op)));
    QCOMPARE(requests.first().cookies().value("imAuthId"), QByteArray("auth-hist"));
    QCOMPARE(requests.first().body, body);
}

void TstHttpHistoryMsg::outcomes_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The service confirmed what was asked.
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("requests");

    const QList<QPair<const char *, int>> ops{
        { "history", History },          { "delete by sequence", DeleteSeq },
        { "delete by time", DeleteTime }, { "delete by sequence list", DeleteSeqList },
        { "send status", SendStatus },   { "list send status", ListStatus },
    };
    // Bodies a 200 may carry that still count as no answer for every operation: a non-zero code,
    // no code, broken JSON, and nothing at all.
    const QList<QPair<const char *, QByteArray>> refusals{
        { "code 7", R"({"code":7,"data":[]})" },
        { "code absent", R"({"data":[]})" },
        { "malformed", R"([{"sid":"s1")" },
        { "empty body", "" },
    };
    for (const auto &op : ops) {
        // The body each operation accepts: a list of messages for the history, a code-0 result
        // with one status for the list query, and code 0 alone for the rest.
        const QByteArray valid = op.second == History ? R"([{"sid":"s1","seq":1}])"
            : op.second == ListStatus                 ? R"({"code":0,"data":[{"msgId":"a","status":true}]})"
                                                      : R"({"code":0})";
        // A valid 200 body is answered after exactly one request.
        QTest::addRow("%s, 200 valid", op.first) << op.second << 200 << valid << true << 1;
        for (const auto &refusal : refusals)
            QTest::addRow("%s, 200 %s", op.first, refusal.first) << op.second << 200 << refusal.second << false << 1;
        // The same valid body under each other dispatch status, so only the status decides the
        // failure; rows are named like "history, 500".
        for (const int status : CHttpTestWorld::dispatchStatuses()) {
            if (status == 200)
                continue;
            // Only the history is a read that is asked again; an ended
            // sign-on is never repeated.
            const int requests = op.second == History && status != 480 ? HttpHistoryMsg::HistoryAttempts : 1;
            QTest::addRow("%s, %d", op.first, status) << op.second << status << valid << false << requests;
        }
    }
}

void TstHttpHistoryMsg::outcomes()
{
    QFETCH(int, op);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, answered);
    QFETCH(int, requests);

    // All paths answer with the row's status and body together.
    m_world->server().setDefaultReply(CHttpTestWorld::dispatchReply(status, body));
    CHistoryRun run(op);
    QVERIFY(run.run->waitUntilGone());

    // Exactly one result signal, however many attempts the worker made.
    QCOMPARE(run.run->results.size(), 1);
    const QList<QVariant> arguments = run.run->results.first();
    switch (op) {
    case History:
        // The history's arguments are success, session, the caller's class name and the messages;
        // a failure carries an empty list.
        QCOMPARE(arguments.at(0).toBool(), answered);
        QCOMPARE(arguments.at(1).toString(), Session);
        QCOMPARE(arguments.at(2).toString(), FromClass);
        QCOMPARE(historySids(arguments.at(3).value<QList<ServerMessageData>>()),
                 answered ? QStringList{ QStringLiteral("s1") } : QStringList());
        break;
    case SendStatus:
        // Unless the service has the message, it is to be marked as failed.
        QCOMPARE(arguments.at(0).toBool(), !answered);
        QCOMPARE(arguments.at(1).value<MessageData>().getMessageId(), MessageId);
        break;
    case ListStatus:
        // The list query's map holds the one status from the valid body only when answered.
        QCOMPARE(arguments.at(0).toBool(), answered);
        QCOMPARE(arguments.at(1).toString(), Session);
        QCOMPARE(arguments.at(2).value<StatusMap>(), (answered ? StatusMap{ { QStringLiteral("a"), true } } : StatusMap()));
        break;
    default:
        QCOMPARE(arguments.at(0).toBool(), answered);
        QCOMPARE(arguments.at(1).toString(), Session);
        break;
    }
    // The server's count and the monitor records both equal the expected attempts, e.g.
    // HistoryAttempts for the history under 500 but 1 under 480.
    QCOMPARE(m_world->server().requestCount(), requests);
    QCOMPARE(run.run->records.size(), requests);
    // The last record carries the status of the final attempt.
    QCOMPARE(CHttpTestWorld::recordStatus(run.run->record(requests - 1), status), QString::number(status));
}

void TstHttpHistoryMsg::historyFromFixture()
{
    // The fixture's parsed messages are checked field by field below.
    m_world->server().setReply(QLatin1String(HistoryPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("history/messages.json"))));
    CHistoryRun run(History);
    QVERIFY(run.run->waitUntilGone());

    QCOMPARE(run.run->results.size(), 1);
    QCOMPARE(run.run->result(0).toBool(), true);
    // The message without a session is dropped; the order is the reply's.
    const QList<ServerMessageData> messages = run.run->result(3).value<QList<ServerMessageData>>();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).getMid(), QStringLiteral("m-1"));
    // Sequence and creation time are read as 64-bit integers and must match exactly.
    QCOMPARE(messages.at(0).getSeq(), Q_INT64_C(9007199254740993));
    QCOMPARE(messages.at(0).getCt(), Q_INT64_C(1700000000123));
    QCOMPARE(messages.at(0).getCtrNn(), QStringLiteral("张三"));
    QCOMPARE(messages.at(1).getMid(), QStringLiteral("m-3"));
    QCOMPARE(historySids(messages), (QStringList{ QStringLiteral("s1@group"), QStringLiteral("s1@group") }));
}

void TstHttpHistoryMsg::historyRepeatsUntilAnswered()
{
    // Two queued failures, a 500 and then a dropped connection, are served before the reply set
    // below, so the third attempt is answered.
    m_world->server().queueReply(QLatin1String(HistoryPath), CTestHttpServer::Reply::json("{}", 500));
    m_world->server().queueReply(QLatin1String(HistoryPath), CTestHttpServer::Reply::dropped());
    m_world->server().setReply(QLatin1String(HistoryPath), CTestHttpServer::Reply::json(R"([{"sid":"s9"}])"));
    CHistoryRun run(History);
    QVERIFY(run.run->waitUntilGone());

    // The failed attempts emit no result of their own: one result in all, and it is a success.
    QCOMPARE(run.run->results.size(), 1);
    QCOMPARE(run.run->result(0).toBool(), true);
    QCOMPARE(historySids(run.run->result(3).value<QList<ServerMessageData>>()), QStringList{ QStringLiteral("s9") });
    // Each repeat is the request as first asked.
    const QList<CTestHttpServer::Request> requests = m_world->server().requests(QLatin1String(HistoryPath));
    // Three attempts here, so the test needs HistoryAttempts to be at least 3.
    QCOMPARE(requests.size(), 3);
    for (const CTestHttpServer::Request &request : requests)
        QCOMPARE(request.body, QByteArray("sessionId=s%261%3Dx%40group&seqRegion=100-120%2C125%2C130-140"));
}

void TstHttpHistoryMsg::messageReached_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("reached");

    // Code 0 with no data counts as reached.
    QTest::newRow("code 0") << QByteArray(R"({"code":0})") << true;
    QTest::newRow("code 0, status true") << QByteArray(R"({"code":0,"data":{"status":true}})") << true;
    // A code-0 reply whose status is false is not reached, while code 0 with no status at all is.
    QTest::newRow("code 0, status false") << QByteArray(R"({"code":0,"data":{"status":false}})") << false;
    QTest::newRow("code 1") << QByteArray(R"({"code":1,"data":{"status":true}})") << false;
    QTest::newRow("code absent") << QByteArray(R"({"data":{"status":true}})") << false;
    // The code must be a JSON number; the text "0" is refused.
    QTest::newRow("code as text") << QByteArray(R"({"code":"0"})") << false;
    // A top-level array has no code, so it is not reached.
    QTest::newRow("array") << QByteArray("[]") << false;
}

void TstHttpHistoryMsg::messageReached()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, reached);

    Json::Value root;
    // Every row is valid JSON, so the reader is always handed a parsed root.
    QVERIFY(CJsonText::parse(body, root));
    QCOMPARE(HttpHistoryMsg::readMessageReached(root), reached);
}

void TstHttpHistoryMsg::listStatusFromFixture()
{
    m_world->server().setReply(QLatin1String(ListStatusPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("history/sendstatus.json"))));
    CHistoryRun run(ListStatus);
    QVERIFY(run.run->waitUntilGone());

    QCOMPARE(run.run->results.size(), 1);
    QCOMPARE(run.run->result(0).toBool(), true);
    QCOMPARE(run.run->result(1).toString(), Session);
    // A message named twice keeps its later status; one without a status
    // has not arrived.
    const StatusMap expected{ { QStringLiteral("a"), true },
                              { QStringLiteral("b"), false },
                              { QStringLiteral("c"), false },
                              { QStringLiteral("d"), false } };
    QCOMPARE(run.run->result(2).value<StatusMap>(), expected);
}

void TstHttpHistoryMsg::readMsgListSendStatus_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("ids");

    // An accepted reply with no data list leaves the map empty.
    QTest::newRow("no list") << QByteArray(R"({"code":0})") << true << QStringList();
    // An entry without msgId is skipped, and a numeric msgId is kept as the text "7".
    QTest::newRow("entry without id") << QByteArray(R"({"code":0,"data":[{"status":true},{"msgId":7,"status":true}]})")
                                      << true << QStringList{ QStringLiteral("7") };
    QTest::newRow("code 1") << QByteArray(R"({"code":1,"data":[{"msgId":"a","status":true}]})") << false
                            << QStringList();
    QTest::newRow("code absent") << QByteArray(R"({"data":[{"msgId":"a","status":true}]})") << false << QStringList();
    // One bad entry rejects the whole reply, and the map stays empty even when an earlier entry in
    // the list was valid, as the next row shows.
    QTest::newRow("status as text") << QByteArray(R"({"code":0,"data":[{"msgId":"a","status":"true"}]})") << false
                                    << QStringList();
    QTest::newRow("entry is a text") << QByteArray(R"({"code":0,"data":[{"msgId":"a","status":true},"b"]})") << false
                                     << QStringList();
    QTest::newRow("list is an object") << QByteArray(R"({"code":0,"data":{"msgId":"a"}})") << false << QStringList();
}

void TstHttpHistoryMsg::readMsgListSendStatus()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    QFETCH(QStringList, ids);

    Json::Value root;
    QVERIFY(CJsonText::parse(body, root));
    StatusMap statusMap;
    QCOMPARE(HttpHistoryMsg::readMsgListSendStatus(root, statusMap), accepted);
    QCOMPARE(statusMap.keys(), ids);
}

void TstHttpHistoryMsg::timeoutEndsWithFailure_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("flag");

    QTest::newRow("history") << int(History) << false;
    QTest::newRow("send status: mark as failed") << int(SendStatus) << true;
    QTest::newRow("list send status") << int(ListStatus) << false;
}

void TstHttpHistoryMsg::timeoutEndsWithFailure()
{
    QFETCH(int, op);
    QFETCH(bool, flag);

    // Every path holds its reply far past the 100 ms time-out.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::delayed(HoldMs));
    CHistoryRun run(op, 100);
    QVERIFY(run.run->waitUntilGone());
    // The held reply answering now reaches nobody.
    m_world->server().releaseStalls();

    QCOMPARE(run.run->results.size(), 1);
    // The flag is false for the history and the list query but true for SendStatus, where it means
    // the message is to be marked as failed.
    QCOMPARE(run.run->result(0).toBool(), flag);
    if (op == SendStatus)
        QCOMPARE(run.run->result(1).value<MessageData>().getMessageId(), MessageId);
    else
        QCOMPARE(run.run->result(1).toString(), Session);
    if (op == History)
        QCOMPARE(run.run->result(2).toString(), FromClass);
    // A time-out is not asked again, not even for the history.
    QCOMPARE(m_world->server().requestCount(), 1);
    QCOMPARE(run.run->records.size(), 1);
    // The timed-out exchange's record must carry the error code "103".
    QCOMPARE(run.run->record().getErrorCode(), QStringLiteral("103"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpHistoryMsg)
#include "tst_httphistorymsg.moc"
