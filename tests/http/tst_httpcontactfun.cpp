/*
 * Checks HttpContactFun, the roster and outside-friend worker, against the loopback server.
 * contactOps lists every request the worker makes: how it is called, the path and form body it
 * must send, a success reply and the signal text for success and failure. The table-driven cases
 * cross that list with statuses, bodies, timeouts and ended sign-ons. CContactRun spies on every
 * signal the worker declares and on its call helper's monitor records, and writes each emission as
 * "signal(args)" through contactArgText, so one QStringList comparison checks both which signal
 * fired and with what. The remaining cases parse fixtures and odd reply shapes for the roster, the
 * outside-friend list, search and request states.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CRecordServices.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "HttpContactFun.h"

#include <QMetaMethod>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Reply hold far beyond ShortTimeoutMs, so in timeouts only the timeout can end a request.
const int HoldMs = 120000;
const int ShortTimeoutMs = 100;
// The first attempt plus CHttpCallData::MaxRetries repeats: the number of requests getGroupList
// makes when each one fails on the way.
const int MaxAttempts = 1 + CHttpCallData::MaxRetries;
// The head a searched user gets when the reply's photoName is empty.
const char DefaultHead[] = "Resources/images/FriendDetail/defaultHead.png";

// allurl.ini key to the loopback path it points at; "%1" takes the id.
const QMap<QString, QString> &contactUrls()
{
    // Keys are written as the ini spells them, some with no leading slash and a trailing one. A
    // "%1" path carries the id, so deleteGroup("g-7", true) lands on "/roster/group/g-7/delete".
    static const QMap<QString, QString> urls{
        { QStringLiteral("/roster/contactgroupurl"), QStringLiteral("/roster/groups") },
        { QStringLiteral("/roster/creategroupurl"), QStringLiteral("/roster/group/create") },
        { QStringLiteral("/roster/createFriendGroupUrl"), QStringLiteral("/friend/group/create") },
        { QStringLiteral("roster/modifygroupurl/"), QStringLiteral("/roster/group/%1/rename") },
        { QStringLiteral("/roster/renameFriendGroupUrl"), QStringLiteral("/friend/group/rename") },
        { QStringLiteral("roster/deletegroupurl/"), QStringLiteral("/roster/group/%1/delete") },
        { QStringLiteral("/roster/removeFriendGroupUrl"), QStringLiteral("/friend/group/remove") },
        { QStringLiteral("/roster/createcontactsurl"), QStringLiteral("/roster/contact/create") },
        { QStringLiteral("roster/deletecontactsurl/"), QStringLiteral("/roster/contact/%1/delete") },
        { QStringLiteral("/roster/movecontactsurl"), QStringLiteral("/roster/contact/move") },
        { QStringLiteral("/roster/moveFriendItemUrl"), QStringLiteral("/friend/item/move") },
        { QStringLiteral("/roster/modifydescurl"), QStringLiteral("/roster/contact/remark") },
        { QStringLiteral("/roster/batchAddFriendUrl"), QStringLiteral("/roster/contact/batch") },
        { QStringLiteral("/roster/searchOutsideFriendUrl"), QStringLiteral("/friend/search") },
        { QStringLiteral("/roster/addOutsideFriendUrl"), QStringLiteral("/friend/request") },
        { QStringLiteral("/roster/deleteOutsideFriendUrl"), QStringLiteral("/friend/remove") },
        { QStringLiteral("/roster/getOutsideFriendListUrl"), QStringLiteral("/friend/list") },
        { QStringLiteral("/roster/confirmOutsideFriendUrl"), QStringLiteral("/friend/confirm") },
        { QStringLiteral("/roster/getRequestStatusUrl"), QStringLiteral("/friend/states") },
    };
    return urls;
}

// Code 0 with groupId "g-new": createGroup reports that id, and addFriend without a group takes it
// as the group it was put in.
const QByteArray GenericSuccessBody = R"({"code":0,"data":{"groupId":"g-new"}})";

// One request of the worker as the tables use it: how it is made, where and
// what it sends, and its outcomes written as "signal(arguments)". A failure
// text with %1 takes the code the outside-friend signals carry.
struct ContactOp
{
    // Row name in the tables and the key contactOp looks up.
    const char *name;
    // The path the reply is served on and the request must reach.
    const char *path;
    // Starts the request on a fresh worker.
    std::function<void(HttpContactFun &)> call;
    // The exact form body the request must carry.
    QByteArray body;
    // A code-0 reply that this request takes as success.
    QByteArray successBody;
    // Expected signal text on success; failure holds the text for failure.
    QString success;
    QString failure;
    // Sent again when an attempt fails on the way.
    bool isRead;
    // The outside-friend requests keep the service's code out of the record.
    bool recordsRefusal;
};

const QList<ContactOp> &contactOps()
{
    using F = HttpContactFun;
    // Built once on first call and shared by every data and test function. The rows record the
    // worker's form rules: changeRemark sends its third argument as userIdToEdit while the signals
    // carry the first; batchAddFriend joins the non-empty ids with "_" into "a_b";
    // getRequestStatus joins ids with a comma sent as %2C; the outside-friend add and confirm
    // append groupId and nickName only when given.
    static const QList<ContactOp> ops{
        { "getGroupList", "/roster/groups", [](F &w) { w.getGroupList(12); }, "version=12",
          R"({"code":0,"data":{"rosterGroups":[],"version":3}})", "signal_GroupList(0 groups,3)",
          "signal_getGroupFail()", true, true },
        { "createGroup inner", "/roster/group/create", [](F &w) { w.createGroup(QStringLiteral("新组 & co"), true); },
          "groupName=%E6%96%B0%E7%BB%84%20%26%20co", GenericSuccessBody,
          "signal_groupCreated(true,新组 & co,g-new,true)", "signal_groupCreated(false,新组 & co,,true)", false, true },
        { "createGroup outside", "/friend/group/create", [](F &w) { w.createGroup(QStringLiteral("Partners"), false); },
          "groupName=Partners", GenericSuccessBody, "signal_groupCreated(true,Partners,g-new,false)",
          "signal_groupCreated(false,Partners,,false)", false, true },
        { "changeGroupName inner", "/roster/group/g-7/rename",
          [](F &w) { w.changeGroupName(QStringLiteral("g-7"), QStringLiteral("新名字"), true); },
          "groupId=g-7&newGroupName=%E6%96%B0%E5%90%8D%E5%AD%97", GenericSuccessBody,
          "signal_groupNameChanged(true,g-7,新名字,true)", "signal_groupNameChanged(false,g-7,新名字,true)", false, true },
        { "changeGroupName outside", "/friend/group/rename",
          [](F &w) { w.changeGroupName(QStringLiteral("fg-7"), QStringLiteral("Renamed"), false); },
          "groupId=fg-7&newGroupName=Renamed", GenericSuccessBody, "signal_groupNameChanged(true,fg-7,Renamed,false)",
          "signal_groupNameChanged(false,fg-7,Renamed,false)", false, true },
        { "deleteGroup inner", "/roster/group/g-7/delete", [](F &w) { w.deleteGroup(QStringLiteral("g-7"), true); },
          "groupId=g-7", GenericSuccessBody, "signal_groupDeleted(true,g-7,true)", "signal_groupDeleted(false,g-7,true)",
          false, true },
        { "deleteGroup outside", "/friend/group/remove", [](F &w) { w.deleteGroup(QStringLiteral("fg-7"), false); },
          "groupId=fg-7", GenericSuccessBody, "signal_groupDeleted(true,fg-7,false)",
          "signal_groupDeleted(false,fg-7,false)", false, true },
        { "addFriend", "/roster/contact/create",
          [](F &w) { w.addFriend(QStringLiteral("u-1"), QStringLiteral("老王"), QStringLiteral("g-7"), QStringLiteral("同事")); },
          "groupId=g-7&groupName=%E5%90%8C%E4%BA%8B&userIdToAdd=u-1&nickNameToAdd=%E8%80%81%E7%8E%8B&opResource=pc",
          GenericSuccessBody, "signal_friendAdded(u-1,老王,g-7,同事,true)", "signal_addFriendFail(u-1,老王,g-7,同事)",
          false, true },
        // Without a group the service names the one it chose.
        { "addFriend without group", "/roster/contact/create",
          [](F &w) { w.addFriend(QStringLiteral("u-1"), QStringLiteral("Wang"), QString(), QString()); },
          "groupId=&groupName=&userIdToAdd=u-1&nickNameToAdd=Wang&opResource=pc", GenericSuccessBody,
          "signal_friendAdded(u-1,Wang,g-new,,true)", "signal_addFriendFail(u-1,Wang,,)", false, true },
        { "deleteFriend", "/roster/contact/u-1/delete", [](F &w) { w.deleteFriend(QStringLiteral("u-1")); },
          "userIdToDel=u-1", GenericSuccessBody, "signal_friendDeleted(u-1)", "signal_delFriendFail(u-1)", false, true },
        { "moveFriend inner", "/roster/contact/move",
          [](F &w) { w.moveFriend(QStringLiteral("u-1"), QStringLiteral("g-old"), QStringLiteral("g-new"), true); },
          "userIdsToMove=u-1&oldGroupId=g-old&newGroupId=g-new", GenericSuccessBody,
          "signal_friendMoved(true,u-1,g-old,g-new,true)", "signal_friendMoved(false,u-1,g-old,g-new,true)", false, true },
        { "moveFriend outside", "/friend/item/move",
          [](F &w) { w.moveFriend(QStringLiteral("u-1"), QStringLiteral("fg-old"), QStringLiteral("fg-new"), false); },
          "userIdsToMove=u-1&oldGroupId=fg-old&newGroupId=fg-new", GenericSuccessBody,
          "signal_friendMoved(true,u-1,fg-old,fg-new,false)", "signal_friendMoved(false,u-1,fg-old,fg-new,false)",
          false, true },
        { "changeRemark", "/roster/contact/remark",
          [](F &w) { w.changeRemark(QStringLiteral("u-1"), QStringLiteral("老王"), QStringLiteral("u-1-edit")); },
          "userIdToEdit=u-1-edit&newNickName=%E8%80%81%E7%8E%8B", GenericSuccessBody,
          "signal_remarkNameChanged(u-1,老王)", "signal_changeRemarkNameFail(u-1,老王)", false, true },
        // Empty ids are left out of the request, not out of the signals.
        { "batchAddFriend", "/roster/contact/batch",
          [](F &w) { w.batchAddFriend({ QStringLiteral("a"), QString(), QStringLiteral("b") }, QStringLiteral("g-7"), QStringLiteral("同事")); },
          "groupId=g-7&groupName=%E5%90%8C%E4%BA%8B&userIdToAdd=a_b&opResource=pc", GenericSuccessBody,
          "signal_friendBatchAdded([a||b],g-7,同事)", "signal_batchAddFriendFail([a||b],g-7,同事)", false, true },
        { "searchOutsideFriend", "/friend/search", [](F &w) { w.searchOutsideFriend(QStringLiteral("王五 & co")); },
          "searchText=%E7%8E%8B%E4%BA%94%20%26%20co", R"({"code":0,"data":{"userId":"u-9"}})",
          "signal_searchOutsideFriend(user u-9,true,0)", "signal_searchOutsideFriend(user ,false,%1)", true, false },
        { "addOutsideFriend", "/friend/request",
          [](F &w) { w.addOutsideFriend(QStringLiteral("u-9"), QStringLiteral("Hello & 你好"), QString(), QString()); },
          "friendUserId=u-9&reason=Hello%20%26%20%E4%BD%A0%E5%A5%BD", GenericSuccessBody,
          "signal_addOutsideFriend(u-9,true,0)", "signal_addOutsideFriend(u-9,false,%1)", false, false },
        { "addOutsideFriend with group and nick", "/friend/request",
          [](F &w) { w.addOutsideFriend(QStringLiteral("u-9"), QString(), QStringLiteral("fg 1"), QStringLiteral("小九")); },
          "friendUserId=u-9&reason=&groupId=fg%201&nickName=%E5%B0%8F%E4%B9%9D", GenericSuccessBody,
          "signal_addOutsideFriend(u-9,true,0)", "signal_addOutsideFriend(u-9,false,%1)", false, false },
        { "deleteOutsideFriend", "/friend/remove",
          [](F &w) { w.deleteOutsideFriend(QStringLiteral("u-9"), QStringLiteral("pc")); },
          "friendUserId=u-9&opResource=pc", GenericSuccessBody, "signal_deleteOutsideFriend(u-9,true)",
          "signal_deleteOutsideFriend(u-9,false)", false, false },
        { "getOutsideFriendList", "/friend/list", [](F &w) { w.getOutsideFriendList(3); }, "version=3",
          R"({"code":0,"data":{"friendGroups":[],"version":5}})", "signal_getOutsideFriendList(0 groups,5,true)",
          "signal_getOutsideFriendList(0 groups,0,false)", true, false },
        { "confirmOutsideFriend", "/friend/confirm",
          [](F &w) { w.confirmOutsideFriend(QStringLiteral("req-5"), 2, QString(), QString(), QStringLiteral("pc")); },
          "inviteRequestId=req-5&status=2&opResource=pc", GenericSuccessBody,
          "signal_confirmOutsideFriend(req-5,2,true,0)", "signal_confirmOutsideFriend(req-5,2,false,%1)", false, false },
        { "confirmOutsideFriend with group and nick", "/friend/confirm",
          [](F &w) { w.confirmOutsideFriend(QStringLiteral("req-5"), 1, QStringLiteral("fg-1"), QStringLiteral("小九"), QStringLiteral("pc")); },
          "inviteRequestId=req-5&status=1&opResource=pc&groupId=fg-1&nickName=%E5%B0%8F%E4%B9%9D", GenericSuccessBody,
          "signal_confirmOutsideFriend(req-5,1,true,0)", "signal_confirmOutsideFriend(req-5,1,false,%1)", false, false },
        { "getRequestStatus", "/friend/states",
          [](F &w) { w.getRequestStatus({ QStringLiteral("r1"), QStringLiteral("r2") }); }, "requestIdList=r1%2Cr2",
          R"({"code":0,"data":[{"requestId":"r1","status":1}]})", "signal_getRequestStatus(true,r1=1)",
          "signal_getRequestStatus(false,)", true, false },
    };
    return ops;
}

const ContactOp &contactOp(const QString &name)
{
    // Linear search by row name.
    for (const ContactOp &op : contactOps()) {
        if (name == QLatin1String(op.name))
            return op;
    }
    // An unknown name ends the whole run with qFatal rather than returning a reference to nothing.
    qFatal("no such operation");
}

QString failureText(const ContactOp &op, int code)
{
    // Only outside-friend failure texts take a code: searchOutsideFriend refused with 5 gives
    // "signal_searchOutsideFriend(user ,false,5)", and with no answer -1 goes in.
    return op.failure.contains(QLatin1String("%1")) ? op.failure.arg(code) : op.failure;
}

// Writes one signal argument as short text chosen by its type, so results() can compare whole
// emissions as strings.
QString contactArgText(const QVariant &value)
{
    const int type = value.userType();
    // A group list shows only its size, e.g. "2 groups"; its content is checked in roster and
    // outsideFriendList.
    if (type == qMetaTypeId<GroupInfoList>())
        return QStringLiteral("%1 groups").arg(value.value<GroupInfoList>().size());
    if (type == qMetaTypeId<SearchOutsideFriendData>())
        return QStringLiteral("user ") + value.value<SearchOutsideFriendData>().getUserId();
    // QMap iterates in key order, so states always read "r1=1;r2=2", whatever order the reply
    // listed them in.
    if (type == qMetaTypeId<QMap<QString, int>>()) {
        const QMap<QString, int> states = value.value<QMap<QString, int>>();
        QStringList pairs;
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + QString::number(it.value());
        return pairs.join(QLatin1Char(';'));
    }
    if (type == QMetaType::QStringList)
        return QLatin1Char('[') + value.toStringList().join(QLatin1Char('|')) + QLatin1Char(']');
    // Everything else goes through toString: a bool gives "true" or "false", an int its digits.
    return value.toString();
}

// Every signal a worker emits in its run, as "signal(arguments)", and the
// monitor records of its call, until the worker is gone.
class CContactRun
{
public:
    // The run must be made before the request starts and after the worker owns its call helper,
    // because records spies on the first direct CHttpApiCall child found here.
    explicit CContactRun(HttpContactFun *worker)
        : m_guard(worker)
        , records(worker->findChild<CHttpApiCall *>(QString(), Qt::FindDirectChildrenOnly),
                  &CHttpApiCall::signal_monitorRecord)
    {
        const QMetaObject *meta = worker->metaObject();
        // Starting at methodOffset takes only the worker's own methods, so QObject's destroyed
        // signal is not spied.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // Prefixing QSIGNAL_CODE builds the same string the SIGNAL() macro gives for this
            // signature.
            const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
            m_spies.push_back({ QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(worker, signature.constData()) });
        }
    }

    bool waitUntilGone() const
    {
        // Waits up to 20 seconds for the worker to be destroyed and returns false if it outlives
        // that.
        return QTest::qWaitFor([this] { return m_guard.isNull(); }, 20000);
    }

    QStringList results() const
    {
        QStringList texts;
        // Texts are grouped by signal in declaration order, not in the order emitted; with the
        // single emission the tests expect, the two agree.
        for (const auto &spy : m_spies) {
            for (const QList<QVariant> &arguments : *spy.second) {
                QStringList parts;
                for (const QVariant &argument : arguments)
                    parts << contactArgText(argument);
                // E.g. "signal_groupCreated(true,Partners,g-new,false)".
                texts << spy.first + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
            }
        }
        return texts;
    }
    // Argument 0 of the i-th monitor record emission.
    HttpMonitorData record(int i) const { return records.at(i).at(0).value<HttpMonitorData>(); }

private:
    // Turns null when the worker is destroyed; waitUntilGone polls it.
    QPointer<QObject> m_guard;
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;

public:
    // Public so the tests can count records, one per attempt.
    QSignalSpy records;
};

// The argument of the only result of one signal.
template<typename T>
T onlyResult(const QSignalSpy &spy, int argument)
{
    // A signal emitted zero or several times yields a default T, so the value checks fail instead
    // of reading a missing argument.
    return spy.size() == 1 ? spy.first().at(argument).value<T>() : T();
}

} // namespace

class TstHttpContactFun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void outcomes_data();
    void outcomes();
    void requests_data();
    void requests();
    void idsInUrlPathsAreEncoded_data();
    void idsInUrlPathsAreEncoded();
    void timeouts_data();
    void timeouts();
    void expiredSignOnFails_data();
    void expiredSignOnFails();
    void batchAddWithoutIds_data();
    void batchAddWithoutIds();
    void keyWithoutUrlSendsNothing();

    void roster();
    void rosterShapes_data();
    void rosterShapes();
    void outsideFriendList();
    void searchedFriend_data();
    void searchedFriend();
    void requestStates_data();
    void requestStates();

private:
    HttpContactFun *start(const QString &op, std::unique_ptr<CContactRun> &run);

    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpContactFun::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    // QSignalSpy keeps arguments only of registered types, and getRequestStatus emits this map.
    qRegisterMetaType<QMap<QString, int>>("QMap<QString,int>");
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Points every key of contactUrls at its loopback path.
    QVERIFY(m_world->pointUrls(contactUrls()));
}

void TstHttpContactFun::init()
{
    // Empties replies and logged requests before each row; the request counts rely on it.
    m_world->resetServer();
}

HttpContactFun *TstHttpContactFun::start(const QString &op, std::unique_ptr<CContactRun> &run)
{
    // Never deleted here; the run's waitUntilGone waits for the worker to go away by itself.
    auto *worker = new HttpContactFun;
    // The run is made before call starts the request, so no emission is missed.
    run = std::make_unique<CContactRun>(worker);
    contactOp(op).call(*worker);
    return worker;
}

void TstHttpContactFun::outcomes_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The service's refusal code, 0 for the success body, -1 for no answer.
    QTest::addColumn<int>("code");

    struct Row
    {
        const char *name;
        int status;
        QByteArray body;
        int code;
    };
    const QList<Row> rows{
        { "code 0", 200, QByteArray(), 0 },
        { "code 5", 200, R"({"code":5,"data":{"groupId":"g-new"}})", 5 },
        // None of these says whether the request was carried out.
        { "no code", 200, R"({"data":{"groupId":"g-new"}})", -1 },
        { "code as text", 200, R"({"code":"0","data":{}})", -1 },
        { "code with fraction", 200, R"({"code":0.5,"data":{}})", -1 },
        { "code beyond int", 200, R"({"code":4294967296,"data":{}})", -1 },
        { "malformed", 200, R"({"code":0,"data":)", -1 },
        { "empty", 200, "", -1 },
        { "302", 302, R"({"code":0})", -1 },
        { "404", 404, R"({"code":0})", -1 },
        { "480", 480, R"({"code":0})", -1 },
        { "490", 490, R"({"code":0})", -1 },
        { "500", 500, R"({"code":0})", -1 },
        { "dropped", 0, "", -1 },
    };
    // Every op is crossed with every row, e.g. "getGroupList, 500"; the code-0 row sends the op's
    // own success body instead of its empty body.
    for (const ContactOp &op : contactOps()) {
        for (const Row &row : rows)
            QTest::addRow("%s, %s", op.name, row.name)
                << QString::fromLatin1(op.name) << row.status << (row.code == 0 ? op.successBody : row.body) << row.code;
    }
}

// Every request ends with exactly one signal and the worker gone; only the
// service's code 0 is success. Reads try again after a failure on the way,
// changes never.
void TstHttpContactFun::outcomes()
{
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    const ContactOp &contact = contactOp(op);

    m_world->server().setReply(QLatin1String(contact.path), CHttpTestWorld::dispatchReply(status, body));
    std::unique_ptr<CContactRun> run;
    start(op, run);
    QVERIFY(run->waitUntilGone());

    // The failure text takes the row's code, so -1 appears wherever an outside-friend signal
    // carries a code for no answer.
    const QString expected = code == 0 ? contact.success : failureText(contact, code);
    QCOMPARE(run->results(), QStringList{ expected });
    // Only getGroupList is asked again, and only for a status other than 200 and 480: 500 or a
    // dropped connection (0) gives MaxAttempts requests, while 480 or a 200 with a bad body gives
    // one.
    const bool repeated = op == QLatin1String("getGroupList") && status != 200 && status != 480;
    const int requests = repeated ? MaxAttempts : 1;
    QCOMPARE(m_world->server().requestCount(), requests);
    // One monitor record per attempt.
    QCOMPARE(run->records.size(), requests);
    // How a dropped connection is put on record is the call helper's matter.
    if (status != 0)
        QCOMPARE(CHttpTestWorld::recordStatus(run->record(0), status), QString::number(status));
    // Only the refusal row checks resCode: roster requests keep the code, outside-friend ones
    // leave it empty.
    if (code > 0)
        QCOMPARE(run->record(0).getResCode(), contact.recordsRefusal ? QString::number(code) : QString());
}

void TstHttpContactFun::requests_data()
{
    QTest::addColumn<QString>("op");
    // One row per op, named after it.
    for (const ContactOp &op : contactOps())
        QTest::newRow(op.name) << QString::fromLatin1(op.name);
}

void TstHttpContactFun::requests()
{
    QFETCH(QString, op);
    const ContactOp &contact = contactOp(op);

    m_world->passport().setImAuthId(QStringLiteral("auth-roster"));
    // A default reply answers any path, so a request to the wrong path still ends and the path
    // check below catches it.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(contact.successBody));
    std::unique_ptr<CContactRun> run;
    start(op, run);
    QVERIFY(run->waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    QCOMPARE(requests.size(), 1);
    const CTestHttpServer::Request &request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QLatin1String(contact.path));
    QCOMPARE(request.body, contact.body);
    // Every contact request names itself PcClient.
    QCOMPARE(request.header("User-Agent"), QByteArray("PcClient"));
    // getGroupList sends no charset; every other request adds "; charset=UTF-8".
    QCOMPARE(request.header("Content-Type"), op == QLatin1String("getGroupList")
                                                 ? QByteArray("application/x-www-form-urlencoded")
                                                 : QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
    // The sign-on cookie set above goes with every contact request.
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-roster"));
    QCOMPARE(run->results(), QStringList{ contact.success });
}

void TstHttpContactFun::idsInUrlPathsAreEncoded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    // kind picks the worker call in idsInUrlPathsAreEncoded.
    QTest::newRow("rename") << 0 << "/roster/group/%1/rename";
    QTest::newRow("delete group") << 1 << "/roster/group/%1/delete";
    QTest::newRow("delete contact") << 2 << "/roster/contact/%1/delete";
}

// An id with the URL's own delimiters stays one path segment: nothing of it
// becomes a query, a fragment or another path.
void TstHttpContactFun::idsInUrlPathsAreEncoded()
{
    QFETCH(int, kind);
    QFETCH(QString, path);

    // The id holds /, ?, &, =, # and a space, each of which would split a URL if put in raw, plus
    // a CJK character.
    const QString id = QStringLiteral("g/1?x=1&y=#z 组");
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0})"));
    auto *worker = new HttpContactFun;
    CContactRun run(worker);
    if (kind == 0)
        worker->changeGroupName(id, QStringLiteral("n"), true);
    else if (kind == 1)
        worker->deleteGroup(id, true);
    else
        worker->deleteFriend(id);
    QVERIFY(run.waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    QCOMPARE(requests.size(), 1);
    // The path equals the template with the whole id and the query stays empty, so no ? or # in
    // the id cut the URL.
    QCOMPARE(requests.first().path, path.arg(id));
    QVERIFY(requests.first().query.isEmpty());
    // The id also travels whole in the first form field.
    QCOMPARE(requests.first().formFields().first().second, id);
    QCOMPARE(run.results().size(), 1);
}

void TstHttpContactFun::timeouts_data()
{
    // Same op column and rows as requests.
    requests_data();
}

// An attempt without an answer is on record with error 103. The roster is
// asked for again with the same arguments; a change is reported failed
// after its one attempt, as it may have reached the server.
void TstHttpContactFun::timeouts()
{
    QFETCH(QString, op);
    const ContactOp &contact = contactOp(op);

    // The held reply cannot arrive within the 100 ms timeout.
    m_world->server().setReply(QLatin1String(contact.path), CTestHttpServer::Reply::delayed(HoldMs));
    auto *worker = new HttpContactFun;
    worker->setTimeout(ShortTimeoutMs);
    CContactRun run(worker);
    contact.call(*worker);
    QVERIFY(run.waitUntilGone());
    // Held answers arriving now reach nobody.
    m_world->server().releaseStalls();

    // Only getGroupList tries again, and it uses every attempt.
    const int attempts = op == QLatin1String("getGroupList") ? MaxAttempts : 1;
    // Waits until the server has logged all attempts before reading them.
    QVERIFY(m_world->server().waitForRequests(attempts));
    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    QCOMPARE(requests.size(), attempts);
    // Each repeat carries the first attempt's body unchanged.
    for (const CTestHttpServer::Request &request : requests)
        QCOMPARE(request.body, contact.body);
    // A timeout fails with -1 wherever the signal carries a code.
    QCOMPARE(run.results(), QStringList{ failureText(contact, -1) });
    QCOMPARE(run.records.size(), attempts);
    for (int i = 0; i < attempts; ++i) {
        // Each attempt is on record with error 103 and its timeout text.
        QCOMPARE(run.record(i).getErrorCode(), QStringLiteral("103"));
        QCOMPARE(run.record(i).getErrorString(), QStringLiteral("Http请求超时!"));
    }
}

void TstHttpContactFun::expiredSignOnFails_data()
{
    QTest::addColumn<QString>("op");
    // One read, one roster change and one outside-friend request.
    QTest::newRow("read") << "getGroupList";
    QTest::newRow("change") << "addFriend";
    QTest::newRow("outside friend") << "confirmOutsideFriend";
}

// The session keeps such an answer from the worker; the caller still hears
// of the failure, and the read is not asked again without a sign-on.
void TstHttpContactFun::expiredSignOnFails()
{
    QFETCH(QString, op);
    const ContactOp &contact = contactOp(op);

    // A code-0 body that would be success, marked with passport.login.flag true, so only the
    // header makes the request fail.
    m_world->server().setReply(QLatin1String(contact.path), CTestHttpServer::Reply::json(contact.successBody)
                                                                 .withHeader("passport.login.flag", "true"));
    std::unique_ptr<CContactRun> run;
    start(op, run);
    QVERIFY(run->waitUntilGone());

    QCOMPARE(run->results(), QStringList{ failureText(contact, -1) });
    // A single request: nothing is repeated, the read included.
    QCOMPARE(m_world->server().requestCount(), 1);
}

void TstHttpContactFun::batchAddWithoutIds_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("empty list") << QStringList();
    QTest::newRow("only empty ids") << QStringList{ QString(), QString() };
}

// Nothing to add is answered from the event loop, after the caller has
// connected, and frees the worker.
void TstHttpContactFun::batchAddWithoutIds()
{
    QFETCH(QStringList, ids);

    auto *worker = new HttpContactFun;
    // batchAddFriend returns before CContactRun exists; its failure still reaches the spies
    // because it is emitted later, from the event loop.
    worker->batchAddFriend(ids, QStringLiteral("g-7"), QStringLiteral("team"));
    CContactRun run(worker);
    QVERIFY(run.waitUntilGone());

    // The signal echoes the ids as given: two empty ids give "[|]".
    const QString listed = QLatin1Char('[') + ids.join(QLatin1Char('|')) + QLatin1Char(']');
    QCOMPARE(run.results(), QStringList{ QStringLiteral("signal_batchAddFriendFail(%1,g-7,team)").arg(listed) });
    // Nothing is sent when no non-empty id remains.
    QCOMPARE(m_world->server().requestCount(), 0);
}

void TstHttpContactFun::keyWithoutUrlSendsNothing()
{
    // Writes an empty url for creategroupurl into the ini CUrlInfo reads and reloads it; the
    // loopback url is put back after the run.
    const QString path = CUrlInfo::filePath();
    const auto setCreateUrl = [&path](const QString &url) {
        {
            // QSettings writes when destroyed, so the inner scope puts the value on disk before
            // setFilePath reloads it.
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue(QStringLiteral("/roster/creategroupurl"), url);
        }
        CUrlInfo::setFilePath(path);
    };
    setCreateUrl(QString());

    auto *worker = new HttpContactFun;
    worker->createGroup(QStringLiteral("g"), true);
    CContactRun run(worker);
    // The wait result is kept so the url is restored before a QVERIFY can leave the function.
    const bool gone = run.waitUntilGone();
    setCreateUrl(m_world->server().url(contactUrls().value(QStringLiteral("/roster/creategroupurl"))));

    QVERIFY(gone);
    // createGroup fails at once, with no group id.
    QCOMPARE(run.results(), QStringList{ QStringLiteral("signal_groupCreated(false,g,,true)") });
    QCOMPARE(m_world->server().requestCount(), 0);
}

void TstHttpContactFun::roster()
{
    m_world->server().setReply(QStringLiteral("/roster/groups"), CTestHttpServer::Reply::json(httpFixture(QStringLiteral("contact/roster.json"))));
    auto *worker = new HttpContactFun;
    // A typed spy reaches the GroupInfoList itself; results() would show only its size.
    QSignalSpy spy(worker, &HttpContactFun::signal_GroupList);
    CContactRun run(worker);
    worker->getGroupList(0);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(spy.size(), 1);
    // Version 7, as the fixture gives it.
    QCOMPARE(onlyResult<int>(spy, 1), 7);
    const GroupInfoList groups = onlyResult<GroupInfoList>(spy, 0);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).getGroupId(), QStringLiteral("g-1"));
    QCOMPARE(groups.at(0).getGroupName(), QStringLiteral("同事"));
    // As the service counts it, not as the members come.
    QCOMPARE(groups.at(0).getItemCount(), 3);
    const QList<GroupData> members = groups.at(0).getItems();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.at(0).getNickName(), QStringLiteral("张三"));
    QCOMPARE(members.at(0).getUserId(), QStringLiteral("zhangsan@im.example.org"));
    QCOMPARE(members.at(1).getNickName(), QStringLiteral("Bob"));
    // A numeric id keeps every digit.
    QCOMPARE(members.at(1).getUserId(), QStringLiteral("9007199254740993"));
    // The second group has a numeric id, read as the text "42".
    QCOMPARE(groups.at(1).getGroupId(), QStringLiteral("42"));
    QCOMPARE(groups.at(1).getGroupName(), QStringLiteral("Empty & odd"));
    QCOMPARE(groups.at(1).getItemCount(), 0);
    QVERIFY(groups.at(1).getItems().isEmpty());
}

void TstHttpContactFun::rosterShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    // "" for the failure.
    QTest::addColumn<QString>("result");

    // A reply without version gives 0.
    QTest::newRow("no groups") << QByteArray(R"({"code":0,"data":{"rosterGroups":[]}})") << "signal_GroupList(0 groups,0)";
    // A group without rosterItems has no members and still counts.
    QTest::newRow("group without members")
        << QByteArray(R"({"code":0,"data":{"rosterGroups":[{"groupId":"g"}],"version":2}})") << "signal_GroupList(1 groups,2)";
    // A caller would take these for a roster without groups and drop its own.
    QTest::newRow("no data") << QByteArray(R"({"code":0})") << "";
    QTest::newRow("no group list") << QByteArray(R"({"code":0,"data":{"version":9}})") << "";
    QTest::newRow("group list an object") << QByteArray(R"({"code":0,"data":{"rosterGroups":{"g":{}}}})") << "";
    QTest::newRow("group a text") << QByteArray(R"({"code":0,"data":{"rosterGroups":["g"]}})") << "";
    // A wrong type anywhere in the list fails the whole roster, not only that group.
    QTest::newRow("members a text") << QByteArray(R"({"code":0,"data":{"rosterGroups":[{"rosterItems":"u"}]}})") << "";
    QTest::newRow("member a number") << QByteArray(R"({"code":0,"data":{"rosterGroups":[{"rosterItems":[5]}]}})") << "";
    QTest::newRow("data an array") << QByteArray(R"({"code":0,"data":[]})") << "";
}

void TstHttpContactFun::rosterShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, result);

    m_world->server().setReply(QStringLiteral("/roster/groups"), CTestHttpServer::Reply::json(body));
    auto *worker = new HttpContactFun;
    CContactRun run(worker);
    worker->getGroupList(0);
    QVERIFY(run.waitUntilGone());

    // An empty result column stands for the failure signal.
    QCOMPARE(run.results(), QStringList{ result.isEmpty() ? QStringLiteral("signal_getGroupFail()") : result });
    // The service answered: an answer of another shape is not asked again.
    QCOMPARE(m_world->server().requestCount(), 1);
}

void TstHttpContactFun::outsideFriendList()
{
    m_world->server().setReply(QStringLiteral("/friend/list"),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("contact/outsidefriends.json"))));
    auto *worker = new HttpContactFun;
    // A typed spy reaches the list itself.
    QSignalSpy spy(worker, &HttpContactFun::signal_getOutsideFriendList);
    CContactRun run(worker);
    worker->getOutsideFriendList(0);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(spy.size(), 1);
    // Version 4 and success true, from the fixture.
    QCOMPARE(onlyResult<int>(spy, 1), 4);
    QCOMPARE(onlyResult<bool>(spy, 2), true);
    const GroupInfoList groups = onlyResult<GroupInfoList>(spy, 0);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).getGroupId(), QStringLiteral("fg-1"));
    QCOMPARE(groups.at(0).getGroupName(), QStringLiteral("合作伙伴"));
    // The service's count of 3 stands against the 2 members listed.
    QCOMPARE(groups.at(0).getItemCount(), 3);
    QCOMPARE(groups.at(0).getItems().size(), 2);
    QCOMPARE(groups.at(0).getItems().at(0).getNickName(), QStringLiteral("李四"));
    QCOMPARE(groups.at(0).getItems().at(1).getUserId(), QStringLiteral("eve@partner.example.net"));
    QCOMPARE(groups.at(1).getGroupName(), QStringLiteral("Suppliers"));
    QVERIFY(groups.at(1).getItems().isEmpty());
}

void TstHttpContactFun::searchedFriend_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<QString>("photoName");
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<bool>("hasSendAddRequest");
    QTest::addColumn<int>("authType");

    const QString head = QLatin1String(DefaultHead);
    QTest::newRow("fixture") << httpFixture(QStringLiteral("contact/searchfriend.json")) << true
                             << "wangwu@partner.example.com" << "王五" << "p-9.jpg" << "Partner Example Ltd." << true << 2;
    // An empty photoName is replaced by DefaultHead, hasSendAddRequest given as 1 reads as true,
    // and a missing authType reads 0.
    QTest::newRow("no photo, numbers for the flag")
        << QByteArray(R"({"code":0,"data":{"userId":"u","photoName":"","hasSendAddRequest":1}})") << true << "u" << ""
        << head << "" << true << 0;
    // Nobody found: an answer, not an error.
    QTest::newRow("empty data") << QByteArray(R"({"code":0,"data":{}})") << false << "" << "" << "" << "" << false << 0;
    // No data is also "not found", not an error.
    QTest::newRow("no data") << QByteArray(R"({"code":0})") << false << "" << "" << "" << "" << false << 0;
}

void TstHttpContactFun::searchedFriend()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, found);
    QFETCH(QString, userId);
    QFETCH(QString, nickName);
    QFETCH(QString, photoName);
    QFETCH(QString, companyName);
    QFETCH(bool, hasSendAddRequest);
    QFETCH(int, authType);

    m_world->server().setReply(QStringLiteral("/friend/search"), CTestHttpServer::Reply::json(body));
    auto *worker = new HttpContactFun;
    QSignalSpy spy(worker, &HttpContactFun::signal_searchOutsideFriend);
    CContactRun run(worker);
    worker->searchOutsideFriend(QStringLiteral("wang"));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(spy.size(), 1);
    QCOMPARE(onlyResult<bool>(spy, 1), found);
    // The code argument is 0 on every row, found or not.
    QCOMPARE(onlyResult<int>(spy, 2), 0);
    const SearchOutsideFriendData user = onlyResult<SearchOutsideFriendData>(spy, 0);
    QCOMPARE(user.getUserId(), userId);
    QCOMPARE(user.getNickName(), nickName);
    QCOMPARE(user.getPhotoName(), photoName);
    if (found) {
        // The local head is DefaultHead itself when no photo was given, otherwise
        // CRecordServices::headImagePath of the photo name.
        const QString headPath = photoName == QLatin1String(DefaultHead) ? photoName : CRecordServices::headImagePath(photoName);
        QCOMPARE(user.getLocalHeadPath(), headPath);
    }
    QCOMPARE(user.getCompanyName(), companyName);
    QCOMPARE(user.getHasSendAddRequest(), hasSendAddRequest);
    QCOMPARE(user.getAuthType(), authType);
}

void TstHttpContactFun::requestStates_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("result");

    // A request id given twice keeps its last state.
    QTest::newRow("fixture") << httpFixture(QStringLiteral("contact/requeststates.json"))
                             << "signal_getRequestStatus(true,r1=1;r2=2)";
    // No data is success with no states.
    QTest::newRow("no data") << QByteArray(R"({"code":0})") << "signal_getRequestStatus(true,)";
    // Data as an object rather than an array fails.
    QTest::newRow("data an object") << QByteArray(R"({"code":0,"data":{"requestId":"r1","status":1}})")
                                    << "signal_getRequestStatus(false,)";
    // A status given as text fails the whole answer, not only that entry.
    QTest::newRow("state a text") << QByteArray(R"({"code":0,"data":[{"requestId":"r1","status":"1"}]})")
                                  << "signal_getRequestStatus(false,)";
    QTest::newRow("entry a text") << QByteArray(R"({"code":0,"data":["r1"]})") << "signal_getRequestStatus(false,)";
}

void TstHttpContactFun::requestStates()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, result);

    m_world->server().setReply(QStringLiteral("/friend/states"), CTestHttpServer::Reply::json(body));
    auto *worker = new HttpContactFun;
    CContactRun run(worker);
    worker->getRequestStatus({ QStringLiteral("r1"), QStringLiteral("r2") });
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results(), QStringList{ result });
}

ORVANE_TEST_GUILESS_MAIN(TstHttpContactFun)
#include "tst_httpcontactfun.moc"
