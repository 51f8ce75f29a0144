/*
 * Tests a file-upload worker end to end against a local HTTP test server. The worker first posts
 * the upload request to the IM server at /upload. The JSON reply names a storage URL and a mode:
 * isVrell true means a PUT with authorization and date headers followed by a callback, false means
 * a POST with a signed req_params query. initTestCase builds the shared world and URL settings
 * once, and init resets the server before each test. Each test then creates a CHttpTransferRun,
 * calls sendFirstRequest, waits until the worker is gone, and checks the single result against the
 * requests the server recorded.
 */
#include "CHttpTransferRun.h"
#include "CHttpStorageUpload.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Two minutes is far longer than any test waits, so a reply delayed by this never arrives; the
// worker must end the transfer itself by cancel, watchdog or timer.
const int HoldMs = 120000;
// Fourteen bytes repeated 4000 times gives 56000 bytes, used both as the file written to disk and
// as every expected fileSize.
const QByteArray Content = QByteArray("picture bytes ").repeated(4000);

} // namespace

// Needed so Reply can be a QTest data column in failureAtEachStep_data.
Q_DECLARE_METATYPE(CTestHttpServer::Reply)

class TstHttpFunNewUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void uploadEndToEnd_data();
    void uploadEndToEnd();
    void storedObjectNeedsNoUpload();
    void failureAtEachStep_data();
    void failureAtEachStep();
    void cancel_data();
    void cancel();
    void cancelWithAnotherIdChangesNothing();
    void stalledTransferIsAbortedByWatchdog();
    void unansweredFirstRequestEndsByItsTimer();

private:
    QByteArray firstReply(bool isVrell, const QString &storagePath, const QByteArray &extra = QByteArray()) const;
    HttpRequestData request(int kind, const QString &filePath = QString()) const;
    QString writeFile(const QString &name) const;

    // One world is shared by every test; init resets only its server between tests.
    std::unique_ptr<CHttpTestWorld> m_world;
    // Holds the ini file and every local file the tests upload.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstHttpFunNewUpload::initTestCase()
{
    // Registered before any run starts, since each run reports its outcome as HttpResponseData.
    qRegisterMetaType<HttpResponseData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    CTestHttpServer &server = m_world->server();
    // Points the passport URL and the vrell callback URL at the test server; CUrlInfo reads them
    // from this file once setFilePath is called, and the QCOMPARE below confirms the file was
    // picked up.
    const QByteArray ini = "[Passport]\ninternalpassporturl=" + server.url(CHttpTestWorld::PassportPath).toUtf8()
        + "\n[vrell]\nvrellCallbackUrl=" + server.url(QStringLiteral("/callback")).toUtf8() + "\n";
    QFile iniFile(m_dir->filePath(QStringLiteral("allurl.ini")));
    QVERIFY(iniFile.open(QIODevice::WriteOnly));
    iniFile.write(ini);
    iniFile.close();
    CUrlInfo::setFilePath(iniFile.fileName());
    QCOMPARE(CUrlInfo::getVrellCallbackUrl(), server.url(QStringLiteral("/callback")));
    // Uploads to paths under /store are kept, so storedObject can read back what the worker sent.
    server.addStorage(QStringLiteral("/store"));
    // Sent to the IM server as the imAuthId cookie, which uploadEndToEnd checks.
    m_world->passport().setImAuthId(QStringLiteral("auth-9"));
}

void TstHttpFunNewUpload::init()
{
    // Request counts must start from zero for each test; the callback reply is set again because
    // the success cases need code 0.
    m_world->resetServer();
    m_world->server().setReply(QStringLiteral("/callback"), CTestHttpServer::Reply::json(R"({"code":0})"));
}

QByteArray TstHttpFunNewUpload::firstReply(bool isVrell, const QString &storagePath, const QByteArray &extra) const
{
    const QByteArray url = storagePath.contains(QLatin1Char(':')) ? storagePath.toUtf8()
                                                                  : m_world->server().url(storagePath).toUtf8();
    // The values carry &, comma, * and a query string so the POST case can check that each is
    // percent-encoded. For example, "req&1" becomes "req%261". Any extra is spliced in raw before
    // the closing brace.
    return R"({"code":0,"requestId":"req&1","url":")" + url + R"(","isVrell":)" + (isVrell ? "true" : "false")
        + R"(,"authorization":"AUTH sig","date":"Mon, 14 Dec 2026","tolkAccessKeyId":"key,*&secret",)"
        + R"("callbackuri":"http://cb/x?y=1","data":{"needUpload":"true"})" + extra + "}";
}

HttpRequestData TstHttpFunNewUpload::request(int kind, const QString &filePath) const
{
    // Fills every field the worker echoes back, so result checks can compare id, echo number and
    // echo text.
    HttpRequestData data;
    data.setFileType(kind);
    data.setUrl(m_world->server().url(QStringLiteral("/upload")));
    // An empty path, including a failed writeFile, falls back to a freshly written vote.png.
    data.setFilePath(filePath.isEmpty() ? writeFile(QStringLiteral("vote.png")) : filePath);
    // The display name holds non-ASCII text and a space; the storage part name is a hash of it
    // rather than the name itself.
    data.setFileName(QStringLiteral("选项 1.png"));
    data.setFileSize(QString::number(Content.size()));
    data.setId(QStringLiteral("up-1"));
    data.setEchoNumber(7);
    data.setEchoText(QStringLiteral("extra"));
    data.setSender(QStringLiteral("alice"));
    data.setReceiver(QStringLiteral("bob"));
    // The space shows up in the POST query as "u%201".
    data.setUserId(QStringLiteral("u 1"));
    return data;
}

QString TstHttpFunNewUpload::writeFile(const QString &name) const
{
    QFile file(m_dir->filePath(name));
    // Returns an empty string on failure, which request treats as "use the default file".
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(Content);
    return file.fileName();
}

void TstHttpFunNewUpload::uploadEndToEnd_data()
{
    // kind 1 is the permanent PUT and kind 3 the temporary POST. partFileSuffix is the suffix
    // expected after the hashed name, and fileId is the expected result id.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("isVrell");
    QTest::addColumn<QString>("localName");
    QTest::addColumn<QByteArray>("partFileSuffix");
    QTest::addColumn<QString>("fileId");

    // A PUT is confirmed by the storage callback and ends with the storage's key.
    QTest::newRow("PUT, permanent") << 1 << true << "vote.png" << QByteArray(".png") << "/store/put";
    // A temporary POST ends with the server's request id; nothing is called back.
    QTest::newRow("POST, temporary") << 3 << false << "doc.pdf" << QByteArray(".pdf") << "req&1";
    // The local suffix may carry what would break the header open.
    QTest::newRow("quotes and line breaks in the suffix")
        << 3 << false << "odd.p\"d\r\nf" << QByteArray(".pdf") << "req&1";
    // Without a local suffix the part name is the hash alone.
    QTest::newRow("no suffix") << 1 << true << "plain" << QByteArray() << "/store/put";
}

void TstHttpFunNewUpload::uploadEndToEnd()
{
    QFETCH(int, kind);
    QFETCH(bool, isVrell);
    QFETCH(QString, localName);
    QFETCH(QByteArray, partFileSuffix);
    QFETCH(QString, fileId);

    CTestHttpServer &server = m_world->server();
    const QString storagePath = isVrell ? QStringLiteral("/store/put") : QStringLiteral("/store/post");
    server.setReply(QStringLiteral("/upload"), CTestHttpServer::Reply::json(firstReply(isVrell, storagePath)));
    CHttpTransferRun run;
    // The local file's name sets the suffix even though the display name always ends in .png. For
    // example, doc.pdf gives hash + ".pdf".
    run.worker->sendFirstRequest(request(kind, writeFile(localName)));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const HttpResponseData result = run.result();
    QCOMPARE(result.getErrorMsg(), QString());
    QCOMPARE(result.getFileId(), fileId);
    QCOMPARE(result.getFileSize(), QString::number(Content.size()));
    QCOMPARE(result.getId(), QStringLiteral("up-1"));
    QCOMPARE(result.getEchoNumber(), 7);
    QCOMPARE(result.getEchoText(), QStringLiteral("extra"));
    QVERIFY(!run.progress.isEmpty());
    QCOMPARE(run.progress.last().at(0).toString(), QStringLiteral("up-1"));
    // The last progress report has its two counts equal, meaning the whole file was sent.
    QCOMPARE(run.progress.last().at(1).toLongLong(), run.progress.last().at(2).toLongLong());

    const QByteArray hashedName = CHttpTransferRun::hashOf(QStringLiteral("选项 1.png")) + partFileSuffix;
    const CTestHttpServer::Request first = server.requests(QStringLiteral("/upload")).first();
    QCOMPARE(first.cookies().value("imAuthId"), QByteArray("auth-9"));
    // The form carries the name as it is, encoded; only the header needs it cleaned.
    QCOMPARE(CHttpStorageUpload::dispositionFileName(first.formValue(QStringLiteral("fileName"))),
             QString::fromUtf8(hashedName));
    QCOMPARE(first.formValue(QStringLiteral("fileSize")), QString::number(Content.size()));
    QCOMPARE(first.formValue(QStringLiteral("fileType")), CHttpFunNew::fileTypeText(kind));
    // The sender field is sent only for kind 3; kind 1 leaves it empty.
    QCOMPARE(first.formValue(QStringLiteral("sender")), kind == 3 ? QStringLiteral("alice") : QString());

    QCOMPARE(server.storedObject(storagePath), Content);
    const CTestHttpServer::Request stored = server.requests(storagePath).first();
    // Either way the storage gets one multipart part named "file" under the hashed name.
    QCOMPARE(stored.method, isVrell ? QByteArray("PUT") : QByteArray("POST"));
    QCOMPARE(stored.parts.size(), 1);
    QCOMPARE(stored.parts.first().name, QByteArray("file"));
    QCOMPARE(stored.parts.first().fileName, hashedName);
    // The sign-on cookie is the IM server's, never the storage's.
    QVERIFY(stored.cookies().isEmpty());
    if (isVrell) {
        QCOMPARE(stored.header("authorization"), QByteArray("AUTH sig"));
        QCOMPARE(stored.header("date"), QByteArray("Mon, 14 Dec 2026"));
        // Only the PUT path confirms through the callback, exactly once, echoing requestId, the
        // stored path as objectId and fileType "permanent".
        QCOMPARE(server.requestCount(QStringLiteral("/callback")), 1);
        const CTestHttpServer::Request callback = server.requests(QStringLiteral("/callback")).first();
        QCOMPARE(callback.formValue(QStringLiteral("requestId")), QStringLiteral("req&1"));
        QCOMPARE(callback.formValue(QStringLiteral("objectId")), storagePath);
        QCOMPARE(callback.formValue(QStringLiteral("fileType")), QStringLiteral("permanent"));
        QCOMPARE(callback.formValue(QStringLiteral("fileSize")), QString::number(Content.size()));
    } else {
        // Each signed value stays inside its own slot of the list.
        QCOMPARE(stored.query, QByteArray("req_params=requestId*req%261,tolkAccessKeyId*key%2C%2A%26secret,userId*u%201,"
                                          "policy*public-read,callbackUri*http%3A%2F%2Fcb%2Fx%3Fy%3D1"));
        // The POST path carries its signature in the query instead, so no callback is made.
        QCOMPARE(server.requestCount(QStringLiteral("/callback")), 0);
    }
}

void TstHttpFunNewUpload::storedObjectNeedsNoUpload()
{
    CTestHttpServer &server = m_world->server();
    // With needUpload false, the worker finishes on the first reply with the server's requestId.
    // It reports progress once, at 100, and never touches storage.
    server.setReply(QStringLiteral("/upload"), CTestHttpServer::Reply::json(firstReply(true, QStringLiteral("/store/x"))
                                                                                .replace(R"("needUpload":"true")",
                                                                                         R"("needUpload":"false")")));
    CHttpTransferRun run;
    run.worker->sendFirstRequest(request(1));
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result().getRequestId(), QStringLiteral("req&1"));
    QCOMPARE(run.result().getErrorMsg(), QString());
    QCOMPARE(run.progress.size(), 1);
    QCOMPARE(run.progress.first().at(1).toLongLong(), 100);
    QCOMPARE(server.requestCount(QStringLiteral("/store/x")), 0);
}

void TstHttpFunNewUpload::failureAtEachStep_data()
{
    QTest::addColumn<int>("kind");
    // code is the expected result code, errorStart a required prefix of the error message, and
    // storageRequests the number of hits on the storage paths.
    QTest::addColumn<CTestHttpServer::Reply>("first");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<CTestHttpServer::Reply>("callback");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("errorStart");
    QTest::addColumn<int>("storageRequests");

    using Reply = CTestHttpServer::Reply;
    const Reply put = Reply::json(firstReply(true, QStringLiteral("/store/f")));
    const Reply post = Reply::json(firstReply(false, QStringLiteral("/broken")));
    const Reply ok = Reply::json(R"({"code":0})");

    // Kinds 7 and 2 fail before anything is sent; failureAtEachStep expects no /upload request for
    // them.
    QTest::newRow("kind without an address") << 7 << put << true << ok << "" << "unsupported file type 7" << 0;
    QTest::newRow("kind without a next step") << 2 << put << true << ok << "" << "unsupported file type 2" << 0;
    // A non-200 status from the IM server becomes the result code; the ZQRetMsg header rides along
    // on the 490 row.
    QTest::newRow("first: 490") << 1 << Reply::json("{}", 490).withHeader("ZQRetMsg", "busy") << true << ok << "490"
                                << "" << 0;
    QTest::newRow("first: 500") << 1 << Reply::json("{}", 500) << true << ok << "500" << "" << 0;
    // A dropped connection yields result code "0", the same as the first-reply timeout.
    QTest::newRow("first: dropped") << 1 << Reply::dropped() << true << ok << "0" << "" << 0;
    // The sign-on is over, but a waiting caller still hears of it.
    QTest::newRow("first: 480") << 1 << Reply::json("{}", 480) << true << ok << "480" << "" << 0;
    // A ZQRetCode header marks failure even on a 200 with a valid body; the message then starts
    // with ";".
    QTest::newRow("first: ZQRetCode failure") << 1 << Reply(put).withHeader("ZQRetCode", "up_e") << true << ok
                                              << "200" << ";" << 0;
    QTest::newRow("first: malformed") << 1 << Reply::json(R"({"code":0,"url":)") << true << ok << "200" << ";" << 0;
    // A nonzero JSON code becomes both the result code and the start of the message.
    QTest::newRow("first: JSON code") << 1 << Reply::json(R"({"code":7})") << true << ok << "7" << "7" << 0;
    // Read leniently: no code and no URL, so nothing can be uploaded.
    QTest::newRow("first: wrong-typed") << 1 << Reply::json(R"({"code":"zero","url":[1]})") << true << ok << ""
                                        << "unsupported storage url" << 0;
    QTest::newRow("storage url not http") << 1 << Reply::json(firstReply(true, QStringLiteral("file:///tmp/x")))
                                          << true << ok << "" << "unsupported storage url" << 0;
    QTest::newRow("local file missing") << 1 << put << false << ok << QString::fromLatin1("File can not open!")
                                        << "File can not open!" << 0;
    // The IM step succeeded, so the result code is empty; /broken answers 500 once.
    QTest::newRow("storage: POST answered 500") << 3 << post << true << ok << "" << "" << 1;
    // /nokey answers "{}", so the PUT succeeds without an objectId.
    QTest::newRow("storage: PUT without a key") << 1 << Reply::json(firstReply(true, QStringLiteral("/nokey")))
                                                << true << ok << "" << "objectId is empty,result={}" << 1;
    // /missing has no reply set, and the test expects that single attempt to fail.
    QTest::newRow("storage: PUT answered 404") << 1 << Reply::json(firstReply(true, QStringLiteral("/missing")))
                                               << true << ok << "" << "" << 1;
    // Every callback failure follows one stored upload to /store/f, so the storage count is 1.
    QTest::newRow("callback: code") << 1 << put << true << Reply::json(R"({"code":3})") << ""
                                    << "vrell callback error,url=" << 1;
    QTest::newRow("callback: wrong-typed") << 1 << put << true << Reply::json(R"({"code":{}})") << ""
                                           << "vrell callback error,url=" << 1;
    QTest::newRow("callback: 480") << 1 << put << true << Reply::json("{}", 480) << ""
                                   << "vrell callback error,url=" << 1;
    QTest::newRow("callback: dropped") << 1 << put << true << Reply::dropped() << ""
                                       << "vrell callback error,url=" << 1;
}

void TstHttpFunNewUpload::failureAtEachStep()
{
    QFETCH(int, kind);
    QFETCH(CTestHttpServer::Reply, first);
    QFETCH(bool, fileExists);
    QFETCH(CTestHttpServer::Reply, callback);
    QFETCH(QString, code);
    QFETCH(QString, errorStart);
    QFETCH(int, storageRequests);

    CTestHttpServer &server = m_world->server();
    server.setReply(QStringLiteral("/upload"), first);
    server.setReply(QStringLiteral("/callback"), callback);
    // Storage targets get fixed replies here, while the IM and callback replies come from the row.
    server.setReply(QStringLiteral("/broken"), CTestHttpServer::Reply::text("no", 500));
    server.setReply(QStringLiteral("/nokey"), CTestHttpServer::Reply::json("{}"));
    // gone.png is never written, giving the "File can not open!" case.
    const QString path = fileExists ? writeFile(QStringLiteral("f.png")) : m_dir->filePath(QStringLiteral("gone.png"));
    CHttpTransferRun run;
    run.worker->sendFirstRequest(request(kind, path));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const HttpResponseData result = run.result();
    QCOMPARE(result.getResultCode(), code);
    QVERIFY2(!result.getErrorMsg().isEmpty(), "a failure says what went wrong");
    // An empty errorStart matches any message, so only non-emptiness is checked there.
    QVERIFY2(result.getErrorMsg().startsWith(errorStart), qPrintable(result.getErrorMsg()));
    QCOMPARE(result.getId(), QStringLiteral("up-1"));
    QCOMPARE(result.getFileId(), QString());
    // Signatures never reach a result, a log line or a monitor record.
    QVERIFY2(!result.getErrorMsg().contains(QLatin1String("secret")), qPrintable(result.getErrorMsg()));
    // Sums every storage path any row can reach, so one count covers all rows.
    const int stored = server.requestCount(QStringLiteral("/store/f")) + server.requestCount(QStringLiteral("/broken"))
        + server.requestCount(QStringLiteral("/nokey")) + server.requestCount(QStringLiteral("/missing"));
    QCOMPARE(stored, storageRequests);
    QCOMPARE(server.requestCount(QStringLiteral("/upload")), kind == 1 || kind == 3 ? 1 : 0);
}

void TstHttpFunNewUpload::cancel_data()
{
    QTest::addColumn<bool>("inStorage");
    QTest::addColumn<bool>("isVrell");

    // The first row cancels while /upload is held; the others cancel while /slow holds the storage
    // request.
    QTest::newRow("waiting for the IM server") << false << true;
    QTest::newRow("PUT under way") << true << true;
    QTest::newRow("POST under way") << true << false;
}

void TstHttpFunNewUpload::cancel()
{
    QFETCH(bool, inStorage);
    QFETCH(bool, isVrell);

    CTestHttpServer &server = m_world->server();
    server.setReply(QStringLiteral("/upload"), inStorage
                        ? CTestHttpServer::Reply::json(firstReply(isVrell, QStringLiteral("/slow")))
                        : CTestHttpServer::Reply::delayed(HoldMs));
    server.setReply(QStringLiteral("/slow"), CTestHttpServer::Reply::delayed(HoldMs));
    CHttpTransferRun run;
    run.worker->sendFirstRequest(request(1));
    // Waiting until the server sees the request makes the cancel hit that stage rather than racing
    // ahead of it.
    QVERIFY(server.waitForRequests(inStorage ? QStringLiteral("/slow") : QStringLiteral("/upload"), 1));
    run.worker->slot_CancelFileTransfer(QStringLiteral("up-1"));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QVERIFY(!run.result().getErrorMsg().isEmpty());
    QCOMPARE(run.result().getFileId(), QString());
    // A cancelled transfer makes no callback, whichever stage it was in.
    QCOMPARE(server.requestCount(QStringLiteral("/callback")), 0);
}

void TstHttpFunNewUpload::cancelWithAnotherIdChangesNothing()
{
    CTestHttpServer &server = m_world->server();
    server.setReply(QStringLiteral("/upload"), CTestHttpServer::Reply::json(firstReply(true, QStringLiteral("/store/c"))));
    CHttpTransferRun run;
    run.worker->sendFirstRequest(request(1));
    // The id differs from "up-1" only in case, and the cancel is ignored, so the match is
    // case-sensitive. The upload finishes normally.
    run.worker->slot_CancelFileTransfer(QStringLiteral("UP-1"));
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result().getErrorMsg(), QString());
    QCOMPARE(run.result().getFileId(), QStringLiteral("/store/c"));
}

void TstHttpFunNewUpload::stalledTransferIsAbortedByWatchdog()
{
    CTestHttpServer &server = m_world->server();
    server.setReply(QStringLiteral("/upload"), CTestHttpServer::Reply::json(firstReply(false, QStringLiteral("/slow"))));
    server.setReply(QStringLiteral("/slow"), CTestHttpServer::Reply::delayed(HoldMs));
    CHttpTransferRun run;
    // After 200 ms without progress the held POST is aborted. The message ends with ",url="
    // followed by the bare storage URL.
    run.worker->setTransferWatchdog(200);
    run.worker->sendFirstRequest(request(3));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QVERIFY2(run.result().getErrorMsg().contains(QLatin1String(",url=")), qPrintable(run.result().getErrorMsg()));
    // The logged URL keeps its path and loses the signed query.
    QVERIFY(run.result().getErrorMsg().endsWith(server.url(QStringLiteral("/slow"))));
}

void TstHttpFunNewUpload::unansweredFirstRequestEndsByItsTimer()
{
    m_world->server().setReply(QStringLiteral("/upload"), CTestHttpServer::Reply::delayed(HoldMs));
    CHttpTransferRun run;
    // The first request is held for HoldMs; the 200 ms timer ends it with result code "0".
    run.worker->setFirstReplyTimeout(200);
    run.worker->sendFirstRequest(request(1));
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result().getResultCode(), QStringLiteral("0"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpFunNewUpload)
#include "tst_httpfunnewupload.moc"
