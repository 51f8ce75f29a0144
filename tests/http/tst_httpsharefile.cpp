/*
 * Tests HttpShareFile's four share-file operations (upload, list, search and delete) against the
 * local test server. initTestCase points the three share URLs at local paths; list and search both
 * go to the down path. CShareFileRun creates a worker, attaches a CHttpWorkerRun to the success
 * signal and a QSignalSpy to the failure signal, and only then starts the operation. Each test
 * waits until the worker is gone, then checks the server's requests, which signals fired with
 * which arguments, and the monitor record. readFileList is also tested directly on parsed JSON,
 * without a worker.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CJsonText.h"
#include "CTestRunner.h"
#include "HttpShareFile.h"

#include <QtTest>

#include <memory>

namespace {

const char UpPath[] = "/share/up";
const char DownPath[] = "/share/down";
const char DeletePath[] = "/share/dele";
// Characters that would end a form field if they went out as they are.
const QString Room = QStringLiteral("room&1=@muc");
const QString DownloadId = QStringLiteral("down-9");
const QString FileId = QStringLiteral("f-42");
const int HoldMs = 120000;

// The values double as row data; the data functions pass them as int.
enum ShareOp { Upload, List, Search, Delete };

// List and Search share the down path, so any op other than Upload and Delete falls to DownPath.
const char *shareOpPath(int op)
{
    switch (op) {
    case Upload: return UpPath;
    case Delete: return DeletePath;
    default: return DownPath;
    }
}

// One worker's run on one operation, watching the operation's success and
// failure signals until the worker is gone.
class CShareFileRun
{
public:
    // The watchers are attached before the operation call, so a signal emitted during that call is
    // still caught. The timeout is likewise set before the request goes out.
    explicit CShareFileRun(int op, int timeoutMs = HttpShareFile::TimeoutMs)
        : worker(new HttpShareFile)
    {
        worker->setTimeout(timeoutMs);
        switch (op) {
        case Upload:
            watch(&HttpShareFile::signal_mucShareFileUploadSuccess, &HttpShareFile::signal_mucShareFileUploadFailed);
            // The space in the file name and the &, = and @ in Room test the form encoding of the
            // body.
            worker->mucShareFileUpload(DownloadId, QStringLiteral("a b.txt"), Room, QStringLiteral("1024"));
            break;
        case List:
            watch(&HttpShareFile::signal_mucpageFileInfoRecved, &HttpShareFile::signal_downPagefileInfosFailed);
            worker->getPageFileInfo(Room, QStringLiteral("0"), QStringLiteral("20"));
            break;
        case Search:
            watch(&HttpShareFile::signal_searchFileInfoRecved, &HttpShareFile::signal_searchfileInfosFailed);
            // The search value mixes non-ASCII text with a space, so it checks UTF-8
            // percent-encoding.
            worker->searchFileInfo(Room, QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("报告 x"));
            break;
        case Delete:
            watch(&HttpShareFile::signal_deleteSuccess, &HttpShareFile::signal_deleteFailed);
            worker->deleteShareFile(Room, FileId);
            break;
        }
    }

    bool waitUntilGone() const { return run->waitUntilGone(); }
    // Successes plus failures; every test expects exactly one, that is, one outcome per operation.
    int signalCount() const { return run->results.size() + failures->size(); }

    // Not deleted by this class; the tests use waitUntilGone to learn that the worker has ended.
    HttpShareFile *worker;
    std::unique_ptr<CHttpWorkerRun> run;
    std::unique_ptr<QSignalSpy> failures;

private:
    // Successes go through CHttpWorkerRun, which also collects monitor records; failures go
    // through a plain spy.
    template<typename Success, typename Failure>
    void watch(Success success, Failure failure)
    {
        run = std::make_unique<CHttpWorkerRun>(worker, success);
        failures = std::make_unique<QSignalSpy>(worker, failure);
    }
};

// Reads only the Room entry, so a map without that key gives an empty list; ids are compared as
// text.
QStringList shareFileIds(const ShareFileMap &files)
{
    QStringList ids;
    for (const QVariantMap &file : files.value(Room))
        ids << file.value(QStringLiteral("fileid")).toString();
    return ids;
}

} // namespace

class TstHttpShareFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requests_data();
    void requests();
    void outcomes_data();
    void outcomes();
    void fileListFromFixture();
    void readFileList_data();
    void readFileList();
    void timeoutEndsWithFailure_data();
    void timeoutEndsWithFailure();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpShareFile::initTestCase()
{
    // The spies store signal arguments as QVariant, so ShareFileMap and the worker-run types must
    // be registered before the first signal.
    CHttpWorkerRun::registerTypes();
    qRegisterMetaType<ShareFileMap>("ShareFileMap");
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Maps the service URL keys the worker looks up to local paths, so each operation's request
    // lands on the route the tests inspect.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/sharefileup/theurl"), QLatin1String(UpPath) },
                                 { QStringLiteral("/sharefiledown/theurl"), QLatin1String(DownPath) },
                                 { QStringLiteral("/sharefiledele/theurl"), QLatin1String(DeletePath) } }));
}

void TstHttpShareFile::init()
{
    m_world->resetServer();
}

// Expected bodies list the fields by name in alphabetical order and percent-encode the values. For
// example, Room room&1=@muc goes out as room%261%3D%40muc, and the space in a b.txt as %20.
void TstHttpShareFile::requests_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("upload") << int(Upload)
                            << QByteArray("filedownid=down-9&filename=a%20b.txt&filesize=1024&groupid=room%261%3D%40muc");
    // A listing sends the value field even though it is empty.
    QTest::newRow("list, value left empty") << int(List) << QByteArray("groupid=room%261%3D%40muc&index=0&page=20&value=");
    QTest::newRow("search") << int(Search)
                            << QByteArray("groupid=room%261%3D%40muc&index=0&page=20&value=%E6%8A%A5%E5%91%8A%20x");
    // The room only travels back in the signals.
    QTest::newRow("delete") << int(Delete) << QByteArray("fileid=f-42");
}

void TstHttpShareFile::requests()
{
    QFETCH(int, op);
    QFETCH(QByteArray, body);

    // Checks that the sign-on id from the holder travels as the imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-share"));
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0})"));
    CShareFileRun run(op);
    QVERIFY(run.waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    // One POST to the operation's own path, with nothing resent.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().path, QLatin1String(shareOpPath(op)));
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QCOMPARE(requests.first().cookies().value("imAuthId"), QByteArray("auth-share"));
    QCOMPARE(requests.first().body, body);
}

// For each operation: one valid 200 row, one 200 row for each malformed or refusing body, and one
// row for each non-200 dispatch status, which sends the valid body so that only the status
// decides.
void TstHttpShareFile::outcomes_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("resCode");

    const QList<QPair<const char *, int>> ops{ { "upload", Upload }, { "list", List }, { "search", Search },
                                               { "delete", Delete } };
    // The monitor record keeps the code that the service answered with.
    struct Refusal
    {
        const char *name;
        QByteArray body;
        QString resCode;
    };
    const QList<Refusal> refusals{
        { "code 5", R"({"code":5,"fileid":77})", QStringLiteral("5") },
        { "code absent", R"({"fileid":77,"data":[]})", QString() },
        { "code as text", R"({"code":"0","fileid":77,"data":[]})", QStringLiteral("0") },
        { "malformed", R"({"code":0,"data":[)", QString() },
        { "empty body", "", QString() },
    };
    for (const auto &op : ops) {
        // Upload needs a fileid, delete needs only a zero code, and list and search need a data
        // array with one file.
        const QByteArray valid = op.second == Upload ? R"({"code":0,"fileid":77})"
            : op.second == Delete                    ? R"({"code":0})"
                                                     : R"({"code":0,"data":[{"fileid":"x"}]})";
        QTest::addRow("%s, 200 valid", op.first) << op.second << 200 << valid << true << QString();
        for (const Refusal &refusal : refusals) {
            QTest::addRow("%s, 200 %s", op.first, refusal.name)
                << op.second << 200 << refusal.body << false << refusal.resCode;
        }
        // An ended sign-on is a failure the caller hears too.
        for (const int status : CHttpTestWorld::dispatchStatuses()) {
            // 200 is skipped because the valid row already covers it.
            if (status != 200)
                QTest::addRow("%s, %d", op.first, status) << op.second << status << valid << false << QString();
        }
    }
}

void TstHttpShareFile::outcomes()
{
    QFETCH(int, op);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, resCode);

    // The row's status and body are served for every path, so the operation sees them whichever
    // route it uses.
    m_world->server().setDefaultReply(CHttpTestWorld::dispatchReply(status, body));
    CShareFileRun run(op);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.signalCount(), 1);
    QCOMPARE(run.run->results.size(), success ? 1 : 0);
    // The arguments come from whichever signal fired; the count above shows that only one did.
    const QList<QVariant> arguments = success ? run.run->results.first() : run.failures->first();
    // Every answer names the room it is about, and the file where there is one.
    QCOMPARE(arguments.at(0).toString(), Room);
    // Upload signals end with the download id whatever the outcome; only a success carries the
    // server's fileid, 77, as text in second place.
    if (op == Upload)
        QCOMPARE(arguments.last().toString(), DownloadId);
    if (op == Upload && success)
        QCOMPARE(arguments.at(1).toString(), QStringLiteral("77"));
    if (op == Delete)
        QCOMPARE(arguments.at(1).toString(), FileId);
    // The list and search bodies hold one file with id x, so the map must give exactly that id
    // under Room.
    if ((op == List || op == Search) && success)
        QCOMPARE(shareFileIds(arguments.at(1).value<ShareFileMap>()), QStringList{ QStringLiteral("x") });

    // No failure is asked again: two of the four change the server.
    QCOMPARE(m_world->server().requestCount(), 1);
    // One record per run. Its status must be the HTTP status, and its result code the service's
    // code as text, or empty where the body had none.
    QCOMPARE(run.run->records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run.run->record(), status), QString::number(status));
    QCOMPARE(run.run->record().getResCode(), resCode);
}

void TstHttpShareFile::fileListFromFixture()
{
    // The fixture's file list is the only input; the expected map below is what parsing it must
    // yield.
    m_world->server().setReply(QLatin1String(DownPath), CTestHttpServer::Reply::json(httpFixture(QStringLiteral("sharefile/page.json"))));
    CShareFileRun run(List);
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.run->results.size(), 1);

    const auto file = [](const QString &id, const QString &down, const QString &size, const QString &sender,
                         const QString &nick, const QString &created, const QString &name) {
        // Each file keeps its own fields as text and also gets the page's pagecounts and
        // totalfile. Fields missing from the fixture become empty strings.
        return QVariantMap{ { QStringLiteral("fileid"), id },           { QStringLiteral("filedownid"), down },
                            { QStringLiteral("filesize"), size },       { QStringLiteral("filesender"), sender },
                            { QStringLiteral("nick"), nick },           { QStringLiteral("createtime"), created },
                            { QStringLiteral("filename"), name },       { QStringLiteral("pagecounts"), QStringLiteral("4") },
                            { QStringLiteral("totalfile"), QStringLiteral("37") } };
    };
    // The file without an id is left out; a 64-bit id keeps every digit.
    const ShareFileMap expected{
        { Room,
          { file(QStringLiteral("9007199254740993"), QStringLiteral("down-a1"), QStringLiteral("1024"),
                 QStringLiteral("u100@im"), QStringLiteral("张三"), QStringLiteral("1700000000000"),
                 QStringLiteral("季度报告 a&b.pdf")),
            file(QStringLiteral("f-3"), QStringLiteral("down-c3"), QString(), QStringLiteral("u102@im"), QString(),
                 QString(), QStringLiteral("notes.txt")) } }
    };
    // The room comes first, then the map keyed by it.
    QCOMPARE(run.run->result(0).toString(), Room);
    QCOMPARE(run.run->result(1).value<ShareFileMap>(), expected);
}

// accepted is readFileList's return value, and fileIds the ids left under Room. A rejected body
// yields no ids even when a valid file came before the fault, as in "file is a text".
void TstHttpShareFile::readFileList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("fileIds");

    // An accepted body with no file adds no Room key at all; the test checks this through
    // files.contains.
    QTest::newRow("empty list: no room key") << QByteArray(R"({"code":0,"data":[]})") << true << QStringList();
    QTest::newRow("no list") << QByteArray(R"({"code":0,"pagecounts":0})") << true << QStringList();
    QTest::newRow("only files without id") << QByteArray(R"({"code":0,"data":[{"fileid":""},{"filename":"a"}]})")
                                           << true << QStringList();
    // A code needs only to be integral and zero: 0.0 passes, while 0.5, 1024 and a missing code
    // fail.
    QTest::newRow("integral code as a double") << QByteArray(R"({"code":0.0,"data":[{"fileid":5}]})") << true
                                               << QStringList{ QStringLiteral("5") };
    // A file whose id has no text form is skipped and does not fail the list, while a numeric id 5
    // becomes "5".
    QTest::newRow("id of no text form") << QByteArray(R"({"code":0,"data":[{"fileid":{"a":1}},{"fileid":"b"}]})")
                                        << true << QStringList{ QStringLiteral("b") };
    QTest::newRow("code absent") << QByteArray(R"({"data":[{"fileid":"a"}]})") << false << QStringList();
    QTest::newRow("code with a fraction") << QByteArray(R"({"code":0.5,"data":[]})") << false << QStringList();
    QTest::newRow("code 1024") << QByteArray(R"({"code":1024,"data":[{"fileid":"a"}]})") << false << QStringList();
    // data must be an array, each entry must be an object, pagecounts if present must be a number,
    // and the root must be an object.
    QTest::newRow("list is an object") << QByteArray(R"({"code":0,"data":{"fileid":"a"}})") << false << QStringList();
    QTest::newRow("file is a text") << QByteArray(R"({"code":0,"data":[{"fileid":"a"},"b"]})") << false
                                    << QStringList();
    QTest::newRow("page count as text") << QByteArray(R"({"code":0,"pagecounts":"4","data":[]})") << false
                                        << QStringList();
    QTest::newRow("root is an array") << QByteArray(R"([{"code":0}])") << false << QStringList();
}

void TstHttpShareFile::readFileList()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    QFETCH(QStringList, fileIds);

    Json::Value root;
    QVERIFY(CJsonText::parse(body, root));
    ShareFileMap files;
    // Static, so the parse rules are checked without a worker or a server.
    QCOMPARE(HttpShareFile::readFileList(root, Room, files), accepted);
    QCOMPARE(shareFileIds(files), fileIds);
    QCOMPARE(files.contains(Room), !fileIds.isEmpty());
}

void TstHttpShareFile::timeoutEndsWithFailure_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("upload") << int(Upload);
    QTest::newRow("list") << int(List);
    QTest::newRow("search") << int(Search);
    QTest::newRow("delete") << int(Delete);
}

void TstHttpShareFile::timeoutEndsWithFailure()
{
    QFETCH(int, op);

    // Every route holds its reply far longer than the 100 ms timeout below, so each operation ends
    // by its timeout.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::delayed(HoldMs));
    CShareFileRun run(op, 100);
    QVERIFY(run.waitUntilGone());
    // The held reply answering now reaches nobody.
    m_world->server().releaseStalls();

    QCOMPARE(run.signalCount(), 1);
    QCOMPARE(run.failures->size(), 1);
    const QList<QVariant> arguments = run.failures->first();
    QCOMPARE(arguments.at(0).toString(), Room);
    // Upload and delete failures name their download id or file id in second place; list and
    // search failures carry only the room.
    if (op == Upload || op == Delete)
        QCOMPARE(arguments.at(1).toString(), op == Upload ? DownloadId : FileId);
    // Not sent again: the upload and the deletion change the server.
    QCOMPARE(m_world->server().requestCount(), 1);
    QCOMPARE(run.run->records.size(), 1);
    // The record keeps error code 103 for this timeout; the check takes the value as given.
    QCOMPARE(run.run->record().getErrorCode(), QStringLiteral("103"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpShareFile)
#include "tst_httpsharefile.moc"
