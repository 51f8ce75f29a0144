/*
 * Tests the HttpVote worker's seven vote requests against a local test server run by
 * CHttpTestWorld. Each row sets the server's reply for one route, starts a fresh HttpVote through
 * startVote, and waits with a CHttpWorkerRun until the worker has deleted itself. The run's
 * recorded signal arguments and request records are then compared with expected values, and the
 * server's recorded requests with expected form bodies. initTestCase points every route key at its
 * local path once, and init clears the server before each row, so replies and recorded requests
 * never carry over between rows.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "HttpVote.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Values double as indexes into VoteRoutes, so the enum order and the table order must match.
enum VoteOperation { ListVotes, VoteDetails, CreateVote, RemoveVote, CastVote, VoteStatus, VoteUsers };

// One route per operation: name tags data rows, key is the URL name redirected in initTestCase,
// path is where the test server answers.
struct VoteRoute
{
    // Must equal this row's index in VoteRoutes, since votePath and voteAnswers_data look rows up
    // by operation value.
    VoteOperation operation;
    const char *name;
    const char *key;
    const char *path;
};

// Listed in VoteOperation order; reordering rows makes votePath return another operation's path.
const VoteRoute VoteRoutes[] = {
    { ListVotes, "list", "/vote/getVotelist", "/vote/list" },
    { VoteDetails, "details", "/vote/getVoteInfo", "/vote/info" },
    { CreateVote, "create", "/vote/createVote", "/vote/create" },
    { RemoveVote, "remove", "/vote/removeVote", "/vote/remove" },
    { CastVote, "cast", "/vote/sendVoteResult", "/vote/cast" },
    { VoteStatus, "status", "/vote/queryVoteStatus", "/vote/status" },
    { VoteUsers, "voters", "/vote/queryVoteUser", "/vote/users" },
};

// Indexes the table directly with no range check, so operation must lie between ListVotes and
// VoteUsers.
QString votePath(int operation)
{
    return QLatin1String(VoteRoutes[operation].path);
}

// PageNo, PageSize and ListType are what requestBodies expects as "pageNo=3&pageSize=20&type=2"
// and what every list answer echoes back.
const int PageNo = 3;
const int PageSize = 20;
const int ListType = 2;
// Unencoded, this id would carry a second field into the body.
const QString VoteId = QStringLiteral("v42&v=43");
// VoteId percent-encoded: "&" becomes %26 and "=" becomes %3D, so the body keeps a single voteId
// field.
const QByteArray EncodedVoteId = "v42%26v%3D43";
// Joined with a comma that is encoded as %2C, giving "optionId=o1%2Co2" in the cast body.
const QStringList CastOptions{ QStringLiteral("o1"), QStringLiteral("o2") };
const QString VotersOption = QStringLiteral("o1");
// Hold time for delayed replies, far beyond the 100 ms timeouts set in ownTimeouts and
// failureLines, so the worker's timer always fires first.
const int HoldMs = 120000;

// Comma-joined option fields, wrapped in brackets by voteLine, e.g.
// "[Noodles,obj-aa11,opt-1,9,60%,1]".
QString optionLine(const VoteOptionData &option)
{
    return QStringList{ option.title, option.objectId, option.optionId, QString::number(option.selectNum),
                        option.totalPercentage, QString::number(option.optionSelect) }
        .join(QLatin1Char(','));
}

// A vote as one line, its fields in declaration order, its options after.
QString voteLine(const VoteInfoData &vote)
{
    // Sixteen fields: five numbers, four strings, four numbers, a string, two numbers, so a
    // default vote reads "0|0|0|0|0|||||0|0|0|0||0|0".
    QStringList fields{ QString::number(vote.endTime),     QString::number(vote.createTime),
                        QString::number(vote.voteType),    QString::number(vote.sharingMode),
                        QString::number(vote.partakeNum),  vote.voteTitle,
                        vote.voteId,                       vote.userId,
                        vote.userName,                     QString::number(vote.voteSubType),
                        QString::number(vote.voteResType), QString::number(vote.voteStatus),
                        QString::number(vote.userSubStatus), vote.companyCode,
                        QString::number(vote.voteNum),     QString::number(vote.anonYmous) };
    // Each option adds one bracketed field after the sixteen, so a vote without options has
    // exactly sixteen.
    for (const VoteOptionData &option : vote.sublist)
        fields << QLatin1Char('[') + optionLine(option) + QLatin1Char(']');
    return fields.join(QLatin1Char('|'));
}

// A QVariant holding anything but a vote list converts to an empty list, so failed answers compare
// equal to an empty QStringList.
QStringList voteIds(const QVariant &list)
{
    QStringList ids;
    for (const VoteInfoData &vote : list.value<QList<VoteInfoData>>())
        ids << vote.voteId;
    return ids;
}

// Four fields per voter; "u1|||0" is a voter with only userId set, empty objectId and userName,
// and subTime 0.
QStringList voterLines(const QVariant &list)
{
    QStringList lines;
    for (const VoteOptionSelectInfo &voter : list.value<QList<VoteOptionSelectInfo>>())
        lines << QStringList{ voter.userId, voter.objectId, voter.userName, QString::number(voter.subTime) }.join(
            QLatin1Char('|'));
    return lines;
}

// Only title and objectId are set; the remaining option fields keep their defaults, which is what
// the created JSON is compared against.
VoteOptionData newOption(const QString &title, const QString &objectId)
{
    VoteOptionData option;
    option.title = title;
    option.objectId = objectId;
    return option;
}

// Starts one operation with the test's fixed arguments, watching the
// signal that answers it.
std::unique_ptr<CHttpWorkerRun> startVote(HttpVote *worker, int operation)
{
    // The watcher is built before the request is made, so no emission of the answering signal from
    // the call onward is missed.
    std::unique_ptr<CHttpWorkerRun> run;
    switch (VoteOperation(operation)) {
    case ListVotes:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_getVoteListFinished);
        worker->getVoteList(PageNo, PageSize, ListType);
        break;
    case VoteDetails:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_getVoteInfoFinished);
        worker->getVoteInfo(VoteId);
        break;
    case CreateVote:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_createVoteFinished);
        // Sends a default VoteCreateData; createBody covers filled-in bodies.
        worker->createVote(VoteCreateData());
        break;
    case RemoveVote:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_removeVoteFinished);
        worker->removeVote(VoteId);
        break;
    case CastVote:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_sendVoteResultFinished);
        worker->sendVoteResult(VoteId, CastOptions);
        break;
    case VoteStatus:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_getVoteStatusFinished);
        worker->getVoteStatus(VoteId);
        break;
    case VoteUsers:
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpVote::signal_getVoteUserFinished);
        worker->getVoteUser(VoteId, VotersOption);
        break;
    }
    return run;
}

// Whether an answer reports success: the status request answers with a
// code, 1 being a vote that may be shared.
bool voteSucceeded(int operation, const CHttpWorkerRun &run)
{
    // The status answer's first argument is an int code, not a bool; statusCodes shows code 0
    // arriving as 1, the one value taken as success here.
    if (operation == VoteStatus)
        return run.result(0).toInt() == 1;
    return run.result(0).toBool();
}

// Two reply bodies for one operation, both with code 0 so only their shape decides the outcome.
struct VoteReplyBodies
{
    QByteArray valid;
    QByteArray wrongTyped;
};

// Per operation: a body read as success, and one whose values have types
// the reader cannot take.
VoteReplyBodies voteReplyBodies(int operation)
{
    // The wrong-typed bodies swap an array for an object, a string for an object, or a number for
    // text or an array, keeping every key the valid body has.
    switch (VoteOperation(operation)) {
    case ListVotes:
        return { R"({"code":0,"count":2,"result":[{"id":"v1"},{"id":"v2"}]})",
                 R"({"code":0,"count":2,"result":{"a":{"id":"v1"},"b":{"id":"v2"}}})" };
    case VoteDetails:
    case CastVote:
        return { R"({"code":0,"data":{"voteTitle":"t","sublist":[{"optionId":"o1"}]}})",
                 R"({"code":0,"data":{"voteTitle":"t","sublist":{"o1":{"optionId":"o1"}}}})" };
    case CreateVote:
        return { R"({"code":0,"voteId":"v-new"})", R"({"code":0,"voteId":{"id":"v-new"}})" };
    case RemoveVote:
        // Removal reads only the code, so quoting it is its only wrong type.
        return { R"({"code":0})", R"({"code":"0"})" };
    case VoteStatus:
        return { R"({"code":0})", R"({"code":[0]})" };
    case VoteUsers:
        // subTime must be a number; "yesterday" fails the whole reply.
        return { R"({"code":0,"result":[{"userId":"u1"}]})", R"({"code":0,"result":[{"subTime":"yesterday"}]})" };
    }
    // Reached only for a value outside the enum, giving two empty bodies.
    return {};
}

} // namespace

// One test world is shared by all rows; m_shortFormAnswers collects answers delivered to the
// string-connected slot.
class TstHttpVote : public QObject
{
    Q_OBJECT

public slots:
    // Public and declared as a slot so the SIGNAL/SLOT string connection in
    // votersSignalInShortForm can resolve it by signature.
    void slot_votersInShortForm(bool bSucced, QList<VoteOptionSelectInfo> list);

private slots:
    void initTestCase();
    void init();

    void answersOnce_data();
    void answersOnce();
    void requestBodies_data();
    void requestBodies();
    void castBody_data();
    void castBody();
    void createBody_data();
    void createBody();

    void listFixtureReadWhole();
    void listReplies_data();
    void listReplies();
    void voteAnswers_data();
    void voteAnswers();
    void createAndRemoveAnswers_data();
    void createAndRemoveAnswers();
    void statusCodes_data();
    void statusCodes();
    void voterReplies_data();
    void voterReplies();
    void votersSignalInShortForm();

    void ownTimeouts_data();
    void ownTimeouts();
    void failureLines_data();
    void failureLines();

private:
    std::unique_ptr<CHttpWorkerRun> runVote(int operation, const QByteArray &body);

    std::unique_ptr<CHttpTestWorld> m_world;
    QList<QPair<bool, QList<VoteOptionSelectInfo>>> m_shortFormAnswers;
};

void TstHttpVote::initTestCase()
{
    // Done before any CHttpWorkerRun is built, ahead of the first row.
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QMap<QString, QString> urls;
    for (const VoteRoute &route : VoteRoutes)
        urls.insert(QLatin1String(route.key), QLatin1String(route.path));
    // Each route key is pointed at its local path so the worker's requests reach the test server
    // rather than a configured host.
    QVERIFY(m_world->pointUrls(urls));
}

void TstHttpVote::init()
{
    // Clears replies and recorded requests from the previous row; requestBodies and the body tests
    // rely on seeing exactly one request.
    m_world->resetServer();
}

// One operation against a 200 reply with the given body, run to its end.
std::unique_ptr<CHttpWorkerRun> TstHttpVote::runVote(int operation, const QByteArray &body)
{
    // Only this operation's path gets the reply; a request to any other route would not get this
    // body.
    m_world->server().setReply(votePath(operation), CTestHttpServer::Reply::json(body));
    // The worker is created without parent and never deleted here; it ends its own life after
    // answering, which waitUntilGone waits for.
    auto run = startVote(new HttpVote, operation);
    // A run that never ends gives nullptr, which each caller turns into a failure with
    // QVERIFY(run).
    if (!run->waitUntilGone())
        return nullptr;
    return run;
}

void TstHttpVote::answersOnce_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("resultCount");
    QTest::addColumn<bool>("success");

    // Every route is crossed with every dispatch status and four bodies, so each operation is
    // tried on each status with each body shape.
    for (const VoteRoute &route : VoteRoutes) {
        const VoteReplyBodies bodies = voteReplyBodies(route.operation);
        const QList<QPair<const char *, QByteArray>> rows{
            { "valid", bodies.valid },
            { "malformed", R"({"code":0,"result":[)" },
            { "empty", QByteArray() },
            { "wrong-typed", bodies.wrongTyped },
        };
        // An ended sign-on answers nothing, except to the details view
        // removing or casting, which waits with its buttons disabled.
        const bool answersSignOnEnd = route.operation == RemoveVote || route.operation == CastVote;
        for (const int status : CHttpTestWorld::dispatchStatuses()) {
            for (const auto &row : rows) {
                // Success is expected only for status 200 with the valid body; any other status or
                // body must be reported as failure.
                const bool valid = status == 200 && qstrcmp(row.first, "valid") == 0;
                // E.g. list at 480 expects no answer at all, while remove or cast at 480 still
                // expects exactly one.
                const int resultCount = status == 480 && !answersSignOnEnd ? 0 : 1;
                // Row tags read like "list, 200, valid".
                QTest::addRow("%s, %d, %s", route.name, status, row.first)
                    << int(route.operation) << status << row.second << resultCount << valid;
            }
        }
    }
}

void TstHttpVote::answersOnce()
{
    QFETCH(int, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, resultCount);
    QFETCH(bool, success);

    m_world->server().setReply(votePath(operation), CHttpTestWorld::dispatchReply(status, body));
    const auto run = startVote(new HttpVote, operation);
    QVERIFY(run->waitUntilGone());

    // Whatever the outcome, exactly one record is written and it carries the status the server
    // returned.
    QCOMPARE(run->results.size(), resultCount);
    QCOMPARE(run->records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run->record(), status), QString::number(status));
    // No answer was sent, so there are no arguments to inspect.
    if (resultCount == 0)
        return;
    QCOMPARE(voteSucceeded(operation, *run), success);
    // What the request was about comes back with every answer.
    switch (VoteOperation(operation)) {
    case ListVotes:
        // List answers carry success, type, page number, page size, total and the list, in that
        // order.
        QCOMPARE(run->result(1).toInt(), ListType);
        QCOMPARE(run->result(2).toInt(), PageNo);
        QCOMPARE(run->result(3).toInt(), PageSize);
        // A failed list reports a total of 0 and an empty list, not whatever the body held.
        QCOMPARE(run->result(4).toInt(), success ? 2 : 0);
        QCOMPARE(voteIds(run->result(5)), success ? QStringList({ "v1", "v2" }) : QStringList());
        break;
    case VoteDetails:
    case CastVote:
        QCOMPARE(run->result(1).toString(), VoteId);
        QCOMPARE(run->result(2).value<VoteInfoData>().voteTitle, success ? QStringLiteral("t") : QString());
        break;
    case CreateVote:
        QCOMPARE(run->result(1).toString(), success ? QStringLiteral("v-new") : QString());
        break;
    case RemoveVote:
    case VoteStatus:
        QCOMPARE(run->result(1).toString(), VoteId);
        // A failed status request reports HttpVote::UnknownStatus in place of a code.
        if (!success && operation == VoteStatus)
            QCOMPARE(run->result(0).toInt(), HttpVote::UnknownStatus);
        break;
    case VoteUsers:
        QCOMPARE(voterLines(run->result(1)), success ? QStringList({ "u1|||0" }) : QStringList());
        // The valid voters body has code 0, and failing rows here carry no other code, so the
        // third argument stays 0.
        QCOMPARE(run->result(2).toInt(), 0);
        break;
    }
}

void TstHttpVote::requestBodies_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("body");

    // Field order is fixed: pageNo, pageSize, then type.
    QTest::newRow("list") << int(ListVotes) << QByteArray("pageNo=3&pageSize=20&type=2");
    QTest::newRow("details") << int(VoteDetails) << "voteId=" + EncodedVoteId;
    QTest::newRow("remove") << int(RemoveVote) << "voteId=" + EncodedVoteId;
    QTest::newRow("cast") << int(CastVote) << "voteId=" + EncodedVoteId + "&optionId=o1%2Co2";
    QTest::newRow("status") << int(VoteStatus) << "voteId=" + EncodedVoteId;
    QTest::newRow("voters") << int(VoteUsers) << "voteId=" + EncodedVoteId + "&optionId=o1";
}

void TstHttpVote::requestBodies()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, body);

    // The auth id set on the passport must come back as the imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-vote"));
    // Any readable reply will do; only the outgoing request is checked.
    QVERIFY(runVote(operation, R"({"code":0})"));

    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    QCOMPARE(requests.size(), 1);
    const CTestHttpServer::Request &request = requests.first();
    QCOMPARE(request.path, votePath(operation));
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-vote"));
    QCOMPARE(request.body, body);
    // Decoding the voteId field must give back the raw id with its "&" and "=", proving the
    // encoding round-trips; the list request has no voteId.
    if (operation != ListVotes)
        QCOMPARE(request.formValue(QStringLiteral("voteId")), VoteId);
}

void TstHttpVote::castBody_data()
{
    QTest::addColumn<QStringList>("optionIds");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("sentOptions");

    // Rows cover the comma join (%2C), a numeric id too long for a double kept as text, an empty
    // list giving an empty optionId, and "&" and space encoded as %26 and %20.
    QTest::newRow("two options") << QStringList{ "a", "b" } << QByteArray("voteId=7&optionId=a%2Cb") << "a,b";
    QTest::newRow("one option") << QStringList{ "9007199254740993" }
                                << QByteArray("voteId=7&optionId=9007199254740993") << "9007199254740993";
    QTest::newRow("no option") << QStringList() << QByteArray("voteId=7&optionId=") << "";
    QTest::newRow("reserved characters") << QStringList{ "a&b", "c d" }
                                         << QByteArray("voteId=7&optionId=a%26b%2Cc%20d") << "a&b,c d";
}

void TstHttpVote::castBody()
{
    QFETCH(QStringList, optionIds);
    QFETCH(QByteArray, body);
    QFETCH(QString, sentOptions);

    m_world->server().setReply(votePath(CastVote), CTestHttpServer::Reply::json(R"({"code":0})"));
    auto *worker = new HttpVote;
    CHttpWorkerRun run(worker, &HttpVote::signal_sendVoteResultFinished);
    worker->sendVoteResult(QStringLiteral("7"), optionIds);
    QVERIFY(run.waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests(votePath(CastVote));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().body, body);
    // Exactly two fields, voteId and optionId; an unencoded "&" inside an option would have split
    // off a third.
    QCOMPARE(requests.first().formFields().size(), 2);
    QCOMPARE(requests.first().formValue(QStringLiteral("optionId")), sentOptions);
}

void TstHttpVote::createBody_data()
{
    QTest::addColumn<VoteCreateData>("vote");
    QTest::addColumn<QByteArray>("fieldsBeforeOptions");

    // Space in the title becomes %20, and booleans are sent as the words true and false.
    VoteCreateData lunch;
    lunch.voteTitle = QStringLiteral("Lunch vote");
    lunch.voteType = 1;
    lunch.endTime = Q_INT64_C(1765700000000);
    lunch.voteResType = 2;
    lunch.sharingMode = true;
    lunch.voteSubType = 1;
    lunch.anonYmous = false;
    lunch.options = { newOption(QStringLiteral("Yes"), QStringLiteral("obj-1")), newOption(QStringLiteral("No"), QString()) };
    QTest::newRow("space in title, shared, named")
        << lunch
        << QByteArray("voteTitle=Lunch%20vote&voteType=1&endTime=1765700000000&voteResType=2"
                      "&sharingMode=true&voteSubType=1&anonYmous=false");

    // The UTF-8 title is percent-encoded; the options hold "&", "=", quotes, a line break and "+",
    // which must stay inside the sub field.
    VoteCreateData party;
    party.voteTitle = QStringLiteral("年会投票");
    party.voteType = 2;
    party.endTime = Q_INT64_C(1767139200000);
    party.voteResType = 1;
    party.sharingMode = false;
    party.voteSubType = 3;
    party.anonYmous = true;
    party.options = { newOption(QStringLiteral("唱歌 & 跳舞"), QStringLiteral("obj=2")),
                      newOption(QStringLiteral("\"quiz\"\n+1"), QString()) };
    QTest::newRow("Chinese title, options with reserved characters, anonymous")
        << party
        << QByteArray("voteTitle=%E5%B9%B4%E4%BC%9A%E6%8A%95%E7%A5%A8&voteType=2&endTime=1767139200000"
                      "&voteResType=1&sharingMode=false&voteSubType=3&anonYmous=true");

    // A default-built vote sends an empty title, zeros and false for every field.
    VoteCreateData bare;
    QTest::newRow("defaults, no options")
        << bare
        << QByteArray("voteTitle=&voteType=0&endTime=0&voteResType=0&sharingMode=false&voteSubType=0&anonYmous=false");
}

void TstHttpVote::createBody()
{
    QFETCH(VoteCreateData, vote);
    QFETCH(QByteArray, fieldsBeforeOptions);

    m_world->server().setReply(votePath(CreateVote), CTestHttpServer::Reply::json(R"({"code":0,"voteId":"1"})"));
    auto *worker = new HttpVote;
    CHttpWorkerRun run(worker, &HttpVote::signal_createVoteFinished);
    worker->createVote(vote);
    QVERIFY(run.waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests(votePath(CreateVote));
    QCOMPARE(requests.size(), 1);
    const CTestHttpServer::Request &request = requests.first();
    // The seven fields before the options are compared as raw bytes up to the first "&sub="; the
    // options JSON is checked decoded below.
    const QByteArray optionsField = "&sub=";
    QVERIFY(request.body.contains(optionsField));
    QCOMPARE(request.body.left(request.body.indexOf(optionsField)), fieldsBeforeOptions);
    // The options' JSON, however many "&", "=" and line breaks it holds,
    // arrives as the last of eight fields, whole.
    const QList<QPair<QString, QString>> fields = request.formFields();
    QCOMPARE(fields.size(), 8);
    QCOMPARE(fields.last().first, QStringLiteral("sub"));
    // The decoded sub value must equal voteOptionsJson of the options passed in.
    QCOMPARE(fields.last().second, voteOptionsJson(vote.options));
    // The title also decodes back to the string that was set, including the Chinese one.
    QCOMPARE(fields.first().second, vote.voteTitle);
}

void TstHttpVote::listFixtureReadWhole()
{
    // The reply body is the fixture file vote/list.json.
    const auto run = runVote(ListVotes, httpFixture(QStringLiteral("vote/list.json")));
    QVERIFY(run);

    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), true);
    QCOMPARE(run->result(1).toInt(), ListType);
    QCOMPARE(run->result(2).toInt(), PageNo);
    QCOMPARE(run->result(3).toInt(), PageSize);
    // The server's total, not the length of this page.
    QCOMPARE(run->result(4).toInt(), 57);
    QStringList lines;
    for (const VoteInfoData &vote : run->result(5).value<QList<VoteInfoData>>())
        lines << voteLine(vote);
    // The third vote in the fixture carries only its id, so every other field keeps its default.
    const QStringList expected{
        "1765152000000|1764547200000|2|1|12|Team lunch & drinks|20261201-7|u-1001|Ana Brill|3|1|1|1|C-77|15|0"
        "|[Noodles,obj-aa11,opt-1,9,60%,1]|[Dumplings,,opt-2,6,40%,0]",
        // A numeric id is kept to its last digit.
        "0|0|1|0|0|年会节目投票|9007199254740993|u-2002|王小明|0|0|0|0||0|1",
        "0|0|0|0|0||20261203-1|||0|0|0|0||0|0",
    };
    QCOMPARE(lines, expected);
}

void TstHttpVote::listReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("ids");

    // An absent result array still counts as success with no ids.
    QTest::newRow("no result array") << QByteArray(R"({"code":0,"count":0})") << true << 0 << QStringList();
    // A missing code is read as success.
    QTest::newRow("code absent") << QByteArray(R"({"count":1,"result":[{"id":"a"}]})") << true << 1
                                 << QStringList{ "a" };
    // A refusing code empties the answer even though the body holds a count and an element.
    QTest::newRow("refused") << QByteArray(R"({"code":3,"count":1,"result":[{"id":"a"}]})") << false << 0
                             << QStringList();
    // A count too large for int is clamped to INT_MAX rather than wrapped.
    QTest::newRow("total beyond int") << QByteArray(R"({"code":0,"count":99999999999,"result":[]})") << true
                                      << int(INT_MAX) << QStringList();
    // One wrongly typed value anywhere, even in a single element, option or flag, fails the whole
    // reply and drops every element.
    QTest::newRow("count as text") << QByteArray(R"({"code":0,"count":"5","result":[]})") << false << 0
                                   << QStringList();
    QTest::newRow("element no object") << QByteArray(R"({"code":0,"count":2,"result":[{"id":"a"},7]})") << false
                                       << 0 << QStringList();
    QTest::newRow("option no object")
        << QByteArray(R"({"code":0,"count":1,"result":[{"id":"a","sublist":["x"]}]})") << false << 0 << QStringList();
    QTest::newRow("flag as text") << QByteArray(R"({"code":0,"count":1,"result":[{"id":"a","anonYmous":"yes"}]})")
                                  << false << 0 << QStringList();
    QTest::newRow("root an array") << QByteArray(R"([{"code":0}])") << false << 0 << QStringList();
}

void TstHttpVote::listReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(int, total);
    QFETCH(QStringList, ids);

    const auto run = runVote(ListVotes, body);
    QVERIFY(run);
    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), success);
    QCOMPARE(run->result(4).toInt(), total);
    QCOMPARE(voteIds(run->result(5)), ids);
}

void TstHttpVote::voteAnswers_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("vote");

    // A deleted vote keeps the requested id and has voteStatus, the thirteenth field, set to 3;
    // every other field is default.
    const QString deleted = QStringLiteral("0|0|0|0|0||%1|||0|0|3|0||0|0").arg(VoteId);
    const QString empty = QStringLiteral("0|0|0|0|0|||||0|0|0|0||0|0");
    // Details and cast share one reply reader, so both run the same rows; name comes from
    // VoteRoutes by operation.
    for (const int operation : { int(VoteDetails), int(CastVote) }) {
        const char *name = VoteRoutes[operation].name;
        // Casting answers with the vote as it stands after the choice.
        QTest::addRow("%s, code 0", name)
            << operation << httpFixture(QStringLiteral("vote/info.json")) << true
            << QStringLiteral("1765324800000|1764720000000|1|0|4|Offsite location|%1|u-3003|Jo Pell|1|2|2|1|C-77|4|0"
                              "|[Coast,,o-1,3,75%,1]|[Hills,,o-2,1,25%,0]")
                   .arg(VoteId);
        // The vote is gone: the id asked for, marked deleted.
        QTest::addRow("%s, code 1", name) << operation << QByteArray(R"({"code":1,"data":{"voteTitle":"x"}})")
                                          << false << deleted;
        // Code 2 fails with an entirely empty vote, without even the id.
        QTest::addRow("%s, code 2", name) << operation << QByteArray(R"({"code":2,"data":{"voteTitle":"x"}})")
                                          << false << empty;
        // Code 0 without data still succeeds and fills in the requested id.
        QTest::addRow("%s, no data", name) << operation << QByteArray(R"({"code":0})") << true
                                           << QStringLiteral("0|0|0|0|0||%1|||0|0|0|0||0|0").arg(VoteId);
        // A non-object data, a textual code or a textual time fail with an empty vote.
        QTest::addRow("%s, data a text", name) << operation << QByteArray(R"({"code":0,"data":"x"})") << false
                                               << empty;
        QTest::addRow("%s, code as text", name) << operation << QByteArray(R"({"code":"1"})") << false << empty;
        QTest::addRow("%s, time as text", name)
            << operation << QByteArray(R"({"code":0,"data":{"endTime":"tomorrow"}})") << false << empty;
    }
}

void TstHttpVote::voteAnswers()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, vote);

    const auto run = runVote(operation, body);
    QVERIFY(run);
    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), success);
    // The requested id is echoed as the second argument on every outcome.
    QCOMPARE(run->result(1).toString(), VoteId);
    QCOMPARE(voteLine(run->result(2).value<VoteInfoData>()), vote);
}

void TstHttpVote::createAndRemoveAnswers_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("voteId");

    // A text id is passed through unchanged.
    QTest::newRow("create, text id") << int(CreateVote) << QByteArray(R"({"code":0,"voteId":"v-9"})") << true
                                     << "v-9";
    // 9007199254740993 exceeds the range where a double holds every integer, so it must be read as
    // the literal digits to come back exact.
    QTest::newRow("create, numeric id kept exact")
        << int(CreateVote) << QByteArray(R"({"code":0,"voteId":9007199254740993})") << true << "9007199254740993";
    // A refusing code or a quoted code gives an empty id even when the body names one.
    QTest::newRow("create, refused") << int(CreateVote) << QByteArray(R"({"code":5,"voteId":"v-9"})") << false
                                     << "";
    QTest::newRow("create, code as text") << int(CreateVote) << QByteArray(R"({"code":"0","voteId":"v-9"})")
                                          << false << "";
    // Removal always echoes the requested id; an empty object counts as success, like code 0.
    QTest::newRow("remove, done") << int(RemoveVote) << QByteArray(R"({"code":0})") << true << VoteId;
    QTest::newRow("remove, refused") << int(RemoveVote) << QByteArray(R"({"code":1})") << false << VoteId;
    QTest::newRow("remove, code absent") << int(RemoveVote) << QByteArray("{}") << true << VoteId;
}

void TstHttpVote::createAndRemoveAnswers()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QString, voteId);

    const auto run = runVote(operation, body);
    QVERIFY(run);
    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), success);
    QCOMPARE(run->result(1).toString(), voteId);
}

void TstHttpVote::statusCodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("nCode");

    // Reply codes map to status values: 0 to 1, 1 to 3, 2 to 2; any other number, text or
    // unreadable body gives -1, and a missing code acts as 0.
    QTest::newRow("may be shared") << QByteArray(R"({"code":0})") << 1;
    QTest::newRow("deleted") << QByteArray(R"({"code":1})") << 3;
    QTest::newRow("may not be shared") << QByteArray(R"({"code":2})") << 2;
    QTest::newRow("unknown code") << QByteArray(R"({"code":7})") << -1;
    QTest::newRow("negative code") << QByteArray(R"({"code":-1})") << -1;
    QTest::newRow("code absent") << QByteArray("{}") << 1;
    QTest::newRow("code as text") << QByteArray(R"({"code":"2"})") << -1;
    QTest::newRow("malformed") << QByteArray(R"({"code":2)") << -1;
}

void TstHttpVote::statusCodes()
{
    QFETCH(QByteArray, body);
    QFETCH(int, nCode);

    const auto run = runVote(VoteStatus, body);
    QVERIFY(run);
    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toInt(), nCode);
    QCOMPARE(run->result(1).toString(), VoteId);
}

void TstHttpVote::voterReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("voters");
    QTest::addColumn<int>("nCode");

    // The fixture's second voter has no objectId and a subTime too large for a double, which must
    // survive exactly.
    QTest::newRow("two voters") << httpFixture(QStringLiteral("vote/voters.json")) << true
                                << QStringList{ "u-1001|head-1001|Ana Brill|1764720000123",
                                                "u-2002||王小明|9007199254740993" }
                                << 0;
    QTest::newRow("no result array") << QByteArray(R"({"code":0})") << true << QStringList() << 0;
    // The vote is gone; the caller tells the user so.
    QTest::newRow("code 1 passed on") << QByteArray(R"({"code":1,"result":[{"userId":"u"}]})") << false
                                      << QStringList() << 1;
    // Any other code fails and is reported as 0, as are a non-array result and a non-text name.
    QTest::newRow("other code") << QByteArray(R"({"code":4})") << false << QStringList() << 0;
    QTest::newRow("result an object") << QByteArray(R"({"code":0,"result":{"userId":"u"}})") << false
                                      << QStringList() << 0;
    QTest::newRow("name an object") << QByteArray(R"({"code":0,"result":[{"userName":{"a":1}}]})") << false
                                    << QStringList() << 0;
}

void TstHttpVote::voterReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QStringList, voters);
    QFETCH(int, nCode);

    const auto run = runVote(VoteUsers, body);
    QVERIFY(run);
    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), success);
    QCOMPARE(voterLines(run->result(1)), voters);
    QCOMPARE(run->result(2).toInt(), nCode);
}

// Stores each answer, so the test can count how many arrived.
void TstHttpVote::slot_votersInShortForm(bool bSucced, QList<VoteOptionSelectInfo> list)
{
    m_shortFormAnswers.append({ bSucced, list });
}

// Callers name the voters signal without its code.
void TstHttpVote::votersSignalInShortForm()
{
    // Cleared so only this test's answers are counted.
    m_shortFormAnswers.clear();
    m_world->server().setReply(votePath(VoteUsers), CTestHttpServer::Reply::json(R"({"code":0,"result":[{"userId":"u7"}]})"));
    auto *worker = new HttpVote;
    // The string-based connect fails and returns false unless the signal exists with exactly this
    // two-argument signature.
    QVERIFY(connect(worker, SIGNAL(signal_getVoteUserFinished(bool, QList<VoteOptionSelectInfo>)), this,
                    SLOT(slot_votersInShortForm(bool, QList<VoteOptionSelectInfo>))));
    // Becomes null once the worker deletes itself, standing in for CHttpWorkerRun here.
    const QPointer<HttpVote> guard(worker);
    worker->getVoteUser(QStringLiteral("7"), QStringLiteral("o"));
    // Waits at most 20 seconds for the worker to finish.
    QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }, 20000));

    QCOMPARE(m_shortFormAnswers.size(), 1);
    QCOMPARE(m_shortFormAnswers.first().first, true);
    QCOMPARE(m_shortFormAnswers.first().second.size(), 1);
    QCOMPARE(m_shortFormAnswers.first().second.first().userId, QStringLiteral("u7"));
}

void TstHttpVote::ownTimeouts_data()
{
    QTest::addColumn<int>("operation");

    QTest::newRow("list") << int(ListVotes);
    // The details share the list's timer; their own answer reports it.
    QTest::newRow("details") << int(VoteDetails);
    QTest::newRow("cast") << int(CastVote);
}

void TstHttpVote::ownTimeouts()
{
    QFETCH(int, operation);

    m_world->server().setReply(votePath(operation), CTestHttpServer::Reply::delayed(HoldMs));
    auto *worker = new HttpVote;
    // Both timers are set to 100 ms, so whichever one an operation uses fires long before the held
    // reply.
    worker->setListTimeout(100);
    worker->setResultTimeout(100);
    // Watches the list signal so a details or cast time-out can be checked not to emit it.
    QSignalSpy listAnswers(worker, &HttpVote::signal_getVoteListFinished);
    const auto run = startVote(worker, operation);
    QVERIFY(run->waitUntilGone());
    // The held reply answering now reaches nobody.
    m_world->server().releaseStalls();

    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), false);
    if (operation == ListVotes) {
        QCOMPARE(run->result(1).toInt(), ListType);
        QCOMPARE(run->result(2).toInt(), PageNo);
        QCOMPARE(run->result(3).toInt(), PageSize);
    } else {
        // The shared timer must answer on the operation's own signal, never on the list's.
        QCOMPARE(listAnswers.size(), 0);
        QCOMPARE(run->result(1).toString(), VoteId);
        // The timed-out vote equals a default-built one; the id travels only in the second
        // argument.
        QCOMPARE(voteLine(run->result(2).value<VoteInfoData>()), voteLine(VoteInfoData()));
    }
    QCOMPARE(run->records.size(), 1);
    // The time-out is recorded with this exact error code and text.
    QCOMPARE(run->record().getErrorCode(), QStringLiteral("103"));
    QCOMPARE(run->record().getErrorString(), QStringLiteral("Http请求超时!"));
}

void TstHttpVote::failureLines_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    // Status rows expect a status line, 200 rows with a truncated body expect a parse line, and -1
    // selects a held reply so the list timer fires.
    QTest::newRow("list") << int(ListVotes) << 500
                          << "HttpVote::slot_getVoteListFinished ERROR,投票列表获取失败,statusCode=500";
    QTest::newRow("details") << int(VoteDetails) << 490
                             << "HttpVote::slot_getVoteInfoFinished ERROR,获取投票详情失败,statusCode=490";
    QTest::newRow("status") << int(VoteStatus) << 0
                            << "HttpVote::slot_getVoteStatusFinished ERROR,获取当前投票有效性状态,http返回码为0";
    QTest::newRow("list unreadable") << int(ListVotes) << 200 << "HttpVote::resolveVoteListJson Error,json解析失败,";
    QTest::newRow("cast unreadable") << int(CastVote) << 200 << "HttpVote::resolveVoteInfoJson Error,json解析失败,";
    QTest::newRow("list time-out") << int(ListVotes) << -1 << "HttpVote::slot_getVoteListTimeOut(),请求投票列表超时.";
}

void TstHttpVote::failureLines()
{
    QFETCH(int, operation);
    QFETCH(int, status);
    QFETCH(QString, line);

    // Every non-timeout row gets the truncated body "{\"code\":", so a 200 status always reaches
    // the parse failure.
    m_world->server().setReply(votePath(operation), status < 0 ? CTestHttpServer::Reply::delayed(HoldMs)
                                                               : CHttpTestWorld::dispatchReply(status, "{\"code\":"));
    // The global data instance is saved here and restored after the block, so later tests see the
    // same instance whatever the log's scope set.
    CGlobalData *const world = CGlobalData::instance();
    QStringList lines;
    {
        // The log lives only inside this block and its lines are collected before it closes.
        CTestLog log;
        log.data().setPassportLoginServer(&m_world->passport());
        auto *worker = new HttpVote;
        // Only the list timer is shortened; the list time-out row depends on it.
        worker->setListTimeout(100);
        const auto run = startVote(worker, operation);
        QVERIFY(run->waitUntilGone());
        lines = log.finishLines();
    }
    CGlobalData::setInstance(world);

    // Matched by ending, so any leading text on a logged line is ignored; on failure every
    // collected line is printed.
    const auto endsWithLine = [&line](const QString &logged) { return logged.endsWith(line); };
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), endsWithLine), qPrintable(lines.join(QLatin1Char('\n'))));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpVote)
#include "tst_httpvote.moc"
