/*
 * Checks that each chat body record reads and writes its JSON exactly as expected. A table maps a
 * short part name to readOver<T>. That function reads a well-formed seed and then the body under
 * test into one record, and returns an Outcome holding whether the second read succeeded, the
 * state before and after it, and the written form. Data-driven slots push part names and bodies
 * through that table, so a new part needs a readers() entry and, to join the refusal rows, a
 * seeds() entry. The direct slots cover single-record conversions and escaping, the combined
 * record's picture collection and its preview.
 */
#include "ChatBodyData.h"
#include "CombinedMessageData.h"
#include "CTestRunner.h"
#include "NestedBodyData.h"
#include "PeerBodyData.h"
#include "VoteMessageData.h"

#include <QtTest>

#include <functional>

namespace {

// A body part as one text: its body for the parts that write one, the fields
// joined otherwise.
template <class Part>
QString writtenOf(const Part &part)
{
    return part.toJson();
}

// Code and message form the state, so code 12 with message "failed" gives "12|failed", and an
// emptied record gives "0|".
QString writtenOf(const ErrorBodyData &error)
{
    return QString::number(error.getErrCode()) + QLatin1Char('|') + error.getMessage();
}

QString writtenOf(const RequestBodyData &request)
{
    // Fields join in a fixed order, and the two numbers go through QString::number, so an empty
    // request ends in "|0|0" rather than in empty places.
    return QStringList { request.getReqId(), request.getP(), request.getUserId(), request.getName(),
                         request.getCpn(), request.getRs(), QString::number(request.getStatus()),
                         QString::number(request.getAu()) }
        .join(QLatin1Char('|'));
}

QString writtenOf(const RoomRequestBodyData &request)
{
    // Members count only by number here; their names and ids enter through getMemberNames and
    // getMemberIds, so a change to the member list shows in three places.
    return QStringList { request.getS(), request.getSid(), request.getRs(), request.getRn(), request.getRid(),
                         request.getInfo(), QString::number(request.getMembers().size()),
                         request.getMemberNames(), QString::number(request.getSt()),
                         QString::number(request.getHsy()), request.getMemberIds(), request.getReqId(),
                         request.getAuName(), request.getAuId(), QString::number(request.getSc()) }
        .join(QLatin1Char('|'));
}

QString writtenOf(const TypedRequestBodyData &request)
{
    // tp comes first and state last, so tp 1 with title T and content C gives "1|T|C|||||||0", the
    // form the typed-request rows expect.
    return QStringList { QString::number(request.getTp()), request.getT(), request.getC(), request.getUid(),
                         request.getN(), request.getC2(), request.getP(), request.getReqId(),
                         request.getType(), QString::number(request.getState()) }
        .join(QLatin1Char('|'));
}

// Everything a reader may change.
template <class Part>
QString stateOf(const Part &part)
{
    return writtenOf(part);
}

// Adds the picture file ids, which the written form shown in these tests never holds, so a read
// that only collects pictures still counts as a change.
QString stateOf(const CombinedMessageData &combined)
{
    return combined.toJson() + QLatin1Char('|') + combined.getPictureFileIds().join(QLatin1Char(','));
}

template <class Part>
bool readInto(Part &part, const QString &body)
{
    // For every part but the combined one, fromJson's own return value is the verdict.
    return part.fromJson(body);
}

// The combined reader reports nothing; a changed record stands for success.
bool readInto(CombinedMessageData &combined, const QString &body)
{
    // Because success is judged against a snapshot, a body that reads to the same record as before
    // counts as a failure. The round-trip and odd-input tests start from an empty record, so their
    // combined bodies must change it.
    const QString before = stateOf(combined);
    combined.fromJson(body);
    return stateOf(combined) != before;
}

// Result of one readOver call: read is the verdict on the second body, before and after are
// stateOf around that read, and written is writtenOf after it.
struct Outcome
{
    bool read = false;
    QString before;
    QString after;
    QString written;
};

// Reads seed, then body, into one record.
template <class Part>
Outcome readOver(const QString &seed, const QString &body)
{
    // One record takes both reads, so a refused body has a filled record to leave untouched.
    Part part;
    // The seed read's verdict is ignored; callers passing QString() still run this read.
    readInto(part, seed);
    Outcome outcome;
    outcome.before = stateOf(part);
    outcome.read = readInto(part, body);
    outcome.after = stateOf(part);
    outcome.written = writtenOf(part);
    return outcome;
}

using Reader = std::function<Outcome(const QString &, const QString &)>;

// Keys are the part names used in the test tables. value() on an unknown name returns an empty
// std::function, and calling that throws std::bad_function_call.
const QHash<QString, Reader> &readers()
{
    // A function-local static, built once on first use and shared by all slots.
    static const QHash<QString, Reader> table {
        { "text", readOver<TextBodyData> },
        { "font", readOver<FontTextBodyData> },
        { "picture", readOver<PictureBodyData> },
        { "rich", readOver<RichTextBodyData> },
        { "location", readOver<LocationBodyData> },
        { "video", readOver<VideoBodyData> },
        { "voice", readOver<VoiceBodyData> },
        { "file", readOver<FileBodyData> },
        { "receipt", readOver<FileReceiptBodyData> },
        { "contact", readOver<ContactCardBodyData> },
        { "service", readOver<ServiceCardBodyData> },
        { "vote", readOver<VoteMessageData> },
        { "link", readOver<LinkBodyData> },
        { "idName", readOver<IdNameBodyData> },
        { "idDesc", readOver<IdDescBodyData> },
        { "agent", readOver<AgentSessionBodyData> },
        { "error", readOver<ErrorBodyData> },
        { "request", readOver<RequestBodyData> },
        { "room", readOver<RoomRequestBodyData> },
        { "typed", readOver<TypedRequestBodyData> },
        { "reference", readOver<ReferenceBodyData> },
        { "combined", readOver<CombinedMessageData> },
    };
    return table;
}

// One well-formed body per part, read before the bad one.
const QHash<QString, QString> &seeds()
{
    // Text and vote have no entry, so the bad-body rows, which loop over these keys, leave them
    // out.
    static const QHash<QString, QString> table {
        { "font", R"({"cl":"#ff0000","t":"hi"})" },
        { "picture", R"({"fid":"f1","h":480,"id":"p1","sz":1234,"w":640})" },
        { "rich", R"({"img":[{"fid":"f1","h":1,"id":"p1","sz":2,"w":3}],"t":"a{@img}"})" },
        { "location", R"({"ad":"here","la":39.5,"lo":116.25})" },
        { "video", R"({"du":15,"id":"v1","n":"clip.mp4","pid":"pv","pn":"c.jpg","psz":20,"ro":90,"sz":100})" },
        { "voice", R"({"du":5,"id":"a1","n":"a.amr"})" },
        { "file", R"({"id":"file1","n":"report.pdf","sz":5000})" },
        { "receipt", R"({"fid":"file1","n":"report.pdf","sz":77})" },
        { "contact", R"({"ec":"E001","fid":"head.png","n":"Ann","sys":1,"uid":"u1"})" },
        { "service", R"({"fid":"logo.png","sc":"SVC01","t":"News"})" },
        { "link", R"({"hlk":"https://example.com","img":"p.png","t":"Title"})" },
        { "idName", R"({"id":"7","n":"name"})" },
        { "idDesc", R"({"desc":"d","id":"8"})" },
        { "agent", R"({"agentSessionId":"as1"})" },
        { "error", R"({"errCode":12,"message":"failed"})" },
        { "request", R"({"au":"1","cpn":"Acme","n":"Ann","p":"p","reqid":"r1","rs":"hi","uid":"u1"})" },
        { "room", R"({"rid":"g1","rn":"Team","s":"x","sc":3,"st":1,"us":[{"id":"u1","n":"Ann"}]})" },
        { "typed", R"({"c":"content","t":"title","tp":1})" },
        { "reference", R"({"r":"reply","rId":"m1","rN":"Ann","s":"said","tp":4})" },
        { "combined", R"({"subMsgs":[{"bd":"hello","ct":5,"ctr":"u1","ctrNn":"Ann","subtp":1}],"tt":"History"})" },
    };
    return table;
}

// Sets only the sub-type and raw body; the other fields keep their defaults, which the combined
// record writes as "ct":0 and "ctr":"".
SubMessageData subMessage(int subType, const QString &body)
{
    SubMessageData message;
    message.setSubType(subType);
    message.setBody(body);
    return message;
}

} // namespace

// For each data-driven slot, QtTest runs its _data twin first to fill the rows that QFETCH reads.
class TstMessagecodec : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIsByteExact_data();
    void roundTripIsByteExact();
    void badBodyLeavesRecordUnchanged_data();
    void badBodyLeavesRecordUnchanged();
    void missingKeysReadAsEmpty_data();
    void missingKeysReadAsEmpty();

    void textBodyKeepsAnyText();
    void numbersAndTextsConvert();
    void pictureSizeMustBeAnInteger();
    void numberTypesAreWrittenAsSuch();
    void errorCodeReadsFromTextOrNumber_data();
    void errorCodeReadsFromTextOrNumber();
    void roomRequestJoinsEscapedMembers();
    void typedRequestChoosesKeysByType_data();
    void typedRequestChoosesKeysByType();
    void referenceFallsBackToMessageId();

    void plainAndCommentedBodiesReadAlike_data();
    void plainAndCommentedBodiesReadAlike();
    void oddInputReadsAsBefore_data();
    void oddInputReadsAsBefore();
    void oddTextsAreWrittenAsBefore();
    void combinedReadEscapesAndCollectsPictures();
    void combinedReadKeepsPictureIdsWhenNoneNamed();
    void combinedWritesNullWithoutMessages();
    void previewShowsFourShortTexts();
};

void TstMessagecodec::roundTripIsByteExact_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("written");

    // Adds a row whose expected written form is the body itself, for parts that write back exactly
    // what they read.
    auto same = [](const char *name, const char *part, const QString &body) {
        QTest::newRow(name) << part << body << body;
    };
    same("1 text", "text", QStringLiteral(u"你好 {\"t\":1}"));
    same("2 font text", "font",
         QStringLiteral(u"{\"cl\":\"#ff0000\",\"ff\":\"宋体\",\"fs\":\"12\",\"fw\":\"bold\",\"st\":\"italic\","
                        u"\"t\":\"say \\\"hi\\\"\",\"td\":\"underline\"}"));
    same("2 font text, colour only", "font", R"({"cl":"#ff0000","t":"hi"})");
    // 123456789012 is beyond 2^32, so a picture size must survive as a 64-bit integer.
    same("3 picture", "picture", R"({"fid":"f1","h":480,"id":"p1","sz":123456789012,"w":640})");
    same("4 rich text", "rich",
         R"({"cl":"#000000","fw":"bold","img":[{"fid":"f1","h":10,"id":"p1","sz":100,"w":20},)"
         R"({"fid":"f2","h":30,"id":"p2","sz":200,"w":40}],"t":"a{@img}b{@img}"})");
    // A rich text without pictures writes its list as null, not as an empty array.
    same("4 rich text, no pictures", "rich", R"({"img":null,"t":"plain"})");
    same("12 location", "location", QStringLiteral(u"{\"ad\":\"北京\",\"la\":39.5,\"lo\":-116.25}"));
    same("13 video", "video",
         R"({"du":15,"id":"v1","n":"clip.mp4","pid":"pv1","pn":"clip.jpg","psz":2048,"ro":90,"sz":1048576})");
    // The size is written but never read back.
    QTest::newRow("14 voice") << "voice" << R"({"du":5,"id":"a1","n":"a.amr","sz":2048})"
                              << R"({"du":5,"id":"a1","n":"a.amr","sz":0})";
    // 5000000000 is also beyond 2^32, so file sizes are 64-bit as well.
    same("21 22 23 file", "file", R"({"id":"file1","n":"report.pdf","sz":5000000000})");
    same("25 file receipt", "receipt", R"({"fid":"file1","n":"report.pdf","sz":77})");
    same("31 contact card", "contact",
         QStringLiteral(u"{\"ec\":\"E001\",\"fid\":\"head.png\",\"n\":\"张三\",\"sys\":1,\"uid\":\"u1\"}"));
    same("32 service card", "service", QStringLiteral(u"{\"fid\":\"logo.png\",\"sc\":\"SVC01\",\"t\":\"服务号\"}"));
    same("33 vote", "vote", QStringLiteral(u"{\"n\":\"李四\",\"sm\":true,\"t\":\"午饭\",\"uid\":\"u2\",\"vid\":\"v9\"}"));
    same("link", "link", R"({"hlk":"https://example.com/a?b=1&c=2","img":"pic.png","t":"Title"})");
    same("id and name", "idName", R"({"id":"7","n":"name"})");
    same("id and description", "idDesc", R"({"desc":"d","id":"8"})");
    same("agent session", "agent", R"({"agentSessionId":"as1"})");
    // The type is read but not written.
    QTest::newRow("reference") << "reference" << R"({"r":"reply","rId":"m1","rN":"Ann","s":"said","tp":2})"
                               << R"({"r":"reply","rId":"m1","rN":"Ann","s":"said"})";
    // Sub-message bodies are JSON carried as escaped strings inside the outer body, and ct values
    // beyond 32 bits must come back unchanged.
    same("combined", "combined",
         R"({"subMsgs":[{"bd":"hello","ct":1700000000000,"ctr":"u1","ctrNn":"Ann","subtp":1},)"
         R"({"bd":"{\"fid\":\"f9\",\"h\":1,\"id\":\"p9\",\"sz\":2,\"w\":3}","ct":1700000000001,)"
         R"("ctr":"u2","ctrNn":"Bob","subtp":3}],"tt":"Chat history"})");
}

// What the chat plug-ins wrote comes back unchanged, key order and number
// types included.
void TstMessagecodec::roundTripIsByteExact()
{
    QFETCH(QString, part);
    QFETCH(QString, body);
    QFETCH(QString, written);

    // The seed is empty, so for combined the body alone must change the record for read to be
    // true.
    const Outcome outcome = readers().value(part)(QString(), body);
    QVERIFY(outcome.read);
    QCOMPARE(outcome.written, written);
}

void TstMessagecodec::badBodyLeavesRecordUnchanged_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("body");

    // 2000 nested arrays inside each other; the reader must refuse this rather than fail hard.
    const QString deep = QString(2000, QLatin1Char('[')) + QString(2000, QLatin1Char(']'));
    // Each seeded part gets four malformed rows: broken syntax, an empty body, a top-level array
    // and too deep nesting.
    for (const QString &part : seeds().keys()) {
        const QByteArray name = part.toUtf8();
        QTest::addRow("%s, not JSON", name.constData()) << part << QStringLiteral("{t:1");
        QTest::addRow("%s, empty", name.constData()) << part << QString();
        QTest::addRow("%s, array", name.constData()) << part << QStringLiteral("[1,2]");
        QTest::addRow("%s, nested too deep", name.constData()) << part << deep;
    }
    // Each row is well-formed JSON with a value its part refuses: a wrong type, or a number out of
    // range, such as 1e300 as a video size, 2^64-1 as a file size, 2^32 as sc, or 2^63 as h.
    const QList<QPair<const char *, const char *>> wrongTypes {
        { "font", R"({"t":{"x":1}})" },
        { "font", R"({"t":"ok","cl":["red"]})" },
        { "picture", R"({"fid":"f","h":"480"})" },
        { "picture", R"({"id":{}})" },
        { "rich", R"({"t":"x","img":"p1"})" },
        { "rich", R"({"t":"x","img":[{"fid":"f2","sz":"12"}]})" },
        { "rich", R"({"t":"x","img":[7]})" },
        { "location", R"({"la":"39.5"})" },
        { "video", R"({"du":[1]})" },
        { "video", R"({"sz":1e300})" },
        { "voice", R"({"du":"5"})" },
        { "file", R"({"sz":"5000"})" },
        { "file", R"({"sz":18446744073709551615})" },
        { "file", R"({"n":null,"id":[]})" },
        { "receipt", R"({"fid":{"a":1}})" },
        { "contact", R"({"sys":"1"})" },
        { "service", R"({"t":[]})" },
        { "link", R"({"hlk":{}})" },
        { "idName", R"({"n":[]})" },
        { "idDesc", R"({"desc":{}})" },
        { "agent", R"({"agentSessionId":[1]})" },
        { "error", R"({"errCode":{}})" },
        { "request", R"({"uid":[]})" },
        { "room", R"({"st":"1"})" },
        { "room", R"({"hsy":"yes"})" },
        { "room", R"({"sc":4294967296})" },
        { "room", R"({"us":{"id":"u2"}})" },
        { "room", R"({"us":[{"id":"u2","n":{}}]})" },
        { "typed", R"({"tp":[2]})" },
        { "typed", R"({"tp":2,"uid":{}})" },
        { "reference", R"({"rId":"","mId":{}})" },
        { "combined", R"({"tt":[]})" },
        { "combined", R"({"subMsgs":{"ctr":"u1"}})" },
        { "combined", R"({"subMsgs":[{"ctr":"u1","subtp":"1"}]})" },
        { "combined", R"({"subMsgs":["x"]})" },
        // A lone half of a surrogate pair, in front.
        { "font", R"({"t":"\ud800x"})" },
        { "picture", R"({"h":9223372036854775808})" },
    };
    for (const auto &wrong : wrongTypes)
        QTest::addRow("%s %s", wrong.first, wrong.second) << wrong.first << wrong.second;
}

// Peers decide what a body holds: a bad one is refused as a whole and
// never half-applied or fatal.
void TstMessagecodec::badBodyLeavesRecordUnchanged()
{
    QFETCH(QString, part);
    QFETCH(QString, body);

    // The seed fills the record first, so before holds real data. A false read must leave stateOf
    // as it was; for combined this holds by definition, since its false means nothing changed.
    const Outcome outcome = readers().value(part)(seeds().value(part), body);
    QVERIFY(!outcome.read);
    QCOMPARE(outcome.after, outcome.before);
}

void TstMessagecodec::missingKeysReadAsEmpty_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("written");

    // Each row is what a part writes after {} or null is read over its seed. Keys missing from the
    // body are cleared, not kept from the seed, except where a row shows otherwise.
    QTest::newRow("font") << "font" << R"({"t":""})";
    // A size that is not an integer, a missing one included, is kept.
    QTest::newRow("picture") << "picture" << R"({"fid":"","h":0,"id":"","sz":1234,"w":0})";
    QTest::newRow("rich") << "rich" << R"({"img":[{"fid":"f1","h":1,"id":"p1","sz":2,"w":3}],"t":""})";
    QTest::newRow("location") << "location" << R"({"ad":"","la":0.0,"lo":0.0})";
    QTest::newRow("video") << "video" << R"({"du":0,"id":"","n":"","pid":"","pn":"","psz":0,"ro":0,"sz":0})";
    QTest::newRow("contact") << "contact" << R"({"ec":"","fid":"","n":"","sys":0,"uid":""})";
    // The error part writes through its own overload: code 0 and an empty message give "0|".
    QTest::newRow("error") << "error" << "0|";
    QTest::newRow("typed") << "typed" << "0|title|content|||||||0";
    QTest::newRow("reference, no type") << "reference" << R"({"r":"","rId":"","rN":"","s":""})";
}

void TstMessagecodec::missingKeysReadAsEmpty()
{
    QFETCH(QString, part);
    QFETCH(QString, written);

    // An empty object and a JSON null must both be accepted and give the same record.
    for (const QString &body : { QStringLiteral("{}"), QStringLiteral("null") }) {
        const Outcome outcome = readers().value(part)(seeds().value(part), body);
        QVERIFY(outcome.read);
        QCOMPARE(outcome.written, written);
    }
}

void TstMessagecodec::textBodyKeepsAnyText()
{
    TextBodyData text;
    // Text bodies are kept as given, so broken JSON and an empty string both read successfully and
    // write back unchanged.
    for (const QString &body : { QStringLiteral(R"({"t":"json"})"), QStringLiteral("{broken"), QString() }) {
        QVERIFY(text.fromJson(body));
        QCOMPARE(text.getText(), body);
        QCOMPARE(text.toJson(), body);
    }
}

void TstMessagecodec::numbersAndTextsConvert()
{
    FileBodyData file;
    // A number and a boolean become text in string fields, and 12.9 becomes size 12 by truncation.
    QVERIFY(file.fromJson(R"({"id":15,"n":true,"sz":12.9})"));
    QCOMPARE(file.getId(), QStringLiteral("15"));
    QCOMPARE(file.getName(), QStringLiteral("true"));
    QCOMPARE(file.getSize(), 12);

    // Durations, rotations and "sys" are read as 64 bits and kept in 32.
    VideoBodyData video;
    // 4294967301 is 2^32 + 5, so keeping its low 32 bits gives duration 5; true and false read as
    // 1 and 0.
    QVERIFY(video.fromJson(R"({"du":4294967301,"ro":true,"sz":false})"));
    QCOMPARE(video.getDuration(), 5);
    QCOMPARE(video.getRotation(), 1);
    QCOMPARE(video.getSize(), 0);

    LocationBodyData location;
    // Integers and booleans become doubles for coordinates, and 12.5 becomes the address text
    // "12.5".
    QVERIFY(location.fromJson(R"({"la":40,"lo":true,"ad":12.5})"));
    QCOMPARE(location.getLatitude(), 40.0);
    QCOMPARE(location.getLongitude(), 1.0);
    QCOMPARE(location.getAddress(), QStringLiteral("12.5"));

    RoomRequestBodyData room;
    // Any nonzero hsy reads as true, and -3.7 is cut toward zero to -3.
    QVERIFY(room.fromJson(R"({"hsy":2,"st":-3.7})"));
    QVERIFY(room.getHsy());
    QCOMPARE(room.getSt(), -3);
}

void TstMessagecodec::pictureSizeMustBeAnInteger()
{
    PictureBodyData picture;
    // A whole-number sz replaces the size. A text, a fraction or an object leaves the earlier 300
    // in place, while the id in the same body still updates to p2.
    QVERIFY(picture.fromJson(R"({"id":"p1","sz":300})"));
    for (const char *body : { R"({"id":"p2","sz":"400"})", R"({"id":"p2","sz":4.5})", R"({"id":"p2","sz":{}})" }) {
        QVERIFY2(picture.fromJson(body), body);
        QCOMPARE(picture.getId(), QStringLiteral("p2"));
        QCOMPARE(picture.getSize(), 300);
    }
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it only comes back intact if the
    // integer is read without passing through double.
    QVERIFY(picture.fromJson(R"({"sz":9007199254740993})"));
    QCOMPARE(picture.getSize(), Q_INT64_C(9007199254740993));
}

void TstMessagecodec::numberTypesAreWrittenAsSuch()
{
    // Unset optional keys are left out of the output, so only t appears.
    FontTextBodyData font;
    font.setText(QStringLiteral("only text"));
    QCOMPARE(font.toJson(), QStringLiteral(R"({"t":"only text"})"));

    RichTextBodyData rich;
    // A default rich text writes its empty picture list as null.
    QCOMPARE(rich.toJson(), QStringLiteral(R"({"img":null,"t":""})"));

    LocationBodyData location;
    // Coordinates are always written as reals: 1 appears as 1.0, and an unset one as 0.0.
    location.setLatitude(1);
    QCOMPARE(location.toJson(), QStringLiteral(R"({"ad":"","la":1.0,"lo":0.0})"));

    FileBodyData file;
    // The lowest int64 is built as -(2^63-1)-1 because the literal 9223372036854775808 does not
    // fit in a signed 64-bit value; it must still be written in full.
    file.setSize(Q_INT64_C(-9223372036854775807) - 1);
    QCOMPARE(file.toJson(), QStringLiteral(R"({"id":"","n":"","sz":-9223372036854775808})"));
}

void TstMessagecodec::errorCodeReadsFromTextOrNumber_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("errCode");

    // A number or a numeric text gives the code. A non-numeric text, a real or a missing key gives
    // 0.
    QTest::newRow("number") << R"({"errCode":12})" << 12;
    QTest::newRow("text") << R"({"errCode":"12"})" << 12;
    QTest::newRow("text, not a number") << R"({"errCode":"abc"})" << 0;
    QTest::newRow("real") << R"({"errCode":12.5})" << 0;
    QTest::newRow("missing") << R"({"message":"m"})" << 0;
}

void TstMessagecodec::errorCodeReadsFromTextOrNumber()
{
    QFETCH(QString, body);
    QFETCH(int, errCode);

    ErrorBodyData error;
    // Preset to 99 so that a result of 0 proves the read cleared the field.
    error.setErrCode(99);
    QVERIFY(error.fromJson(body));
    QCOMPARE(error.getErrCode(), errCode);

    RequestBodyData request;
    request.setStatus(5);
    // The same bodies with errCode renamed to au check that au follows the same rules. Status,
    // absent from every body, is reset from 5 to 0.
    QVERIFY(request.fromJson(QString(body).replace(QLatin1String("errCode"), QLatin1String("au"))));
    QCOMPARE(request.getAu(), errCode);
    QCOMPARE(request.getStatus(), 0);
}

void TstMessagecodec::roomRequestJoinsEscapedMembers()
{
    RoomRequestBodyData room;
    // s, rn, info and member names are HTML-escaped on reading; sid is stored exactly as given.
    QVERIFY(room.fromJson(R"({"s":"<b>x</b>","rn":"R&D \"1\"","info":"a<b","sid":"<kept>",)"
                          R"("us":[{"id":"u1","n":"Ann"},{"id":"u2","n":"<i>Bob</i>"}]})"));
    QCOMPARE(room.getS(), QStringLiteral("&lt;b&gt;x&lt;/b&gt;"));
    QCOMPARE(room.getRn(), QStringLiteral("R&amp;D &quot;1&quot;"));
    QCOMPARE(room.getInfo(), QStringLiteral("a&lt;b"));
    QCOMPARE(room.getSid(), QStringLiteral("<kept>"));
    // Names join with the ideographic comma and ids with a plain comma, each in member order.
    QCOMPARE(room.getMemberNames(), QStringLiteral(u"Ann、&lt;i&gt;Bob&lt;/i&gt;"));
    QCOMPARE(room.getMemberIds(), QStringLiteral("u1,u2"));
    QCOMPARE(room.getMembers().size(), 2);
    QCOMPARE(room.getMembers().at(1).getName(), QStringLiteral("&lt;i&gt;Bob&lt;/i&gt;"));

    // Without a first name, the second follows without a separator; the ids
    // still keep theirs.
    RoomRequestBodyData nameless;
    QVERIFY(nameless.fromJson(R"({"us":[{"id":"u1","n":""},{"id":"u2","n":"Bob"}]})"));
    QCOMPARE(nameless.getMemberNames(), QStringLiteral("Bob"));
    QCOMPARE(nameless.getMemberIds(), QStringLiteral("u1,u2"));
}

void TstMessagecodec::typedRequestChoosesKeysByType_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("state");

    // The keys shared by every row; only tp varies, and the expected state lists fields in
    // writtenOf order.
    const char *keys = R"("t":"T","c":"C","uid":"u","n":"N","p":"P","reqId":"r","type":"y")";
    // tp 1 takes only t and c. tp 2, as a number or a text, takes the other keys and also sets
    // state to 2. tp 3 takes none, and a non-numeric tp reads as 0.
    QTest::newRow("tp 1") << QString::fromLatin1(R"({"tp":1,%1})").arg(keys) << "1|T|C|||||||0";
    QTest::newRow("tp 2") << QString::fromLatin1(R"({"tp":2,%1})").arg(keys) << "2|||u|N|C|P|r|y|2";
    QTest::newRow("tp text 2") << QString::fromLatin1(R"({"tp":"2",%1})").arg(keys) << "2|||u|N|C|P|r|y|2";
    QTest::newRow("tp 3") << QString::fromLatin1(R"({"tp":3,%1})").arg(keys) << "3|||||||||0";
    QTest::newRow("tp text x") << QString::fromLatin1(R"({"tp":"x",%1})").arg(keys) << "0|||||||||0";
}

void TstMessagecodec::typedRequestChoosesKeysByType()
{
    QFETCH(QString, body);
    QFETCH(QString, state);

    TypedRequestBodyData request;
    QVERIFY(request.fromJson(body));
    QCOMPARE(writtenOf(request), state);
}

void TstMessagecodec::referenceFallsBackToMessageId()
{
    ReferenceBodyData reference;
    // An empty rId falls back to mId, and a numeric text tp is read as a number.
    QVERIFY(reference.fromJson(R"({"rId":"","mId":"m7","tp":"3"})"));
    QCOMPARE(reference.getRId(), QStringLiteral("m7"));
    QCOMPARE(reference.getTp(), 3);

    // A non-empty rId wins over mId, and an unreadable tp leaves the earlier 3 in place.
    QVERIFY(reference.fromJson(R"({"rId":"r1","mId":"m8","tp":[5]})"));
    QCOMPARE(reference.getRId(), QStringLiteral("r1"));
    QCOMPARE(reference.getTp(), 3);

    // A missing rId also falls back, and a numeric mId becomes the text "9".
    QVERIFY(reference.fromJson(R"({"mId":9,"tp":6})"));
    QCOMPARE(reference.getRId(), QStringLiteral("9"));
    QCOMPARE(reference.getTp(), 6);
}

void TstMessagecodec::plainAndCommentedBodiesReadAlike_data()
{
    // Reuses the round-trip rows, the text row included; the test skips that one.
    roundTripIsByteExact_data();
}

// Plain bodies take a quicker reader than the rest; a comment after the body
// sends the same body through jsoncpp, which must read it to the same record.
void TstMessagecodec::plainAndCommentedBodiesReadAlike()
{
    QFETCH(QString, part);
    QFETCH(QString, body);
    if (part == QLatin1String("text"))
        QSKIP("a text body is no JSON");

    const Outcome plain = readers().value(part)(QString(), body);
    // Only the two written forms are compared, so the voice and reference rows, which do not
    // round-trip exactly, still apply here.
    const Outcome commented = readers().value(part)(QString(), body + QStringLiteral("\n// sent"));
    QVERIFY(plain.read);
    QVERIFY(commented.read);
    QCOMPARE(plain.written, commented.written);
}

void TstMessagecodec::oddInputReadsAsBefore_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("written");

    QTest::newRow("escapes") << "font" << R"({"t":"a\/b\\c\"d\n\t\u0001\u00e9\u4e2d\u007f"})"
                             << QStringLiteral(u"{\"t\":\"a/b\\\\c\\\"d\\n\\t\\u0001é中\u007f\"}");
    // Two escaped halves join into one character, written out as UTF-8.
    QTest::newRow("escaped surrogate pair") << "font" << R"({"t":"\ud83d\ude00"})"
                                            << QStringLiteral(u"{\"t\":\"😀\"}");
    // An escaped NUL stays inside the text instead of ending it.
    QTest::newRow("NUL inside a text") << "font" << R"({"t":"a\u0000b"})" << R"({"t":"a\u0000b"})";
    QTest::newRow("duplicate keys, the last wins") << "font" << R"({"t":"first","cl":"#1","t":"last"})"
                                                   << R"({"cl":"#1","t":"last"})";
    QTest::newRow("spaces around everything") << "font" << " \r\n{ \"t\" : \"x\" ,\"cl\":\"#1\" }\n"
                                              << R"({"cl":"#1","t":"x"})";
    QTest::newRow("raw tab inside a text") << "font" << "{\"t\":\"a\tb\"}" << R"({"t":"a\tb"})";
    // Text or a comment after the closing brace is ignored.
    QTest::newRow("text after the body") << "font" << R"({"t":"x"} tail)" << R"({"t":"x"})";
    QTest::newRow("comment after the body") << "font" << "{\"t\":\"x\"} // note" << R"({"t":"x"})";
    // Numbers in string fields become their text, even one beyond 64 bits, and -0 becomes "0".
    QTest::newRow("numbers as texts") << "font" << R"({"cl":12345678901234567890,"ff":-0,"t":-12})"
                                      << R"({"cl":"12345678901234567890","ff":"0","t":"-12"})";
    // true becomes "true", and null becomes an empty text.
    QTest::newRow("true and null as texts") << "font" << R"({"cl":true,"t":null})" << R"({"cl":"true","t":""})";
    QTest::newRow("18 digits") << "picture"
        << R"({"h":2147483647,"sz":999999999999999999,"w":-2147483648})"
        << R"({"fid":"","h":2147483647,"id":"","sz":999999999999999999,"w":-2147483648})";
    QTest::newRow("the 64-bit ends") << "picture" << R"({"sz":-9223372036854775808})"
                                     << R"({"fid":"","h":0,"id":"","sz":-9223372036854775808,"w":0})";
    // -0 and 2.0 count as whole numbers and read as 0 and 2 into integer fields.
    QTest::newRow("whole reals and minus zero") << "picture" << R"({"h":-0,"w":2.0,"sz":7})"
                                                << R"({"fid":"","h":0,"id":"","sz":7,"w":2})";
    // tt and ctrNn are HTML-escaped on reading, while bd keeps its escaped JSON untouched; the NUL
    // in the title survives.
    QTest::newRow("combined, escaped on reading") << "combined"
        << R"({"subMsgs":[{"bd":"{\"fid\":\"f\\u00e9\"}","ctrNn":"<b>","subtp":3}],"tt":"a\u0000<&>"})"
        << R"({"subMsgs":[{"bd":"{\"fid\":\"f\\u00e9\"}","ct":0,"ctr":"","ctrNn":"&lt;b&gt;","subtp":3}],)"
           R"("tt":"a\u0000&lt;&amp;&gt;"})";
}

// Bodies beyond the ordinary: escapes, odd numbers, repeated keys and
// whatever jsoncpp lets pass are read to exactly these records.
void TstMessagecodec::oddInputReadsAsBefore()
{
    QFETCH(QString, part);
    QFETCH(QString, body);
    QFETCH(QString, written);

    const Outcome outcome = readers().value(part)(QString(), body);
    QVERIFY(outcome.read);
    QCOMPARE(outcome.written, written);
}

// Texts are written as jsoncpp wrote them: quotes, backslashes and control
// characters escaped, everything else (a slash, DEL, non-ASCII) as UTF-8, and
// half a surrogate pair as a question mark.
void TstMessagecodec::oddTextsAreWrittenAsBefore()
{
    FontTextBodyData font;
    font.setText(QStringLiteral(u"\"\\/\b\f\n\r\t\u0001\u001f\u007f é中😀\u2028") + QChar(0xd800) + QChar(0)
                 + QChar(0xdc00));
    font.setFontFamily(QStringLiteral(u"宋体"));
    QCOMPARE(font.toJson(), QStringLiteral(u"{\"ff\":\"宋体\",\"t\":\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\u007f "
                                           u"é中😀\u2028?\\u0000?\"}"));

    // The combined record writes nicks and bodies as set, with no HTML escaping on writing;
    // escaping only happens on reading.
    CombinedMessageData combined;
    SubMessageData message = subMessage(4, QStringLiteral(R"({"t":"q\""})"));
    message.setSenderNick(QStringLiteral("<Ann>"));
    combined.setSubMessages({ message });
    combined.setTitle(QStringLiteral("tab\there"));
    QCOMPARE(combined.toJson(), QStringLiteral(R"({"subMsgs":[{"bd":"{\"t\":\"q\\\"\"}","ct":0,"ctr":"",)"
                                               R"("ctrNn":"<Ann>","subtp":4}],"tt":"tab\there"})"));
}

void TstMessagecodec::combinedReadEscapesAndCollectsPictures()
{
    CombinedMessageData combined;
    // Picture ids come from the fid of sub-type 3 bodies and from the img list of sub-type 4
    // bodies, skipping empty fids. Bodies that are not JSON, or belong to other sub-types, add no
    // ids but are still kept as sub-messages.
    combined.fromJson(QStringLiteral(
        R"({"tt":"<Team> & co","subMsgs":[)"
        R"({"ctr":"u1","ctrNn":"<Ann>","subtp":3,"ct":10,"bd":"{\"fid\":\"f1\",\"id\":\"p1\"}"},)"
        R"({"ctr":"u2","ctrNn":"Bob","subtp":4,"ct":11,)"
        R"("bd":"{\"t\":\"{@img}{@img}\",\"img\":[{\"fid\":\"f2\"},{\"fid\":\"\"},{\"fid\":\"f3\"}]}"},)"
        R"({"ctr":"u3","subtp":3,"bd":"not json"},)"
        // A picture body beyond the plain kind (a fraction) is read all the same.
        R"({"ctr":"u5","subtp":3,"bd":"{\"fid\":\"f4\",\"h\":1.5}"},)"
        R"({"ctr":"u4","subtp":1,"bd":"{\"fid\":\"ignored\"}"}]})"));

    QCOMPARE(combined.getTitle(), QStringLiteral("&lt;Team&gt; &amp; co"));
    // All five sub-messages are kept, including the one whose body is not JSON.
    QCOMPARE(combined.getSubMessages().size(), 5);
    const SubMessageData first = combined.getSubMessages().at(0);
    QCOMPARE(first.getSenderId(), QStringLiteral("u1"));
    QCOMPARE(first.getSenderNick(), QStringLiteral("&lt;Ann&gt;"));
    QCOMPARE(first.getSubType(), 3);
    QCOMPARE(first.getTime(), 10);
    QCOMPARE(combined.getPictureFileIds(), QStringList({ "f1", "f2", "f3", "f4" }));
}

void TstMessagecodec::combinedReadKeepsPictureIdsWhenNoneNamed()
{
    CombinedMessageData combined;
    combined.setPictureFileIds({ QStringLiteral("old") });
    // The sub-type 3 body has no fid, so no id is found, and the earlier list stays in place
    // rather than being cleared.
    combined.fromJson(QStringLiteral(R"({"tt":"t","subMsgs":[{"subtp":1,"bd":"hi"},{"subtp":3,"bd":"{}"}]})"));
    QCOMPARE(combined.getSubMessages().size(), 2);
    QCOMPARE(combined.getPictureFileIds(), QStringList({ "old" }));
}

void TstMessagecodec::combinedWritesNullWithoutMessages()
{
    CombinedMessageData combined;
    combined.setTitle(QStringLiteral("empty"));
    // An empty sub-message list is written as null.
    QCOMPARE(combined.toJson(), QStringLiteral(R"({"subMsgs":null,"tt":"empty"})"));
}

void TstMessagecodec::previewShowsFourShortTexts()
{
    CombinedMessageData combined;
    // Six sub-messages, of which the preview keeps only the first four.
    combined.setSubMessages({ subMessage(4, QStringLiteral(R"({"t":"a{@img}b{@img}"})")),
                              subMessage(2, QStringLiteral(R"({"t":"styled","cl":"#000"})")),
                              subMessage(3, QStringLiteral(R"({"fid":"f"})")),
                              subMessage(2, QStringLiteral("{broken")),
                              subMessage(1, QStringLiteral("fifth")),
                              subMessage(1, QStringLiteral("sixth")) });

    // Display texts are filled only in the preview copies: picture placeholders for sub-types 3
    // and 4, the t field for sub-type 2, and nothing for a body that fails to parse.
    const QList<SubMessageData> preview = combined.previewSubMessages();
    QCOMPARE(preview.size(), 4);
    QCOMPARE(preview.at(0).getDisplayText(), QStringLiteral(u"a[图片]b[图片]"));
    QCOMPARE(preview.at(1).getDisplayText(), QStringLiteral("styled"));
    QCOMPARE(preview.at(2).getDisplayText(), QStringLiteral(u"[图片]"));
    QCOMPARE(preview.at(3).getDisplayText(), QString());
    QVERIFY(combined.getSubMessages().at(0).getDisplayText().isEmpty());

    CombinedMessageData shortOne;
    // Sub-types 1 and 33 show their raw body, and a list shorter than four comes back whole.
    shortOne.setSubMessages({ subMessage(1, QStringLiteral("plain")), subMessage(33, QStringLiteral("raw")) });
    const QList<SubMessageData> both = shortOne.previewSubMessages();
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.at(0).getDisplayText(), QStringLiteral("plain"));
    QCOMPARE(both.at(1).getDisplayText(), QStringLiteral("raw"));
}

ORVANE_TEST_GUILESS_MAIN(TstMessagecodec)
#include "tst_messagecodec.moc"
