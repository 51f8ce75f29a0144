/*
 * Checks how `ServerMessageData::parseJson` reads the server's history messages, how
 * `ServiceContentData` copies out cards and builds summary JSON, and how `LatestContactData`
 * behaves under copies, equality and a queued connection. Parsed messages are flattened by `dump`,
 * through `FieldDump`, into "name=value" strings taken in a fixed order, and values still at their
 * default are skipped. Each expected row is therefore an ordered list of exactly the fields the
 * parser set. `fullMessage` builds one message with a service part, a notice part and an agent
 * part. The recent-contact tests copy, compare and send that message.
 */
#include "CJsonText.h"
#include "CTestRunner.h"
#include "LatestContactData.h"
#include "ServerMessageData.h"
#include "ServiceContentData.h"

#include <QtTest>

#include <memory>

// The server's history messages as the parser reads them, the service card
// copy-out, and the recent-contact entry that embeds a history message.
class TstHistorymessages : public QObject
{
    Q_OBJECT

private slots:
    void parseJson_data();
    void parseJson();
    void parseJsonNonObjectBody_data();
    void parseJsonNonObjectBody();

    void copyCard_data();
    void copyCard();
    void summaryJson_data();
    void summaryJson();

    void latestContactDefaults();
    void latestContactEquality_data();
    void latestContactEquality();
    void latestContactCopyOutlivesSource();
    void latestContactListThroughQueuedConnection();
};

namespace {

// Every field that a history message can receive, as "name=value", left out
// while it holds its default; a row lists exactly what the parser must set.
class FieldDump
{
public:
    // Empty text is skipped. A field that holds "" is therefore absent from the dump rather than
    // listed as "name=".
    void add(const char *name, const QString &value)
    {
        if (!value.isEmpty())
            m_fields << QStringLiteral("%1=%2").arg(QLatin1String(name), value);
    }
    // Zero is skipped. Any other number is written in decimal through the text overload.
    void add(const char *name, qint64 value)
    {
        if (value != 0)
            add(name, QString::number(value));
    }
    // Only `true` is written; `false` counts as a default.
    void add(const char *name, bool value)
    {
        if (value)
            add(name, QStringLiteral("true"));
    }
    // Each member is written as id/n/p/s. The last `.arg` fills `%4` with the number from `getS`.
    // For example, id "b", n "B", empty p and s 1 gives "b/B//1". An empty list joins to "", so
    // the whole field is dropped.
    void add(const char *name, const QList<NoticeMemberData> &members)
    {
        QStringList texts;
        for (const NoticeMemberData &member : members)
            texts << QStringLiteral("%1/%2/%3/%4").arg(member.getId(), member.getN(), member.getP()).arg(member.getS());
        add(name, texts.join(QLatin1Char(',')));
    }
    QStringList fields() const { return m_fields; }

private:
    QStringList m_fields;
};

// `QStringList` comparison depends on order, so every expected row must list its fields in the
// order of these calls. The `qint64` casts send these values to the numeric overload.
QStringList dump(const ServerMessageData &message)
{
    FieldDump d;
    d.add("tp", message.getTp());
    d.add("sid", message.getSid());
    d.add("ctr", message.getCtr());
    d.add("ctrRsc", message.getCtrRsc());
    d.add("ct", message.getCt());
    d.add("ctrNn", message.getCtrNn());
    d.add("seq", message.getSeq());
    d.add("mid", message.getMid());
    d.add("fw", message.getFw());
    d.add("fm", qint64(message.getFm()));
    d.add("sc", message.getSc());
    d.add("bar", message.getBar());
    d.add("subtp", qint64(message.getSubtp()));
    d.add("bd", message.getBd());
    d.add("ats", message.getAts());
    d.add("arc", message.getArc());
    d.add("tid", message.getTid());
    d.add("tn", message.getTn());
    d.add("spareFlag", message.getSpareFlag());

    const ServiceContentData service = message.getService();
    d.add("service.sc", service.getSc());
    d.add("service.title", service.getTitle());
    d.add("service.fd", service.getFd());
    d.add("service.se", service.getSe());
    d.add("service.srvType", qint64(service.getSrvType()));
    d.add("service.businessCode", service.getBusinessCode());
    d.add("service.status", qint64(service.getStatus()));

    const GroupNoticeData notice = message.getNotice();
    d.add("notice.code", notice.getCode());
    d.add("notice.sys", notice.getSys());
    d.add("notice.members", notice.getMembers());
    d.add("notice.quitId", notice.getQuitId());
    d.add("notice.quitNick", notice.getQuitNick());
    d.add("notice.subject", notice.getSubject());
    d.add("notice.trId", notice.getTrId());
    d.add("notice.trNick", notice.getTrNick());
    d.add("notice.qr", notice.getQr());
    d.add("notice.shareId", notice.getShareId());
    d.add("notice.shareNick", notice.getShareNick());
    d.add("notice.vld", notice.getVld());
    d.add("notice.wm", notice.getWm());
    d.add("notice.in", notice.getIn());
    d.add("notice.chd", notice.getChd());
    d.add("notice.op", qint64(notice.getOp()));
    d.add("notice.cht", qint64(notice.getCht()));
    d.add("notice.chatOp", qint64(notice.getChatOp()));

    const AgentNoticeData agent = message.getAgentNotice();
    d.add("agent.kind", qint64(agent.getKind()));
    d.add("agent.agtId", agent.getAgtId());
    d.add("agent.wgN", agent.getWgN());
    d.add("agent.uvId", agent.getUvId());
    d.add("agent.uvName", agent.getUvName());
    d.add("agent.avId", agent.getAvId());
    d.add("agent.avName", agent.getAvName());
    d.add("agent.clt", qint64(agent.getClt()));
    d.add("agent.cdown", qint64(agent.getCdown()));
    d.add("agent.idle", qint64(agent.getIdle()));
    return d.fields();
}

// The row text is split on spaces and empty pieces are dropped, so "" gives an empty list.
// Expected values must therefore contain no spaces.
QStringList fields(const QString &spaceSeparated)
{
    return spaceSeparated.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every text field gets the tag as a prefix. A copied card then shows which item it came from:
// "two" gives "two-title" and so on.
ServiceItemData item(const QString &tag)
{
    ServiceItemData item;
    item.setTitle(tag + QStringLiteral("-title"));
    item.setContent(tag + QStringLiteral("-content"));
    item.setImg(tag + QStringLiteral("-img"));
    item.setHlink(tag + QStringLiteral("-hlink"));
    item.setPlink(tag + QStringLiteral("-plink"));
    item.setMlink(tag + QStringLiteral("-mlink"));
    return item;
}

// The card sets every field that `cardDump` reads, including `label` and `srvType`. This shows
// which of those fields `copyCard` drops.
ServiceContentData cardWithThreeItems()
{
    ServiceContentData card;
    card.setSc(QStringLiteral("svc"));
    card.setType(QStringLiteral("2"));
    card.setSe(true);
    card.setTitle(QStringLiteral("card-title"));
    card.setContent(QStringLiteral("card-content"));
    card.setImg(QStringLiteral("card-img"));
    card.setHlink(QStringLiteral("card-hlink"));
    card.setPlink(QStringLiteral("card-plink"));
    card.setMlink(QStringLiteral("card-mlink"));
    card.setLabel(QStringLiteral("card-label"));
    card.setSrvType(4);
    card.setItems({item(QStringLiteral("one")), item(QStringLiteral("two")), item(QStringLiteral("three"))});
    return card;
}

// `items` records how many items the result holds.
QStringList cardDump(const ServiceContentData &card)
{
    FieldDump d;
    d.add("sc", card.getSc());
    d.add("type", card.getType());
    d.add("se", card.getSe());
    d.add("title", card.getTitle());
    d.add("content", card.getContent());
    d.add("img", card.getImg());
    d.add("hlink", card.getHlink());
    d.add("plink", card.getPlink());
    d.add("mlink", card.getMlink());
    d.add("label", card.getLabel());
    d.add("srvType", qint64(card.getSrvType()));
    d.add("items", qint64(card.itemCount()));
    return d.fields();
}

// Only the service card comes from parsing. The notice and agent parts are set directly, so all
// three nested parts hold values that differ from the defaults.
ServerMessageData fullMessage()
{
    Json::Value json;
    CJsonText::parse(QStringLiteral(R"({"tp":3,"sid":"s1","ctr":"u1","ct":99,"seq":7,"bd":"body",)"
                                    R"("sc":"svc","tt":"Card","srv":2,"bc":"B1","st":4,"se":true})"),
                     json);
    ServerMessageData message;
    message.parseJson(json);
    GroupNoticeData notice;
    notice.setCode(QStringLiteral("101"));
    NoticeMemberData member;
    member.setId(QStringLiteral("m1"));
    notice.setMembers({member});
    message.setNotice(notice);
    AgentNoticeData agent;
    agent.setAgtId(QStringLiteral("a1"));
    agent.setKind(2);
    message.setAgentNotice(agent);
    return message;
}

// An object that only emits a signal, used to send a list of entries across a queued connection.
class EntrySender : public QObject
{
    Q_OBJECT

signals:
    void entries(const QList<LatestContactData> &list);
};

} // namespace

// Each row gives one server JSON object and the fields that `parseJson` must set, in `dump` order.
void TstHistorymessages::parseJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("expected");

    // For type 1, "sc" fills both the message's `sc` and `service.sc`.
    QTest::newRow("chat text with the whole header")
        << R"({"tp":1,"sid":"s1","ctr":"u1","ctrRsc":"pc","ct":1700000000123,"ctrNn":"Ann","seq":42,)"
           R"("mid":"m1","fm":2,"sc":"svc","bar":true,"subtp":3,"bd":"hi","ats":"x","tid":"t"})"
        << fields("tp=1 sid=s1 ctr=u1 ctrRsc=pc ct=1700000000123 ctrNn=Ann seq=42 mid=m1 fm=2 sc=svc "
                  "bar=true subtp=3 bd=hi service.sc=svc");
    // A null "sc" is not read, so neither field appears.
    QTest::newRow("chat text, null sc")
        << R"({"tp":1,"sc":null,"bd":"hi"})" << fields("tp=1 bd=hi");
    // Text fields also accept JSON numbers: the number 12345 is read as the text "12345".
    QTest::newRow("number read as text") << R"({"tp":1,"sid":12345,"bd":6})" << fields("tp=1 sid=12345 bd=6");
    // For type 2 with a topic id, `ats`, `arc`, `tid` and `tn` are read. `arc` keeps 5000000000,
    // which is more than 32 bits can hold.
    QTest::newRow("group chat with topic")
        << R"({"tp":2,"subtp":1,"bd":"hello","ats":"u2,u3","arc":5000000000,"tid":"t1","tn":"Topic"})"
        << fields("tp=2 subtp=1 bd=hello ats=u2,u3 arc=5000000000 tid=t1 tn=Topic");
    // Without "tid", "tn" is not read either.
    QTest::newRow("group chat without topic")
        << R"({"tp":2,"bd":"hello","tn":"ignored"})" << fields("tp=2 bd=hello");
    // With "srv" at 0, the business code and status are not read. Title, fd and se are still read.
    QTest::newRow("service without service type")
        << R"({"tp":3,"subtp":4,"bd":"b","sc":"svc","fd":true,"se":true,"tt":"Title","srv":0,"bc":"B","st":2})"
        << fields("tp=3 sc=svc subtp=4 bd=b service.sc=svc service.title=Title service.fd=true service.se=true");
    // A non-zero "srv" adds the service type, business code and status.
    QTest::newRow("service with service type")
        << R"({"tp":3,"bd":"b","sc":"svc","tt":"Title","srv":2,"bc":"B","st":4})"
        << fields("tp=3 sc=svc bd=b service.sc=svc service.title=Title service.srvType=2 "
                  "service.businessCode=B service.status=4");
    // Notice types read no body. A member with an empty id is dropped. A boolean `s` of true gives
    // 1, and the text "7" gives 0.
    QTest::newRow("101 invitation")
        << R"({"tp":101,"sys":true,"in":true,"bd":"not read","invitee":[{"id":"a","n":"A","p":"pa","s":2},)"
           R"({"id":"","n":"dropped"},{"id":"b","n":"B","s":true},{"id":"c","s":"7"}]})"
        << fields("tp=101 notice.code=101 notice.sys=true notice.members=a/A/pa/2,b/B//1,c///0 notice.in=true");
    QTest::newRow("102 quit") << R"({"tp":102,"quitId":"q","quitNick":"Q"})"
                              << fields("tp=102 notice.code=102 notice.quitId=q notice.quitNick=Q");
    // Type 103 records only its code; its "subject" is not read.
    QTest::newRow("103 code only") << R"({"tp":103,"subject":"s"})" << fields("tp=103 notice.code=103");
    QTest::newRow("104 subject") << R"({"tp":104,"subject":"New"})"
                                 << fields("tp=104 notice.code=104 notice.subject=New");
    QTest::newRow("105 transfer") << R"({"tp":105,"trId":"t","trNick":"T"})"
                                  << fields("tp=105 notice.code=105 notice.trId=t notice.trNick=T");
    QTest::newRow("106 shared invitation")
        << R"({"tp":106,"invitee":[{"id":"a"}],"shareId":"s","shareNick":"S"})"
        << fields("tp=106 notice.code=106 notice.members=a///0 notice.shareId=s notice.shareNick=S");
    QTest::newRow("107 qr") << R"({"tp":107,"qr":true})" << fields("tp=107 notice.code=107 notice.qr=true");
    QTest::newRow("108 vld") << R"({"tp":108,"vld":true})" << fields("tp=108 notice.code=108 notice.vld=true");
    QTest::newRow("109 wm") << R"({"tp":109,"wm":true})" << fields("tp=109 notice.code=109 notice.wm=true");
    QTest::newRow("110 chd") << R"({"tp":110,"chd":true})" << fields("tp=110 notice.code=110 notice.chd=true");
    // `op` keeps only its low 16 bits: 65537 = 65536 + 1, so the result is 1.
    QTest::newRow("111 op kept in 16 bits")
        << R"({"tp":111,"op":65537,"so":[{"id":"a"},{"id":"b"}]})"
        << fields("tp=111 notice.code=111 notice.members=a///0,b///0 notice.op=1");
    // For type 112 in a group session, "op" goes to `chatOp`, not `op`, and the members come from
    // "chs".
    QTest::newRow("112 in a group")
        << R"({"tp":112,"sid":"g1","op":3,"cht":2,"chs":[{"id":"a"}]})"
        << fields("tp=112 sid=g1 notice.code=112 notice.members=a///0 notice.cht=2 notice.chatOp=3");
    // A session id ending in "_system" skips the whole type-112 notice. The next row shows that
    // this suffix match is case-sensitive.
    QTest::newRow("112 in the system session")
        << R"({"tp":112,"sid":"u1_system","op":3,"cht":2,"chs":[{"id":"a"}]})" << fields("tp=112 sid=u1_system");
    QTest::newRow("112, system suffix in other case")
        << R"({"tp":112,"sid":"u1_SYSTEM","cht":2})" << fields("tp=112 sid=u1_SYSTEM notice.code=112 notice.cht=2");
    // Type 201 leaves `kind` at 0 and does not read "wgN".
    QTest::newRow("201 agent notice")
        << R"({"tp":201,"agtId":"ag","wgN":"not read","uv":{"id":"v","n":"V"},"av":{"id":"a","n":"A"}})"
        << fields("tp=201 agent.agtId=ag agent.uvId=v agent.uvName=V agent.avId=a agent.avName=A");
    // Type 202 sets `kind` to 1 and reads the workgroup name. A visitor or agent object may carry
    // only one of "id" and "n".
    QTest::newRow("202 agent notice with workgroup")
        << R"({"tp":202,"agtId":"ag","wgN":"W","uv":{"id":"v"},"av":{"n":"A"}})"
        << fields("tp=202 agent.kind=1 agent.agtId=ag agent.wgN=W agent.uvId=v agent.avName=A");
    // Type 203 sets `kind` to 2 and reads "clt", but not "idle".
    QTest::newRow("203 agent notice") << R"({"tp":203,"agtId":"ag","clt":5,"idle":9})"
                                      << fields("tp=203 agent.kind=2 agent.agtId=ag agent.clt=5");
    // Type 204 sets `kind` to 3 and reads "cdown" and "idle", but not "clt".
    QTest::newRow("204 agent notice") << R"({"tp":204,"agtId":"ag","cdown":30,"idle":60,"clt":5})"
                                      << fields("tp=204 agent.kind=3 agent.agtId=ag agent.cdown=30 agent.idle=60");
    QTest::newRow("205 header only") << R"({"tp":205,"sid":"s","agtId":"ag","bd":"b"})" << fields("tp=205 sid=s");
    // Types 301 and 304 read `sc`, `subtp` and the body. Unlike types 1 and 3, they do not fill
    // `service.sc`.
    QTest::newRow("301 body") << R"({"tp":301,"subtp":2,"bd":"b","sc":"svc"})"
                              << fields("tp=301 sc=svc subtp=2 bd=b");
    QTest::newRow("304 body") << R"({"tp":304,"bd":"b"})" << fields("tp=304 bd=b");
    // A forwarded message skips its notice part and reads `sc`, `subtp` and the body. "sc" still
    // reaches `service.sc`.
    QTest::newRow("forwarded notice reads only the body")
        << R"({"tp":101,"fw":true,"subtp":1,"bd":"b","sc":"svc","sys":true,"invitee":[{"id":"a"}]})"
        << fields("tp=101 fw=true sc=svc subtp=1 bd=b service.sc=svc");
    // A forwarded service message reads neither the service type nor the title.
    QTest::newRow("forwarded service has no service type")
        << R"({"tp":3,"fw":true,"bd":"b","srv":2,"bc":"B","tt":"T"})" << fields("tp=3 fw=true bd=b");

    // Malformed input from the server: never a crash, never a stray field.
    QTest::newRow("type as letters") << R"({"tp":"abc","bd":"b"})" << fields("tp=0");
    QTest::newRow("type as numeric text") << R"({"tp":"101","sys":true})" << fields("tp=0");
    QTest::newRow("type as object") << R"({"tp":{"v":1},"bd":"b"})" << fields("tp=0");
    QTest::newRow("type out of range") << R"({"tp":1e20,"bd":"b"})" << fields("tp=0");
    // Without a type, the header is still read but the body is not.
    QTest::newRow("no type") << R"({"sid":"s","bd":"b"})" << fields("tp=0 sid=s");
    // Each wrongly typed header field stays at its default. The exception is `seq`, where `true`
    // is read as 1. Number fields reject text even though text fields accept numbers.
    QTest::newRow("wrong-typed header")
        << R"({"tp":1,"sid":{"a":1},"ctr":[1],"ct":"123","seq":true,"fw":"yes","fm":"2","bd":null})"
        << fields("tp=1 seq=1");
    QTest::newRow("member list of wrong type")
        << R"({"tp":101,"invitee":"a,b"})" << fields("tp=101 notice.code=101");
    // Only object elements whose "id" is text are kept.
    QTest::newRow("members of wrong type")
        << R"({"tp":106,"invitee":[1,"x",null,[{"id":"a"}],{"id":{"x":1}},{"id":"ok"}]})"
        << fields("tp=106 notice.code=106 notice.members=ok///0");
    // "uv" and "av" are read only when they are objects.
    QTest::newRow("agent parts of wrong type")
        << R"({"tp":201,"agtId":"ag","uv":"v","av":[{"id":"a"}]})" << fields("tp=201 agent.agtId=ag");
}

void TstHistorymessages::parseJson()
{
    QFETCH(QString, json);
    QFETCH(QStringList, expected);

    Json::Value value;
    // The JSON text must parse before `parseJson` runs, so a failure here is a typo in a row, not
    // a parser result.
    QVERIFY(CJsonText::parse(json, value));
    ServerMessageData message;
    message.parseJson(value);
    QCOMPARE(dump(message), expected);
}

// Every row is valid JSON whose top level is not an object.
void TstHistorymessages::parseJsonNonObjectBody_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("array") << R"([{"tp":1,"sid":"s"}])";
    QTest::newRow("number") << "101";
    QTest::newRow("text") << R"("sid")";
    QTest::newRow("null") << "null";
}

void TstHistorymessages::parseJsonNonObjectBody()
{
    QFETCH(QString, json);

    Json::Value value;
    QVERIFY(CJsonText::parse(json, value));
    ServerMessageData message;
    message.parseJson(value);
    // `dump` drops defaults, yet `tp=0` appears. So `parseJson` always sets the type, even when it
    // reads nothing else. The unparsed message in `latestContactDefaults` dumps an empty list.
    QCOMPARE(dump(message), fields("tp=0"));
}

// `n` counts items from 1, and 0 means the card itself: 2 picks "two". Out of range, including
// negative values, keeps only `sc`. `type` and `se` carry over from the card. `label`, `srvType`
// and the items are never copied.
void TstHistorymessages::copyCard_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the card itself")
        << 0
        << fields("sc=svc type=2 se=true title=card-title content=card-content img=card-img hlink=card-hlink "
                  "plink=card-plink mlink=card-mlink");
    QTest::newRow("second item")
        << 2
        << fields("sc=svc type=2 se=true title=two-title content=two-content img=two-img hlink=two-hlink "
                  "plink=two-plink mlink=two-mlink");
    QTest::newRow("last item")
        << 3
        << fields("sc=svc type=2 se=true title=three-title content=three-content img=three-img "
                  "hlink=three-hlink plink=three-plink mlink=three-mlink");
    QTest::newRow("past the last item") << 4 << fields("sc=svc");
    QTest::newRow("negative") << -1 << fields("sc=svc");
}

void TstHistorymessages::copyCard()
{
    QFETCH(int, n);
    QFETCH(QStringList, expected);

    QCOMPARE(cardDump(ServiceContentData::copyCard(cardWithThreeItems(), n)), expected);
}

// The type text becomes a number in "tp": "2" gives 2, and "two" gives 0. Keys come out sorted and
// compact, with a trailing newline.
void TstHistorymessages::summaryJson_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number")
        << "2"
        << R"({"c":"card-content","hlk":"card-hlink","img":"card-img","mlk":"card-mlink",)"
           R"("plk":"card-plink","t":"card-title","tp":2})"
           "\n";
    QTest::newRow("letters")
        << "two"
        << R"({"c":"card-content","hlk":"card-hlink","img":"card-img","mlk":"card-mlink",)"
           R"("plk":"card-plink","t":"card-title","tp":0})"
           "\n";
}

void TstHistorymessages::summaryJson()
{
    QFETCH(QString, type);
    QFETCH(QString, expected);

    ServiceContentData card = cardWithThreeItems();
    card.setType(type);
    QCOMPARE(card.toSummaryJson(), expected);
}

void TstHistorymessages::latestContactDefaults()
{
    // A default entry has empty text, zero numbers, false flags, and an embedded message that
    // dumps as an empty list and holds no card items.
    const LatestContactData entry;
    QVERIFY(entry.getEntryId().isEmpty());
    QVERIFY(entry.getSpareText1().isEmpty());
    QCOMPARE(entry.getSpareNumber1(), qint64(0));
    QCOMPARE(entry.getSpareNumber5(), qint64(0));
    QCOMPARE(entry.getSpareFlag1(), false);
    QCOMPARE(entry.getSpareFlag2(), false);
    QCOMPARE(dump(entry.getServerMessage()), QStringList());
    QCOMPARE(entry.getServerMessage().getService().itemCount(), 0);
}

// Equality compares only the entry id, case-sensitively, and two empty ids count as equal.
void TstHistorymessages::latestContactEquality_data()
{
    QTest::addColumn<QString>("firstId");
    QTest::addColumn<QString>("secondId");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same id") << "s1@im" << "s1@im" << true;
    QTest::newRow("case differs") << "S1@im" << "s1@im" << false;
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("other id") << "s1@im" << "s2@im" << false;
}

void TstHistorymessages::latestContactEquality()
{
    QFETCH(QString, firstId);
    QFETCH(QString, secondId);
    QFETCH(bool, equal);

    LatestContactData first;
    first.setEntryId(firstId);
    LatestContactData second;
    second.setEntryId(secondId);
    // Everything but the id differs.
    second.setSpareText1(QStringLiteral("x"));
    second.setSpareNumber2(5);
    second.setSpareFlag1(true);
    second.setServerMessage(fullMessage());

    QCOMPARE(first == second, equal);
    QCOMPARE(first != second, !equal);
}

// The source is destroyed before any check runs. Both the copy-constructed and the assigned entry
// must therefore hold their own data, including the nested message.
void TstHistorymessages::latestContactCopyOutlivesSource()
{
    auto source = std::make_unique<LatestContactData>();
    source->setEntryId(QStringLiteral("s1"));
    source->setSpareText6(QStringLiteral("last"));
    source->setSpareNumber4(1234567890123);
    source->setSpareFlag2(true);
    source->setServerMessage(fullMessage());

    const LatestContactData copied(*source);
    LatestContactData assigned;
    assigned = *source;
    const QStringList expected = dump(source->getServerMessage());
    source.reset();

    for (const LatestContactData &entry : {copied, assigned}) {
        QCOMPARE(entry.getEntryId(), QStringLiteral("s1"));
        QCOMPARE(entry.getSpareText6(), QStringLiteral("last"));
        QCOMPARE(entry.getSpareNumber4(), qint64(1234567890123));
        QCOMPARE(entry.getSpareFlag2(), true);
        QCOMPARE(dump(entry.getServerMessage()), expected);
    }
    // These checks show that the expected dump really holds all three nested parts. Without them,
    // the loop above could pass by comparing two empty lists.
    QVERIFY(expected.contains(QStringLiteral("service.businessCode=B1")));
    QVERIFY(expected.contains(QStringLiteral("notice.members=m1///0")));
    QVERIFY(expected.contains(QStringLiteral("agent.kind=2")));
}

void TstHistorymessages::latestContactListThroughQueuedConnection()
{
    // The list type is registered by name and the element type is not. The queued connection needs
    // only the type that the signal carries.
    QVERIFY(QMetaType::type("QList<LatestContactData>") != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type("LatestContactData"), int(QMetaType::UnknownType));

    EntrySender sender;
    QList<LatestContactData> received;
    connect(&sender, &EntrySender::entries, this,
            [&received](const QList<LatestContactData> &list) { received = list; }, Qt::QueuedConnection);

    QList<LatestContactData> list;
    LatestContactData entry;
    entry.setEntryId(QStringLiteral("a"));
    entry.setServerMessage(fullMessage());
    list << entry;
    entry.setEntryId(QStringLiteral("b"));
    list << entry;
    // With a queued connection, the slot runs later from the event loop, on a copy made at the
    // emit.
    emit sender.entries(list);
    // The connection carries its own copy: changes after the emit stay here.
    list[0].setEntryId(QStringLiteral("changed"));
    list.clear();

    // `QTRY_COMPARE` keeps processing events until both entries arrive or it times out.
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.at(0).getEntryId(), QStringLiteral("a"));
    QCOMPARE(received.at(1).getEntryId(), QStringLiteral("b"));
    QCOMPARE(dump(received.at(1).getServerMessage()), dump(fullMessage()));

    // The list also travels inside a `QVariant` under the same registered type id.
    const QVariant variant = QVariant::fromValue(received);
    QCOMPARE(variant.userType(), QMetaType::type("QList<LatestContactData>"));
    QCOMPARE(variant.value<QList<LatestContactData>>().at(1).getEntryId(), QStringLiteral("b"));
}

ORVANE_TEST_GUILESS_MAIN(TstHistorymessages)
#include "tst_historymessages.moc"
