/*
 * Checks how HttpDynamicFun and CDynamicStatusReader turn JSON status, notice and topic replies
 * into DynamicResponseData, TopicData and TopicClassData. Each test either serves a fixture from
 * the local test server at a path the worker's URLs are pointed to, or hands one status straight
 * to the reader through readOne. Records are flattened by recordLines into sorted "name=value"
 * lines that hold only members differing from a fresh record. A comparison against a fixture's
 * expected block, or against the lines linesOf picks for one member, therefore shows exactly which
 * fields were read. The test world is started once, and its server is reset before every test.
 */
#include "CDynamicStatusReader.h"
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CJsonText.h"
#include "CTestRunner.h"
#include "HttpDynamicFun.h"

#include <QtTest>

#include <jsoncpp/json/json.h>

#include <memory>

namespace {

// Server paths that initTestCase points the worker's URL settings at; each test sets its reply on
// one of them.
const char TopicStatusesPath[] = "/feed/topicStatuses";
const char NoticesPath[] = "/feed/notices";
const char ClassesPath[] = "/feed/classes";
const char TopicsOfClassPath[] = "/feed/topicsOfClass";
const char SearchPath[] = "/feed/search";
const char LatestTopicsPath[] = "/feed/latestTopics";
const char HotTopicsPath[] = "/feed/hotTopics";
// Passed with every request and expected back unchanged in the finished signal, which shows the
// answer belongs to that call.
const int Tag = 42;

// The members of a record that differ from a fresh one, as "name=value"
// lines; lists are joined with "|", nested records get a prefix.
class RecordLines
{
public:
    // Every line built gets the prefix in front of its name, so prefix "comments[0]." and name
    // "uid" give "comments[0].uid=r".
    explicit RecordLines(const QString &prefix = QString()) : m_prefix(prefix) {}

    RecordLines &text(const char *name, const QString &value)
    {
        // Empty text is the fresh value and leaves no line, so an absent member and one read as
        // empty look the same.
        if (!value.isEmpty())
            m_lines << m_prefix + QLatin1String(name) + QLatin1Char('=') + value;
        return *this;
    }
    RecordLines &number(const char *name, double value)
    {
        // Zero counts as unset and is skipped; 17 significant digits print any double exactly, so
        // 98765432109876 comes out as "98765432109876" and 3 as "3".
        return value == 0 ? *this : text(name, QString::number(value, 'g', 17));
    }
    // Only true leaves a line; false is the fresh value.
    RecordLines &flag(const char *name, bool value) { return value ? text(name, QStringLiteral("true")) : *this; }
    // Takes lines already built, such as a nested record's with its own prefix, without putting
    // this object's prefix in front of them.
    RecordLines &add(const QStringList &lines)
    {
        m_lines << lines;
        return *this;
    }
    QStringList lines() const { return m_lines; }

private:
    QString m_prefix;
    QStringList m_lines;
};

// Lines for the five share records of a status, each named with its record's name as a fixed
// prefix, so linesOf can pick every "shareTopic." line at once.
QStringList shareLines(const DynamicResponseData &r)
{
    RecordLines lines;
    const ShareTopicInfo &topic = r.shareTopic;
    const ShareServiceInfo &service = r.shareService;
    const ShareVideoInfo &video = r.shareVideo;
    const ShareVoteInfo &vote = r.shareVote;
    const ShareLinkInfo &link = r.shareLink;
    lines.text("shareTopic.topicId", topic.topicId).text("shareTopic.name", topic.name)
        .text("shareTopic.desc", topic.desc).text("shareTopic.photoId", topic.photoId)
        .text("shareTopic.partakeNum", topic.partakeNum);
    lines.text("shareService.iServiceCode", service.iServiceCode).text("shareService.title", service.title)
        .text("shareService.content", service.content).text("shareService.img", service.img)
        .text("shareService.hlink", service.hlink).text("shareService.plink", service.plink)
        .text("shareService.mlink", service.mlink);
    lines.text("shareVideo.id", video.id).text("shareVideo.name", video.name).number("shareVideo.size", video.size)
        .number("shareVideo.duration", video.duration).number("shareVideo.rotation", video.rotation)
        .text("shareVideo.pictureId", video.pictureId).text("shareVideo.pictureName", video.pictureName)
        .number("shareVideo.pictureSize", video.pictureSize);
    lines.text("shareVote.voteId", vote.voteId).text("shareVote.voteName", vote.voteName)
        .text("shareVote.voteDescribe", vote.voteDescribe).text("shareVote.voteUid", vote.voteUid)
        .flag("shareVote.shareMode", vote.shareMode);
    lines.text("shareLink.title", link.title).text("shareLink.img", link.img).text("shareLink.link", link.link);
    return lines.lines();
}

// Every member the tests look at, flattened into one sorted list so member order never matters in
// a comparison. Lists become a single "|"-joined line: two pictures of 10x20 and 30x40 give
// "pictureDimensions=10x20|30x40", and praises give "uid:nick" items.
QStringList recordLines(const DynamicResponseData &r, const QString &prefix = QString())
{
    QStringList dimensions;
    for (const QSize &size : r.pictureDimensions)
        dimensions << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    QStringList praises;
    for (const DynamicPraiseData &praise : r.praises)
        praises << praise.uid + QLatin1Char(':') + praise.nick;

    RecordLines lines(prefix);
    lines.text("id", r.id).text("statusId", r.statusId).text("statusUid", r.statusUid).text("noticeId", r.noticeId)
        .text("noticeType", r.noticeType).text("commentId", r.commentId).text("uid", r.uid).text("nick", r.nick)
        .text("photoName", r.photoName).text("content", r.content).text("title", r.title).text("comment", r.comment)
        .text("create", r.create).number("countComment", r.countComment).number("readCount", r.readCount)
        .number("countPraise", r.countPraise).number("latestStatusId", r.latestStatusId).flag("isForum", r.isForum)
        .flag("essense", r.essense).number("audited", r.audited).flag("deleted", r.deleted).text("type", r.type)
        .text("statusType", r.statusType).text("topicName", r.topicName).text("topicId", r.topicId)
        .flag("praiseFlag", r.praiseFlag).flag("sticky", r.sticky).flag("inStickyList", r.inStickyList)
        .number("lat", r.location.lat).number("lng", r.location.lng).text("address", r.location.address)
        .text("areaText", r.areaText).text("pictures", r.pictures.join(QLatin1Char('|')))
        .text("pictureSizes", r.pictureSizes.join(QLatin1Char('|')))
        .text("pictureDimensions", dimensions.join(QLatin1Char('|'))).text("praises", praises.join(QLatin1Char('|')))
        .text("replyCmtId", r.replyCmtId).text("commenterUid", r.commenterUid).text("commenterNick", r.commenterNick);
    // Each comment is flattened by this same function under "comments[i].", with i its position,
    // so a reordered comment list fails the comparison.
    for (int i = 0; i < r.comments.size(); ++i)
        lines.add(recordLines(r.comments.at(i), prefix + QStringLiteral("comments[%1].").arg(i)));
    lines.add(shareLines(r));
    QStringList all = lines.lines();
    // Sorting after the nested and share lines are added makes the result comparable to an
    // expected block, which expectedBlocks sorts the same way.
    all.sort();
    return all;
}

// Topic members as unsorted lines, with admins joined as "id:name" and "|". Callers that compare
// against a freely written expectation sort both sides, while topicClasses relies on the order
// written here.
QStringList topicLines(const TopicData &t)
{
    QStringList admins;
    for (const IdNamePair &admin : t.admins)
        admins << admin.id + QLatin1Char(':') + admin.name;
    RecordLines lines;
    lines.text("id", t.id).text("name", t.name).text("desc", t.desc).text("topicPic", t.topicPic)
        .text("photoId", t.photoId).number("partakeNum", t.partakeNum).text("classifyId", t.classifyId)
        .text("pictureId", t.pictureId).flag("recommended", t.recommended)
        .text("admins", admins.join(QLatin1Char('|'))).number("property", t.property);
    return lines.lines();
}

// The blocks of an expected-records file, each sorted like recordLines.
QList<QStringList> expectedBlocks(const QString &relativePath)
{
    // Starts with one open block so the lines before the first blank line have somewhere to go.
    QList<QStringList> blocks{ QStringList() };
    const QStringList lines = QString::fromUtf8(httpFixture(relativePath)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Lines starting with "#" are notes in the fixture and never part of a block.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.isEmpty()) {
            // A blank line closes the current block only if that block holds something, so runs of
            // blank lines, or blank lines at the top, make no empty blocks: "a\n\n\nb\n" gives
            // [[a],[b]].
            if (!blocks.last().isEmpty())
                blocks << QStringList();
            continue;
        }
        blocks.last() << line;
    }
    // Splitting a file that ends in a newline leaves an empty open block; it is dropped so the
    // block count matches the record count.
    if (blocks.last().isEmpty())
        blocks.removeLast();
    for (QStringList &block : blocks)
        block.sort();
    return blocks;
}

// Records and blocks pair up by position; a count mismatch makes QCOMPARE return from this helper
// before any record is compared.
void compareRecords(const QList<DynamicResponseData> &records, const QList<QStringList> &expected)
{
    QCOMPARE(records.size(), expected.size());
    for (int i = 0; i < records.size(); ++i)
        QCOMPARE(recordLines(records.at(i)), expected.at(i));
}

// A test string that fails to parse only warns and yields a null value, which the reader then gets
// as the status.
Json::Value parsed(const QByteArray &json)
{
    Json::Value value;
    if (!CJsonText::parse(json, value))
        qWarning("test JSON does not parse: %s", json.constData());
    return value;
}

// A reading of one status in the named form: a list kind, its pinned
// array, the single status or the refresh.
QStringList readOne(const QString &form, const QByteArray &statusJson)
{
    const Json::Value status = parsed(statusJson);
    Json::Value data(Json::objectValue);
    // Maps a form name to the list kind to read and the key under "data" that holds its array.
    // Pinned hot and pinned essence use the singular "stickyStatus" key, while owner and square
    // use "stickyStatuses". Callers must pass one of these names, "single" or "refresh".
    const QMap<QString, QPair<CDynamicStatusReader::ListKind, const char *>> lists{
        { "owner", { CDynamicStatusReader::OwnerList, "statuses" } },
        { "owner pinned", { CDynamicStatusReader::OwnerList, "stickyStatuses" } },
        { "home", { CDynamicStatusReader::HomeTimelineList, "statuses" } },
        { "square pinned", { CDynamicStatusReader::SquareList, "stickyStatuses" } },
        { "hot", { CDynamicStatusReader::HotList, "statuses" } },
        { "hot pinned", { CDynamicStatusReader::HotList, "stickyStatus" } },
        { "essence pinned", { CDynamicStatusReader::EssenceList, "stickyStatus" } },
    };
    // readSingle is given the status itself, not a wrapper; the statusKeys rows expect
    // isForum=true here even when the status says false.
    if (form == QLatin1String("single"))
        return recordLines(CDynamicStatusReader::readSingle(status, 1));
    // A refresh puts the status in the same "statuses" array as the plain lists but reads it
    // through readRefreshed.
    if (form == QLatin1String("refresh")) {
        data["statuses"].append(status);
        const QList<DynamicResponseData> list = CDynamicStatusReader::readRefreshed(data);
        // Anything but exactly one record becomes a single "no record" line, which matches no
        // member name.
        return list.size() == 1 ? recordLines(list.first()) : QStringList{ QStringLiteral("no record") };
    }
    const auto list = lists.value(form);
    // The status becomes the only element of the array that the chosen kind reads.
    data[list.second].append(status);
    const QList<DynamicResponseData> read = CDynamicStatusReader::readList(data, list.first);
    return read.size() == 1 ? recordLines(read.first()) : QStringList{ QStringLiteral("no record") };
}

// Lines of one member and everything nested under it: name "create" takes "create=5" but not
// "createdBy=x", "comments" takes "comments[0].uid=r" and "shareTopic" takes "shareTopic.name=n".
QStringList linesOf(const QStringList &lines, const QString &name)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(name + QLatin1Char('=')) || line.startsWith(name + QLatin1Char('.'))
            || line.startsWith(name + QLatin1Char('[')))
            found << line;
    }
    return found;
}

} // namespace

// QtTest runs the private slots in declaration order, and runs each test slot once per row that
// its *_data slot adds.
class TstHttpDynamicFunReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void richStatusList();
    void statusKeys_data();
    void statusKeys();
    void wrongTypesThrow_data();
    void wrongTypesThrow();
    void wrongTypedReplyFails();
    void noticeList();
    void topicClasses();
    void topicLists_data();
    void topicLists();

private:
    // Shared by all tests: created and started once in initTestCase and kept for the whole run.
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpDynamicFunReading::initTestCase()
{
    // Done before any run captures a signal whose arguments are later read back with value<>().
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Points each endpoint the worker looks up to a local path, so the replies set per test on
    // those paths answer its requests; a failure here stops the whole test case.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/dynamic/gettopicdynamic"), QLatin1String(TopicStatusesPath) },
                                 { QStringLiteral("/dynamic/getnoticecontent"), QLatin1String(NoticesPath) },
                                 { QStringLiteral("/dynamic/getclasslist"), QLatin1String(ClassesPath) },
                                 { QStringLiteral("/dynamic/gettopiclistbyid"), QLatin1String(TopicsOfClassPath) },
                                 { QStringLiteral("/dynamic/searchtopic"), QLatin1String(SearchPath) },
                                 { QStringLiteral("/dynamic/latesttopic"), QLatin1String(LatestTopicsPath) },
                                 { QStringLiteral("/dynamic/getHotTopics"), QLatin1String(HotTopicsPath) } }));
}

void TstHttpDynamicFunReading::init()
{
    // Clears the server between tests so one test's replies do not answer the next test's
    // requests.
    m_world->resetServer();
}

void TstHttpDynamicFunReading::richStatusList()
{
    m_world->server().setReply(QLatin1String(TopicStatusesPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("feed/statuslist.json"))));
    // The worker is created with new and not deleted here; waitUntilGone returns once the worker
    // object no longer exists, and by then its finished signal has been captured.
    auto *worker = new HttpDynamicFun;
    // The run is attached before the request is made, so a signal emitted at any point after
    // getDynamic is seen.
    CHttpWorkerRun run(worker, &HttpDynamicFun::signal_getDynamicDone);
    DynamicRequestData request;
    request.setReqType(DynamicRequestData::TopicTimeline);
    request.setTopicId(QStringLiteral("t-9"));
    worker->getDynamic(request, Tag);
    QVERIFY(run.waitUntilGone());

    // Exactly one emission. The indexes follow the signal's arguments: 0 is success, 1 is the
    // topic id asked for, 3 is the tag, 4 holds the records, 5 the topic and 6 an integer expected
    // to be 0.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), true);
    QCOMPARE(run.result(1).toString(), QStringLiteral("t-9"));
    QCOMPARE(run.result(3).toInt(), Tag);
    compareRecords(run.result(4).value<QList<DynamicResponseData>>(),
                   expectedBlocks(QStringLiteral("feed/statuslist.expected.txt")));
    // Members left at their fresh value, such as partakeNum and recommended, leave no line, so the
    // expectation lists only members read as non-empty.
    QStringList topic = topicLines(run.result(5).value<TopicData>());
    QStringList expectedTopic{ "id=t-9", "name=Release week", "desc=All about the release", "topicPic=3",
                               "photoId=tp-1", "pictureId=tp-1", "classifyId=none",
                               QStringLiteral("admins=adm1:Admin One|adm2:管理员") };
    // Both sides are sorted because topicLines keeps member order while the expectation is written
    // freely.
    topic.sort();
    expectedTopic.sort();
    QCOMPARE(topic, expectedTopic);
    QCOMPARE(run.result(6).toInt(), 0);
}

void TstHttpDynamicFunReading::statusKeys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("lines");

    // The address is JSON text inside a JSON string, so the reader parses it a second time; the
    // two hot forms both join its parts with ";" but differ on the trailing one.
    const QByteArray address = R"({"address":"{\"province\":\"P\",\"city\":\"C\",\"district\":\"D\"}"})";
    QTest::newRow("hot list address ends with separator")
        << "hot" << address << "areaText" << QStringList{ "areaText=P;C;D;" };
    QTest::newRow("pinned hot address without it") << "hot pinned" << address << "areaText" << QStringList{ "areaText=P;C;D" };
    // An address that is not object text leaves the rest of the status readable: lat still comes
    // through as 3.
    QTest::newRow("address of digits only") << "owner" << QByteArray(R"({"address":"12345","lat":3})") << "lat"
                                            << QStringList{ "lat=3" };

    // In the owner list only 1 and true set the flag; 2, 0, false and null all leave it unset,
    // while a refresh takes 2 as set.
    for (const char *value : { "1", "true" })
        QTest::addRow("praise flag %s", value) << "owner" << QByteArray("{\"praiseFlag\":") + value + "}"
                                               << "praiseFlag" << QStringList{ "praiseFlag=true" };
    for (const char *value : { "2", "0", "false", "null" })
        QTest::addRow("praise flag %s", value) << "owner" << QByteArray("{\"praiseFlag\":") + value + "}"
                                               << "praiseFlag" << QStringList();
    QTest::newRow("refresh takes any praise flag") << "refresh" << QByteArray(R"({"praiseFlag":2})") << "praiseFlag"
                                                   << QStringList{ "praiseFlag=true" };

    // create is text in the record: a value above 2^31 and a negative one keep all their digits,
    // and a missing create reads as "0", unlike a refresh, which leaves it empty.
    QTest::newRow("create beyond 32 bits") << "home" << QByteArray(R"({"create":98765432109876})") << "create"
                                           << QStringList{ "create=98765432109876" };
    QTest::newRow("negative create stays negative") << "home" << QByteArray(R"({"create":-5})") << "create"
                                                    << QStringList{ "create=-5" };
    QTest::newRow("create missing") << "home" << QByteArray("{}") << "create" << QStringList{ "create=0" };
    QTest::newRow("refresh reads no create") << "refresh" << QByteArray(R"({"create":7,"uid":"u"})") << "create"
                                             << QStringList();

    // Only the first topic id is kept: an empty array gives "-1", a null array gives nothing, and
    // the single form keeps a text id as it stands.
    QTest::newRow("first topic") << "owner" << QByteArray(R"({"topics":[17,4]})") << "topicId" << QStringList{ "topicId=17" };
    QTest::newRow("no topics") << "owner" << QByteArray(R"({"topics":[]})") << "topicId" << QStringList{ "topicId=-1" };
    QTest::newRow("topics null") << "owner" << QByteArray(R"({"topics":null})") << "topicId" << QStringList();
    QTest::newRow("single takes topic text") << "single" << QByteArray(R"({"topics":["abc"]})") << "topicId"
                                             << QStringList{ "topicId=abc" };
    QTest::newRow("pinned hot reads no topic") << "hot pinned" << QByteArray(R"({"topics":[5],"title":"t"})")
                                               << "topicId" << QStringList();

    // Which members a reading fills depends on its form; the rows below pin down these differences
    // one member at a time.
    QTest::newRow("pinned list reads no forum flag") << "square pinned" << QByteArray(R"({"isForum":true})")
                                                     << "isForum" << QStringList();
    QTest::newRow("single takes the forum flag from the tag") << "single" << QByteArray(R"({"isForum":false})")
                                                              << "isForum" << QStringList{ "isForum=true" };
    QTest::newRow("home list reads no audit") << "home" << QByteArray(R"({"audited":3})") << "audited" << QStringList();
    QTest::newRow("owner list reads the audit") << "owner" << QByteArray(R"({"audited":3})") << "audited"
                                                << QStringList{ "audited=3" };
    QTest::newRow("pinned hot reads no title") << "hot pinned" << QByteArray(R"({"title":"t"})") << "title"
                                               << QStringList();
    QTest::newRow("pinned essence reads the title") << "essence pinned" << QByteArray(R"({"title":"t"})") << "title"
                                                    << QStringList{ "title=t" };

    // Share records are filled only for a non-zero type, and a missing type reads as the text "0".
    QTest::newRow("type 0 reads no info") << "owner" << QByteArray(R"({"type":0,"info":{"a":1}})") << "shareTopic"
                                          << QStringList();
    QTest::newRow("type missing") << "owner" << QByteArray(R"({"info":"{\"t\":\"x\"}"})") << "type"
                                  << QStringList{ "type=0" };

    // In both comment rows uid and nick come from replyUid and replyNick. Only when replyCMTId is
    // non-zero, as 12 below, do uid and nick also fill commenterUid and commenterNick.
    QTest::newRow("single comment without reply")
        << "single"
        << QByteArray(R"({"comments":[{"_id":1,"replyCMTId":0,"uid":"w","nick":"W","replyUid":"r","replyNick":"R"}]})")
        << "comments" << QStringList{ "comments[0].commentId=1", "comments[0].create=0", "comments[0].nick=R", "comments[0].replyCmtId=0",
                                      "comments[0].uid=r" };
    QTest::newRow("single comment replying")
        << "single"
        << QByteArray(R"({"comments":[{"_id":2,"replyCMTId":12,"uid":"w","nick":"W","replyUid":"r","replyNick":"R"}]})")
        << "comments" << QStringList{ "comments[0].commentId=2", "comments[0].create=0", "comments[0].commenterNick=W",
                                      "comments[0].commenterUid=w", "comments[0].nick=R",
                                      "comments[0].replyCmtId=12", "comments[0].uid=r" };
    // A scalar where an array is expected yields no items and no exception, unlike an object in
    // that place, which wrongTypesThrow expects to throw.
    QTest::newRow("scalar where a list is read") << "owner" << QByteArray(R"({"pictures":"p","praises":3})")
                                                 << "pictures" << QStringList();
}

void TstHttpDynamicFunReading::statusKeys()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, status);
    QFETCH(QString, member);
    QFETCH(QStringList, lines);

    // Only the member's own lines are compared, so other members the reading fills cannot break
    // the row; both sides are sorted because rows list their lines in any order.
    QStringList found = linesOf(readOne(form, status), member);
    found.sort();
    lines.sort();
    QCOMPARE(found, lines);
}

void TstHttpDynamicFunReading::wrongTypesThrow_data()
{
    QTest::addColumn<QByteArray>("status");

    // Each row gives one member the wrong JSON type or range, and the owner list reading must stop
    // with jsoncpp's Json::LogicError.
    QTest::newRow("text as object") << QByteArray(R"({"uid":{"a":1}})");
    QTest::newRow("id as text") << QByteArray(R"({"_id":"12"})");
    QTest::newRow("id beyond 64 bits") << QByteArray(R"({"_id":1e30})");
    QTest::newRow("count beyond 32 bits") << QByteArray(R"({"countComment":4294967296})");
    QTest::newRow("object where a list is read") << QByteArray(R"({"pictures":{"a":{"photoid":"p"}}})");
    QTest::newRow("comment as text") << QByteArray(R"({"comments":["c"]})");
    QTest::newRow("flag as text") << QByteArray(R"({"isForum":"yes"})");
    QTest::newRow("share text as object") << QByteArray(R"({"type":1,"info":{"topicId":"1"}})");
}

void TstHttpDynamicFunReading::wrongTypesThrow()
{
    QFETCH(QByteArray, status);
    // readOne catches nothing, so the reader's exception reaches the macro directly.
    QVERIFY_EXCEPTION_THROWN(readOne(QStringLiteral("owner"), status), Json::LogicError);
}

// A reply the list cannot be read from answers with the failure, once.
void TstHttpDynamicFunReading::wrongTypedReplyFails()
{
    m_world->server().setReply(QLatin1String(TopicStatusesPath),
                               CTestHttpServer::Reply::json(R"({"code":0,"data":{"statuses":[{"_id":"x"}]}})"));
    auto *worker = new HttpDynamicFun;
    CHttpWorkerRun run(worker, &HttpDynamicFun::signal_getDynamicDone);
    DynamicRequestData request;
    request.setReqType(DynamicRequestData::TopicTimeline);
    request.setTopicId(QStringLiteral("t-1"));
    worker->getDynamic(request, Tag);
    QVERIFY(run.waitUntilGone());

    // Still one emission, with success false, the request's topic id and tag, and an empty record
    // list.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), false);
    QCOMPARE(run.result(1).toString(), QStringLiteral("t-1"));
    QCOMPARE(run.result(3).toInt(), Tag);
    QVERIFY(run.result(4).value<QList<DynamicResponseData>>().isEmpty());
}

void TstHttpDynamicFunReading::noticeList()
{
    m_world->server().setReply(QLatin1String(NoticesPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("feed/notices.json"))));
    auto *worker = new HttpDynamicFun;
    CHttpWorkerRun run(worker, &HttpDynamicFun::signal_getNoticeContentDone);
    // A default request is enough because the served fixture decides the result; this signal has
    // the tag at index 1 and the records at 2.
    worker->getNoticeContent(DynamicRequestData(), Tag);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), true);
    QCOMPARE(run.result(1).toInt(), Tag);
    compareRecords(run.result(2).value<QList<DynamicResponseData>>(),
                   expectedBlocks(QStringLiteral("feed/notices.expected.txt")));
}

void TstHttpDynamicFunReading::topicClasses()
{
    m_world->server().setReply(QLatin1String(ClassesPath),
                               CTestHttpServer::Reply::json(httpFixture(QStringLiteral("feed/topicclasses.json"))));
    auto *worker = new HttpDynamicFun;
    CHttpWorkerRun run(worker, &HttpDynamicFun::signal_getTopicClassDone);
    // The class list signal carries the classes at index 2 and all their topics at index 3.
    worker->getTopicClassifyList(true, Tag);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), true);
    QCOMPARE(run.result(1).toInt(), Tag);
    QStringList classes;
    for (const TopicClassData &topicClass : run.result(2).value<QList<TopicClassData>>())
        classes << topicClass.id + QLatin1Char(':') + topicClass.name;
    // Class 3 stays in the class list even though the flat topic list below holds none of its
    // topics.
    QCOMPARE(classes, (QStringList{ "1:Work", "2:Life", "3:Empty" }));
    // One flat list, class after class, each topic naming its class; the
    // class list carries no detail.
    QList<QStringList> topics;
    for (const TopicData &topic : run.result(3).value<QList<TopicData>>())
        topics << topicLines(topic);
    QCOMPARE(topics, (QList<QStringList>{
                         { "id=11", "name=Release", "desc=d11", "photoId=ph11", "partakeNum=4", "classifyId=1",
                           "pictureId=ph11" },
                         { "id=12", "name=Hiring", "classifyId=1" },
                         { "id=21", "name=Lunch", "classifyId=2" },
                         { "id=22", "name=Sport", "classifyId=2" } }));
}

void TstHttpDynamicFunReading::topicLists_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("topic");

    // Only the topics of a class are read in detail.
    QTest::newRow("of a class") << "of a class"
                                << QStringList{ "id=8", "name=N", "classifyId=c-5", "recommended=true",
                                                "admins=a1:Al", "property=3" };
    // search and hot set classifyId to "none" for every topic and latest leaves it empty; none of
    // the three reads recommended, admins or property.
    QTest::newRow("search") << "search" << QStringList{ "id=8", "name=N", "classifyId=none" };
    QTest::newRow("latest") << "latest" << QStringList{ "id=8", "name=N" };
    QTest::newRow("hot") << "hot" << QStringList{ "id=8", "name=N", "classifyId=none" };
}

void TstHttpDynamicFunReading::topicLists()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, topic);

    // One reply serves all four operations. Topic 8 carries every detail member, including a
    // negative partakeNum that no form keeps, and topic 9 has a recommended value of 2 that must
    // not count as set.
    const QByteArray reply = R"({"code":0,"data":{"topicCount":2,"topics":[
        {"_id":8,"name":"N","partakeNum":-5,"recommended":1,"admin":[{"userId":"a1","nickName":"Al"}],"property":3},
        {"_id":9,"recommended":2}]}})";
    // A default reply answers whatever path the operation requests, so the rows need no setup for
    // each path.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(reply));
    auto *worker = new HttpDynamicFun;
    // Held by pointer because each branch attaches the run to a different finished signal.
    std::unique_ptr<CHttpWorkerRun> run;
    // Index of the topic list among the signal arguments: 2 for most operations, 3 for
    // getTopicListById's signal.
    int listArgument = 2;
    if (operation == QLatin1String("of a class")) {
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpDynamicFun::signal_getTopicListByIdDone);
        // The class id passed here, "c-5", is what classifyId holds in the expected topic; the
        // reply carries no class id.
        worker->getTopicListById(DynamicRequestData(), QStringLiteral("c-5"), Tag);
        listArgument = 3;
    } else if (operation == QLatin1String("search")) {
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpDynamicFun::signal_searchTopicDone);
        worker->searchTopic(DynamicRequestData(), QStringLiteral("k"), Tag);
    } else if (operation == QLatin1String("latest")) {
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpDynamicFun::signal_getLatestTopicDone);
        worker->getLatestTopic(false, Tag);
    } else {
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpDynamicFun::signal_getHotTopicsDone);
        worker->getHotTopics(DynamicRequestData(), Tag);
    }
    QVERIFY(run->waitUntilGone());

    QCOMPARE(run->results.size(), 1);
    QCOMPARE(run->result(0).toBool(), true);
    const QList<TopicData> topics = run->result(listArgument).value<QList<TopicData>>();
    QCOMPARE(topics.size(), 2);
    QStringList first = topicLines(topics.first());
    first.sort();
    topic.sort();
    QCOMPARE(first, topic);
    // recommended 2 reads as false, just as praiseFlag 2 does in the owner list.
    QVERIFY(!topics.last().recommended);
}

// A Q_OBJECT class declared in this .cpp needs its moc output included after it.
ORVANE_TEST_GUILESS_MAIN(TstHttpDynamicFunReading)
#include "tst_httpdynamicfunreading.moc"
