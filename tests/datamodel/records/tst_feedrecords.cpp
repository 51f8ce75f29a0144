/*
 * Tests the feed and favourite record types with QtTest. The types covered are the share parts
 * (topic, service, video, vote, link), the feed request and response records, and FavoriteData,
 * which holds one content record per favourite kind. Most slots are data-driven: a _data slot
 * builds rows of input JSON or field values with the expected result, and the slot of the same
 * name fetches each row, runs fromJson, toJson, parseContent, a copy or a conversion, and
 * compares. The helpers in the anonymous namespace build fixed sample parts, read a favourite from
 * raw bytes and list the content records a favourite holds, so rows can compare whole serialised
 * texts.
 */
#include "CJsonText.h"
#include "CTestRunner.h"
#include "DynamicRequestData.h"
#include "DynamicResponseData.h"
#include "FavoriteData.h"
#include "ServiceContentData.h"
#include "TopicClassData.h"
#include "TopicData.h"

#include <QtTest>

#include <memory>

namespace {

using Reread = QString (*)(const QString &);

// Parses the JSON into a fresh default Part and serialises it again. sharePartsJson uses this to
// check that reading the expected text and writing it back gives the same text.
template <class Part>
QString reread(const QString &json)
{
    Part part;
    // The result of fromJson is not checked here; a failed or partial read shows up in the caller
    // as a text that differs from the expected one.
    part.fromJson(json);
    return part.toJson();
}

// Parses text into a Json::Value with CJsonText::parse. On failure it only warns and returns the
// value as parse left it, so a caller still gets something to compare.
Json::Value parsed(const QString &json)
{
    Json::Value value;
    if (!CJsonText::parse(json, value))
        qWarning("not JSON: %s", qPrintable(json));
    return value;
}

// Decodes the bytes as UTF-8, parses them and reads the result into a new FavoriteData. The bool
// that fromJson returns goes to fits only when the caller passes a pointer. The favourite is
// returned even when the read failed, so a test can inspect the fields that were set anyway.
FavoriteData readFavorite(const QByteArray &element, bool *fits = nullptr)
{
    FavoriteData favorite;
    // Text that is not JSON still reaches fromJson, as whatever value parsed left.
    const bool read = favorite.fromJson(parsed(QString::fromUtf8(element)));
    if (fits)
        *fits = read;
    return favorite;
}

// The names of the content records a favourite holds, in a fixed order.
QStringList heldContents(const FavoriteData &favorite)
{
    // Each getter is tested as a pointer, with null meaning the record is not held. Rows compare
    // the whole list, so an extra record fails a test just as a missing one does.
    QStringList held;
    if (favorite.getServiceMessage())
        held << QStringLiteral("service");
    if (favorite.getChatMessage())
        held << QStringLiteral("chat");
    if (favorite.getWebMessage())
        held << QStringLiteral("web");
    if (favorite.getDynamicRequest())
        held << QStringLiteral("request");
    if (favorite.getDynamicResponse())
        held << QStringLiteral("response");
    return held;
}

// Sample topic share part. partakeNum is a parameter so rows can cover the empty case, which
// toJson writes as "0".
ShareTopicInfo topic(const QString &partakeNum)
{
    ShareTopicInfo part;
    part.topicId = QStringLiteral("t1");
    part.name = QStringLiteral("Lunch");
    part.desc = QStringLiteral("Where to eat");
    part.photoId = QStringLiteral("p1");
    part.partakeNum = partakeNum;
    return part;
}

// Sample video share part with every numeric field set. The video rows expect these values, such
// as size 2048, to stay unchanged when a read is refused.
ShareVideoInfo video()
{
    ShareVideoInfo part;
    part.id = QStringLiteral("v1");
    part.name = QStringLiteral("clip.mp4");
    part.size = 2048;
    part.duration = 15;
    part.rotation = 90;
    part.pictureId = QStringLiteral("vp1");
    part.pictureName = QStringLiteral("clip.jpg");
    part.pictureSize = 300;
    return part;
}

// Sample vote share part with shareMode true, so its JSON carries "sm" : true.
ShareVoteInfo vote()
{
    ShareVoteInfo part;
    part.voteId = QStringLiteral("vote1");
    part.voteName = QStringLiteral("Outing");
    part.voteDescribe = QStringLiteral("Pick a day");
    part.voteUid = QStringLiteral("u1");
    part.shareMode = true;
    return part;
}

// A favourite holding content of every kind, whatever its own kind.
FavoriteData stuffedFavorite(const QString &kind)
{
    // Every setter is called whatever the kind, so the copy tests can show which records a copy
    // keeps. content gets a fixed text so copies can be compared on it.
    FavoriteData favorite;
    favorite.favoriteType = kind;
    favorite.favoriteCode = 77;
    favorite.content = QStringLiteral("{}\n");
    FavoriteServiceContent service;
    service.title = QStringLiteral("article");
    favorite.setServiceMessage(service);
    FavoriteChatContent chat;
    chat.body = QStringLiteral("hello");
    favorite.setChatMessage(chat);
    FavoriteWebContent web;
    web.hlk = QStringLiteral("https://example.org");
    favorite.setWebMessage(web);
    DynamicRequestData request;
    request.content = QStringLiteral("post");
    favorite.setDynamicRequest(request);
    DynamicResponseData response;
    response.content = QStringLiteral("post");
    favorite.setDynamicResponse(response);
    return favorite;
}

// Builds the writer's half of a feed post with a vote share part. The address takes the
// semicolon-separated form that feedPostWrite expects to be split into province, city and
// district. type picks which share part is written as body.
DynamicRequestData feedPost(const QString &address, int type)
{
    DynamicRequestData request;
    request.statusUid = QStringLiteral("author");
    request.content = QStringLiteral("Sunny day");
    request.lat = 30.25;
    request.lng = 120.5;
    request.address = address;
    request.type = type;
    request.shareVote = vote();
    return request;
}

// Wraps a request in a dynamicMessage favourite, the form that feedPostWrite and
// feedPostAddressRoundTrip serialise.
FavoriteData feedFavorite(const DynamicRequestData &request)
{
    FavoriteData favorite;
    favorite.favoriteType = FavoriteData::kDynamicMessage;
    favorite.setDynamicRequest(request);
    return favorite;
}

} // namespace

// Registers the function-pointer type so that QTest::addColumn<Reread> and QFETCH can carry it in
// test rows.
Q_DECLARE_METATYPE(Reread)

class TstFeedrecords : public QObject
{
    Q_OBJECT

private slots:
    // Feed records.
    void requestDefaults();
    // Each _data slot below fills the rows that the slot of the same name runs, once per row.
    void sharePartsJson_data();
    void sharePartsJson();
    void voteShareMode_data();
    void voteShareMode();
    void videoPartRefusesWhatDoesNotFit_data();
    void videoPartRefusesWhatDoesNotFit();
    void responseCopyKeepsPartsAndLists();
    void requestCopyKeepsEveryPart();
    void registeredNames_data();
    void registeredNames();

    // Favourites.
    void favoriteCodes_data();
    void favoriteCodes();
    void favoriteKinds_data();
    void favoriteKinds();
    void chatBody_data();
    void chatBody();
    void wrongTypedContentKeepsNoRecord();
    void feedPostRead();
    void feedPostWrite_data();
    void feedPostWrite();
    void feedPostAddressRoundTrip();
    void contentMissingForKind_data();
    void contentMissingForKind();
    void copyKeepsOnlyItsKind_data();
    void copyKeepsOnlyItsKind();
    void copiesSurviveTheSource();
    void parseContent_data();
    void parseContent();
    void storedContentRebuildsWhatWasRead_data();
    void storedContentRebuildsWhatWasRead();
    void conversions();
};

// Checks the defaults of a new request and a new topic record, including the defaults that are not
// empty or zero: reply comment id "0", classifyId "none" and reqType UserTimeline.
void TstFeedrecords::requestDefaults()
{
    const DynamicRequestData request;
    // getReplyCmtId gives "0" rather than an empty text on a new request.
    QCOMPARE(request.getReplyCmtId(), QStringLiteral("0"));
    QCOMPARE(request.nickNum, 0);
    QCOMPARE(request.type, 0);
    QCOMPARE(request.lat, 0.0);
    QVERIFY(!request.isForum);
    QVERIFY(request.picUrls.isEmpty() && request.statusId.isEmpty());
    QCOMPARE(request.reqType, DynamicRequestData::UserTimeline);

    const TopicData topicData;
    QCOMPARE(topicData.partakeNum, 0);
    QCOMPARE(topicData.classifyId, QStringLiteral("none"));
}

// Each row holds a part's serialised text, the exact text expected and the reader for that part
// type. The expected texts have keys in sorted order, a three-space indent and a trailing newline.
// Topic's partakeNum is a string, the video numbers are integers and the vote mode is a boolean.
void TstFeedrecords::sharePartsJson_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Reread>("rereadPart");

    // An empty partakeNum is written as "0", so the two topic rows differ only in that value.
    QTest::newRow("topic without participants")
        << topic(QString()).toJson()
        << "{\n   \"desc\" : \"Where to eat\",\n   \"name\" : \"Lunch\",\n   \"partakeNum\" : \"0\",\n"
           "   \"photoId\" : \"p1\",\n   \"topicId\" : \"t1\"\n}\n"
        << &reread<ShareTopicInfo>;
    QTest::newRow("topic with participants")
        << topic(QStringLiteral("12")).toJson()
        << "{\n   \"desc\" : \"Where to eat\",\n   \"name\" : \"Lunch\",\n   \"partakeNum\" : \"12\",\n"
           "   \"photoId\" : \"p1\",\n   \"topicId\" : \"t1\"\n}\n"
        << &reread<ShareTopicInfo>;

    ShareServiceInfo service;
    service.iServiceCode = QStringLiteral("svc");
    service.title = QStringLiteral("News");
    service.hlink = QStringLiteral("h");
    QTest::newRow("service article")
        << service.toJson()
        << "{\n   \"content\" : \"\",\n   \"hlink\" : \"h\",\n   \"iServiceCode\" : \"svc\",\n   \"img\" : \"\",\n"
           "   \"mlink\" : \"\",\n   \"plink\" : \"\",\n   \"title\" : \"News\"\n}\n"
        << &reread<ShareServiceInfo>;
    // The video numbers must be written as JSON integers, not as strings.
    QTest::newRow("video, numbers as integers")
        << video().toJson()
        << "{\n   \"du\" : 15,\n   \"id\" : \"v1\",\n   \"n\" : \"clip.mp4\",\n   \"pid\" : \"vp1\",\n"
           "   \"pn\" : \"clip.jpg\",\n   \"psz\" : 300,\n   \"ro\" : 90,\n   \"sz\" : 2048\n}\n"
        << &reread<ShareVideoInfo>;
    QTest::newRow("vote, mode as boolean")
        << vote().toJson()
        << "{\n   \"n\" : \"Pick a day\",\n   \"sm\" : true,\n   \"t\" : \"Outing\",\n   \"uid\" : \"u1\",\n"
           "   \"vid\" : \"vote1\"\n}\n"
        << &reread<ShareVoteInfo>;

    // The link text holds quotes and an ampersand. The expected text shows each quote escaped with
    // a backslash and the ampersand left as it is.
    ShareLinkInfo link;
    link.title = QStringLiteral("Docs");
    link.img = QStringLiteral("i.png");
    link.link = QStringLiteral("https://example.org/a?b=1&c=\"2\"");
    QTest::newRow("link")
        << link.toJson()
        << "{\n   \"hlk\" : \"https://example.org/a?b=1&c=\\\"2\\\"\",\n   \"img\" : \"i.png\",\n   \"t\" : \"Docs\"\n}\n"
        << &reread<ShareLinkInfo>;
}

// First checks the writer against the expected text. Then it reads the expected text into a fresh
// part and writes it again, which must give the same text, so reader and writer agree on every
// key.
void TstFeedrecords::sharePartsJson()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QFETCH(Reread, rereadPart);

    QCOMPARE(written, expected);
    QCOMPARE(rereadPart(expected), expected);
}

// Rows pair a JSON body with the mode before the read and the mode after it. Only a JSON boolean
// changes shareMode. A number, a text or an absent key leaves the value the part already held. For
// that reason each such row starts from the opposite of what a conversion would give: 1 with
// false, 0 with true.
void TstFeedrecords::voteShareMode_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");

    QTest::newRow("true") << R"({"sm":true})" << false << true;
    QTest::newRow("false") << R"({"sm":false})" << true << false;
    QTest::newRow("number 1 keeps false") << R"({"sm":1})" << false << false;
    QTest::newRow("number 0 keeps true") << R"({"sm":0})" << true << true;
    QTest::newRow("text keeps the mode") << R"({"sm":"true"})" << false << false;
    QTest::newRow("missing keeps the mode") << R"({"vid":"v"})" << true << true;
}

void TstFeedrecords::voteShareMode()
{
    QFETCH(QString, json);
    QFETCH(bool, before);
    QFETCH(bool, after);

    // shareMode is set to before first, so an untouched field can be told apart from a written
    // one.
    ShareVoteInfo part;
    part.shareMode = before;
    part.fromJson(json);
    QCOMPARE(part.shareMode, after);
}

// Rows give a video JSON, whether the read should be accepted and the size expected afterwards. A
// real size is cut toward zero, so 7.9 gives 7, and a numeric id is accepted. These inputs make
// the read refused, leaving the sample's 2048: a size beyond 32 bits, text for a number, an object
// for a text, malformed text, or an array.
void TstFeedrecords::videoPartRefusesWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("size");

    QTest::newRow("fits") << R"({"id":"v2","sz":4096})" << true << 4096;
    QTest::newRow("real size is cut") << R"({"id":"v2","sz":7.9})" << true << 7;
    QTest::newRow("numeric id") << R"({"id":15,"sz":1})" << true << 1;
    QTest::newRow("size beyond 32 bits") << R"({"id":"v2","sz":4294967296})" << false << 2048;
    QTest::newRow("size as text") << R"({"id":"v2","sz":"4096"})" << false << 2048;
    QTest::newRow("object for a text") << R"({"id":{"x":1}})" << false << 2048;
    QTest::newRow("not JSON") << "{\"id\":" << false << 2048;
    QTest::newRow("array") << R"([{"id":"v2"}])" << false << 2048;
}

void TstFeedrecords::videoPartRefusesWhatDoesNotFit()
{
    QFETCH(QString, json);
    QFETCH(bool, read);
    QFETCH(int, size);

    // Starts from the full sample so that a refusal shows as nothing changed. A refused read must
    // leave the whole serialised part equal to the sample, so no field may be written partway.
    ShareVideoInfo part = video();
    part.fromJson(json);
    QCOMPARE(part.size, size);
    // Each accepted row sets an id other than "v1" (the numeric-id row gives 15), so the id tells
    // an accepted read from a refused one.
    QCOMPARE(part.id != QLatin1String("v1"), read);
    if (!read)
        QCOMPARE(part.toJson(), video().toJson());
}

// Builds the source on the heap and frees it before checking the copy. The checks fail if the
// copy's share vote, picture list, comments or praises depend on storage in the source.
void TstFeedrecords::responseCopyKeepsPartsAndLists()
{
    auto status = std::make_unique<DynamicResponseData>();
    status->setShareVote(vote());
    status->setPictures({QStringLiteral("p1"), QStringLiteral("p2")});
    DynamicResponseData comment;
    comment.content = QStringLiteral("nice");
    status->comments << comment;
    DynamicPraiseData praise;
    praise.uid = QStringLiteral("fan");
    status->praises << praise;

    const DynamicResponseData copy(*status);
    status.reset();
    QCOMPARE(copy.getShareVote().toJson(), vote().toJson());
    QCOMPARE(copy.pictures, (QStringList{"p1", "p2"}));
    QCOMPARE(copy.comments.size(), 1);
    QCOMPARE(copy.comments.first().content, QStringLiteral("nice"));
    QCOMPARE(copy.praises.first().uid, QStringLiteral("fan"));
}

// Same pattern for the request. Every share part is set, the source is freed, and each part of the
// copy is compared with a fresh sample, either by its text or by one field.
void TstFeedrecords::requestCopyKeepsEveryPart()
{
    auto request = std::make_unique<DynamicRequestData>();
    request->type = 5;
    request->shareTopic = topic(QStringLiteral("4"));
    request->shareVideo = video();
    request->shareVote = vote();
    request->shareService.title = QStringLiteral("News");
    request->shareLink.link = QStringLiteral("https://example.org");

    const DynamicRequestData copy(*request);
    request.reset();
    QCOMPARE(copy.shareTopic.toJson(), topic(QStringLiteral("4")).toJson());
    QCOMPARE(copy.shareVideo.toJson(), video().toJson());
    QCOMPARE(copy.shareVote.toJson(), vote().toJson());
    QCOMPARE(copy.shareService.title, QStringLiteral("News"));
    QCOMPARE(copy.shareLink.link, QStringLiteral("https://example.org"));
}

// Each row pairs the name a type is expected to be registered under with the id that qMetaTypeId
// gives it. The rows include list types and the nested enum spelled with its class prefix.
void TstFeedrecords::registeredNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("typeId");

    QTest::newRow("DynamicResponseData") << QByteArray("DynamicResponseData") << qMetaTypeId<DynamicResponseData>();
    QTest::newRow("QList<DynamicResponseData>")
        << QByteArray("QList<DynamicResponseData>") << qMetaTypeId<QList<DynamicResponseData>>();
    QTest::newRow("TopicData") << QByteArray("TopicData") << qMetaTypeId<TopicData>();
    QTest::newRow("QList<TopicData>") << QByteArray("QList<TopicData>") << qMetaTypeId<QList<TopicData>>();
    QTest::newRow("TopicClassData") << QByteArray("TopicClassData") << qMetaTypeId<TopicClassData>();
    QTest::newRow("QList<TopicClassData>")
        << QByteArray("QList<TopicClassData>") << qMetaTypeId<QList<TopicClassData>>();
    QTest::newRow("DynamicReqType") << QByteArray("DynamicRequestData::DynamicReqType")
                                    << qMetaTypeId<DynamicRequestData::DynamicReqType>();
    QTest::newRow("FavoriteData") << QByteArray("FavoriteData") << qMetaTypeId<FavoriteData>();
    QTest::newRow("QList<FavoriteData>") << QByteArray("QList<FavoriteData>") << qMetaTypeId<QList<FavoriteData>>();
}

void TstFeedrecords::registeredNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, typeId);

    // QMetaType::type looks the name up in the registry. A name that is not registered gives
    // UnknownType, and the compare fails.
    QCOMPARE(QMetaType::type(name.constData()), typeId);
}

// Each row is raw JSON spliced in as both the favourite code and the creation time. Integral
// values read exactly, including those written as reals or with an exponent. Fractions are cut
// toward zero, so -12.9 gives -12, and true reads as 1. null, text, an object and a real beyond
// 64-bit range all read as 0.
void TstFeedrecords::favoriteCodes_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("integer") << QByteArray("1700000000123") << Q_INT64_C(1700000000123);
    QTest::newRow("integral real") << QByteArray("1700000000123.0") << Q_INT64_C(1700000000123);
    QTest::newRow("exponent real") << QByteArray("1.700000000123e12") << Q_INT64_C(1700000000123);
    QTest::newRow("fraction cut") << QByteArray("12.9") << Q_INT64_C(12);
    QTest::newRow("negative fraction cut") << QByteArray("-12.9") << Q_INT64_C(-12);
    QTest::newRow("true") << QByteArray("true") << Q_INT64_C(1);
    QTest::newRow("null") << QByteArray("null") << Q_INT64_C(0);
    QTest::newRow("text") << QByteArray("\"12\"") << Q_INT64_C(0);
    QTest::newRow("object") << QByteArray("{}") << Q_INT64_C(0);
    QTest::newRow("beyond 64 bits") << QByteArray("1e30") << Q_INT64_C(0);
}

void TstFeedrecords::favoriteCodes()
{
    QFETCH(QByteArray, code);
    QFETCH(qint64, expected);

    // Both keys get the same token, so one row checks that favoriteCode and getCreateTime follow
    // the same rules. The element has no content key, and the result of fromJson is not checked.
    const FavoriteData favorite =
        readFavorite("{\"favoriteCode\":" + code + ",\"createTime\":" + code + ",\"favoriteType\":\"webMessage\"}");
    QCOMPARE(favorite.favoriteCode, expected);
    QCOMPARE(favorite.getCreateTime(), expected);
}

// Each row gives a server element, the kind expected, the records held and the exact text toJson
// writes. Each kind keeps only some keys when written: chat drops nickName, photoName,
// employeeCode and requestId, and web drops the same card keys but keeps creater. A feed post read
// from the server is held as a response but written as an empty object. invalidMessage and a
// missing kind hold nothing and write content as null.
void TstFeedrecords::favoriteKinds_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QString>("written");

    // The number 1 given for se comes back written as true, and every other service key is kept.
    QTest::newRow("service")
        << QByteArray(R"({"favoriteCode":5,"favoriteType":"serviceMessage","content":{"iServiceCode":"svc",
           "serviceName":"News desk","serviceIcon":"icon.png","title":"Headline","content":"Body","img":"i.png",
           "hlink":"h","plink":"p","mlink":"m","se":1}})")
        << "serviceMessage" << QStringList{"service"}
        << "{\n   \"content\" : {\n      \"content\" : \"Body\",\n      \"hlink\" : \"h\",\n"
           "      \"iServiceCode\" : \"svc\",\n      \"img\" : \"i.png\",\n      \"mlink\" : \"m\",\n"
           "      \"plink\" : \"p\",\n      \"se\" : true,\n      \"serviceIcon\" : \"icon.png\",\n"
           "      \"serviceName\" : \"News desk\",\n      \"title\" : \"Headline\"\n   },\n"
           "   \"favoriteType\" : \"serviceMessage\"\n}\n";
    QTest::newRow("chat; the card and request id stay behind")
        << QByteArray(R"({"favoriteType":"chatMessage","content":{"creater":"u1","employeeCode":"E7",
           "nickName":"Ann","photoName":"ann.jpg","subType":1,"body":"hi","requestId":"r9"}})")
        << "chatMessage" << QStringList{"chat"}
        << "{\n   \"content\" : {\n      \"body\" : \"hi\",\n      \"creater\" : \"u1\",\n      \"subType\" : 1\n"
           "   },\n   \"favoriteType\" : \"chatMessage\"\n}\n";
    QTest::newRow("web; the card stays behind")
        << QByteArray(R"({"favoriteType":"webMessage","content":{"creater":"u1","employeeCode":"E7",
           "nickName":"Ann","photoName":"ann.jpg","t":"Docs","img":"i.png","hlk":"https://example.org"}})")
        << "webMessage" << QStringList{"web"}
        << "{\n   \"content\" : {\n      \"creater\" : \"u1\",\n      \"hlk\" : \"https://example.org\",\n"
           "      \"img\" : \"i.png\",\n      \"t\" : \"Docs\"\n   },\n   \"favoriteType\" : \"webMessage\"\n}\n";
    QTest::newRow("feed post read as the server's post, written from none")
        << QByteArray(R"({"favoriteType":"dynamicMessage","content":{"creater":"u1","content":"Sunny"}})")
        << "dynamicMessage" << QStringList{"response"}
        << "{\n   \"content\" : {},\n   \"favoriteType\" : \"dynamicMessage\"\n}\n";
    // An empty content object still gives a chat record, written with empty body and creater and
    // subType 0.
    QTest::newRow("content without keys")
        << QByteArray(R"({"favoriteType":"chatMessage","content":{}})") << "chatMessage" << QStringList{"chat"}
        << "{\n   \"content\" : {\n      \"body\" : \"\",\n      \"creater\" : \"\",\n      \"subType\" : 0\n"
           "   },\n   \"favoriteType\" : \"chatMessage\"\n}\n";
    QTest::newRow("placeholder")
        << QByteArray(R"({"favoriteType":"invalidMessage","content":{"t":"x"}})") << "invalidMessage"
        << QStringList() << "{\n   \"content\" : null,\n   \"favoriteType\" : \"invalidMessage\"\n}\n";
    QTest::newRow("no kind, no content")
        << QByteArray(R"({"favoriteCode":1})") << "" << QStringList()
        << "{\n   \"content\" : null,\n   \"favoriteType\" : \"\"\n}\n";
}

void TstFeedrecords::favoriteKinds()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, kind);
    QFETCH(QStringList, held);
    QFETCH(QString, written);

    // Every row must read successfully. content must also equal the server's content value laid
    // out by writeStyled, so the raw text is kept even for keys the record drops.
    bool fits = false;
    const FavoriteData favorite = readFavorite(element, &fits);
    QVERIFY(fits);
    QCOMPARE(favorite.getFavoriteType(), kind);
    QCOMPARE(heldContents(favorite), held);
    QCOMPARE(favorite.toJson(), written);
    // The content text is the server's object as it came, laid out indented.
    QCOMPARE(favorite.content, CJsonText::writeStyled(parsed(QString::fromUtf8(element))["content"]));
}

// The chat body is read as text. A JSON string is taken as it is, and an object is stored as its
// styled JSON text. A number, an array or null give an empty body, yet the chat record still
// exists and still reads subType 2.
void TstFeedrecords::chatBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text") << QByteArray(R"("{\"t\":\"hi\"}")") << R"({"t":"hi"})";
    QTest::newRow("object") << QByteArray(R"({"t":"hi","ff":"Arial"})")
                            << "{\n   \"ff\" : \"Arial\",\n   \"t\" : \"hi\"\n}\n";
    QTest::newRow("number") << QByteArray("42") << "";
    QTest::newRow("array") << QByteArray(R"(["hi"])") << "";
    QTest::newRow("null") << QByteArray("null") << "";
}

void TstFeedrecords::chatBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    const FavoriteData favorite =
        readFavorite(R"({"favoriteType":"chatMessage","content":{"subType":2,"body":)" + body + "}}");
    QVERIFY(favorite.getChatMessage());
    QCOMPARE(favorite.getChatMessage()->body, expected);
    QCOMPARE(favorite.getChatMessage()->subType, 2);
}

// When content keys have the wrong JSON types, fromJson reports failure and the kind's record is
// left absent. favoriteCode, favoriteType and the raw content text are still set, and the chat
// writes its content as an empty object. A feed post with a text lat and an object for pictures
// fails the same way, as does a web favourite whose content is an array.
void TstFeedrecords::wrongTypedContentKeepsNoRecord()
{
    // fits starts true, so the check shows that readFavorite wrote false into it. Each later call
    // overwrites it again.
    bool fits = true;
    const FavoriteData chat =
        readFavorite(R"({"favoriteCode":9,"favoriteType":"chatMessage","content":{"subType":"1","body":"hi"}})", &fits);
    QVERIFY(!fits);
    QCOMPARE(chat.favoriteCode, Q_INT64_C(9));
    QCOMPARE(chat.favoriteType, FavoriteData::kChatMessage);
    QVERIFY(!chat.getChatMessage());
    QVERIFY(chat.content.contains(QLatin1String("\"subType\" : \"1\"")));
    QCOMPARE(chat.toJson(), QStringLiteral("{\n   \"content\" : {},\n   \"favoriteType\" : \"chatMessage\"\n}\n"));

    const FavoriteData post =
        readFavorite(R"({"favoriteType":"dynamicMessage","content":{"lat":"30.1","pictures":{"photoid":"p"}}})", &fits);
    QVERIFY(!fits);
    QVERIFY(!post.getDynamicResponse());

    const FavoriteData array = readFavorite(R"({"favoriteType":"webMessage","content":[1,2]})", &fits);
    QVERIFY(!fits);
    QVERIFY(!array.getWebMessage());
}

// Builds a server feed post and checks how it maps into a DynamicResponseData. creater becomes
// uid, nickName becomes nick, and photoName becomes favoritePhotoName while photoName stays empty.
// The real create value becomes the integer text "1700000000123". Integer type 4 becomes "4" and
// picks the vote part read from the body text. A numeric photoid is kept as its text. The address
// is JSON text whose province, city and district are joined with no separator.
void TstFeedrecords::feedPostRead()
{
    const QString voteBody = vote().toJson();
    Json::Value element(Json::objectValue);
    element["favoriteType"] = "dynamicMessage";
    Json::Value &post = element["content"];
    post["creater"] = "u1";
    post["nickName"] = "Ann";
    post["employeeCode"] = "E7";
    post["photoName"] = "ann.jpg";
    post["content"] = "Sunny day";
    post["create"] = 1700000000123.0;
    post["type"] = 4;
    post["body"] = CJsonText::toStd(voteBody);
    // An integer lat still reads as 30.0.
    post["lat"] = 30;
    post["lng"] = 120.5;
    post["address"] = "{\"city\":\"Hangzhou\",\"district\":\"Xihu\",\"province\":\"Zhejiang\"}";
    post["pictures"][0]["photoid"] = "p1";
    post["pictures"][1]["photoid"] = 2;

    FavoriteData favorite;
    QVERIFY(favorite.fromJson(element));
    const DynamicResponseData *response = favorite.getDynamicResponse();
    QVERIFY(response);
    QVERIFY(!favorite.getDynamicRequest());
    QCOMPARE(response->uid, QStringLiteral("u1"));
    QCOMPARE(response->nick, QStringLiteral("Ann"));
    QCOMPARE(response->employeeCode, QStringLiteral("E7"));
    QCOMPARE(response->favoritePhotoName, QStringLiteral("ann.jpg"));
    QVERIFY(response->photoName.isEmpty());
    QCOMPARE(response->content, QStringLiteral("Sunny day"));
    QCOMPARE(response->create, QStringLiteral("1700000000123"));
    QCOMPARE(response->getType(), QStringLiteral("4"));
    QCOMPARE(response->shareVote.toJson(), voteBody);
    QVERIFY(response->shareTopic.topicId.isEmpty());
    QCOMPARE(response->location.lat, 30.0);
    QCOMPARE(response->location.lng, 120.5);
    QCOMPARE(response->location.address, QStringLiteral("ZhejiangHangzhouXihu"));
    QCOMPARE(response->pictures, (QStringList{"p1", "2"}));

    // A type given as a real is no share type, and an address that is no
    // JSON text gives no address.
    post["type"] = 4.0;
    post["address"] = "Zhejiang Hangzhou";
    // The same favourite is read a second time. Neither the type nor the vote from the first read
    // survives.
    QVERIFY(favorite.fromJson(element));
    QVERIFY(favorite.getDynamicResponse()->type.isEmpty());
    QVERIFY(favorite.getDynamicResponse()->shareVote.voteId.isEmpty());
    QVERIFY(favorite.getDynamicResponse()->location.address.isEmpty());

    // A topic body given as the object itself.
    post["type"] = "1";
    post["body"] = parsed(topic(QStringLiteral("3")).toJson());
    QVERIFY(favorite.fromJson(element));
    QCOMPARE(favorite.getDynamicResponse()->shareTopic.toJson(), topic(QStringLiteral("3")).toJson());
}

// Rows give the request address and share type, with the address text and body expected in the
// written post. The address is split at semicolons into province, city and district, with missing
// parts written as empty, and stored as a styled JSON string. An empty address is written as an
// empty string. Type 0 writes type but no body. Types 7 and -1 write neither key, and type 4
// writes the vote text as body.
void TstFeedrecords::feedPostWrite_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("addressText");
    QTest::addColumn<QString>("body");

    const QString vote = ::vote().toJson();
    // Builds the styled text the writer should produce. Keys come out sorted, so city is first,
    // although the arguments follow province order.
    const auto place = [](const char *province, const char *city, const char *district) {
        return QStringLiteral("{\n   \"city\" : \"%1\",\n   \"district\" : \"%2\",\n   \"province\" : \"%3\"\n}\n")
            .arg(QLatin1String(city), QLatin1String(district), QLatin1String(province));
    };
    QTest::newRow("three parts") << "Zhejiang;Hangzhou;Xihu" << 4 << place("Zhejiang", "Hangzhou", "Xihu") << vote;
    QTest::newRow("no address") << "" << 4 << "" << vote;
    QTest::newRow("two parts") << "Zhejiang;Hangzhou" << 4 << place("Zhejiang", "Hangzhou", "") << vote;
    QTest::newRow("one part") << "Zhejiang" << 4 << place("Zhejiang", "", "") << vote;
    QTest::newRow("no share part") << "" << 0 << "" << "-";
    QTest::newRow("unknown share type") << "" << 7 << "" << "";
    QTest::newRow("negative share type") << "" << -1 << "" << "";
}

void TstFeedrecords::feedPostWrite()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QString, addressText);
    QFETCH(QString, body); // "-" for "type" 0 without a body, "" for neither key

    // Serialises a favourite around the request and parses it back, so the checks look at JSON
    // values rather than exact text.
    const Json::Value written = parsed(feedFavorite(feedPost(address, type)).toJson());
    QCOMPARE(QString::fromStdString(written["favoriteType"].asString()), FavoriteData::kDynamicMessage);
    const Json::Value &post = written["content"];
    QCOMPARE(QString::fromStdString(post["creater"].asString()), QStringLiteral("author"));
    QCOMPARE(QString::fromStdString(post["content"].asString()), QStringLiteral("Sunny day"));
    QCOMPARE(post["lat"].asDouble(), 30.25);
    QCOMPARE(post["lng"].asDouble(), 120.5);
    // address is always a string value, even when it is empty.
    QVERIFY(post["address"].isString());
    QCOMPARE(QString::fromStdString(post["address"].asString()), addressText);
    // No picUrls were set, so no pictures key is written at all.
    QVERIFY(!post.isMember("pictures"));
    if (body.isEmpty()) {
        QVERIFY(!post.isMember("type"));
        QVERIFY(!post.isMember("body"));
    } else if (body == QLatin1String("-")) {
        QCOMPARE(post["type"].asInt(), 0);
        QVERIFY(!post.isMember("body"));
    } else {
        QCOMPARE(post["type"].asInt(), type);
        QCOMPARE(QString::fromStdString(post["body"].asString()), body);
    }
}

// Writes a post with three pictures and reads the written text back as if the server had sent it.
// Sizes are matched to pictures by position: "1024" gives 1024, the unparsable "x" gives 0, and
// the third picture, which has no size, also gets 0. The read side joins the address parts, keeps
// lat and the author, turns type 3 into "3" with the video part, and keeps the picture ids.
void TstFeedrecords::feedPostAddressRoundTrip()
{
    DynamicRequestData request = feedPost(QStringLiteral("Zhejiang;Hangzhou;Xihu"), 3);
    request.shareVideo = video();
    request.picUrls = QStringList{"p1", "p2", "p3"};
    request.picSizes = QStringList{"1024", "x"}; // the third size is missing
    const QString written = feedFavorite(request).toJson();

    const Json::Value pictures = parsed(written)["content"]["pictures"];
    QCOMPARE(pictures.size(), 3u);
    QCOMPARE(pictures[0]["size"].asInt64(), Q_INT64_C(1024));
    QCOMPARE(pictures[1]["size"].asInt64(), Q_INT64_C(0));
    QCOMPARE(pictures[2]["size"].asInt64(), Q_INT64_C(0));
    QCOMPARE(QString::fromStdString(pictures[2]["photoid"].asString()), QStringLiteral("p3"));

    // What the writer sends is what the reader takes back from the server.
    FavoriteData reread;
    // The writer produces a request, yet the reader builds a response from the same text, so both
    // sides must use the same keys for these fields.
    QVERIFY(reread.fromJson(parsed(written)));
    const DynamicResponseData *response = reread.getDynamicResponse();
    QVERIFY(response);
    QCOMPARE(response->location.address, QStringLiteral("ZhejiangHangzhouXihu"));
    QCOMPARE(response->location.lat, 30.25);
    QCOMPARE(response->uid, QStringLiteral("author"));
    QCOMPARE(response->type, QStringLiteral("3"));
    QCOMPARE(response->shareVideo.toJson(), video().toJson());
    QCOMPARE(response->pictures, (QStringList{"p1", "p2", "p3"}));
}

// Pairs each kind with how its content is written when that kind's own record is absent: an empty
// object for the four content kinds, null for the placeholder.
void TstFeedrecords::contentMissingForKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("content");

    QTest::newRow("feed post without request") << FavoriteData::kDynamicMessage << "{}";
    QTest::newRow("chat without chat content") << FavoriteData::kChatMessage << "{}";
    QTest::newRow("service without service content") << FavoriteData::kServiceMessage << "{}";
    QTest::newRow("web without web content") << FavoriteData::kWebMessage << "{}";
    QTest::newRow("placeholder") << FavoriteData::kInvalidMessage << "null";
}

void TstFeedrecords::contentMissingForKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, content);

    // Only a response is set, and no kind writes a response, so every row shows the fallback for
    // its kind.
    FavoriteData favorite;
    favorite.favoriteType = kind;
    DynamicResponseData response; // the reader's half of a feed post is not written
    response.content = QStringLiteral("server post");
    favorite.setDynamicResponse(response);
    QCOMPARE(favorite.toJson(),
             QStringLiteral("{\n   \"content\" : %1,\n   \"favoriteType\" : \"%2\"\n}\n").arg(content, kind));
}

// Rows list the records a copy keeps for each kind: the one matching record, both request and
// response for a feed post, and none for the placeholder or a missing kind.
void TstFeedrecords::copyKeepsOnlyItsKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("service") << FavoriteData::kServiceMessage << QStringList{"service"};
    QTest::newRow("chat") << FavoriteData::kChatMessage << QStringList{"chat"};
    QTest::newRow("web") << FavoriteData::kWebMessage << QStringList{"web"};
    QTest::newRow("feed post") << FavoriteData::kDynamicMessage << QStringList{"request", "response"};
    QTest::newRow("placeholder") << FavoriteData::kInvalidMessage << QStringList();
    QTest::newRow("no kind") << QString() << QStringList();
}

void TstFeedrecords::copyKeepsOnlyItsKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, kept);

    // The source holds all five records. The copy keeps only those its kind names, but it keeps
    // the code and the content text and writes the same JSON, because toJson writes only the
    // kind's record.
    const FavoriteData original = stuffedFavorite(kind);
    const FavoriteData copy(original);
    QCOMPARE(heldContents(copy), kept);
    QCOMPARE(copy.favoriteCode, Q_INT64_C(77));
    QCOMPARE(copy.content, original.content);
    QCOMPARE(copy.toJson(), original.toJson());

    // Through a container and a QVariant, as a queued signal carries it.
    const QList<FavoriteData> list{original};
    // Building the list, converting to a QVariant and taking the value back all copy the
    // favourite, so the same filtering must apply.
    QCOMPARE(heldContents(list.first()), kept);
    QCOMPARE(heldContents(QVariant::fromValue(original).value<FavoriteData>()), kept);
}

// Covers copy construction, assignment over a favourite of another kind and self-assignment, then
// frees the source. Assignment keeps all five records of the stuffed source, so assigned holds a
// chat record although its kind is web. Self-assignment must leave the records readable.
void TstFeedrecords::copiesSurviveTheSource()
{
    auto source = std::make_unique<FavoriteData>(stuffedFavorite(FavoriteData::kWebMessage));
    const FavoriteData copy(*source);
    FavoriteData assigned = stuffedFavorite(FavoriteData::kChatMessage);
    assigned = *source;
    FavoriteData self = stuffedFavorite(FavoriteData::kServiceMessage);
    const FavoriteData &alias = self;
    self = alias;
    source.reset();

    QCOMPARE(copy.getWebMessage()->hlk, QStringLiteral("https://example.org"));
    QCOMPARE(assigned.getFavoriteType(), FavoriteData::kWebMessage);
    QCOMPARE(heldContents(assigned), (QStringList{"service", "chat", "web", "request", "response"}));
    QCOMPARE(assigned.getWebMessage()->hlk, QStringLiteral("https://example.org"));
    QCOMPARE(assigned.getChatMessage()->body, QStringLiteral("hello"));
    QCOMPARE(self.getServiceMessage()->title, QStringLiteral("article"));

    // Replacing a content leaves the copies alone.
    FavoriteChatContent other;
    other.body = QStringLiteral("changed");
    // Replacing assigned's chat record must leave self's own chat record, which also says hello,
    // untouched.
    assigned.setChatMessage(other);
    QCOMPARE(assigned.getChatMessage()->body, QStringLiteral("changed"));
    QCOMPARE(self.getChatMessage()->body, QStringLiteral("hello"));
}

// Rows give content text and the service title expected after parseContent. Any object replaces
// the stored record, and one with no keys clears the title. Text that is not JSON, an array, a
// title of the wrong type or an empty string leave the stored record and its title "Stored".
void TstFeedrecords::parseContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("title");

    QTest::newRow("service object") << R"({"title":"Fresh","se":true})" << "Fresh";
    QTest::newRow("object without keys") << "{}" << "";
    QTest::newRow("not JSON") << "Fresh" << "Stored";
    QTest::newRow("array") << R"(["Fresh"])" << "Stored";
    QTest::newRow("wrong-typed title") << R"({"title":["Fresh"]})" << "Stored";
    QTest::newRow("empty") << "" << "Stored";
}

void TstFeedrecords::parseContent()
{
    QFETCH(QString, content);
    QFETCH(QString, title);

    // The stored record is set first, so a refused parse can be told apart from an accepted one.
    FavoriteData favorite;
    favorite.favoriteType = FavoriteData::kServiceMessage;
    FavoriteServiceContent stored;
    stored.title = QStringLiteral("Stored");
    favorite.setServiceMessage(stored);

    favorite.parseContent(content);
    QVERIFY(favorite.getServiceMessage());
    QCOMPARE(favorite.getServiceMessage()->title, title);
}

// Rows cover content bytes as the server might send them. As the row names say, these are
// multibyte text, a broken byte, an encoded surrogate, a sequence cut off at the end, and a key
// that differs from title only after an escaped NUL.
void TstFeedrecords::storedContentRebuildsWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("content"); // the server's bytes

    QTest::newRow("Chinese") << QByteArray(R"({"title":")" "\xe6\x96\xb0\xe9\x97\xbb" R"("})");
    QTest::newRow("broken byte before a letter") << QByteArray(R"({"title":")" "\xce" R"(ews desk"})");
    QTest::newRow("encoded surrogate") << QByteArray(R"({"title":")" "\xed\xa0\x80" R"(x"})");
    QTest::newRow("cut off at the end") << QByteArray(R"({"title":"desk)" "\xe6\x96" R"("})");
    QTest::newRow("NUL in a key") << QByteArray(R"({"title":"Shown","title\u0000x":"Other"})");
}

// The store keeps the content text and rebuilds the favourite from it; the
// rebuilt one must hold what the reader took from the same reply.
void TstFeedrecords::storedContentRebuildsWhatWasRead()
{
    QFETCH(QByteArray, content);

    // The content bytes are spliced into a full serviceMessage element, so the normal reader
    // handles them.
    const QByteArray reply = QByteArray(R"({"favoriteType":"serviceMessage","content":)") + content + '}';
    Json::Value element;
    QVERIFY(CJsonText::parse(reply, element));
    FavoriteData read;
    QVERIFY(read.fromJson(element));
    QVERIFY(read.getServiceMessage());

    FavoriteData stored;
    stored.favoriteType = FavoriteData::kServiceMessage;
    // getContent gives the text the reader kept. Parsing it into a fresh favourite must give the
    // same title and the same written JSON, whatever the reader did with odd bytes.
    stored.parseContent(read.getContent());
    QVERIFY(stored.getServiceMessage());
    QCOMPARE(stored.getServiceMessage()->title, read.getServiceMessage()->title);
    QCOMPARE(stored.toJson(), read.toJson());
}

// Checks the constructors and converters between FavoriteData and other records. A card becomes a
// serviceMessage that keeps code, se and links but has no service name. Converting back gives type
// "2" whatever the card's type was and drops the label, and a default favourite gives an empty
// type. A link becomes a webMessage that converts back unchanged. A chat content becomes a
// chatMessage whose JSON keeps requestId.
void TstFeedrecords::conversions()
{
    ServiceContentData card;
    card.setSc(QStringLiteral("svc"));
    card.setType(QStringLiteral("5"));
    card.setTitle(QStringLiteral("Headline"));
    card.setContent(QStringLiteral("Body"));
    card.setImg(QStringLiteral("i.png"));
    card.setHlink(QStringLiteral("h"));
    card.setPlink(QStringLiteral("p"));
    card.setMlink(QStringLiteral("m"));
    card.setLabel(QStringLiteral("not carried"));
    card.setSe(true);

    const FavoriteData service(card);
    QCOMPARE(service.favoriteType, FavoriteData::kServiceMessage);
    QCOMPARE(service.getServiceMessage()->iServiceCode, QStringLiteral("svc"));
    QVERIFY(service.getServiceMessage()->se);
    QVERIFY(service.getServiceMessage()->serviceName.isEmpty());
    const ServiceContentData part = service.toServicePart();
    QCOMPARE(part.getType(), QStringLiteral("2"));
    QCOMPARE(part.getSc(), QStringLiteral("svc"));
    QCOMPARE(part.getTitle(), QStringLiteral("Headline"));
    QCOMPARE(part.getMlink(), QStringLiteral("m"));
    QVERIFY(part.getLabel().isEmpty());
    QVERIFY(FavoriteData().toServicePart().getType().isEmpty());

    // A ShareServiceInfo built from the same card copies code, content and links straight across.
    const ShareServiceInfo article(card);
    QCOMPARE(article.iServiceCode, QStringLiteral("svc"));
    QCOMPARE(article.content, QStringLiteral("Body"));
    QCOMPARE(article.plink, QStringLiteral("p"));

    ShareLinkInfo link;
    link.title = QStringLiteral("Docs");
    link.img = QStringLiteral("i.png");
    link.link = QStringLiteral("https://example.org");
    const FavoriteData web(link);
    QCOMPARE(web.favoriteType, FavoriteData::kWebMessage);
    QCOMPARE(web.toShareLinkInfo().toJson(), link.toJson());
    // A default favourite converts to a default link, whose text equals that of ShareLinkInfo().
    QCOMPARE(FavoriteData().toShareLinkInfo().toJson(), ShareLinkInfo().toJson());

    FavoriteChatContent message;
    message.subType = 1;
    message.body = QStringLiteral("hi");
    message.requestId = QStringLiteral("r1");
    const FavoriteData chat(message);
    QCOMPARE(chat.favoriteType, FavoriteData::kChatMessage);
    // A chat built from a content record keeps requestId when written. A chat read from the server
    // in favoriteKinds does not.
    QVERIFY(chat.toJson().contains(QLatin1String("\"requestId\" : \"r1\"")));
}

ORVANE_TEST_GUILESS_MAIN(TstFeedrecords)
#include "tst_feedrecords.moc"
