/*
 * Tests HttpProfileFun's card, label and e-mail requests against a local test server: the form
 * bodies they send, how every kind of reply ends in exactly one signal, and how card, label and
 * e-mail replies are read. profileOperations lists each operation with its path, start call, valid
 * reply and signal names, and outcomes_data crosses that list with a table of reply kinds.
 * ProfileRun spies on every signal the worker declares, plus the monitor records of its
 * CHttpApiCall child, and waits until the worker is destroyed. initTestCase installs functions for
 * head paths, pinyin and the company code, so card fields come out predictable, and init clears
 * the server before each test.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CRecordServices.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "HttpProfileFun.h"

#include <QMetaMethod>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Server paths that pointProfileUrls maps the seven URL keys to.
const char CardPath[] = "/vcard/load";
const char UpdatePath[] = "/vcard/update";
const char LabelsPath[] = "/tags/load";
const char AddLabelPath[] = "/tags/update";
const char DeleteLabelPath[] = "/tags/delete";
const char ConfirmLabelPath[] = "/tags/confirm";
const char EmailPath[] = "/vcard/email";
// A held reply lasts 120 s, so with ShortTimeoutMs of 100 ms every attempt ends by time-out long
// before the reply comes.
const int HoldMs = 120000;
const int ShortTimeoutMs = 100;
// Stands for a reply that never comes in time.
const int TimedOut = -1;
// The user whose card and labels are asked for; a failed card read passes this id back.
const char UserId[] = "zhangsan@corp";
// E-mail text that the service sends back as one string; the success argument must equal it
// exactly.
const char Emails[] = "a@corp.example.com;b@corp.example.com";

// Installed as the head image function: heads/ plus the photo name, so p-7781.jpg reads
// heads/p-7781.jpg.
QString profileTestHeadPath(const QString &name)
{
    return QStringLiteral("heads/") + name;
}

// Installed as the pinyin function; the card's namePY must read py: followed by the nick name.
QString profileTestPinyin(const QString &text)
{
    return QStringLiteral("py:") + text;
}

// Installed as the signed-in user's company code; card rows compare the reply's companyCode with
// C100.
QString profileTestCompanyCode()
{
    return QStringLiteral("C100");
}

using ProfileStart = std::function<void(HttpProfileFun *)>;

// What the outcome table needs to know of each operation.
struct ProfileOperation
{
    // Used as the first half of each outcome row's name.
    const char *name;
    const char *path;
    // Reads are sent again after a failed attempt, writes never.
    bool isRead;
    // Calls the operation's public method on a fresh worker.
    ProfileStart start;
    // Reply body for the valid row only; every other row sends its own body.
    QByteArray validBody;
    // Signal names as declared, matched against the names ProfileRun stores beside its spies.
    const char *successSignal;
    const char *failureSignal;
    // The failure signal's argument, when it has one.
    QVariant failureArgument;
};

// The seven operations; card, labels and e-mails are the reads. Labels are asked with confirm 1,
// so they succeed with signal_getConfirmLabels. E-mails use one signal for success and failure,
// with an empty text on failure.
QList<ProfileOperation> profileOperations()
{
    const QString user = QLatin1String(UserId);
    return {
        { "card", CardPath, true, [user](HttpProfileFun *w) { w->getVcard(VcardParam{ user, 7 }); },
          httpFixture(QStringLiteral("profile/card.json")), "signal_getVcardInfo", "signal_getVcardInfoFail", user },
        { "card update", UpdatePath, false, [](HttpProfileFun *w) { w->updateVcard(QStringLiteral("{}")); },
          R"({"code":0})", "signal_updateVcard", "signal_updateVcardFail", QVariant() },
        { "labels", LabelsPath, true, [user](HttpProfileFun *w) { w->getUserLabels(user, QStringLiteral("1")); },
          httpFixture(QStringLiteral("profile/labels.json")), "signal_getConfirmLabels", "signal_getUserLabelsFail",
          QVariant() },
        { "label add", AddLabelPath, false,
          [user](HttpProfileFun *w) {
              w->addUserLabels(QStringLiteral("1"), QStringLiteral("靠谱"), user, QStringLiteral("lisi@corp"));
          },
          R"({"code":0,"labels":{"labelid":"9","jid":"zhangsan@corp","label":"靠谱","label_from":"lisi@corp"}})",
          "signal_addUserLabels", "signal_addUserLabelsFail", QVariant() },
        { "label delete", DeleteLabelPath, false,
          [user](HttpProfileFun *w) { w->deleteLabel(QStringLiteral("L1"), user); }, R"({"code":0})",
          "signal_deleteLabel", "signal_deleteLabelFail", QVariant() },
        { "label confirm", ConfirmLabelPath, false,
          [user](HttpProfileFun *w) { w->confirmLabel(QStringLiteral("L1"), user); }, R"({"code":0})",
          "signal_confirmLabel", "signal_confirmLabelFail", QVariant() },
        { "e-mails", EmailPath, true, [](HttpProfileFun *w) { w->getEmails(QStringLiteral("u1,u2"), false); },
          QByteArray(R"({"code":0,"data":")") + Emails + "\"}", "signal_getEmailResult", "signal_getEmailResult",
          QString() },
    };
}

// Every signal of one worker, whichever it emits, with the monitor records
// of its call, until the worker is gone.
class ProfileRun
{
public:
    // The monitor spy attaches to the worker's direct CHttpApiCall child, so the run must be built
    // after the worker and before any request if the first attempt is to be recorded.
    explicit ProfileRun(HttpProfileFun *worker)
        : m_guard(worker)
        , records(worker->findChild<CHttpApiCall *>(QString(), Qt::FindDirectChildrenOnly),
                  &CHttpApiCall::signal_monitorRecord)
    {
        const QMetaObject &meta = HttpProfileFun::staticMetaObject;
        // Starts at methodOffset to skip QObject's own signals, such as destroyed, which would
        // otherwise show up in emitted.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // Prefixes QSIGNAL_CODE, as the SIGNAL macro does, because the text form of
            // QSignalSpy's constructor expects it.
            const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
            // Keeps the bare name beside each spy, so emitted and arguments can look signals up by
            // name.
            m_spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(worker, signature.constData()));
        }
    }

    bool waitUntilGone() const
    {
        // True once the QPointer sees the worker destroyed; gives up after 20 s.
        return QTest::qWaitFor([this] { return m_guard.isNull(); }, 20000);
    }
    // The name of every signal emitted, once per emission.
    QStringList emitted() const
    {
        // Names come grouped in declaration order, not in order of emission, so callers compare
        // only single-name lists or counts.
        QStringList names;
        for (const auto &spy : m_spies) {
            for (int i = 0; i < spy.second->size(); ++i)
                names << QString::fromLatin1(spy.first);
        }
        return names;
    }
    // The arguments of the first emission of that signal.
    QList<QVariant> arguments(const char *name) const
    {
        // A signal that was never emitted gives an empty list, so value(0) on it is an invalid
        // QVariant.
        for (const auto &spy : m_spies) {
            if (spy.first == name && !spy.second->isEmpty())
                return spy.second->first();
        }
        return {};
    }
    // The first argument of the i-th monitor record, as HttpMonitorData.
    HttpMonitorData record(int i) const { return records.at(i).at(0).value<HttpMonitorData>(); }

private:
    // Tracks the worker without owning it; it turns null once the worker is destroyed.
    QPointer<QObject> m_guard;
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;

public:
    // Public, so tests can count attempts directly.
    QSignalSpy records;
};

} // namespace

// Lets a std::function start call sit in a test data column.
Q_DECLARE_METATYPE(ProfileStart)

class TstHttpProfileFun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void outcomes_data();
    void outcomes();
    void readRecoversOnRepeat();
    void requests_data();
    void requests();
    void refusedWithoutRequest_data();
    void refusedWithoutRequest();
    void cardFixture();
    void cardFields_data();
    void cardFields();
    void cardDataShapes_data();
    void cardDataShapes();
    void labelMaps_data();
    void labelMaps();
    void emailResults_data();
    void emailResults();

private:
    bool pointProfileUrls();
    // Runs one worker against the server's replies until it is gone.
    void runToEnd(const ProfileStart &start, std::unique_ptr<ProfileRun> &run, int timeoutMs = HttpProfileFun::TimeoutMs);

    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpProfileFun::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    // Registered under the QMap spellings that the worker's signal signatures use, so spies can
    // store label maps.
    qRegisterMetaType<LabelNames>("QMap<QString,QString>");
    qRegisterMetaType<LabelGroups>("QMap<QString,QStringList>");
    // Installs the three functions above for the record code to call; every card read in these
    // tests depends on them.
    CRecordServices::Functions services;
    services.headImagePath = &profileTestHeadPath;
    services.pinyin = &profileTestPinyin;
    services.myCompanyCode = &profileTestCompanyCode;
    CRecordServices::install(services);

    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(pointProfileUrls());
}

bool TstHttpProfileFun::pointProfileUrls()
{
    // Maps each URL key to its server path; also called again after a test empties a key, to
    // restore it.
    return m_world->pointUrls({ { QStringLiteral("/vcard/loadurl"), QLatin1String(CardPath) },
                                { QStringLiteral("/vcard/updateurl"), QLatin1String(UpdatePath) },
                                { QStringLiteral("/tags/loadurl"), QLatin1String(LabelsPath) },
                                { QStringLiteral("/tags/updateurl"), QLatin1String(AddLabelPath) },
                                { QStringLiteral("/tags/deleteurl"), QLatin1String(DeleteLabelPath) },
                                { QStringLiteral("/tags/confirmurl"), QLatin1String(ConfirmLabelPath) },
                                { QStringLiteral("/vcard/emailurl"), QLatin1String(EmailPath) } });
}

void TstHttpProfileFun::init()
{
    // Clears replies and the request log before each test, so counts and first() see only that
    // test's requests.
    m_world->resetServer();
}

void TstHttpProfileFun::runToEnd(const ProfileStart &start, std::unique_ptr<ProfileRun> &run, int timeoutMs)
{
    // Created with new; the run waits for the worker to be destroyed after its final signal.
    auto *worker = new HttpProfileFun;
    worker->setTimeout(timeoutMs);
    // The run is built before start, so the monitor and signal spies are connected before anything
    // is sent.
    run = std::make_unique<ProfileRun>(worker);
    start(worker);
    QVERIFY(run->waitUntilGone());
}

void TstHttpProfileFun::outcomes_data()
{
    QTest::addColumn<ProfileStart>("start");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("resCode");

    // answered marks a reply the worker takes as final, so not even a read is repeated after it.
    struct Row
    {
        const char *name;
        int status;
        QByteArray body;
        bool answered;
    };
    // 302, 490, 500, a dropped connection and a time-out leave the call unanswered; every 200 body
    // and 480 answer it, whatever they hold.
    const QList<Row> rows{
        { "valid", 200, QByteArray(), true },
        { "refused", 200, R"({"code":3,"msg":"拒绝"})", true },
        { "code absent", 200, R"({"data":{}})", true },
        { "code as text", 200, R"({"code":"0","data":{}})", true },
        { "code with a fraction", 200, R"({"code":0.5,"data":{}})", true },
        { "unparsable", 200, R"({"code":0,"data":)", true },
        { "array root", 200, R"([{"code":0}])", true },
        { "302", 302, R"({"code":0})", false },
        // The sign-on has ended: the caller still hears, once, and at once.
        { "480", 480, R"({"code":0})", true },
        { "490", 490, R"({"code":0})", false },
        { "500", 500, R"({"code":0})", false },
        { "dropped", 0, QByteArray(), false },
        { "time-out", TimedOut, QByteArray(), false },
    };
    // All thirteen rows for each of the seven operations, 91 rows in all, each named by operation
    // then row.
    for (const ProfileOperation &operation : profileOperations()) {
        for (const Row &row : rows) {
            const bool valid = qstrcmp(row.name, "valid") == 0;
            // A read goes four times in all before it fails; a write once.
            const int requests = row.answered || !operation.isRead ? 1 : 1 + CHttpCallData::MaxRetries;
            // Success is checked without an argument except for the e-mails text. Failures check
            // failureArgument, which is invalid, and so skipped, for writes and labels.
            QVariant argument = valid ? QVariant() : operation.failureArgument;
            if (valid && qstrcmp(operation.name, "e-mails") == 0)
                argument = QString::fromLatin1(Emails);
            // The valid row sends the operation's own validBody; refused is the only row whose
            // last record must carry resCode 3.
            QTest::addRow("%s, %s", operation.name, row.name)
                << operation.start << QString::fromLatin1(operation.path) << row.status
                << (valid ? operation.validBody : row.body) << requests
                << QString::fromLatin1(valid ? operation.successSignal : operation.failureSignal) << argument
                << (qstrcmp(row.name, "refused") == 0 ? QStringLiteral("3") : QString());
        }
    }
}

// Every outcome ends in exactly one signal and the worker gone; a failure
// that comes after the last attempt is never followed by another.
void TstHttpProfileFun::outcomes()
{
    QFETCH(ProfileStart, start);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);
    QFETCH(QString, signal);
    QFETCH(QVariant, argument);
    QFETCH(QString, resCode);

    // A time-out row holds the reply and cuts the worker's limit to 100 ms; other rows answer at
    // once with the row's status and body.
    m_world->server().setReply(path, status == TimedOut ? CTestHttpServer::Reply::delayed(HoldMs)
                                                        : CHttpTestWorld::dispatchReply(status, body));
    std::unique_ptr<ProfileRun> run;
    runToEnd(start, run, status == TimedOut ? ShortTimeoutMs : HttpProfileFun::TimeoutMs);
    // A held reply that answers now reaches nobody.
    m_world->server().releaseStalls();

    // Exactly one signal from the worker, whatever the row.
    QCOMPARE(run->emitted(), QStringList{ signal });
    if (argument.isValid())
        QCOMPARE(run->arguments(signal.toLatin1().constData()).value(0), argument);
    // Waits until every expected request is logged before counting.
    QVERIFY(m_world->server().waitForRequests(path, requests));
    // The total over every path, so a request to any other path also fails this check.
    QCOMPARE(m_world->server().requestCount(), requests);
    // Every attempt is on record, each time-out with its error.
    QCOMPARE(run->records.size(), requests);
    // Each record carries error 103 on a time-out; otherwise it carries the row's status as
    // recordStatus reads it.
    for (int i = 0; i < requests; ++i) {
        if (status == TimedOut)
            QCOMPARE(run->record(i).getErrorCode(), QStringLiteral("103"));
        else
            QCOMPARE(CHttpTestWorld::recordStatus(run->record(i), status), QString::number(status));
    }
    // The last record keeps the service's code only for the refused row, empty otherwise; then its
    // error string is the whole reply body.
    QCOMPARE(run->record(requests - 1).getResCode(), resCode);
    if (!resCode.isEmpty())
        QCOMPARE(run->record(requests - 1).getErrorString(), QString::fromUtf8(body));
}

void TstHttpProfileFun::readRecoversOnRepeat()
{
    const QString path = QLatin1String(LabelsPath);
    // Queued replies are used once and in order: a 500, then a dropped connection. The third
    // attempt gets the set reply, the label fixture, and succeeds within 1 + MaxRetries.
    m_world->server().queueReply(path, CTestHttpServer::Reply::json(R"({"code":0})", 500));
    m_world->server().queueReply(path, CTestHttpServer::Reply::dropped());
    m_world->server().setReply(path, CTestHttpServer::Reply::json(httpFixture(QStringLiteral("profile/labels.json"))));
    std::unique_ptr<ProfileRun> run;
    runToEnd([](HttpProfileFun *w) { w->getUserLabels(QStringLiteral("u 1"), QStringLiteral("1")); }, run);

    QCOMPARE(run->emitted(), QStringList{ QStringLiteral("signal_getConfirmLabels") });
    // The first argument is the user id asked for, space included.
    QCOMPARE(run->arguments("signal_getConfirmLabels").value(0).toString(), QStringLiteral("u 1"));
    const QList<CTestHttpServer::Request> sent = m_world->server().requests(path);
    QCOMPARE(sent.size(), 3);
    // Each repeat asks exactly what the first attempt asked.
    for (const CTestHttpServer::Request &request : sent)
        QCOMPARE(request.body, QByteArray("userId=u%201&confirm=1"));
}

void TstHttpProfileFun::requests_data()
{
    QTest::addColumn<ProfileStart>("start");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    // Each row checks one form body: the slash in a/b is %2F, and the version number goes as
    // given, -1 included.
    QTest::newRow("card") << ProfileStart([](HttpProfileFun *w) { w->getVcard(VcardParam{ QStringLiteral("a/b"), 7 }); })
                          << CardPath << QByteArray("userId=a%2Fb&fullVersion=7");
    QTest::newRow("card, Chinese id with separators")
        << ProfileStart([](HttpProfileFun *w) { w->getVcard(VcardParam{ QStringLiteral("张三&x=1"), -1 }); }) << CardPath
        << QByteArray("userId=%E5%BC%A0%E4%B8%89%26x%3D1&fullVersion=-1");
    // The card JSON goes as one field, vCardJson, with braces, quotes, colon, &, = and space all
    // percent-encoded.
    QTest::newRow("card update")
        << ProfileStart([](HttpProfileFun *w) { w->updateVcard(QStringLiteral(R"({"sign":"a&b=c 你"})")); })
        << UpdatePath << QByteArray("vCardJson=%7B%22sign%22%3A%22a%26b%3Dc%20%E4%BD%A0%22%7D");
    QTest::newRow("labels") << ProfileStart([](HttpProfileFun *w) { w->getUserLabels(QStringLiteral("u 1"), QStringLiteral("0")); })
                            << LabelsPath << QByteArray("userId=u%201&confirm=0");
    // Flag 0 sends labelflag, label and friendjid and leaves out the user id; flag 1 sends userId,
    // labelForm, label and confirm=1.
    QTest::newRow("label add for a friend")
        << ProfileStart([](HttpProfileFun *w) {
               w->addUserLabels(QStringLiteral("0"), QStringLiteral("好人"), QStringLiteral("u1"), QStringLiteral("f@x"));
           })
        << AddLabelPath << QByteArray("labelflag=0&label=%E5%A5%BD%E4%BA%BA&friendjid=f%40x");
    QTest::newRow("label add, confirmed")
        << ProfileStart([](HttpProfileFun *w) {
               w->addUserLabels(QStringLiteral("1"), QStringLiteral("好人"), QStringLiteral("u1"), QStringLiteral("f@x"));
           })
        << AddLabelPath << QByteArray("userId=u1&labelForm=f%40x&label=%E5%A5%BD%E4%BA%BA&confirm=1");
    QTest::newRow("label delete")
        << ProfileStart([](HttpProfileFun *w) { w->deleteLabel(QStringLiteral("L&1"), QStringLiteral("u1")); })
        << DeleteLabelPath << QByteArray("userId=u1&labelId=L%261");
    QTest::newRow("label confirm")
        << ProfileStart([](HttpProfileFun *w) { w->confirmLabel(QStringLiteral("L1"), QStringLiteral("u1")); })
        << ConfirmLabelPath << QByteArray("userId=u1&labelId=L1");
    // getEmails with false sends userIds and with true sends roomId; @ goes as %40 and the comma
    // as %2C.
    QTest::newRow("e-mails of users")
        << ProfileStart([](HttpProfileFun *w) { w->getEmails(QStringLiteral("u1,u2"), false); }) << EmailPath
        << QByteArray("userIds=u1%2Cu2");
    QTest::newRow("e-mails of a room")
        << ProfileStart([](HttpProfileFun *w) { w->getEmails(QStringLiteral("room@c.x"), true); }) << EmailPath
        << QByteArray("roomId=room%40c.x");
}

void TstHttpProfileFun::requests()
{
    QFETCH(ProfileStart, start);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    m_world->passport().setImAuthId(QStringLiteral("auth-profile"));
    // A default reply answers whichever path the row uses.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0})"));
    std::unique_ptr<ProfileRun> run;
    runToEnd(start, run);

    // One request only, because every reply here is an answer.
    QCOMPARE(m_world->server().requestCount(), 1);
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.path, path);
    // Every operation posts a url-encoded form that carries the imAuthId cookie from the passport.
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-profile"));
    QCOMPARE(request.body, body);
    QCOMPARE(run->emitted().size(), 1);
}

void TstHttpProfileFun::refusedWithoutRequest_data()
{
    QTest::addColumn<ProfileStart>("start");
    QTest::addColumn<QString>("clearedKey");
    QTest::addColumn<QString>("signal");

    // Builds an add-label start with the given flag and fixed label, user and giver.
    const auto addLabel = [](const QString &flag) {
        return ProfileStart([flag](HttpProfileFun *w) {
            w->addUserLabels(flag, QStringLiteral("好人"), QStringLiteral("u1"), QStringLiteral("f@x"));
        });
    };
    // Flags other than 0 and 1 are refused before sending; an empty clearedKey leaves the URL file
    // alone.
    QTest::newRow("label flag 2") << addLabel(QStringLiteral("2")) << QString() << "signal_addUserLabelsFail";
    QTest::newRow("label flag empty") << addLabel(QString()) << QString() << "signal_addUserLabelsFail";
    // These rows empty one URL key, so the operation has no address to send to.
    QTest::newRow("card without address")
        << ProfileStart([](HttpProfileFun *w) { w->getVcard(VcardParam{ QLatin1String(UserId), 0 }); })
        << "/vcard/loadurl" << "signal_getVcardInfoFail";
    QTest::newRow("label delete without address")
        << ProfileStart([](HttpProfileFun *w) { w->deleteLabel(QStringLiteral("L1"), QStringLiteral("u1")); })
        << "/tags/deleteurl" << "signal_deleteLabelFail";
}

// A request the service cannot take is not sent; the failure still comes
// through the event loop, so a caller that connects after starting the
// worker hears it.
void TstHttpProfileFun::refusedWithoutRequest()
{
    QFETCH(ProfileStart, start);
    QFETCH(QString, clearedKey);
    QFETCH(QString, signal);

    if (!clearedKey.isEmpty()) {
        // Writes an empty value to the key; sync makes the change reach the file before
        // setFilePath reads it again.
        QSettings ini(CUrlInfo::filePath(), QSettings::IniFormat);
        ini.setValue(clearedKey, QString());
        ini.sync();
        CUrlInfo::setFilePath(CUrlInfo::filePath());
    }
    auto *worker = new HttpProfileFun;
    // start runs before ProfileRun exists, so the spies catch the failure only because it is
    // delivered later from the event loop.
    start(worker);
    ProfileRun run(worker);
    QVERIFY(run.waitUntilGone());
    // Restores the emptied key before the checks below.
    if (!clearedKey.isEmpty())
        QVERIFY(pointProfileUrls());

    QCOMPARE(run.emitted(), QStringList{ signal });
    QCOMPARE(m_world->server().requestCount(), 0);
}

void TstHttpProfileFun::cardFixture()
{
    m_world->server().setReply(QLatin1String(CardPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("profile/card.json"))));
    std::unique_ptr<ProfileRun> run;
    // 3 is sent as fullVersion; the card's own versions, 12 and 345, come from the reply.
    runToEnd([](HttpProfileFun *w) { w->getVcard(VcardParam{ QLatin1String(UserId), 3 }); }, run);

    QCOMPARE(run->emitted(), QStringList{ QStringLiteral("signal_getVcardInfo") });
    const VcardInfo card = run->arguments("signal_getVcardInfo").value(0).value<VcardInfo>();
    QCOMPARE(card.getUserId(), QStringLiteral("zhangsan@corp"));
    QCOMPARE(card.getCompanyCode(), QStringLiteral("C100"));
    QCOMPARE(card.getNickName(), QStringLiteral("张三"));
    // namePY is made by the installed pinyin function from the nick name.
    QCOMPARE(card.getNamePY(), QStringLiteral("py:张三"));
    QCOMPARE(card.getEmployeeCode(), QStringLiteral("10086"));
    // A colleague of the signed-in user's enterprise: the unit, not the company.
    QCOMPARE(card.getDepartment(), QStringLiteral("研发中心/客户端组"));
    QCOMPARE(card.getDuty(), QStringLiteral("Engineer"));
    QCOMPARE(card.getMobile(), QStringLiteral("13800000000"));
    QCOMPARE(card.getExtension(), QStringLiteral("8021"));
    QCOMPARE(card.getEmail(), QStringLiteral("zhangsan@corp.example.com"));
    // Beyond a double's exact integers.
    QCOMPARE(card.getLeaderUserId(), QStringLiteral("9007199254740993"));
    QCOMPARE(card.getLeaderName(), QStringLiteral("李四"));
    QCOMPARE(card.getSex(), QStringLiteral("女"));
    QCOMPARE(card.getLocation(), QStringLiteral("Building 3, Floor 7"));
    QCOMPARE(card.getSign(), QStringLiteral("line oneline two"));
    QCOMPARE(card.getOtherPhone(), QString());
    QCOMPARE(card.getPhotoName(), QStringLiteral("p-7781.jpg"));
    // photoPath is built from photoName by the installed head path function.
    QCOMPARE(card.getPhotoPath(), QStringLiteral("heads/p-7781.jpg"));
    QCOMPARE(card.getIsEmployee(), true);
    QCOMPARE(card.getVersion(), 12);
    QCOMPARE(card.getFullVersion(), 345);
}

void TstHttpProfileFun::cardFields_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // The signed-in user's enterprise is C100.
    QTest::newRow("own enterprise: unit") << QByteArray(R"({"companyCode":"C100","companyName":"Co","orgName":"Unit"})")
                                          << "department" << "Unit";
    // department reads orgName when companyCode equals C100 or is empty, and companyName for any
    // other code.
    QTest::newRow("other enterprise: company")
        << QByteArray(R"({"companyCode":"C200","companyName":"Co","orgName":"Unit"})") << "department" << "Co";
    QTest::newRow("no enterprise: unit") << QByteArray(R"({"companyCode":"","companyName":"Co","orgName":"Unit"})")
                                         << "department" << "Unit";
    // sex takes 1 and 2 as text or as a number; 0 or any other value reads empty.
    QTest::newRow("sex 1") << QByteArray(R"({"sex":"1"})") << "sex" << "男";
    QTest::newRow("sex 1 as number") << QByteArray(R"({"sex":1})") << "sex" << "男";
    QTest::newRow("sex 2") << QByteArray(R"({"sex":"2"})") << "sex" << "女";
    QTest::newRow("sex 0") << QByteArray(R"({"sex":"0"})") << "sex" << "";
    QTest::newRow("sex unknown") << QByteArray(R"({"sex":"9"})") << "sex" << "";
    // status 0, as text or as a number, marks an employee; 1 does not.
    QTest::newRow("status 0: employed") << QByteArray(R"({"status":"0"})") << "isEmployee" << "true";
    QTest::newRow("status 0 as number") << QByteArray(R"({"status":0})") << "isEmployee" << "true";
    QTest::newRow("status 1: left") << QByteArray(R"({"status":"1"})") << "isEmployee" << "false";
    // An empty photoName falls back to the default head picture rather than to the head path
    // function.
    QTest::newRow("no photo: default picture")
        << QByteArray(R"({"photoName":""})") << "photoPath" << "Resources/images/FriendDetail/defaultHead.png";
    QTest::newRow("version absent") << QByteArray(R"({"userId":"u"})") << "version" << "0";
    // A negative integer too long for a double must come back with every digit.
    QTest::newRow("large numeric id exact") << QByteArray(R"({"userId":-9223372036854775807})") << "userId"
                                            << "-9223372036854775807";
    // A value of the wrong type is an empty text, and the card still comes.
    QTest::newRow("nick as object") << QByteArray(R"({"nickName":{"a":1},"userId":"u"})") << "nickName" << "";
    QTest::newRow("version as object") << QByteArray(R"({"version":[1]})") << "version" << "0";
}

void TstHttpProfileFun::cardFields()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    // Maps each row's field name to a getter that returns text, so one test covers text, bool and
    // int fields.
    const QMap<QString, std::function<QString(const VcardInfo &)>> fields{
        { QStringLiteral("department"), &VcardInfo::getDepartment },
        { QStringLiteral("sex"), &VcardInfo::getSex },
        { QStringLiteral("photoPath"), &VcardInfo::getPhotoPath },
        { QStringLiteral("userId"), &VcardInfo::getUserId },
        { QStringLiteral("nickName"), &VcardInfo::getNickName },
        { QStringLiteral("isEmployee"),
          [](const VcardInfo &card) { return card.getIsEmployee() ? QStringLiteral("true") : QStringLiteral("false"); } },
        { QStringLiteral("version"), [](const VcardInfo &card) { return QString::number(card.getVersion()); } },
    };
    // Guards against a misspelt field in the data rows.
    QVERIFY(fields.contains(field));

    // Splices the row's object in as the data of a code 0 reply.
    m_world->server().setReply(QLatin1String(CardPath), CTestHttpServer::Reply::json("{\"code\":0,\"data\":" + data + "}"));
    std::unique_ptr<ProfileRun> run;
    runToEnd([](HttpProfileFun *w) { w->getVcard(VcardParam{ QLatin1String(UserId), 0 }); }, run);

    QCOMPARE(run->emitted(), QStringList{ QStringLiteral("signal_getVcardInfo") });
    QCOMPARE(fields.value(field)(run->arguments("signal_getVcardInfo").value(0).value<VcardInfo>()), expected);
}

void TstHttpProfileFun::cardDataShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("signal");

    // No card to show is an answer of its own, with the user asked about.
    QTest::newRow("empty object") << QByteArray(R"({"code":0,"data":{}})") << "signal_getVcardInfoSuccess";
    // Text, a number or a non-empty array is a failure; both the success and the failure signal
    // pass the user id first.
    QTest::newRow("empty array") << QByteArray(R"({"code":0,"data":[]})") << "signal_getVcardInfoSuccess";
    QTest::newRow("null") << QByteArray(R"({"code":0,"data":null})") << "signal_getVcardInfoSuccess";
    QTest::newRow("absent") << QByteArray(R"({"code":0})") << "signal_getVcardInfoSuccess";
    QTest::newRow("text") << QByteArray(R"({"code":0,"data":"card"})") << "signal_getVcardInfoFail";
    QTest::newRow("array of values") << QByteArray(R"({"code":0,"data":[{"userId":"u"}]})") << "signal_getVcardInfoFail";
    QTest::newRow("number") << QByteArray(R"({"code":0,"data":5})") << "signal_getVcardInfoFail";
}

void TstHttpProfileFun::cardDataShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, signal);

    m_world->server().setReply(QLatin1String(CardPath), CTestHttpServer::Reply::json(body));
    std::unique_ptr<ProfileRun> run;
    runToEnd([](HttpProfileFun *w) { w->getVcard(VcardParam{ QLatin1String(UserId), 0 }); }, run);

    QCOMPARE(run->emitted(), QStringList{ signal });
    QCOMPARE(run->arguments(signal.toLatin1().constData()).value(0).toString(), QLatin1String(UserId));
    // One request: each of these replies is an answer, so none is repeated.
    QCOMPARE(m_world->server().requestCount(), 1);
}

void TstHttpProfileFun::labelMaps_data()
{
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<LabelNames>("names");
    QTest::addColumn<LabelGroups>("groups");

    const QByteArray fixture = httpFixture(QStringLiteral("profile/labels.json"));
    // The later of two labels with one id keeps its text; the id stays in
    // the group of each giver, in reply order.
    const LabelNames names{ { QStringLiteral("L1"), QStringLiteral("很靠谱") },
                            { QStringLiteral("L2"), QStringLiteral("Go-getter & friend") },
                            { QStringLiteral("L3"), QStringLiteral("Night owl") },
                            { QStringLiteral("4"), QStringLiteral("Numbered") } };
    const LabelGroups groups{ { QStringLiteral("lisi@corp"), { QStringLiteral("L1"), QStringLiteral("L3") } },
                              { QStringLiteral("wangwu@corp"), { QStringLiteral("L2"), QStringLiteral("4") } },
                              { QStringLiteral("zhaoliu@corp"), { QStringLiteral("L1") } } };
    // confirm 1 emits signal_getConfirmLabels with the names only; any other value, 0 or yes,
    // emits signal_getUnconfirmLabels with the giver groups as well.
    QTest::newRow("confirmed") << "1" << fixture << "signal_getConfirmLabels" << names << LabelGroups();
    QTest::newRow("unconfirmed") << "0" << fixture << "signal_getUnconfirmLabels" << names << groups;
    QTest::newRow("any other flag: unconfirmed") << "yes" << fixture << "signal_getUnconfirmLabels" << names << groups;
    // A missing or null labels field is an empty result, not a failure; labels as an object, or a
    // label that is not an object, fail.
    QTest::newRow("confirmed, no labels") << "1" << QByteArray(R"({"code":0})") << "signal_getConfirmLabels"
                                          << LabelNames() << LabelGroups();
    QTest::newRow("unconfirmed, no labels") << "0" << QByteArray(R"({"code":0,"labels":null})")
                                            << "signal_getUnconfirmLabels" << LabelNames() << LabelGroups();
    QTest::newRow("labels as object") << "0" << QByteArray(R"({"code":0,"labels":{"labelId":"L1"}})")
                                      << "signal_getUserLabelsFail" << LabelNames() << LabelGroups();
    QTest::newRow("label as text") << "1" << QByteArray(R"({"code":0,"labels":["L1"]})") << "signal_getUserLabelsFail"
                                   << LabelNames() << LabelGroups();
}

void TstHttpProfileFun::labelMaps()
{
    QFETCH(QString, confirm);
    QFETCH(QByteArray, body);
    QFETCH(QString, signal);
    QFETCH(LabelNames, names);
    QFETCH(LabelGroups, groups);

    m_world->server().setReply(QLatin1String(LabelsPath), CTestHttpServer::Reply::json(body));
    std::unique_ptr<ProfileRun> run;
    runToEnd([confirm](HttpProfileFun *w) { w->getUserLabels(QLatin1String(UserId), confirm); }, run);

    QCOMPARE(run->emitted(), QStringList{ signal });
    const QList<QVariant> arguments = run->arguments(signal.toLatin1().constData());
    // The two success signals order their arguments differently: confirmed is user id then names,
    // and unconfirmed is groups then names.
    if (signal == QLatin1String("signal_getConfirmLabels")) {
        QCOMPARE(arguments.value(0).toString(), QLatin1String(UserId));
        QCOMPARE(arguments.value(1).value<LabelNames>(), names);
    } else if (signal == QLatin1String("signal_getUnconfirmLabels")) {
        QCOMPARE(arguments.value(0).value<LabelGroups>(), groups);
        QCOMPARE(arguments.value(1).value<LabelNames>(), names);
    }
}

void TstHttpProfileFun::emailResults_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("emails");

    // The text is passed on as written, separators and spaces kept.
    QTest::newRow("several, as written") << QByteArray(R"({"code":0,"data":"a@x.cn; b@y.cn,c@z.cn"})")
                                         << "a@x.cn; b@y.cn,c@z.cn";
    QTest::newRow("none") << QByteArray(R"({"code":0,"data":""})") << "";
    // No data, data of another type, or a refusing code all give an empty text through the same
    // signal.
    QTest::newRow("data absent") << QByteArray(R"({"code":0})") << "";
    QTest::newRow("data as object") << QByteArray(R"({"code":0,"data":{"a":"a@x.cn"}})") << "";
    QTest::newRow("refused") << QByteArray(R"({"code":5,"data":"a@x.cn"})") << "";
}

void TstHttpProfileFun::emailResults()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, emails);

    m_world->server().setReply(QLatin1String(EmailPath), CTestHttpServer::Reply::json(body));
    std::unique_ptr<ProfileRun> run;
    // The room form of the request; the reply is read the same way for both forms.
    runToEnd([](HttpProfileFun *w) { w->getEmails(QStringLiteral("room@c.x"), true); }, run);

    QCOMPARE(run->emitted(), QStringList{ QStringLiteral("signal_getEmailResult") });
    QCOMPARE(run->arguments("signal_getEmailResult").value(0).toString(), emails);
    // An answer is final, whatever it says.
    QCOMPARE(m_world->server().requestCount(), 1);
}

ORVANE_TEST_GUILESS_MAIN(TstHttpProfileFun)
#include "tst_httpprofilefun.moc"
