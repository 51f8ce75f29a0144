/*
 * Tests CHttpFileFollowUp's three calls: queryObjectID, ShareMucFile and saveToCloud. Each call
 * posts a form to its own path on a local test server and ends with one result and the worker
 * deleted. FollowUpRun builds a worker from an upload request and a local path, and spies on both
 * its result signal and its call object's monitor records. It starts one of the three calls with a
 * server request id and waits on a QPointer until the worker is gone. The tests cover each status
 * with valid, malformed and wrongly typed bodies, the encoded form bodies, the mapping from
 * status, JSON code and headers to result fields, a share stopped before sending, and a reply
 * ended by the worker's own timer.
 */
#include "CHttpApiCall.h"
#include "CHttpFileFollowUp.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Selects the call a row drives. followUpPath and FollowUpRun::start both branch on it, and data
// rows store it as int.
enum FollowUpKind { ObjectId, Share, SaveToCloud };

// initTestCase points the three URL keys at these server paths: object id, share and save.
const char ObjectIdPath[] = "/im/objectid";
const char SharePath[] = "/group/share";
const char SavePath[] = "/cloud/save";
// Server request id passed to each call. A successful share or save reports it back as the
// result's file id.
const char ServerRequestId[] = "srv-42";
// Local file path given to the worker. Results name it only on failure.
const char LocalPath[] = "/downloads/kept.bin";

QString followUpPath(int kind)
{
    // Any kind other than ObjectId or Share falls to the save path, matching the last branch of
    // FollowUpRun::start.
    switch (kind) {
    case ObjectId:
        return QLatin1String(ObjectIdPath);
    case Share:
        return QLatin1String(SharePath);
    default:
        return QLatin1String(SavePath);
    }
}

// The default file path holds a space, "&" and "=", so the share and save bodies show how the file
// name taken from it is encoded. The id, echo number and echo text must reappear unchanged in
// every result.
HttpRequestData uploadRequest(const QString &filePath = QStringLiteral("/up/report a&b=1.pdf"))
{
    HttpRequestData request;
    request.setId(QStringLiteral("req-1"));
    request.setEchoNumber(7);
    request.setEchoText(QStringLiteral("extra"));
    request.setFilePath(filePath);
    request.setFileSize(QStringLiteral("12345"));
    request.setGroupId(QStringLiteral("group@muc.example.com"));
    request.setFolderId(QStringLiteral("9007199254740993"));
    request.setCloudUserId(QStringLiteral("u 1&x"));
    return request;
}

// One follow-up from start to finish: its results and monitor records,
// until the worker is gone.
struct FollowUpRun
{
    // The worker is created before the spies so they can attach to it and to its call object
    // before any request starts. Members are initialised in declaration order, and guard, results
    // and records all read worker, which is declared first.
    explicit FollowUpRun(const HttpRequestData &request = uploadRequest())
        : worker(new CHttpFileFollowUp(request, QLatin1String(LocalPath)))
        , results(worker, &CHttpFileFollowUp::signal_httpRequestFinished)
        , records(worker->call(), &CHttpApiCall::signal_monitorRecord)
    {
    }
    void start(int kind, const QString &serverRequestId = QLatin1String(ServerRequestId))
    {
        // Calls exactly one of the three entry points with the given server request id.
        if (kind == ObjectId)
            worker->queryObjectID(serverRequestId);
        else if (kind == Share)
            worker->ShareMucFile(serverRequestId);
        else
            worker->saveToCloud(serverRequestId);
    }
    bool waitUntilGone() const
    {
        // qWaitFor keeps the event loop running, so network replies, timers and the worker's
        // deletion can take place. The 20-second cap turns a hang into a failed check.
        return QTest::qWaitFor([this] { return guard.isNull(); }, 20000);
    }
    // First argument of the first emitted result. It is valid only after a result has arrived, so
    // callers check results.size() first.
    HttpResponseData result() const { return results.first().first().value<HttpResponseData>(); }

    CHttpFileFollowUp *worker;
    // QPointer becomes null when the worker is destroyed, which is how waitUntilGone knows the
    // exchange is over.
    QPointer<CHttpFileFollowUp> guard{ worker };
    QSignalSpy results;
    QSignalSpy records;
};

} // namespace

// Lets monitor records held in the spy be read back with value<HttpMonitorData>().
Q_DECLARE_METATYPE(HttpMonitorData)

class TstHttpFileFollowUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requestBodies_data();
    void requestBodies();
    void replyTable_data();
    void replyTable();
    void shareWithoutFileNameSendsNothing();
    void stalledReplyEndsByTheTimer_data();
    void stalledReplyEndsByTheTimer();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpFileFollowUp::initTestCase()
{
    qRegisterMetaType<HttpMonitorData>();
    qRegisterMetaType<HttpResponseData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Maps each call's URL key to its test path, so the worker's requests reach the local server.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/ImFile/queryObjectIdUrl"), QLatin1String(ObjectIdPath) },
                               { QStringLiteral("/sharefileup/theurl"), QLatin1String(SharePath) },
                               { QStringLiteral("/Cloud/saveofflinefiletopan"), QLatin1String(SavePath) } }));
}

void TstHttpFileFollowUp::init()
{
    m_world->resetServer();
}

void TstHttpFileFollowUp::dispatch_data()
{
    // One row per kind, per status from dispatchStatuses and per body form. Only a valid body with
    // status 200 succeeds. For example, the object-id body {"code":"0",...} fails even at 200,
    // because its code is text rather than a number.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");

    // For each kind, a valid body and a body whose code has the wrong JSON type.
    struct KindBodies
    {
        int kind;
        const char *name;
        QByteArray valid;
        QByteArray wrongTyped;
    };
    const QList<KindBodies> kinds{
        { ObjectId, "object id", R"({"code":0,"objectId":"obj-1"})", R"({"code":"0","objectId":"obj-1"})" },
        { Share, "share", R"({"code":0,"fileId":"sf-1"})", R"({"code":{"a":0},"fileId":"sf-1"})" },
        { SaveToCloud, "save", R"({"code":0,"data":{"url":"u"}})", R"({"code":[0]})" },
    };
    for (const KindBodies &kind : kinds) {
        for (const int status : CHttpTestWorld::dispatchStatuses()) {
            QTest::addRow("%s, %d, valid", kind.name, status) << kind.kind << status << kind.valid << (status == 200);
            QTest::addRow("%s, %d, malformed", kind.name, status) << kind.kind << status << QByteArray(R"({"code":0,)") << false;
            QTest::addRow("%s, %d, wrong-typed", kind.name, status) << kind.kind << status << kind.wrongTyped << false;
        }
    }
}

void TstHttpFileFollowUp::dispatch()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);

    m_world->server().setReply(followUpPath(kind), CHttpTestWorld::dispatchReply(status, body));
    FollowUpRun run;
    run.start(kind);
    // Every path ends with one result and the worker gone: the caller of an
    // upload waits for it, the end of the sign-on included.
    QVERIFY(run.waitUntilGone());

    // Every path gives exactly one result and one monitor record.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run.records.first().first().value<HttpMonitorData>(), status), QString::number(status));
    const HttpResponseData result = run.result();
    // Success is read as an empty error message.
    QCOMPARE(result.getErrorMsg().isEmpty(), success);
    QCOMPARE(result.getId(), QStringLiteral("req-1"));
    QCOMPARE(result.getEchoNumber(), 7);
    QCOMPARE(result.getEchoText(), QStringLiteral("extra"));
    // A failure names the local file; an upload's success has none.
    QCOMPARE(result.getFilePath(), success ? QString() : QLatin1String(LocalPath));
}

void TstHttpFileFollowUp::requestBodies_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");

    // Expected bodies once the server id "srv&a=1 +" is form-encoded: "&" becomes %26, "=" %3D,
    // space %20 and "+" %2B, so the id stays a single field. Field order differs per kind and is
    // compared byte for byte.
    QTest::newRow("object id") << int(ObjectId) << QByteArray("requestId=srv%26a%3D1%20%2B");
    // Share and save take fileName from the last segment of the upload path. The group id's "@" is
    // encoded as %40, and the save's userId encodes its space and "&".
    QTest::newRow("share") << int(Share)
                           << QByteArray("fileName=report%20a%26b%3D1.pdf&fileSize=12345&groupId=group%40muc.example.com"
                                         "&requestId=srv%26a%3D1%20%2B");
    QTest::newRow("save") << int(SaveToCloud)
                          << QByteArray("folderId=9007199254740993&userId=u%201%26x&requestId=srv%26a%3D1%20%2B"
                                        "&fileName=report%20a%26b%3D1.pdf");
}

void TstHttpFileFollowUp::requestBodies()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);

    m_world->passport().setImAuthId(QStringLiteral("auth-5"));
    m_world->server().setReply(followUpPath(kind), CTestHttpServer::Reply::json(R"({"code":0})"));
    FollowUpRun run;
    // A server id with characters that would break into the next field.
    run.start(kind, QStringLiteral("srv&a=1 +"));
    QVERIFY(run.waitUntilGone());

    // Only requests to this kind's path are taken, and exactly one must have gone out.
    const QList<CTestHttpServer::Request> requests = m_world->server().requests(followUpPath(kind));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QCOMPARE(requests.first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(requests.first().cookies().value("imAuthId"), QByteArray("auth-5"));
    QCOMPARE(requests.first().body, body);
}

void TstHttpFileFollowUp::replyTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("retCode");
    QTest::addColumn<QString>("errorCode");
    // The network layer's own error text leads most messages; only their
    // end is compared.
    QTest::addColumn<QString>("errorMsgEnd");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("shareFileId");
    QTest::addColumn<QString>("fileSize");

    // One QString reused as the empty expectation for the code, message and file-field columns.
    const QString none;
    QTest::newRow("object id") << int(ObjectId) << 200 << QByteArray(R"({"code":0,"objectId":"obj-1"})") << QByteArray()
                               << none << none << "obj-1" << none << none;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The expected text shows
    // the number reaches the file id without being rounded.
    QTest::newRow("object id, large number") << int(ObjectId) << 200 << QByteArray(R"({"code":0,"objectId":9007199254740993})") << QByteArray()
                                             << none << none << "9007199254740993" << none << none;
    QTest::newRow("object id, code") << int(ObjectId) << 200 << QByteArray(R"({"code":7,"objectId":"obj-1"})") << QByteArray()
                                     << none << "Server Error,code:7" << none << none << none;
    // A 490 puts 490 into the result code and ends the message with the ZQRetMsg text. A 500
    // leaves the code empty and ends the message with ",code:500".
    QTest::newRow("object id, 490") << int(ObjectId) << 490 << QByteArray("{}") << QByteArray()
                                    << "490" << ";quota" << none << none << none;
    QTest::newRow("object id, 500") << int(ObjectId) << 500 << QByteArray("{}") << QByteArray()
                                    << none << ",code:500" << none << none << none;

    QTest::newRow("share") << int(Share) << 200 << QByteArray(R"({"code":0,"fileId":"sf-1"})") << QByteArray()
                           << none << none << ServerRequestId << "sf-1" << none;
    // A ZQRetCode ending in "_s", or a bare "s", keeps the share a success. "IM_s_e" fails it,
    // with ";quota0" at the end of the message.
    QTest::newRow("share, verdict s") << int(Share) << 200 << QByteArray(R"({"code":0,"fileId":"sf-1"})") << QByteArray("IM_0_s")
                                      << none << none << ServerRequestId << "sf-1" << none;
    QTest::newRow("share, verdict s alone") << int(Share) << 200 << QByteArray(R"({"code":0,"fileId":"sf-1"})") << QByteArray("s")
                                            << none << none << ServerRequestId << "sf-1" << none;
    QTest::newRow("share, large file id") << int(Share) << 200 << QByteArray(R"({"code":0,"fileId":9007199254740993})") << QByteArray()
                                          << none << none << ServerRequestId << "9007199254740993" << none;
    QTest::newRow("share, verdict e") << int(Share) << 200 << QByteArray(R"({"code":0,"fileId":"sf-1"})") << QByteArray("IM_s_e")
                                      << none << ";quota0" << none << none << none;
    // A missing fileId, a nonzero code and a 500 all fail the share. The message ends with the
    // ZQRetMsg text, followed by the code when there is one.
    QTest::newRow("share, no file id") << int(Share) << 200 << QByteArray(R"({"code":0})") << QByteArray()
                                       << none << ";quota" << none << none << none;
    QTest::newRow("share, code") << int(Share) << 200 << QByteArray(R"({"code":3,"fileId":"sf-1"})") << QByteArray()
                                 << none << ";quota3" << none << none << none;
    QTest::newRow("share, 500") << int(Share) << 500 << QByteArray(R"({"code":0,"fileId":"sf-1"})") << QByteArray()
                                << none << ";quota" << none << none << none;

    // A successful save reports the upload request's file size, 12345, and uses the server request
    // id as the file id.
    QTest::newRow("save") << int(SaveToCloud) << 200 << QByteArray(R"({"code":0,"data":{"url":"https://disk.example.com/f"}})") << QByteArray()
                          << none << none << ServerRequestId << none << "12345";
    // A save refused with status 200 puts the JSON code into the result code and the raw reply at
    // the end of the message.
    QTest::newRow("save, code") << int(SaveToCloud) << 200 << QByteArray(R"({"code":9,"msg":"full"})") << QByteArray()
                                << "9" << R"( result={"code":9,"msg":"full"})" << none << none << none;
    QTest::newRow("save, 490") << int(SaveToCloud) << 490 << QByteArray("{}") << QByteArray()
                               << "490" << "http error,code=490" << none << none << none;
    QTest::newRow("save, 500") << int(SaveToCloud) << 500 << QByteArray("{}") << QByteArray()
                               << none << "http error,code=500" << none << none << none;
}

void TstHttpFileFollowUp::replyTable()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, retCode);
    QFETCH(QString, errorCode);
    QFETCH(QString, errorMsgEnd);
    QFETCH(QString, fileId);
    QFETCH(QString, shareFileId);
    QFETCH(QString, fileSize);

    // Every reply carries a ZQRetMsg header, so each row shows whether the message quotes it.
    // ZQRetCode is added only when a row names one.
    CTestHttpServer::Reply reply = CTestHttpServer::Reply::json(body, status).withHeader("ZQRetMsg", "quota");
    if (!retCode.isEmpty())
        reply = reply.withHeader("ZQRetCode", retCode);
    m_world->server().setReply(followUpPath(kind), reply);
    FollowUpRun run;
    run.start(kind);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const HttpResponseData result = run.result();
    QCOMPARE(result.getResultCode(), errorCode);
    // An empty errorMsgEnd means the whole message must be empty; endsWith with empty text would
    // accept any message.
    if (errorMsgEnd.isEmpty())
        QCOMPARE(result.getErrorMsg(), QString());
    else
        QVERIFY2(result.getErrorMsg().endsWith(errorMsgEnd), qPrintable(result.getErrorMsg()));
    QCOMPARE(result.getFileId(), fileId);
    QCOMPARE(result.getShareFileId(), shareFileId);
    QCOMPARE(result.getFileSize(), fileSize);
    // A save the service refused says so in the monitor record as well.
    const HttpMonitorData record = run.records.first().first().value<HttpMonitorData>();
    // Only a save answered with status 200 and a JSON code copies that code, and the message, into
    // the monitor record. Every other row expects an empty resCode there.
    const bool refusedSave = kind == SaveToCloud && status == 200 && !errorCode.isEmpty();
    QCOMPARE(record.getResCode(), refusedSave ? errorCode : QString());
    if (refusedSave)
        QCOMPARE(record.getErrorString(), result.getErrorMsg());
}

// The upload path ends in a slash, so no file name can be taken from it. The worker fails before
// sending anything: one result with its fixed error text and the local path, no monitor record,
// and no request at the server.
void TstHttpFileFollowUp::shareWithoutFileNameSendsNothing()
{
    m_world->server().setReply(QLatin1String(SharePath), CTestHttpServer::Reply::json(R"({"code":0,"fileId":"sf-1"})"));
    FollowUpRun run(uploadRequest(QStringLiteral("/up/folder/")));
    run.start(Share);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result().getErrorMsg(), QStringLiteral("文件名错误"));
    QCOMPARE(run.result().getFilePath(), QLatin1String(LocalPath));
    QCOMPARE(run.records.size(), 0);
    QCOMPARE(m_world->server().requestCount(), 0);
}

void TstHttpFileFollowUp::stalledReplyEndsByTheTimer_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("object id") << int(ObjectId);
    QTest::newRow("share") << int(Share);
}

void TstHttpFileFollowUp::stalledReplyEndsByTheTimer()
{
    QFETCH(int, kind);

    // One body serves both kinds, carrying both objectId and fileId. The 600-second delay keeps it
    // from arriving within the test.
    CTestHttpServer::Reply silent = CTestHttpServer::Reply::json(R"({"code":0,"objectId":"o","fileId":"f"})");
    silent.delayMs = 600000;
    m_world->server().setReply(followUpPath(kind), silent);
    FollowUpRun run;
    // Shorter than the session's own time-out, so the worker's timer is
    // what ends the exchange.
    run.worker->setReplyTimeoutMs(300);
    run.start(kind);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QVERIFY(!run.result().getErrorMsg().isEmpty());
    QCOMPARE(run.records.size(), 1);
    // A monitor record is still written, with status code "0", since no reply came back.
    QCOMPARE(run.records.first().first().value<HttpMonitorData>().getStatusCode(), QStringLiteral("0"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpFileFollowUp)
#include "tst_httpfilefollowup.moc"
