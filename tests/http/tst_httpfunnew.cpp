/*
 * Tests the transfer worker that CHttpTransferRun wraps, from sendFirstRequest onward. The shared
 * CHttpTestWorld maps four follow-up URL keys to local paths. init resets the server, stores
 * Picture in a storage bucket, makes the first path redirect to it with a signed query, and
 * creates a fresh folder for the row. request builds the HttpRequestData every test starts from,
 * varying only the kind. Each test sends it, waits until the worker is gone, then checks the
 * single result, the server's request counts and the files on disk.
 */
#include "CHttpTransferRun.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Path of every first request. init gives it a redirect to the stored picture, and tests replace
// that reply as they need.
const char FirstPath[] = "/first";
// Storage URLs are signed; the transfer session hands such a redirect over
// instead of following it.
const char Signed[] = "?tolkAccessKeyId=key&Signature=sig";
// 40,000 bytes: an 8-byte text repeated 5000 times. Its size is the expected fileSize field and
// the final progress value.
const QByteArray Picture = QByteArray("picture ").repeated(5000);

using Fields = QList<QPair<QString, QString>>;

} // namespace

// Registered so Fields and Reply can be data-table columns and QFETCH targets.
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(CTestHttpServer::Reply)

// The transfer worker from its first request on: the form each kind sends,
// where the answer leads (storage download, its retries, the follow-up of an
// upload) and that every road ends with one result.
class TstHttpFunNew : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstRequestForm_data();
    void firstRequestForm();
    void blankIdSendsNothing_data();
    void blankIdSendsNothing();
    void downloadFollowsTheAnswer_data();
    void downloadFollowsTheAnswer();
    void downloadRetries_data();
    void downloadRetries();
    void uploadEndsWithItsFollowUp_data();
    void uploadEndsWithItsFollowUp();
    void cancelRunningDownload();

private:
    // Builds the full request data for a kind. Every field is set, so each kind's form picks only
    // the fields it uses.
    HttpRequestData request(int kind) const;
    QString uploadFile() const;

    std::unique_ptr<CHttpTestWorld> m_world;
    // One temporary directory for the whole case, removed when the unique_ptr releases it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // Counter that gives each row its own runN/ folder.
    int m_run = 0;
};

void TstHttpFunNew::initTestCase()
{
    qRegisterMetaType<HttpResponseData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/ImFile/queryObjectIdUrl"), QStringLiteral("/objectid") },
                               { QStringLiteral("/sharefileup/theurl"), QStringLiteral("/share") },
                               { QStringLiteral("/Cloud/saveofflinefiletopan"), QStringLiteral("/save") },
                               { QStringLiteral("/vrell/vrellCallbackUrl"), QStringLiteral("/callback") } }));
}

void TstHttpFunNew::init()
{
    m_world->resetServer();
    CTestHttpServer &server = m_world->server();
    server.addStorage(QStringLiteral("/bucket/"));
    // Object served at /bucket/pic. The default first reply redirects there with the signed query
    // appended.
    server.putStoredObject(QStringLiteral("/bucket/pic"), Picture);
    server.setReply(QLatin1String(FirstPath),
                    CTestHttpServer::Reply::redirect(server.url(QStringLiteral("/bucket/pic")).toUtf8() + Signed));
    // ++m_run gives run1/, run2/ and so on, so a file left by one row never passes for another
    // row's download.
    m_folder = QStringLiteral("run%1/").arg(++m_run);
    QVERIFY(QDir(m_dir->path()).mkpath(m_folder));
}

HttpRequestData TstHttpFunNew::request(int kind) const
{
    HttpRequestData data;
    data.setFileType(kind);
    data.setUrl(m_world->server().url(QLatin1String(FirstPath)));
    // Download target inside this row's folder. Uploads replace it with the file from uploadFile.
    data.setFilePath(m_dir->filePath(m_folder + QStringLiteral("pic.png")));
    data.setFileName(QStringLiteral("图 1.png"));
    data.setFileSize(QString::number(Picture.size()));
    // Spaces inside and around the id. Kinds 4, 5 and 6 send it as obj42 with every space removed,
    // while kind 10 sends it unchanged.
    data.setFileId(QStringLiteral(" obj 42 "));
    data.setCloudUserId(QStringLiteral("cu 1"));
    data.setSender(QStringLiteral("alice"));
    // An "&" and "=" in values check that the form keeps them inside their fields.
    data.setReceiver(QStringLiteral("group&1"));
    data.setGroupId(QStringLiteral("group&1"));
    data.setSessionId(QStringLiteral("s=1"));
    data.setSequence(QStringLiteral("9"));
    data.setPictureFlag(true);
    data.setFolderId(QStringLiteral("folder"));
    data.setId(QStringLiteral("req-1"));
    data.setEchoNumber(3);
    data.setEchoText(QStringLiteral("extra"));
    return data;
}

QString TstHttpFunNew::uploadFile() const
{
    // Writes Picture to up.png in the shared directory and returns its path, or an empty string if
    // the file cannot be opened.
    QFile file(m_dir->filePath(QStringLiteral("up.png")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(Picture);
    return file.fileName();
}

void TstHttpFunNew::firstRequestForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Fields>("fields");

    // Most kinds send the file name as hashOf's hash of the name plus ".png". The object-by-id row
    // sends the name as given.
    const QString hashed = QString::fromLatin1(CHttpTransferRun::hashOf(QStringLiteral("图 1.png"))) + QStringLiteral(".png");
    const QString size = QString::number(Picture.size());
    const auto pair = [](const char *name, const QString &value) { return qMakePair(QString::fromLatin1(name), value); };
    QTest::newRow("permanent upload")
        << 1 << Fields{ pair("fileName", hashed), pair("fileSize", size), pair("fileType", QStringLiteral("permanent")) };
    QTest::newRow("temporary upload")
        << 3 << Fields{ pair("fileName", hashed), pair("fileSize", size), pair("fileType", QStringLiteral("temporary")),
                        pair("receiver", QStringLiteral("group&1")), pair("sender", QStringLiteral("alice")) };
    QTest::newRow("resumable download")
        << 4 << Fields{ pair("fileName", hashed), pair("fileType", QStringLiteral("temporary")),
                        pair("requestId", QStringLiteral("obj42")), pair("sequence", QStringLiteral("9")),
                        pair("sessionId", QStringLiteral("s=1")) };
    QTest::newRow("object by id")
        << 5 << Fields{ pair("fileName", QStringLiteral("图 1.png")), pair("fileType", QStringLiteral("permanent")),
                        pair("isThumbnail", QStringLiteral("true")), pair("objectId", QStringLiteral("obj42")) };
    QTest::newRow("chat picture")
        << 6 << Fields{ pair("fileName", hashed), pair("fileType", QStringLiteral("temporary")),
                        pair("isThumbnail", QStringLiteral("true")), pair("requestId", QStringLiteral("obj42")),
                        pair("sequence", QStringLiteral("9")), pair("sessionId", QStringLiteral("s=1")) };
    // The cloud-disk form has only objectId, unchanged, and userId.
    QTest::newRow("cloud-disk file")
        << 10 << Fields{ pair("objectId", QStringLiteral(" obj 42 ")), pair("userId", QStringLiteral("cu 1")) };
}

// Keys in order, values as the server decodes them: an "&" or "=" in a
// value stays inside it.
void TstHttpFunNew::firstRequestForm()
{
    QFETCH(int, kind);
    QFETCH(Fields, fields);

    // A JSON code of 9 ends every kind after its first request, so only that request's form is
    // sent. The result code reports the 9.
    m_world->server().setReply(QLatin1String(FirstPath), CTestHttpServer::Reply::json(R"({"code":9})"));
    CHttpTransferRun run;
    run.worker->sendFirstRequest(request(kind));
    QVERIFY(run.waitUntilGone());
    const QList<CTestHttpServer::Request> sent = m_world->server().requests(QLatin1String(FirstPath));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().formFields(), fields);
    QCOMPARE(run.result().getResultCode(), QStringLiteral("9"));
}

void TstHttpFunNew::blankIdSendsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("cloudUserId");

    // Each row blanks the id its kind needs, either empty or spaces only. The worker must fail
    // before making any request.
    QTest::newRow("object id of spaces") << 5 << "   " << "cu";
    QTest::newRow("request id empty") << 4 << "" << "cu";
    QTest::newRow("chat picture id of spaces") << 6 << " " << "cu";
    QTest::newRow("cloud user blank") << 10 << "obj" << "  ";
    QTest::newRow("cloud object blank") << 10 << "" << "cu";
}

void TstHttpFunNew::blankIdSendsNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, fileId);
    QFETCH(QString, cloudUserId);

    HttpRequestData data = request(kind);
    data.setFileId(fileId);
    data.setCloudUserId(cloudUserId);
    CHttpTransferRun run;
    run.worker->sendFirstRequest(data);
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result().getErrorMsg(), QStringLiteral("error Parameter!"));
    QCOMPARE(run.result().getFilePath(), data.getFilePath());
    QCOMPARE(m_world->server().requestCount(), 0);
}

void TstHttpFunNew::downloadFollowsTheAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<CTestHttpServer::Reply>("first");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("code");

    using Reply = CTestHttpServer::Reply;
    // %1 stands for the server port, which is known only once the server runs. The test fills it
    // in before setting the reply.
    const QByteArray pic = QByteArray("http://127.0.0.1:%1/bucket/pic") + Signed;
    // A default Reply means "keep init's redirect"; the test leaves the first path as it is for
    // this row.
    QTest::newRow("redirect") << 5 << Reply() << true << "";
    // Of the two Location headers, only the one added last points at the picture, so success shows
    // that the last header is used.
    QTest::newRow("two Location headers, the last wins")
        << 6 << Reply::redirect("http://127.0.0.1:1/nowhere").withHeader("Location", pic) << true << "";
    QTest::newRow("cloud disk names its URL") << 10 << Reply::json(R"({"code":0,"data":{"url":")" + pic + "\"}}")
                                              << true << "";
    QTest::newRow("answer without a target") << 5 << Reply::json(R"({"code":0})") << false << "404";
    QTest::newRow("cloud disk without a URL") << 10 << Reply::json(R"({"code":0,"data":{}})") << false << "404";
    // A ZQRetCode of dl_e refuses even a valid redirect, giving result code 302.
    QTest::newRow("redirect refused by code") << 4 << Reply::redirect(pic).withHeader("ZQRetCode", "dl_e") << false
                                              << "302";
    // A target that is not http fails without fetching anything and without a result code.
    QTest::newRow("target not http") << 6 << Reply::redirect("file:///etc/hostname") << false << "";
    QTest::newRow("JSON code") << 14 << Reply::json(R"({"code":5})") << false << "5";
    QTest::newRow("sign-on over") << 5 << Reply::json("{}", 480) << false << "480";
}

void TstHttpFunNew::downloadFollowsTheAnswer()
{
    QFETCH(int, kind);
    QFETCH(CTestHttpServer::Reply, first);
    QFETCH(bool, success);
    QFETCH(QString, code);

    CTestHttpServer &server = m_world->server();
    // A reply with status 200, no body and no headers is the default row and leaves init's
    // redirect in place. Any other reply has the port filled into its headers and body, then
    // replaces it.
    if (first.status != 200 || !first.body.isEmpty() || !first.headers.isEmpty()) {
        for (auto &header : first.headers)
            header.second.replace("%1", QByteArray::number(server.port()));
        first.body.replace("%1", QByteArray::number(server.port()));
        server.setReply(QLatin1String(FirstPath), first);
    }
    const HttpRequestData data = request(kind);
    CHttpTransferRun run;
    run.worker->sendFirstRequest(data);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const HttpResponseData result = run.result();
    QCOMPARE(result.getId(), QStringLiteral("req-1"));
    QCOMPARE(result.getEchoNumber(), 3);
    QCOMPARE(result.getFilePath(), data.getFilePath());
    QVERIFY2(result.getErrorMsg().isEmpty() == success, qPrintable(result.getErrorMsg()));
    QCOMPARE(result.getResultCode(), code);
    // The storage object is fetched once on success and never after a refused answer.
    QCOMPARE(server.requestCount(QStringLiteral("/bucket/pic")), success ? 1 : 0);
    // Kinds 4 and 14 keep their bytes beside the path for a later resume.
    const bool resumable = kind == 4 || kind == 14;
    // Resumable kinds write to path + ".tmp", so that is the file whose existence must match
    // success.
    QFile file(resumable ? data.getFilePath() + QStringLiteral(".tmp") : data.getFilePath());
    QCOMPARE(file.exists(), success);
    if (success) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Picture);
        QVERIFY(!run.progress.isEmpty());
        // The last progress signal's second argument is the total received, which must equal the
        // full picture size.
        QCOMPARE(run.progress.constLast().at(1).toLongLong(), qlonglong(Picture.size()));
    }
}

void TstHttpFunNew::downloadRetries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("firstRequests");
    QTest::addColumn<bool>("fileUrlSet");

    // Each try repeats the whole exchange, so the first path and the broken storage URL must show
    // the same request count. fileUrlSet shows that a retried kind leaves the raw file id in the
    // result's fileUrl.
    QTest::newRow("picture: three tries in all") << 5 << 500 << 3 << true;
    QTest::newRow("chat picture: three tries") << 6 << 503 << 3 << true;
    QTest::newRow("resumable media: three tries") << 14 << 500 << 3 << true;
    // A 411 from storage makes the next first request ask for the original: isThumbnail is false
    // and fileName is the raw file id.
    QTest::newRow("thumbnail refused: the original asked for") << 5 << 411 << 3 << true;
    QTest::newRow("missing object: no retry") << 5 << 404 << 1 << false;
    QTest::newRow("resumable file: no retry") << 4 << 500 << 1 << false;
    QTest::newRow("cloud-disk file: no retry") << 10 << 500 << 1 << false;
}

void TstHttpFunNew::downloadRetries()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, firstRequests);
    QFETCH(bool, fileUrlSet);

    CTestHttpServer &server = m_world->server();
    const QByteArray broken = server.url(QStringLiteral("/broken")).toUtf8() + Signed;
    server.setReply(QStringLiteral("/broken"), CTestHttpServer::Reply::text("no", status));
    // Kind 10 names the storage URL in its JSON reply; every other kind gets a redirect to it.
    server.setReply(QLatin1String(FirstPath), kind == 10
                        ? CTestHttpServer::Reply::json(R"({"code":0,"data":{"url":")" + broken + "\"}}")
                        : CTestHttpServer::Reply::redirect(broken));
    CHttpTransferRun run;
    run.worker->sendFirstRequest(request(kind));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(server.requestCount(QLatin1String(FirstPath)), firstRequests);
    QCOMPARE(server.requestCount(QStringLiteral("/broken")), firstRequests);
    QVERIFY(!run.result().getErrorMsg().isEmpty());
    QCOMPARE(run.result().getFileUrl(), fileUrlSet ? QStringLiteral(" obj 42 ") : QString());
    // The second recorded first request is the retry that followed the 411.
    if (status == 411) {
        const CTestHttpServer::Request retry = server.requests(QLatin1String(FirstPath)).at(1);
        QCOMPARE(retry.formValue(QStringLiteral("isThumbnail")), QStringLiteral("false"));
        QCOMPARE(retry.formValue(QStringLiteral("fileName")), QStringLiteral(" obj 42 "));
    }
}

void TstHttpFunNew::uploadEndsWithItsFollowUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("isVrell");
    QTest::addColumn<QString>("followUpPath");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("shareFileId");

    // isVrell in the first reply chooses the upload form. With the PUT form, a permanent upload's
    // file id is the storage key and no object-id request is made.
    QTest::newRow("permanent, POST form: object id") << 1 << false << "/objectid" << "obj-9" << "";
    QTest::newRow("permanent, PUT form: storage key") << 1 << true << "" << "/bucket/up" << "";
    QTest::newRow("group share") << 13 << false << "/share" << "srv-1" << "sf-1";
    QTest::newRow("cloud disk") << 9 << true << "/save" << "srv-1" << "";
    QTest::newRow("temporary: no follow-up") << 3 << false << "" << "srv-1" << "";
}

void TstHttpFunNew::uploadEndsWithItsFollowUp()
{
    QFETCH(int, kind);
    QFETCH(bool, isVrell);
    QFETCH(QString, followUpPath);
    QFETCH(QString, fileId);
    QFETCH(QString, shareFileId);

    CTestHttpServer &server = m_world->server();
    const QByteArray storage = server.url(QStringLiteral("/bucket/up")).toUtf8();
    server.setReply(QLatin1String(FirstPath),
                    CTestHttpServer::Reply::json(R"({"code":0,"requestId":"srv-1","url":")" + storage
                                                 + R"(","isVrell":)" + (isVrell ? "true" : "false") + "}"));
    // Every follow-up path, the callback included, answers success, so rows differ only in which
    // path is called.
    server.setReply(QStringLiteral("/callback"), CTestHttpServer::Reply::json(R"({"code":0})"));
    server.setReply(QStringLiteral("/objectid"), CTestHttpServer::Reply::json(R"({"code":0,"objectId":"obj-9"})"));
    server.setReply(QStringLiteral("/share"), CTestHttpServer::Reply::json(R"({"code":0,"fileId":"sf-1"})"));
    server.setReply(QStringLiteral("/save"), CTestHttpServer::Reply::json(R"({"code":0})"));

    HttpRequestData data = request(kind);
    data.setFilePath(uploadFile());
    CHttpTransferRun run;
    run.worker->sendFirstRequest(data);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const HttpResponseData result = run.result();
    QVERIFY2(result.getErrorMsg().isEmpty(), qPrintable(result.getErrorMsg()));
    QCOMPARE(result.getFileId(), fileId);
    QCOMPARE(result.getShareFileId(), shareFileId);
    // Every row must have put Picture at the storage URL.
    QCOMPARE(server.storedObject(QStringLiteral("/bucket/up")), Picture);
    // The row's follow-up path is called exactly once and the other two never. An empty
    // followUpPath means none of them is called.
    for (const QString &path : { QStringLiteral("/objectid"), QStringLiteral("/share"), QStringLiteral("/save") })
        QCOMPARE(server.requestCount(path), path == followUpPath ? 1 : 0);
    if (!followUpPath.isEmpty())
        QCOMPARE(server.requests(followUpPath).first().formValue(QStringLiteral("requestId")), QStringLiteral("srv-1"));
}

// The aborted transfer of a download gives no result of its own; the
// cancellation is the result, and the partial file waits for a resume.
void TstHttpFunNew::cancelRunningDownload()
{
    CTestHttpServer &server = m_world->server();
    // Storage sends part of Picture and then stalls. The checks below expect exactly 20000 bytes
    // on disk before the cancel.
    server.setReply(QStringLiteral("/slow"), CTestHttpServer::Reply::stalled(Picture, 20000));
    server.setReply(QLatin1String(FirstPath), CTestHttpServer::Reply::redirect(server.url(QStringLiteral("/slow")).toUtf8() + Signed));
    const HttpRequestData data = request(4);
    CHttpTransferRun run;
    run.worker->sendFirstRequest(data);
    QVERIFY(server.waitForRequests(QStringLiteral("/slow"), 1));
    const QString partial = data.getFilePath() + QStringLiteral(".tmp");
    QVERIFY(QTest::qWaitFor([&partial] { return QFileInfo(partial).size() >= 20000; }, 5000));
    // A cancel naming another request id is ignored, so the worker must still be alive afterwards.
    run.worker->slot_CancelFileTransfer(QStringLiteral("another"));
    QVERIFY(!run.guard.isNull());
    run.worker->slot_CancelFileTransfer(QStringLiteral("req-1"));
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result().getErrorMsg(), QStringLiteral("Operation canceled"));
    // The .tmp file keeps exactly the bytes received; cancelling does not remove or truncate it.
    QCOMPARE(QFileInfo(partial).size(), qint64(20000));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpFunNew)
#include "tst_httpfunnew.moc"
