/*
 * Drives HttpOrgFun's three organisation requests (search, locate and fuzzy search) against a
 * local test server from CHttpTestWorld. It also feeds reply text straight to COrgReplyReader to
 * check how units, employees and presence are read. initTestCase points the three URL keys at this
 * server's paths and installs a profile with company code C42. init clears the server's replies
 * and request log before each test. Each request test creates a worker with new and wraps it in a
 * CHttpWorkerRun that records one success signal. It starts the call and waits until the run
 * reports the worker gone, then compares the server's log, the results, the monitor records and
 * any failure caught by a QSignalSpy.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CJsonText.h"
#include "COrgReplyReader.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "HttpOrgFun.h"
#include "ProxyConfig.h"

#include <QSettings>
#include <QtTest>

#include <jsoncpp/json/json.h>

#include <memory>

namespace {

// Server paths that initTestCase maps the search, locate and fuzzy URL keys to; each test sets its
// reply on one of these paths.
const char SearchPath[] = "/org/search";
const char LocatePath[] = "/org/locate";
const char FuzzyPath[] = "/org/fuzzy";
// The unit id that searchOutcomes asks for; every failure row expects it back, unchanged, as the
// first argument of searchOrgFail.
const char OrgId[] = "root&x=1";
// Also the company code of the installed profile; a successful search hands back the code it was
// given as its second result.
const char CompanyCode[] = "C42";
// A held reply lasts 120 s, far beyond the 300 ms limit set in the fuzzy tests, so attempts that
// meet it always end by time-out.
const int HoldMs = 120000;

// Parses reply text into a JsonCpp tree for the reader tests; every caller here passes well-formed
// JSON.
Json::Value orgJson(const QByteArray &text)
{
    Json::Value root;
    CJsonText::parse(text, root);
    return root;
}

// Reduces a list to its ids, so a QCOMPARE of order prints both id lists when they differ.
QStringList orgIds(const OrgElementList &elements)
{
    QStringList ids;
    for (const OrgElement &element : elements)
        ids << element.id;
    return ids;
}

// Builds a unit with only the four fields a unit carries; every other field keeps OrgElement's
// default, which the == comparisons then require to match.
OrgElement orgUnit(const QString &id, const QString &name, const QString &parentId, const QString &spelling)
{
    OrgElement unit;
    unit.id = id;
    unit.name = name;
    unit.parentId = parentId;
    unit.spelling = spelling;
    return unit;
}

} // namespace

// Lets these types sit in a QVariant, so spies and run.result(...).value<T>() can carry them;
// initTestCase also registers them at run time.
Q_DECLARE_METATYPE(OrgElementList)
Q_DECLARE_METATYPE(SearchResponseData)

class TstHttpOrgFun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void unitContentReadWhole();
    void unitPresence_data();
    void unitPresence();
    void fuzzyPresence_data();
    void fuzzyPresence();
    void searchOutcomes_data();
    void searchOutcomes();
    void searchRequest();
    void locateOrderAndRequest();
    void locateOutcomes_data();
    void locateOutcomes();
    void fuzzyResultRead();
    void fuzzyRepeatKeepsItsPage();
    void fuzzyOutcomes_data();
    void fuzzyOutcomes();
    void missingAddressFailsWithoutSending();

private:
    // Owns the test server and passport for the whole test case; it is created in initTestCase.
    std::unique_ptr<CHttpTestWorld> m_world;
    // Handed by address to CGlobalData, so it must live as long as the test object, which it does
    // as a member.
    ProxyConfig m_account;
};

void TstHttpOrgFun::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    // QSignalSpy can only store arguments of registered types, so both list types are registered
    // before any spy is made.
    qRegisterMetaType<OrgElementList>();
    qRegisterMetaType<SearchResponseData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Rewrites the three URL keys so the worker's requests land on this server's paths.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/searchOrg/searchorgurl"), QLatin1String(SearchPath) },
                                 { QStringLiteral("/searchOrg/locateorgurl"), QLatin1String(LocatePath) },
                                 { QStringLiteral("/searchOrg/fuzzysearchorgurl"), QLatin1String(FuzzyPath) } }));
    m_account.companyCode = QLatin1String(CompanyCode);
    CGlobalData::instance()->setUserProfile(&m_account);
}

void TstHttpOrgFun::init()
{
    // Clears replies and the request log, so each test counts only its own requests and no queued
    // reply leaks into the next test.
    m_world->resetServer();
}

// Units first, then employees; a missing spelling comes from the name.
void TstHttpOrgFun::unitContentReadWhole()
{
    // Built field by field so that the == check below covers presence, platform, duty, photo and
    // e-mail as well as the id.
    OrgElement zhang;
    zhang.id = QStringLiteral("1001");
    zhang.name = QStringLiteral("张三");
    zhang.spelling = QStringLiteral("zhangsan");
    zhang.parentId = QStringLiteral("root");
    zhang.email = QStringLiteral("zhang@example.com");
    zhang.photoName = QStringLiteral("p1001.png");
    zhang.employeeCode = QStringLiteral("E1001");
    zhang.duty = QStringLiteral("Engineer");
    zhang.showType = OrgElement::DoNotDisturb;
    zhang.platform = OrgElement::Android;
    zhang.employee = true;
    OrgElement lee;
    lee.id = QStringLiteral("1002");
    lee.name = QStringLiteral("Lee");
    lee.spelling = QStringLiteral("lee");
    lee.parentId = QStringLiteral("root");
    lee.employeeCode = QStringLiteral("E1002");
    lee.employee = true;
    // Expected order: the three units as listed, then both employees. The long numeric id must
    // stay text with every digit, and u-empty is an entry with nothing but an id.
    const OrgElementList expected{
        orgUnit(QStringLiteral("u-sales"), QStringLiteral("Sales"), QStringLiteral("root"), QStringLiteral("xiaoshou")),
        orgUnit(QStringLiteral("9007199254740993"), QStringLiteral("研发部"), QStringLiteral("root"),
                QStringLiteral("yanfabu")),
        orgUnit(QStringLiteral("u-empty"), QString(), QString(), QString()),
        zhang,
        lee,
    };

    const OrgElementList read = COrgReplyReader::readUnitContent(orgJson(httpFixture(QStringLiteral("org/unit.json"))));
    // Ids first, so a difference in order shows as two id lists; then each element whole, named by
    // its id on failure.
    QCOMPARE(orgIds(read), orgIds(expected));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(read.at(i) == expected.at(i), qPrintable(expected.at(i).id));
}

void TstHttpOrgFun::unitPresence_data()
{
    QTest::addColumn<QByteArray>("presence");
    QTest::addColumn<int>("showType");
    QTest::addColumn<int>("platform");

    // Each row becomes the presence of one employee. The two dnd rows show that the last entry
    // decides: available dnd followed by an unavailable entry reads 0, and the reverse reads 4.
    QTest::newRow("none") << QByteArray("null") << 0 << 0;
    QTest::newRow("dnd then unavailable") << QByteArray(R"([{"av":true,"show":"dnd","rsc":"pc"},{"av":false}])") << 0 << 0;
    QTest::newRow("unavailable then dnd") << QByteArray(R"([{"av":false},{"av":true,"show":"dnd","rsc":"pc"}])") << 4 << 0;
    // Capitals are folded in this reader: AWAY reads 2 and Pc counts. An unknown word with av true
    // reads 1, and an entry without av counts as not available.
    QTest::newRow("words in capitals") << QByteArray(R"([{"av":true,"show":"AWAY","rsc":"Pc"}])") << 2 << 0;
    // A mobile entry sets platform 2 while the show stays 0 despite dnd.
    QTest::newRow("mobile ios in capitals") << QByteArray(R"([{"av":true,"show":"dnd","pt":"IOS","rsc":"MOBILE"}])") << 0 << 2;
    // A virtual entry adds its platform, 1, but keeps the show of the pc entry before it, xa,
    // which reads 3.
    QTest::newRow("virtual android keeps show") << QByteArray(R"([{"av":true,"show":"xa","rsc":"pc"},{"av":true,"pt":"android","rsc":"virtual"}])") << 3 << 1;
    QTest::newRow("unknown word is available") << QByteArray(R"([{"av":true,"show":"busy","rsc":"pc"}])") << 1 << 0;
    QTest::newRow("web counts") << QByteArray(R"([{"av":true,"show":"chat","rsc":"web"}])") << 5 << 0;
    QTest::newRow("av missing") << QByteArray(R"([{"show":"chat","rsc":"pc"}])") << 0 << 0;
}

void TstHttpOrgFun::unitPresence()
{
    QFETCH(QByteArray, presence);
    QFETCH(int, showType);
    QFETCH(int, platform);

    // Splices the row into {"emp":[{"userId":"1","presence":...}]}, so each row tests the reading
    // of presence alone.
    const OrgElementList read =
        COrgReplyReader::readUnitContent(orgJson(R"({"emp":[{"userId":"1","presence":)" + presence + "}]}"));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().showType, showType);
    QCOMPARE(read.first().platform, platform);
}

void TstHttpOrgFun::fuzzyPresence_data()
{
    QTest::addColumn<QByteArray>("presence");
    QTest::addColumn<int>("showType");
    QTest::addColumn<int>("platform");

    // This reply spells fields out (available, resource, platform) and takes available as the text
    // true or a JSON true; True with a capital is not available and reads 0.
    QTest::newRow("text true") << QByteArray(R"([{"available":"true","show":"dnd","resource":"pc"}])") << 4 << 0;
    QTest::newRow("JSON true") << QByteArray(R"([{"available":true,"show":"chat","resource":"pc"}])") << 5 << 0;
    QTest::newRow("True with a capital") << QByteArray(R"([{"available":"True","show":"chat","resource":"pc"}])") << 0 << 0;
    // A web entry after a pc entry leaves the pc show, away = 2, in place, unlike the unit reader
    // where web counts.
    QTest::newRow("web changes nothing") << QByteArray(R"([{"available":"true","show":"away","resource":"pc"},{"available":"true","show":"chat","resource":"web"}])") << 2 << 0;
    QTest::newRow("mobile ios keeps show") << QByteArray(R"([{"available":"true","show":"xa","resource":"pc"},{"available":"true","platform":"ios","resource":"mobile"}])") << 3 << 2;
    // No case folding here, unlike the unit reader: DND is an unknown word and reads 1, and IOS
    // with MOBILE sets no platform.
    QTest::newRow("no case folding") << QByteArray(R"([{"available":"true","show":"DND","platform":"IOS","resource":"MOBILE"}])") << 1 << 0;
}

void TstHttpOrgFun::fuzzyPresence()
{
    QFETCH(QByteArray, presence);
    QFETCH(int, showType);
    QFETCH(int, platform);

    const COrgReplyReader::FuzzyResult read = COrgReplyReader::readFuzzyResult(
        orgJson(R"({"data":{"userList":[{"userId":"1","presenceList":)" + presence + "}]}}"));
    QCOMPARE(read.users.getUserCount(), 1);
    QCOMPARE(read.users.getUsers().first().showType, showType);
    QCOMPARE(read.users.getUsers().first().platform, platform);
}

// Replies that get no answer are sent three times in all; the service's
// refusals and its unreadable answers end the search at once.
void TstHttpOrgFun::searchOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("failStatus");

    // This body goes with each non-200 status too, so a refusal is judged by status alone and not
    // by a missing body.
    const QByteArray valid = R"({"org":[{"orgId":"u1"}],"emp":[]})";
    QTest::newRow("200") << 200 << valid << 1 << true << 0;
    QTest::newRow("200 empty lists") << 200 << QByteArray(R"({"org":[],"emp":[]})") << 1 << true << 0;
    // From here to the presence row the service did answer, so there is one request and the
    // failure carries status 200.
    QTest::newRow("200 unparsable") << 200 << QByteArray(R"({"org":[)") << 1 << false << 200;
    QTest::newRow("200 org not a list") << 200 << QByteArray(R"({"org":{"orgId":"u1"}})") << 1 << false << 200;
    QTest::newRow("200 presence not a list") << 200 << QByteArray(R"({"emp":[{"presence":{"av":true}}]})") << 1 << false << 200;
    // The dropped row: three attempts, and the failure status stays 0 because no reply was read.
    QTest::newRow("dropped") << 0 << QByteArray() << 3 << false << 0;
    // 302, 490 and 500 are repeated to three attempts, while 401, 403 and 480 end after one; each
    // failure passes the status of the last reply.
    QTest::newRow("302") << 302 << valid << 3 << false << 302;
    QTest::newRow("401") << 401 << valid << 1 << false << 401;
    QTest::newRow("403") << 403 << valid << 1 << false << 403;
    QTest::newRow("480") << 480 << valid << 1 << false << 480;
    QTest::newRow("490") << 490 << valid << 3 << false << 490;
    QTest::newRow("500") << 500 << valid << 3 << false << 500;
}

void TstHttpOrgFun::searchOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    QFETCH(bool, success);
    QFETCH(int, failStatus);

    // dispatchReply turns the row into the reply that every request to the search path gets, so
    // repeats meet the same answer.
    m_world->server().setReply(QLatin1String(SearchPath), CHttpTestWorld::dispatchReply(status, body));
    // Created with new and not deleted here; the run waits for the worker to be gone after its
    // final signal.
    auto *worker = new HttpOrgFun;
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_searchOrgElements);
    // Made before searchOrg, so a failure from the first attempt is caught.
    QSignalSpy failures(worker, &HttpOrgFun::searchOrgFail);
    worker->searchOrg(QLatin1String(OrgId), QLatin1String(CompanyCode));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(QLatin1String(SearchPath)), requests);
    // One monitor record per attempt, so the record count equals the server's request count.
    QCOMPARE(run.records.size(), requests);
    QCOMPARE(run.results.size(), success ? 1 : 0);
    QCOMPARE(failures.size(), success ? 0 : 1);
    if (success) {
        // The second result argument is the company code given to searchOrg.
        QCOMPARE(run.result(1).toString(), QLatin1String(CompanyCode));
    } else {
        // A failure names the unit id asked for and the HTTP status of the last reply, or 0 when
        // none was read.
        QCOMPARE(failures.first().at(0).toString(), QLatin1String(OrgId));
        QCOMPARE(failures.first().at(1).toInt(), failStatus);
    }
}

void TstHttpOrgFun::searchRequest()
{
    // The passport's auth id must reach the server as the imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-org"));
    // An empty object is a valid search reply with no units and no employees, so the result is an
    // empty list.
    m_world->server().setReply(QLatin1String(SearchPath), CTestHttpServer::Reply::json("{}"));
    auto *worker = new HttpOrgFun;
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_searchOrgElements);
    // A Chinese name with & and = checks form encoding. The body below is its UTF-8 bytes
    // percent-encoded, with & as %26 and = as %3D, so the value cannot split into a second field.
    worker->searchOrg(QStringLiteral("部门&x=1"), QLatin1String(CompanyCode));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).value<OrgElementList>(), OrgElementList());
    // With init having cleared the log, the first request is this search.
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.body, QByteArray("orgId=%E9%83%A8%E9%97%A8%26x%3D1"));
    QCOMPARE(request.header("User-Agent"), QByteArray("PcClient"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-org"));
}

void TstHttpOrgFun::locateOrderAndRequest()
{
    m_world->server().setReply(QLatin1String(LocatePath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("org/tree.json"))));
    auto *worker = new HttpOrgFun;
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_locateOrgElements);
    // false asks about an employee, and the body reads type=EMP; true, further down, asks about a
    // unit and reads type=ORG.
    worker->locateOrg(QStringLiteral("u"), false);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const OrgElementList elements = run.result(0).value<OrgElementList>();
    // Each unit is followed by its own subtree; a node's employees come
    // after all of its units.
    QCOMPARE(orgIds(elements), QStringList({ "a", "b", "c", "v", "d", "u" }));
    // authType comes through per unit: 2 for a and -1 for b.
    QCOMPARE(elements.at(0).authType, 2);
    QCOMPARE(elements.at(1).authType, -1);
    // v is an employee of b, placed after the units under b.
    QCOMPARE(elements.at(3).parentId, QStringLiteral("b"));
    QVERIFY(elements.at(3).employee);
    QCOMPARE(elements.at(5).showType, int(OrgElement::Away));
    // The second result is the id asked for, as given.
    QCOMPARE(run.result(1).toString(), QStringLiteral("u"));
    QCOMPARE(m_world->server().requests().first().body, QByteArray("empId=u&type=EMP"));

    // The log is cleared so that first() below is the unit request, not the employee request
    // before it.
    m_world->resetServer();
    m_world->server().setReply(QLatin1String(LocatePath), CTestHttpServer::Reply::json(R"({"location":{"orgId":"a"}})"));
    auto *unitWorker = new HttpOrgFun;
    CHttpWorkerRun unitRun(unitWorker, &HttpOrgFun::signal_locateOrgElements);
    unitWorker->locateOrg(QStringLiteral("a/b"), true);
    QVERIFY(unitRun.waitUntilGone());
    // The slash in a/b goes as %2F in the form body.
    QCOMPARE(m_world->server().requests().first().body, QByteArray("empId=a%2Fb&type=ORG"));
    // A located unit without its kind of access reads 0.
    QCOMPARE(unitRun.result(0).value<OrgElementList>().first().authType, 0);
}

void TstHttpOrgFun::locateOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("requests");
    // "found", "none" or "failed".
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("noLocateStatus");

    // found emits the elements; none emits signal_noLocate with a status; failed emits
    // signal_locateOrgFail with the id asked for.
    const QByteArray valid = R"({"location":{"orgId":"a"}})";
    QTest::newRow("200") << 200 << valid << 1 << "found" << 0;
    // An answer without location is none with 200, while a body that does not parse, or children
    // that are not an object, is failed.
    QTest::newRow("200 without location") << 200 << QByteArray(R"({"other":1})") << 1 << "none" << 200;
    QTest::newRow("200 unparsable") << 200 << QByteArray("<html>") << 1 << "failed" << 0;
    QTest::newRow("200 children not an object") << 200 << QByteArray(R"({"location":{"orgId":"a","children":[1]}})") << 1 << "failed" << 0;
    // 204 with no body, and 401 or 403, are none, each passing its status. 480 fails after one
    // request, while dropped and 500 fail after three.
    QTest::newRow("204") << 204 << QByteArray() << 1 << "none" << 204;
    QTest::newRow("401") << 401 << valid << 1 << "none" << 401;
    QTest::newRow("403") << 403 << valid << 1 << "none" << 403;
    QTest::newRow("480") << 480 << valid << 1 << "failed" << 0;
    QTest::newRow("dropped") << 0 << QByteArray() << 3 << "failed" << 0;
    QTest::newRow("500") << 500 << valid << 3 << "failed" << 0;
}

void TstHttpOrgFun::locateOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    QFETCH(QString, outcome);
    QFETCH(int, noLocateStatus);

    m_world->server().setReply(QLatin1String(LocatePath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpOrgFun;
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_locateOrgElements);
    QSignalSpy none(worker, &HttpOrgFun::signal_noLocate);
    QSignalSpy failures(worker, &HttpOrgFun::signal_locateOrgFail);
    worker->locateOrg(QStringLiteral("1001"), false);
    QVERIFY(run.waitUntilGone());

    // Exactly one of the three outcomes may be emitted, each checked against the row.
    QCOMPARE(m_world->server().requestCount(QLatin1String(LocatePath)), requests);
    QCOMPARE(run.results.size(), outcome == QLatin1String("found") ? 1 : 0);
    QCOMPARE(none.size(), outcome == QLatin1String("none") ? 1 : 0);
    QCOMPARE(failures.size(), outcome == QLatin1String("failed") ? 1 : 0);
    if (!none.isEmpty())
        QCOMPARE(none.first().at(0).toInt(), noLocateStatus);
    if (!failures.isEmpty())
        QCOMPARE(failures.first().at(0).toString(), QStringLiteral("1001"));
}

void TstHttpOrgFun::fuzzyResultRead()
{
    m_world->server().setReply(QLatin1String(FuzzyPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("org/fuzzy.json"))));
    auto *worker = new HttpOrgFun;
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_searchFinished);
    // Page 1 with 20 per page for the text wang; the second argument is what the body sends as
    // containOrg.
    worker->fuzzySearchOrg(QStringLiteral("wang"), 1, 1, 20);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    const SearchResponseData found = run.result(0).value<SearchResponseData>();
    // The service's count of units, not the length of either list.
    QCOMPARE(run.result(1).toInt(), 17);
    // The fourth result hands back the search text, so a caller can match a reply to its query.
    QCOMPARE(run.result(3).toString(), QStringLiteral("wang"));
    QCOMPARE(found.getUserCount(), 2);
    QCOMPARE(found.getUsers().size(), 2);

    const SearchUserData wang = found.getUsers().at(0);
    // account and employeeCode both read E2001, and jid and userId both read 2001.
    QCOMPARE(wang.companyCode, QStringLiteral("C42"));
    QCOMPARE(wang.account, QStringLiteral("E2001"));
    QCOMPARE(wang.employeeCode, QStringLiteral("E2001"));
    QCOMPARE(wang.jid, QStringLiteral("2001"));
    QCOMPARE(wang.userId, QStringLiteral("2001"));
    QCOMPARE(wang.photoName, QStringLiteral("p2001.png"));
    QVERIFY(wang.getHeadImagePath().endsWith(QStringLiteral("p2001.png")));
    QCOMPARE(wang.displayName, QStringLiteral("王五"));
    QCOMPARE(wang.nickName, QStringLiteral("王五"));
    QCOMPARE(wang.showType, int(OrgElement::Away));
    QCOMPARE(wang.platform, int(OrgElement::Ios));
    QCOMPARE(wang.mobile, QStringLiteral("13800000000"));
    QCOMPARE(wang.duty, QStringLiteral("Lead"));
    // A colleague of the signed-in user shows the unit, not the company.
    QCOMPARE(wang.companyName, QStringLiteral("Platform"));
    QCOMPARE(wang.orgId, QStringLiteral("o-9"));
    QCOMPARE(wang.searchResult, 1);
    QCOMPARE(wang.spareInt19, 1);
    QCOMPARE(wang.otherPhone, QStringLiteral("010-1"));
    QCOMPARE(wang.email, QStringLiteral("wang@example.com"));
    QCOMPARE(wang.leaderId, QStringLiteral("2000"));
    QCOMPARE(wang.leaderName, QStringLiteral("Boss"));

    const SearchUserData partner = found.getUsers().at(1);
    // With userId and nickName empty, jid and displayName both read E3003, and the head image is
    // the default picture.
    QCOMPARE(partner.jid, QStringLiteral("E3003"));
    QCOMPARE(partner.userId, QString());
    QCOMPARE(partner.displayName, QStringLiteral("E3003"));
    QCOMPARE(partner.nickName, QString());
    QCOMPARE(partner.companyName, QStringLiteral("Partner Inc"));
    QCOMPARE(partner.getHeadImagePath(), QStringLiteral("Resources/images/FriendDetail/defaultHead.png"));
    // Unavailable, unlike the colleague's Away.
    QCOMPARE(partner.showType, int(OrgElement::Unavailable));

    // The third result holds the units: here one unit, whose fullName is its path from the top.
    const OrgElementList units = run.result(2).value<OrgElementList>();
    QCOMPARE(units.size(), 1);
    OrgElement unit = orgUnit(QStringLiteral("9007199254740993"), QStringLiteral("研发部"), QStringLiteral("root"),
                              QStringLiteral("yan"));
    unit.fullName = QStringLiteral("总部/研发部");
    // The spelling comes from the name, whatever the reply says.
    QVERIFY(units.first() == unit);
}

void TstHttpOrgFun::fuzzyRepeatKeepsItsPage()
{
    // The first request gets the queued held reply and times out at 300 ms; the second gets the
    // set reply, a valid page with count 0.
    m_world->server().queueReply(QLatin1String(FuzzyPath), CTestHttpServer::Reply::delayed(HoldMs));
    m_world->server().setReply(QLatin1String(FuzzyPath), CTestHttpServer::Reply::json(R"({"data":{"count":0}})"));
    auto *worker = new HttpOrgFun;
    worker->setTimeoutMs(300);
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_searchFinished);
    QSignalSpy failures(worker, &HttpOrgFun::signal_fuzzySearchFail);
    // 0 as the second argument reads containOrg=false; page 3 with 50 per page must go out
    // unchanged on the repeat.
    worker->fuzzySearchOrg(QStringLiteral("李 & co"), 0, 3, 50);
    QVERIFY(run.waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests(QLatin1String(FuzzyPath));
    QCOMPARE(requests.size(), 2);
    // Spaces go as %20, not +, and & goes as %26 in the search text.
    const QByteArray body = "searchText=%E6%9D%8E%20%26%20co&containOrg=false&pageNo=3&pageSize=50";
    QCOMPARE(requests.at(0).body, body);
    QCOMPARE(requests.at(1).body, body);
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(failures.size(), 0);
    // The first attempt's record carries error code 103, as every time-out record does in these
    // tests; the success after it raises no failure.
    QCOMPARE(run.record(0).getErrorCode(), QStringLiteral("103"));
}

void TstHttpOrgFun::fuzzyOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("success");

    // Unlike search, 401 here is repeated to three attempts; 480 still ends after one.
    QTest::newRow("200") << 200 << QByteArray(R"({"data":{}})") << 1 << true;
    QTest::newRow("200 unparsable") << 200 << QByteArray("{") << 1 << false;
    // A reply that parses but has no data is a failure, as is a user entry that is not an object.
    QTest::newRow("200 without data") << 200 << QByteArray(R"({"code":0})") << 1 << false;
    QTest::newRow("200 user not an object") << 200 << QByteArray(R"({"data":{"userList":["x"]}})") << 1 << false;
    QTest::newRow("401 repeated") << 401 << QByteArray() << 3 << false;
    QTest::newRow("480") << 480 << QByteArray() << 1 << false;
    QTest::newRow("500") << 500 << QByteArray() << 3 << false;
    // No answer in time, three times.
    QTest::newRow("time-out") << -1 << QByteArray() << 3 << false;
}

void TstHttpOrgFun::fuzzyOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    QFETCH(bool, success);

    // A negative status holds the reply past the worker's 300 ms limit.
    m_world->server().setReply(QLatin1String(FuzzyPath), status < 0 ? CTestHttpServer::Reply::delayed(HoldMs)
                                                                    : CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpOrgFun;
    worker->setTimeoutMs(300);
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_searchFinished);
    QSignalSpy failures(worker, &HttpOrgFun::signal_fuzzySearchFail);
    worker->fuzzySearchOrg(QStringLiteral("x"), 1, 1, 20);
    QVERIFY(run.waitUntilGone());

    // Waits for the server to log every attempt before the count is read.
    QVERIFY(m_world->server().waitForRequests(QLatin1String(FuzzyPath), requests));
    QCOMPARE(m_world->server().requestCount(QLatin1String(FuzzyPath)), requests);
    QCOMPARE(run.results.size(), success ? 1 : 0);
    QCOMPARE(failures.size(), success ? 0 : 1);
    if (!success)
        QCOMPARE(failures.first().at(0).toString(), QStringLiteral("x"));
    // Each of the three time-outs leaves its own record with error code 103.
    if (status < 0) {
        QCOMPARE(run.records.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(run.record(i).getErrorCode(), QStringLiteral("103"));
    }
}

// A deployment without the key: nothing goes out, and the failure still
// comes from the event loop, so a caller that connects after the call (as
// the facade does) hears it.
void TstHttpOrgFun::missingAddressFailsWithoutSending()
{
    // The URL file in use; the emptied key is written to it and then read again.
    const QString path = CUrlInfo::filePath();
    {
        // Scoped so that QSettings writes the change when it is destroyed, before setFilePath
        // reads the file again.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("/searchOrg/fuzzysearchorgurl"), QString());
    }
    CUrlInfo::setFilePath(path);
    // Confirms the key now reads empty before the worker is made.
    QCOMPARE(CUrlInfo::getFuzzySearchOrgUrl(), QString());

    auto *worker = new HttpOrgFun;
    CHttpWorkerRun run(worker, &HttpOrgFun::signal_searchFinished);
    worker->fuzzySearchOrg(QStringLiteral("x"), 1, 1, 20);
    // The spy is made only after the call and still catches the failure, because the failure is
    // delivered later from the event loop.
    QSignalSpy failures(worker, &HttpOrgFun::signal_fuzzySearchFail);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().at(0).toString(), QStringLiteral("x"));
    QCOMPARE(run.results.size(), 0);
    // No request to any path reached the server.
    QCOMPARE(m_world->server().requestCount(), 0);
    // Restores the fuzzy URL key, so later tests reach the server again.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/searchOrg/fuzzysearchorgurl"), QLatin1String(FuzzyPath) } }));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpOrgFun)
#include "tst_httporgfun.moc"
