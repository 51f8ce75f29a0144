/*
 * Checks the company registration worker against the loopback server. Each case serves a reply on
 * RegisterPath and creates a CHttpCompanyRegister with a CHttpWorkerRun on
 * signal_RegisterCompanyFinish. It calls registerCompany with name, short name, password and three
 * optional fields, waits for the worker to go, then checks the one finish emission, the form body
 * sent or the monitor record. initTestCase points the registration url key at RegisterPath once,
 * and init resets the server so each row's reply and request stand alone. Only errCode 1001, as
 * text or as a number, counts as registered.
 */
#include "CHttpCompanyRegister.h"
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"

#include <QtTest>

#include <memory>

namespace {

// The one path every case serves its reply on, and the one initTestCase points the registration
// key at.
const char RegisterPath[] = "/company/companyRegister";

} // namespace

class TstHttpCompanyRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requestBody_data();
    void requestBody();
    void requestCarriesNoSignOnAndHidesThePassword();
    void answerCodes_data();
    void answerCodes();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpCompanyRegister::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // After this, every registerCompany request lands on the loopback path.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/Passport/companyregister"), QLatin1String(RegisterPath) } }));
}

void TstHttpCompanyRegister::init()
{
    // Empties replies and logged requests before each row, so requests().first() is always this
    // row's request.
    m_world->resetServer();
}

void TstHttpCompanyRegister::dispatch_data()
{
    // addDispatchRows crosses these bodies with the statuses and fills the status, body and
    // success columns that dispatch fetches.
    const QList<QPair<const char *, QByteArray>> bodies{
        { "valid", R"({"errCode":"1001"})" },
        { "malformed", R"({"errCode":"1001")" },
        // The conversion to text would throw inside the reply slot.
        { "code an array", R"({"errCode":["1001"]})" },
        { "array root", R"([{"errCode":"1001"}])" },
    };
    CHttpTestWorld::addDispatchRows(bodies);
}

// The form waits for its answer on every path: an ended sign-on (480)
// answers with a failure too, so the table's "no result" does not apply.
void TstHttpCompanyRegister::dispatch()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);

    m_world->server().setReply(QLatin1String(RegisterPath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new CHttpCompanyRegister;
    CHttpWorkerRun run(worker, &CHttpCompanyRegister::signal_RegisterCompanyFinish);
    // The three optional fields stay empty, so only name, short name and password are sent.
    worker->registerCompany(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"), QString(),
                            QString(), QString());
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), success);
    // The second argument is the service's errCode "1001" on success and empty text on every
    // failure.
    QCOMPARE(run.result(1).toString(), success ? QStringLiteral("1001") : QString());
    QCOMPARE(run.records.size(), 1);
    // One monitor record per request, its status as recordStatus reads it equal to the status
    // served.
    QCOMPARE(CHttpTestWorld::recordStatus(run.record(), status), QString::number(status));
}

void TstHttpCompanyRegister::requestBody_data()
{
    // fields holds name, short name, password, scale, location and industry, in the order
    // registerCompany takes them.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("body");

    // Every value is percent-encoded in full: space as %20, & as %26, + as %2B, / as %2F, = as %3D
    // and each CJK character as its UTF-8 bytes.
    QTest::newRow("every field, encoded")
        << QStringList{ "测试 & Co.", "acme01", "ab+/=cd", "50-100人", "广东深圳", "IT/软件" }
        << QByteArray("companyName=%E6%B5%8B%E8%AF%95%20%26%20Co.&companyCode=acme01&encryptPassword=ab%2B%2F%3Dcd"
                      "&scale=50-100%E4%BA%BA&location=%E5%B9%BF%E4%B8%9C%E6%B7%B1%E5%9C%B3"
                      "&industry=IT%2F%E8%BD%AF%E4%BB%B6");
    // Empty optional fields are left out entirely, not sent as empty values.
    QTest::newRow("nothing chosen: the first three only")
        << QStringList{ "Acme", "acme", "pw", "", "", "" }
        << QByteArray("companyName=Acme&companyCode=acme&encryptPassword=pw");
    // Each optional field is added on its own: location goes in even though scale, before it, is
    // empty.
    QTest::newRow("only a location") << QStringList{ "Acme", "acme", "pw", "", "上海", "" }
                                     << QByteArray("companyName=Acme&companyCode=acme&encryptPassword=pw"
                                                   "&location=%E4%B8%8A%E6%B5%B7");
    // A short name is letters and digits; anything else cannot leak into the
    // fields after it.
    QTest::newRow("short name that is not a short name")
        << QStringList{ "Acme", "a&encryptPassword=x", "pw", "", "", "" }
        << QByteArray("companyName=Acme&companyCode=a%26encryptPassword%3Dx&encryptPassword=pw");
}

void TstHttpCompanyRegister::requestBody()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, body);

    // Any reply ends the request; this case checks only what was sent.
    m_world->server().setReply(QLatin1String(RegisterPath), CTestHttpServer::Reply::json(R"({"errCode":"-3"})"));
    auto *worker = new CHttpCompanyRegister;
    CHttpWorkerRun run(worker, &CHttpCompanyRegister::signal_RegisterCompanyFinish);
    worker->registerCompany(fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4), fields.at(5));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(QLatin1String(RegisterPath)), 1);
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.body, body);
    // The length counts bytes of the encoded body, so each encoded CJK character counts nine.
    QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
}

void TstHttpCompanyRegister::requestCarriesNoSignOnAndHidesThePassword()
{
    // A cookie is set so that its absence from the request shows registration leaves the sign-on
    // out.
    m_world->passport().setImAuthId(QStringLiteral("auth-reg"));
    m_world->server().setReply(QLatin1String(RegisterPath), CTestHttpServer::Reply::json(R"({"errCode":"1001"})"));
    auto *worker = new CHttpCompanyRegister;
    CHttpWorkerRun run(worker, &CHttpCompanyRegister::signal_RegisterCompanyFinish);
    // The password's leading part is searched for in the record below.
    worker->registerCompany(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("c2VjcmV0+/="),
                            QStringLiteral("10"), QString(), QString());
    QVERIFY(run.waitUntilGone());

    const CTestHttpServer::Request request = m_world->server().requests().first();
    QVERIFY(!request.cookies().contains("imAuthId"));
    const HttpMonitorData record = run.record();
    // The record keeps the loopback URL the key was pointed at.
    QCOMPARE(record.getUrl(), m_world->server().url(QLatin1String(RegisterPath)));
    // On failure the recorded body is printed.
    QVERIFY2(!record.getRequestBody().contains(QLatin1String("c2VjcmV0")), qPrintable(record.getRequestBody()));
    // The record still names the fields up to encryptPassword, so only the password's value is
    // kept out.
    QVERIFY(record.getRequestBody().startsWith(QLatin1String("companyName=Acme&companyCode=acme&encryptPassword=")));
}

void TstHttpCompanyRegister::answerCodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    // code is errCode as text, a number turned into text, or empty when the reply has none.
    QTest::addColumn<QString>("code");

    QTest::newRow("registered") << httpFixture(QStringLiteral("switch/companyregister-registered.json")) << true
                                << "1001";
    // A numeric errCode counts the same as the text "1001".
    QTest::newRow("registered, as a number") << QByteArray(R"({"errCode":1001})") << true << "1001";
    QTest::newRow("short name taken") << QByteArray(R"({"errCode":"-2"})") << false << "-2";
    QTest::newRow("name taken") << QByteArray(R"({"errCode":"-3","errMsg":"x"})") << false << "-3";
    QTest::newRow("password refused") << QByteArray(R"({"errCode":-4})") << false << "-4";
    // No errCode at all is a failure with an empty code.
    QTest::newRow("no code") << QByteArray(R"({"errMsg":"?"})") << false << "";
    // The code is compared as given: a leading space is not trimmed, so this row fails.
    QTest::newRow("close to the code") << QByteArray(R"({"errCode":" 1001"})") << false << " 1001";
}

void TstHttpCompanyRegister::answerCodes()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, code);

    m_world->server().setReply(QLatin1String(RegisterPath), CTestHttpServer::Reply::json(body));
    auto *worker = new CHttpCompanyRegister;
    CHttpWorkerRun run(worker, &CHttpCompanyRegister::signal_RegisterCompanyFinish);
    worker->registerCompany(QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("pw"), QString(),
                            QString(), QString());
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), success);
    QCOMPARE(run.result(1).toString(), code);
}

ORVANE_TEST_GUILESS_MAIN(TstHttpCompanyRegister)
#include "tst_httpcompanyregister.moc"
