/*
 * Tests CHttpDownloadTransfer against a local CTestHttpServer that stores one object of a little
 * over 3 MiB. Each test builds a request with request() and runs it through CDownloadRun, which
 * records every finished result and progress pair. It then checks the target file, the partial
 * file and the info file through CDownloadResumeFile. initTestCase fills the object and starts the
 * server once. init resets the server's range mode and request log and gives every row its own
 * folder. retrySteps checks the static retryStep table directly, with no network traffic.
 */
#include "CDownloadResumeFile.h"
#include "CHttpDownloadTransfer.h"
#include "CMonitorLogApi.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"

#include <QFileInfo>
#include <QtTest>

#include <memory>

// Needed so Reply can be a QTest data column, as failureKeepsTheOldFile_data uses it.
Q_DECLARE_METATYPE(CTestHttpServer::Reply)

namespace {

// Upper bound in milliseconds for each qWaitFor below; a wait that runs out makes run() return
// false and the QVERIFY fail.
const int WaitMs = 20000;

// One download and everything it said: its results and its progress.
class CDownloadRun
{
public:
    // The lambdas capture this, so the run must stay where it was built. The transfer is a member
    // destroyed with it, so the connections end at the same time.
    CDownloadRun(const HttpRequestData &request)
        : transfer(new CHttpDownloadTransfer(request))
    {
        QObject::connect(transfer.get(), &CHttpDownloadTransfer::signal_finished,
                         [this](const HttpResponseData &result) { results.append(result); });
        QObject::connect(transfer.get(), &CHttpDownloadTransfer::signal_progress,
                         [this](qint64 received, qint64 total) { progress.append({received, total}); });
    }

    // Returns as soon as the first finished result arrives, so a second result emitted later is
    // only caught by the size checks the callers make.
    bool run(const QString &url)
    {
        transfer->httpDownload(QUrl(url));
        return QTest::qWaitFor([this] { return !results.isEmpty(); }, WaitMs);
    }

    // Owned here so each test's transfer, and its connections, die at the end of the test's scope.
    std::unique_ptr<CHttpDownloadTransfer> transfer;
    // One entry per signal_finished; tests expect exactly one, or zero after cancel().
    QList<HttpResponseData> results;
    // Pairs of received and total bytes in the order emitted; tests only look at the last one.
    QList<QPair<qint64, qint64>> progress;
};

} // namespace

// The GET of a stored object into a local file: what lands on disk, what the
// partial and ini files hold afterwards, and that a failure never costs the
// file that was there before.
class TstHttpDownloadTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void downloadReplacesTheTarget_data();
    void downloadReplacesTheTarget();
    void resume_data();
    void resume();
    void partialContentFromTheWrongOffsetFails();
    void failureKeepsTheOldFile_data();
    void failureKeepsTheOldFile();
    void replyEndingShortOfItsLength_data();
    void replyEndingShortOfItsLength();
    void brokenOffTransferResumes();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void cancelEndsWithoutResult_data();
    void cancelEndsWithoutResult();
    void retrySteps_data();
    void retrySteps();

private:
    // Builds a request for the stored object with the given kind, pointing at this row's m_path.
    HttpRequestData request(int kind, bool resume = false, qint64 resumeFrom = 0) const;
    // The query string carries a percent-encoded character, so the URL is passed through with an
    // escape in it.
    QString storedUrl() const { return m_server.url(QStringLiteral("/bucket/object?sig=a%2Bb")); }
    void writeFile(const QString &path, const QByteArray &content) const;

    CTestEnvironment m_env;
    CTestHttpServer m_server;
    // The object's bytes, compared against what lands on disk.
    QByteArray m_object;
    // Target file of the current row, inside a folder made fresh by init().
    QString m_path;
    // Counter that makes each row's folder name distinct: run1, run2 and so on.
    int m_run = 0;
};

void TstHttpDownloadTransfer::initTestCase()
{
    // Every later path comes from m_env, so nothing can run without it.
    QVERIFY(m_env.isValid());
    // Monitor records would be uploaded.
    CMonitorLogApi::instance()->setEnabled(false);
    QVERIFY(m_server.start());
    m_server.addStorage(QStringLiteral("/bucket/"));
    // 3 * 1024 * 1024 + 17 gives 3145745 bytes. The pattern repeats every 251 bytes, so a block
    // read from the wrong offset differs from the right one. For example, 1000 % 251 is 247, so
    // the bytes at offset 1000 do not match those at offset 0.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i)
        m_object.append(char(i * 7 % 251));
    m_server.putStoredObject(QStringLiteral("/bucket/object"), m_object);
}

void TstHttpDownloadTransfer::init()
{
    // resume() may have switched range handling off, so every row starts from the default.
    m_server.setStorageIgnoresRange(false);
    // Keeps requests().last() and requestCount() limited to the current row.
    m_server.clearRequests();
    // A fresh folder per row keeps partial and info files from an earlier row from being picked up
    // as resumable.
    m_path = m_env.makeFolder(QStringLiteral("run%1").arg(++m_run)) + QStringLiteral("/file.bin");
}

HttpRequestData TstHttpDownloadTransfer::request(int kind, bool resume, qint64 resumeFrom) const
{
    HttpRequestData data;
    data.setFileType(kind);
    data.setFilePath(m_path);
    data.setFileName(QStringLiteral("file.bin"));
    // The size is passed as decimal text, here "3145745".
    data.setFileSize(QString::number(m_object.size()));
    data.setFileId(QStringLiteral("object-id"));
    data.setId(QStringLiteral("request-1"));
    data.setResume(resume);
    data.setResumeFrom(resumeFrom);
    return data;
}

void TstHttpDownloadTransfer::writeFile(const QString &path, const QByteArray &content) const
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

void TstHttpDownloadTransfer::downloadReplacesTheTarget_data()
{
    QTest::addColumn<int>("kind");
    // Every kind used below, resumable or not, must replace the target the same way.
    for (int kind : {4, 5, 6, 10, 14})
        QTest::addRow("kind %d", kind) << kind;
}

void TstHttpDownloadTransfer::downloadReplacesTheTarget()
{
    QFETCH(int, kind);
    writeFile(m_path, "the file that was there before");

    CDownloadRun run(request(kind));
    QVERIFY(run.run(storedUrl()));

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().getWorkerText(), QString());
    QCOMPARE(run.results.first().getCode(), 200);
    QCOMPARE(run.results.first().getFilePath(), m_path);
    QCOMPARE(run.results.first().getId(), QStringLiteral("request-1"));
    QVERIFY(CTestEnvironment::readFile(m_path) == m_object);
    // After success, neither the partial file nor the info file may be left behind.
    QVERIFY(!QFile::exists(CDownloadResumeFile::partialPath(m_path)));
    QVERIFY(!QFile::exists(CDownloadResumeFile::infoPath(m_path)));
    // The final progress pair must report the whole object as both received and total.
    QCOMPARE(run.progress.last(), qMakePair(qint64(m_object.size()), qint64(m_object.size())));
    // Without a resume request, no Range header may be sent.
    QCOMPARE(m_server.requests().last().header("Range"), QByteArray());
}

void TstHttpDownloadTransfer::resume_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("resumeSet");
    QTest::addColumn<qint64>("resumeFrom");
    // Bytes of the object already in the partial file, then junk after them.
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("junk");
    QTest::addColumn<bool>("ignoreRange");
    // An empty value means no Range header is expected, so the whole object is fetched.
    QTest::addColumn<QByteArray>("rangeSent");

    QTest::newRow("kind 4 honoured") << 4 << true << qint64(1000) << 1000 << 0 << false << QByteArray("bytes=1000-");
    QTest::newRow("kind 14 honoured") << 14 << true << qint64(1000) << 1000 << 0 << false << QByteArray("bytes=1000-");
    // The range is asked for, but the server answers with the whole object; the file must still
    // come out equal to it, not doubled.
    QTest::newRow("range ignored restarts") << 4 << true << qint64(1000) << 1000 << 0 << true
                                            << QByteArray("bytes=1000-");
    QTest::newRow("unrecorded tail dropped") << 4 << true << qint64(1000) << 1000 << 300 << false
                                             << QByteArray("bytes=1000-");
    // A resume point of 4000 with only 1000 bytes held cannot be honoured, so the download starts
    // over without a Range.
    QTest::newRow("offset beyond the partial file") << 4 << true << qint64(4000) << 1000 << 0 << false
                                                    << QByteArray();
    QTest::newRow("no resume flag") << 4 << false << qint64(1000) << 1000 << 0 << false << QByteArray();
    QTest::newRow("zero offset") << 14 << true << qint64(0) << 1000 << 0 << false << QByteArray();
    QTest::newRow("not a resumable kind") << 5 << true << qint64(1000) << 1000 << 0 << false << QByteArray();
}

// Whatever path is taken, the target must end up byte for byte equal to the object, and the
// partial file removed.
void TstHttpDownloadTransfer::resume()
{
    QFETCH(int, kind);
    QFETCH(bool, resumeSet);
    QFETCH(qint64, resumeFrom);
    QFETCH(int, held);
    QFETCH(int, junk);
    QFETCH(bool, ignoreRange);
    QFETCH(QByteArray, rangeSent);

    writeFile(CDownloadResumeFile::partialPath(m_path), m_object.left(held) + QByteArray(junk, 'x'));
    m_server.setStorageIgnoresRange(ignoreRange);

    CDownloadRun run(request(kind, resumeSet, resumeFrom));
    QVERIFY(run.run(storedUrl()));

    QCOMPARE(m_server.requests().last().header("Range"), rangeSent);
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().getWorkerText(), QString());
    QCOMPARE(QFileInfo(m_path).size(), qint64(m_object.size()));
    QVERIFY(CTestEnvironment::readFile(m_path) == m_object);
    QCOMPARE(run.progress.last(), qMakePair(qint64(m_object.size()), qint64(m_object.size())));
    QVERIFY(!QFile::exists(CDownloadResumeFile::partialPath(m_path)));
}

void TstHttpDownloadTransfer::partialContentFromTheWrongOffsetFails()
{
    // A storage that answers every range with the object's start.
    const QByteArray object = m_object;
    // The handler ignores the request and always sends status 206 with a Content-Range starting at
    // 0, while the request asks for bytes from 1000.
    m_server.setHandler(QStringLiteral("/skewed"), [object](const CTestHttpServer::Request &) {
        return CTestHttpServer::Reply::text(object, 206)
            .withHeader("Content-Range", "bytes 0-" + QByteArray::number(object.size() - 1) + '/'
                                             + QByteArray::number(object.size()));
    });
    writeFile(m_path, "old");
    writeFile(CDownloadResumeFile::partialPath(m_path), m_object.left(1000));

    CDownloadRun run(request(4, true, 1000));
    QVERIFY(run.run(m_server.url(QStringLiteral("/skewed"))));

    // The mismatch must fail the run and leave the target, the partial file's 1000 bytes and the
    // recorded offset of 1000 all as they were.
    QCOMPARE(run.results.size(), 1);
    QVERIFY(!run.results.first().getWorkerText().isEmpty());
    QCOMPARE(CTestEnvironment::readFile(m_path), QByteArray("old"));
    QVERIFY(CTestEnvironment::readFile(CDownloadResumeFile::partialPath(m_path)) == m_object.left(1000));
    QCOMPARE(CDownloadResumeFile::resumableOffset(m_path), qint64(1000));
}

void TstHttpDownloadTransfer::failureKeepsTheOldFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<CTestHttpServer::Reply>("reply");
    QTest::addColumn<int>("status");

    const QByteArray body(4096, 'e');
    // That makes seven rows for each of four kinds, 28 in all. The last three rows expect code 200
    // in the result, yet still a non-empty worker text.
    for (int kind : {4, 5, 6, 10}) {
        QTest::addRow("kind %d server error", kind) << kind << CTestHttpServer::Reply::text(body, 500) << 500;
        QTest::addRow("kind %d missing", kind) << kind << CTestHttpServer::Reply::text(body, 404) << 404;
        // The redirect target is port 1 on the loopback address.
        QTest::addRow("kind %d redirect", kind)
            << kind << CTestHttpServer::Reply::redirect("http://127.0.0.1:1/elsewhere") << 302;
        QTest::addRow("kind %d no content", kind) << kind << CTestHttpServer::Reply::text("", 204) << 204;
        QTest::addRow("kind %d broken off", kind) << kind << CTestHttpServer::Reply::cut(body, 1000) << 200;
        QTest::addRow("kind %d dropped", kind) << kind << CTestHttpServer::Reply::dropped() << 200;
        QTest::addRow("kind %d stalled", kind) << kind << CTestHttpServer::Reply::stalled(body, 1000) << 200;
    }
}

void TstHttpDownloadTransfer::failureKeepsTheOldFile()
{
    QFETCH(int, kind);
    QFETCH(CTestHttpServer::Reply, reply);
    QFETCH(int, status);

    m_server.setReply(QStringLiteral("/failing"), reply);
    writeFile(m_path, "the good file");

    CDownloadRun run(request(kind));
    // Only the stalled row waits for the watchdog.
    run.transfer->setTransferTimeout(300);
    QVERIFY(run.run(m_server.url(QStringLiteral("/failing"))));
    // Frees any connection the stalled reply is still holding, so it does not reach the next row.
    m_server.releaseStalls();

    QCOMPARE(run.results.size(), 1);
    QVERIFY(!run.results.first().getWorkerText().isEmpty());
    QCOMPARE(run.results.first().getCode(), status);
    QCOMPARE(run.results.first().getFilePath(), m_path);
    QCOMPARE(CTestEnvironment::readFile(m_path), QByteArray("the good file"));
    const QString partial = CDownloadResumeFile::partialPath(m_path);
    if (CHttpDownloadTransfer::isResumableKind(kind)) {
        // What the partial file holds is what the ini file says, and no
        // error page ever lands in it.
        QCOMPARE(CDownloadResumeFile::resumableOffset(m_path), QFileInfo(partial).size());
        if (status != 200)
            QCOMPARE(QFileInfo(partial).size(), qint64(0));
    } else {
        QVERIFY(!QFile::exists(partial));
    }
}

void TstHttpDownloadTransfer::replyEndingShortOfItsLength_data()
{
    QTest::addColumn<int>("kind");
    for (int kind : {4, 5, 6, 10, 14})
        QTest::addRow("kind %d", kind) << kind;
}

// The transport reports no error, yet fewer bytes came than were announced:
// the length alone tells the cut body from a whole one.
void TstHttpDownloadTransfer::replyEndingShortOfItsLength()
{
    QFETCH(int, kind);
    const QByteArray received(1000, 's');
    // 1000 bytes are sent, out of an announced 4096.
    m_server.setReply(QStringLiteral("/short"), CTestHttpServer::Reply::endingShort(received, 4096));
    writeFile(m_path, "the good file");

    CDownloadRun run(request(kind));
    QVERIFY(run.run(m_server.url(QStringLiteral("/short"))));

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().getWorkerText(), QStringLiteral("Transfer incomplete"));
    QCOMPARE(CTestEnvironment::readFile(m_path), QByteArray("the good file"));
    const QString partial = CDownloadResumeFile::partialPath(m_path);
    if (CHttpDownloadTransfer::isResumableKind(kind)) {
        // A resumable kind keeps the 1000 received bytes, and the info file records exactly that
        // offset.
        QCOMPARE(CTestEnvironment::readFile(partial), received);
        QCOMPARE(CDownloadResumeFile::resumableOffset(m_path), qint64(received.size()));
    } else {
        QVERIFY(!QFile::exists(partial));
    }
}

void TstHttpDownloadTransfer::brokenOffTransferResumes()
{
    // The cut comes at 2097157 bytes, about two thirds of the object.
    const int cutAt = 2 * 1024 * 1024 + 5;
    m_server.setReply(QStringLiteral("/broken"), CTestHttpServer::Reply::cut(m_object, cutAt));
    writeFile(m_path, "old");

    CDownloadRun first(request(14));
    QVERIFY(first.run(m_server.url(QStringLiteral("/broken"))));
    QVERIFY(!first.results.first().getWorkerText().isEmpty());
    const qint64 held = CDownloadResumeFile::resumableOffset(m_path);
    // The partial file may hold less than was sent before the cut, but never more, and what it
    // holds must be the object's own prefix.
    QVERIFY(held > 0);
    QVERIFY(held <= cutAt);
    QVERIFY(CTestEnvironment::readFile(CDownloadResumeFile::partialPath(m_path)) == m_object.left(held));
    CDownloadResumeFile::Data info;
    QVERIFY(CDownloadResumeFile::read(m_path, &info));
    QCOMPARE(info.file, m_path);
    QCOMPARE(info.fileName, QStringLiteral("file.bin"));
    // The info file must record the target, its name and the full size of 3145745.
    QCOMPARE(info.size, qint64(m_object.size()));

    // Resuming from the recorded offset against the normal storage must send "bytes=<held>-" and
    // finish the file, then drop the info file.
    CDownloadRun second(request(14, true, held));
    QVERIFY(second.run(storedUrl()));
    QCOMPARE(second.results.first().getWorkerText(), QString());
    QCOMPARE(m_server.requests().last().header("Range"), "bytes=" + QByteArray::number(held) + '-');
    QVERIFY(CTestEnvironment::readFile(m_path) == m_object);
    QVERIFY(!QFile::exists(CDownloadResumeFile::infoPath(m_path)));
}

void TstHttpDownloadTransfer::refusedBeforeSending_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("errorMsg");

    // Each row must fail before any request is made; the message is compared verbatim.
    QTest::newRow("no url") << 6 << QString() << QString() << QStringLiteral("Null Url");
    QTest::newRow("local file") << 4 << QStringLiteral("file:///etc/hostname") << QString()
                                << QStringLiteral("Unsupported Url");
    QTest::newRow("ftp") << 5 << QStringLiteral("ftp://127.0.0.1/x") << QString()
                         << QStringLiteral("Unsupported Url");
    QTest::newRow("folder missing") << 6 << QStringLiteral("storage") << QStringLiteral("no/such/folder/f")
                                    << QStringLiteral("下载路径读取失败!");
    QTest::newRow("default head") << 5 << QStringLiteral("storage")
                                  << QStringLiteral("Resources/images/FriendDetail/defaultHead.png")
                                  << QStringLiteral("下载路径读取失败!");
}

void TstHttpDownloadTransfer::refusedBeforeSending()
{
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(QString, path);
    QFETCH(QString, errorMsg);

    HttpRequestData data = request(kind);
    if (!path.isEmpty())
        data.setFilePath(path.startsWith(QLatin1String("no/")) ? m_env.rootPath() + '/' + path : path);
    CDownloadRun run(data);
    // A url of "storage" selects storedUrl(); every other value is passed as is.
    QVERIFY(run.run(url == QLatin1String("storage") ? storedUrl() : url));

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().getWorkerText(), errorMsg);
    // The result must echo the path from the request, even when it differs from m_path.
    QCOMPARE(run.results.first().getFilePath(), data.getFilePath());
    // Zero requests shows the refusal came before anything was sent.
    QCOMPARE(m_server.requestCount(), 0);
    // init() only makes the folder, so the target exists only if the transfer created it.
    QVERIFY(!QFile::exists(m_path));
}

void TstHttpDownloadTransfer::cancelEndsWithoutResult_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("partialKept");

    // Kind 4 keeps its partial file after cancel; kind 5 leaves none.
    QTest::newRow("resumable") << 4 << true;
    QTest::newRow("picture") << 5 << false;
}

void TstHttpDownloadTransfer::cancelEndsWithoutResult()
{
    QFETCH(int, kind);
    QFETCH(bool, partialKept);

    // The reply sends the first 100000 bytes, then holds the connection open until
    // releaseStalls().
    m_server.setReply(QStringLiteral("/slow"), CTestHttpServer::Reply::stalled(m_object, 100000));
    writeFile(m_path, "old");
    CDownloadRun run(request(kind));
    run.transfer->httpDownload(QUrl(m_server.url(QStringLiteral("/slow"))));
    // Progress signals are spaced out by the network layer; the bytes on
    // disk are what counts.
    QVERIFY(QTest::qWaitFor([&run] { return run.transfer->transferedSize() >= 100000; }, WaitMs));
    // Any signal that cancel() queues is delivered by processEvents before results is counted.
    run.transfer->cancel();
    QCoreApplication::processEvents();
    m_server.releaseStalls();

    // A cancel emits no finished result, and the old target stays as it was.
    QCOMPARE(run.results.size(), 0);
    QCOMPARE(CTestEnvironment::readFile(m_path), QByteArray("old"));
    QCOMPARE(QFile::exists(CDownloadResumeFile::partialPath(m_path)), partialKept);
    if (partialKept)
        QCOMPARE(CDownloadResumeFile::resumableOffset(m_path), qint64(100000));
}

void TstHttpDownloadTransfer::retrySteps_data()
{
    using Step = CHttpDownloadTransfer::RetryStep;
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<int>("step");

    // Kind 5 with status 500 is retried on attempts 1 and 2 and given up on attempt 3. Status 411
    // asks again for the original, 404 never retries, and the same 500 retries for kind 14 but not
    // for kinds 4 or 10.
    QTest::newRow("picture, first failure") << 5 << 500 << 1 << int(Step::Again);
    QTest::newRow("picture, second failure") << 5 << 500 << 2 << int(Step::Again);
    QTest::newRow("picture, third failure") << 5 << 500 << 3 << int(Step::None);
    QTest::newRow("picture, no answer") << 6 << 0 << 1 << int(Step::Again);
    QTest::newRow("thumbnail refused") << 5 << 411 << 1 << int(Step::AgainOriginal);
    QTest::newRow("missing object") << 5 << 404 << 1 << int(Step::None);
    QTest::newRow("resumable media") << 14 << 500 << 1 << int(Step::Again);
    QTest::newRow("resumable file") << 4 << 500 << 1 << int(Step::None);
    QTest::newRow("cloud-disk file") << 10 << 500 << 1 << int(Step::None);
}

void TstHttpDownloadTransfer::retrySteps()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, attempt);
    QFETCH(int, step);

    // retryStep is static, so the table is checked with no transfer or server.
    QCOMPARE(int(CHttpDownloadTransfer::retryStep(kind, status, attempt)), step);
}

// The .moc include after it is needed because the Q_OBJECT class is declared in this .cpp file.
ORVANE_TEST_GUILESS_MAIN(TstHttpDownloadTransfer)
#include "tst_httpdownloadtransfer.moc"
