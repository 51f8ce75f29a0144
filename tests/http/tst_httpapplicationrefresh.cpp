/*
 * Checks the application-list refresh worker against the loopback server that CHttpTestWorld runs.
 * Each case serves a reply on RefreshPath, creates a CHttpApplicationRefresh and attaches a
 * CHttpWorkerRun to signal_ApplicationRefreshFinish before calling RefreshRequest. It then waits
 * until the worker is gone and checks the one finish result, the monitor record or the request the
 * server logged. initTestCase starts the world once and points the list's url key at RefreshPath,
 * and init resets the server before every row so replies and logged requests never carry over.
 * refreshLines turns the emitted list into text so a whole list compares in one QCOMPARE.
 */
#include "CHttpApplicationRefresh.h"
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"

#include <QtTest>

#include <memory>

namespace {

// initTestCase points the list's url key at this loopback path, and every case sets its reply
// here, so one constant keeps both in step.
const char RefreshPath[] = "/iapp/list";
// Reply hold for timeoutFails, far beyond the worker's 100 ms timeout, so only the timeout can end
// that request.
const int HoldMs = 120000;

// An application of the list as one line: code, name, subType, then the
// flags that are set.
QStringList refreshLines(const QVariant &list)
{
    QStringList lines;
    // A QVariant that does not hold QList<CApplicationData> gives an empty list here, so a failed
    // run compares equal to an empty QStringList.
    for (const CApplicationData &app : list.value<QList<CApplicationData>>()) {
        // The two-string arg fills %1 and %2 in one pass, so a name holding "%3" is not filled
        // again; subType goes in as a number. An entry with only appCode "a1" gives "a1||0".
        QString line = QStringLiteral("%1|%2|%3").arg(app.getAppCode(), app.getName()).arg(app.getSubType());
        // Flags follow in a fixed order, bind before sub, as in "mail|邮件|2|bind|sub".
        if (app.getBindService())
            line += QStringLiteral("|bind");
        if (app.getIsSub())
            line += QStringLiteral("|sub");
        lines << line;
    }
    return lines;
}

} // namespace

class TstHttpApplicationRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requestBody_data();
    void requestBody();
    void replyTable_data();
    void replyTable();
    void listFields();
    void timeoutFails();

private:
    // One world for the whole class, made in initTestCase; the cases reach its server and passport
    // through it.
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpApplicationRefresh::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    // A QVERIFY failing in initTestCase stops every case of the class.
    QVERIFY(m_world->start());
    // Redirects the list's url key to the loopback path so the worker's request reaches the test
    // server.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/ApplicationCenter/list"), QLatin1String(RefreshPath) } }));
}

void TstHttpApplicationRefresh::init()
{
    // Clears served replies and logged requests; requests().first() and requestCount in the cases
    // count on starting empty.
    m_world->resetServer();
}

void TstHttpApplicationRefresh::dispatch_data()
{
    // Rows cross every status from dispatchStatuses with every body below. Only status 200 with
    // the "valid" body expects success, so 200 with "malformed" and 500 with "valid" both expect
    // failure.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");

    // A number given as text, or an object where a list is expected, is a failure row under the
    // success rule below.
    const QList<QPair<const char *, QByteArray>> bodies{
        { "valid", R"({"code":0,"result":[{"appCode":"a1"}]})" },
        { "malformed", R"({"code":0,"result":[)" },
        { "empty", QByteArray() },
        { "subType as text", R"({"code":0,"result":[{"appCode":"a1","subType":"1"}]})" },
        { "isSub as text", R"({"code":0,"result":[{"appCode":"a1","isSub":"true"}]})" },
        { "code as text", R"({"code":"0","result":[{"appCode":"a1"}]})" },
        { "result an object", R"({"code":0,"result":{"a":{"appCode":"a1"}}})" },
    };
    // The centre's page waits for an answer on every status, 480 included.
    for (const int status : CHttpTestWorld::dispatchStatuses()) {
        for (const auto &body : bodies) {
            QTest::addRow("%d, %s", status, body.first)
                << status << body.second << (status == 200 && qstrcmp(body.first, "valid") == 0);
        }
    }
}

void TstHttpApplicationRefresh::dispatch()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);

    m_world->server().setReply(QLatin1String(RefreshPath), CHttpTestWorld::dispatchReply(status, body));
    // Created with new and no owner: waitUntilGone waits for the worker to go away after
    // answering, and the test never deletes it.
    auto *worker = new CHttpApplicationRefresh;
    // The run is attached before RefreshRequest so the finish signal cannot be missed.
    CHttpWorkerRun run(worker, &CHttpApplicationRefresh::signal_ApplicationRefreshFinish);
    // An empty key asks for the whole list, which sends only "dcType=pc" (see requestBody_data).
    worker->RefreshRequest(QString());
    QVERIFY(run.waitUntilGone());

    // Exactly one finish emission on every path, failures included.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), success);
    // The valid body has only appCode, so its line has an empty name, subType 0 and no flags.
    QCOMPARE(refreshLines(run.result(1)), success ? QStringList{ "a1||0" } : QStringList());
    QCOMPARE(run.records.size(), 1);
    // The one monitor record carries the status served, as recordStatus reads it.
    QCOMPARE(CHttpTestWorld::recordStatus(run.record(), status), QString::number(status));
}

void TstHttpApplicationRefresh::requestBody_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("body");

    // An empty key adds no name field. A given key is lower-cased and percent-encoded, so "Mail
    // Box" becomes "name=mail%20box".
    QTest::newRow("whole list") << QString() << QByteArray("dcType=pc");
    QTest::newRow("lower-cased, blank encoded") << "Mail Box" << QByteArray("dcType=pc&name=mail%20box");
    QTest::newRow("CJK") << QStringLiteral("邮件") << QByteArray("dcType=pc&name=%E9%82%AE%E4%BB%B6");
    // &, = and + are sent as %26, %3D and %2B, so the key cannot add form fields of its own.
    QTest::newRow("separators stay in the value") << "a&name=b+c" << QByteArray("dcType=pc&name=a%26name%3Db%2Bc");
}

void TstHttpApplicationRefresh::requestBody()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, body);

    // A known imAuthId lets the cookie check below see that the sign-on is carried.
    m_world->passport().setImAuthId(QStringLiteral("auth-list"));
    // The reply only has to end the request; this case checks what was sent.
    m_world->server().setReply(QLatin1String(RefreshPath), CTestHttpServer::Reply::json(R"({"code":0})"));
    auto *worker = new CHttpApplicationRefresh;
    CHttpWorkerRun run(worker, &CHttpApplicationRefresh::signal_ApplicationRefreshFinish);
    worker->RefreshRequest(key);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(QLatin1String(RefreshPath)), 1);
    // The only logged request, since init emptied the server.
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.body, body);
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-list"));
    // The list asks with no client name of its own.
    QVERIFY(request.header("User-Agent") != "PcClient");
}

void TstHttpApplicationRefresh::replyTable_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("applications");
    QTest::addColumn<QString>("resCode");

    // Entries with an empty or missing appCode are dropped and the rest stay: of three entries
    // only "b||3" remains.
    QTest::newRow("entries without a code dropped")
        << QByteArray(R"({"code":0,"result":[{"appCode":""},{"name":"x"},{"appCode":"b","subType":3}]})") << true
        << QStringList{ "b||3" } << QString();
    // A list in which every entry is dropped is still success, with nothing listed.
    QTest::newRow("only entry without a code")
        << QByteArray(R"({"code":0,"result":[{"appCode":"","name":"x"}]})") << true << QStringList() << QString();
    // The refusal is recorded, and what the reply lists is still shown.
    QTest::newRow("refused with items")
        << QByteArray(R"({"code":9,"desc":"busy","result":[{"appCode":"a"}]})") << true << QStringList{ "a||0" }
        << QStringLiteral("9");
    // A missing result is success with an empty list.
    QTest::newRow("no result") << QByteArray(R"({"code":0})") << true << QStringList() << QString();
    // A root that is not an object is the one failure row of this table.
    QTest::newRow("not an object") << QByteArray(R"([{"appCode":"a"}])") << false << QStringList() << QString();
}

void TstHttpApplicationRefresh::replyTable()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QStringList, applications);
    QFETCH(QString, resCode);

    m_world->server().setReply(QLatin1String(RefreshPath), CTestHttpServer::Reply::json(body));
    auto *worker = new CHttpApplicationRefresh;
    CHttpWorkerRun run(worker, &CHttpApplicationRefresh::signal_ApplicationRefreshFinish);
    worker->RefreshRequest(QString());
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), success);
    QCOMPARE(refreshLines(run.result(1)), applications);
    // resCode is empty for code 0 and the refusal code otherwise; the error string, taken from
    // desc, is checked only when a refusal is expected.
    QCOMPARE(run.record().getResCode(), resCode);
    if (!resCode.isEmpty())
        QCOMPARE(run.record().getErrorString(), QStringLiteral("busy"));
}

void TstHttpApplicationRefresh::listFields()
{
    m_world->server().setReply(QLatin1String(RefreshPath), CTestHttpServer::Reply::json(httpFixture("app/iapp_list.json")));
    auto *worker = new CHttpApplicationRefresh;
    CHttpWorkerRun run(worker, &CHttpApplicationRefresh::signal_ApplicationRefreshFinish);
    worker->RefreshRequest(QStringLiteral("m"));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(refreshLines(run.result(1)), (QStringList{ QStringLiteral("mail|邮件|2|bind|sub"), "crm|CRM|0" }));
    // Mail is the first entry of the fixture list.
    const CApplicationData mail = run.result(1).value<QList<CApplicationData>>().first();
    QCOMPARE(mail.getDescription(), QStringLiteral("Mail"));
    QCOMPARE(mail.getPcUrl(), QStringLiteral("https://mail.example.com"));
    // No icon of its own: the public portrait stands in.
    QVERIFY(mail.getIcon().isEmpty());
    QVERIFY(!mail.getIconPath().isEmpty());
}

void TstHttpApplicationRefresh::timeoutFails()
{
    m_world->server().setReply(QLatin1String(RefreshPath), CTestHttpServer::Reply::delayed(HoldMs));
    auto *worker = new CHttpApplicationRefresh;
    // The timeout is set before the request starts, so it applies to this request.
    worker->setTimeout(100);
    CHttpWorkerRun run(worker, &CHttpApplicationRefresh::signal_ApplicationRefreshFinish);
    worker->RefreshRequest(QString());
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), false);
    // With no answer at all, the record's status code is "0".
    QCOMPARE(run.record().getStatusCode(), QStringLiteral("0"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpApplicationRefresh)
#include "tst_httpapplicationrefresh.moc"
