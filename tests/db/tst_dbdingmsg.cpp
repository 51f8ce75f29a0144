/*
 * Checks DBDingMsg's message records, attachment paths and last-time mark against a fresh
 * temporary user database in each test. CDingTestDb opens that database and registers a profile
 * carrying the signed-in user's jid in the global data, which the lists, the new-message checks
 * and the receipts compare creators and ids against. Fixtures go in through saveDingMsg, then
 * through raw SQL on the same connection for values the record type cannot hold, such as NULL
 * flags. Results are read back through the store and straight from the file with quote(), which
 * shows how each value was stored.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DBDingMsg.h"
#include "ProxyConfig.h"

#include <QtTest>

#include <functional>

// Changes one column of the message with the given id.
using DingTestUpdate = std::function<bool(const QString &)>;
// Lets a std::function be a QTest data column, as singleColumns_data needs.
Q_DECLARE_METATYPE(DingTestUpdate)

namespace {

// Default signed-in jid; seeded creators named "me" count as the user's own messages.
const QString dingTestMe = QStringLiteral("me");

// The user's database with the signed-in user's jid, which the lists and
// the receipts compare against.
class CDingTestDb
{
public:
    // Registers the address of m_account, so the profile must live as long as this object; open
    // false leaves the database unopened, as the withoutDatabase test needs.
    explicit CDingTestDb(const QString &myJid = dingTestMe, bool open = true)
        : m_db(open)
    {
        m_account.jid = myJid;
        CommonFun::getGlobalData()->setUserProfile(&m_account);
    }
    // Clears the registration before m_account is destroyed, so the global data keeps no pointer
    // to it afterwards.
    ~CDingTestDb() { CommonFun::getGlobalData()->setUserProfile(nullptr); }

    QString filePath() const { return m_db.filePath(); }

private:
    CTempUserDb m_db;
    ProxyConfig m_account;
};

// Runs on the connection the store uses, binding values to the '?' markers in order, so raw
// fixtures and store calls see the same rows.
bool dingTestExec(const QString &statement, const QVariantList &values = {})
{
    return CDbStatement(DB::getDataBase(), statement, values).exec();
}

// A null content becomes "text of " plus the id ("s1" gives "text of s1"); pass an empty, non-null
// string to store an empty text. updateTime starts equal to time.
DingMsgData dingTestMessage(const QString &sessionId, const QString &createrJid, const QString &time,
                            const QString &content = QString())
{
    DingMsgData message;
    message.sessionId = sessionId;
    message.createrJid = createrJid;
    message.time = time;
    message.updateTime = time;
    message.msgContent = content.isNull() ? QStringLiteral("text of ") + sessionId : content;
    return message;
}

QStringList dingTestIds(const QList<DingMsgData> &messages)
{
    QStringList ids;
    for (const DingMsgData &message : messages)
        ids << message.sessionId;
    return ids;
}

// Flattens creator counts to "jid=count", such as "c1=2".
QStringList dingTestCreators(const QList<DingSenderCountData> &creators)
{
    QStringList found;
    for (const DingSenderCountData &creator : creators)
        found << creator.createrJid + QLatin1Char('=') + QString::number(creator.count);
    return found;
}

// quote() returns the SQL literal of the stored value, so text '1' and integer 1 read differently
// and NULL reads as NULL. The id is pasted into a literal, so the caller must double an
// apostrophe, as in "it''s".
QString dingTestColumn(const CDingTestDb &db, const QString &column, const QString &sessionId)
{
    return CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT quote(%1) FROM dingmsginfo WHERE "
                                                                "sessionId = '%2'")
                                                     .arg(column, sessionId))
        .value(0);
}

// A dozen messages covering every list kind. A flag given as null is left
// NULL in the row, as older clients left it.
struct DingTestSeedData
{
    const char *id;
    const char *creater;
    // 1 for a received message, anything else for one not received.
    int isRecv;
    // Written with raw SQL after the save, so a null QVariant leaves NULL in the column.
    QVariant replied;
    QVariant category;
    QVariant isMyAckFlag;
    // A row has unread replies when readSeq is below maxSeq, as the kind 6 rows show.
    int readSeq;
    int maxSeq;
    // Sort key of kind 6, in an order unlike the ids: d10 520, d12 515, d06 510, d09 505.
    const char *updateTime;
};

bool dingTestSeed()
{
    const QVariant null;
    // The time of dNN is "1700000" + "NN", so d06 gets "170000006" and time order follows the ids;
    // the cutoffs in listKinds_data use these values.
    const QList<DingTestSeedData> seeds = {
        {"d01", "a", 1, 0, 0, 1, 0, 0, "501"},           {"d02", "b", 1, 0, 0, 0, 0, 0, "502"},
        {"d03", "a", 1, null, null, null, 0, 0, "503"},  {"d04", "b", 1, 1, 0, 0, 0, 0, "504"},
        {"d05", "a", 1, 0, 1, 0, 0, 0, "506"},           {"d06", "me", 0, 0, 0, 1, 1, 3, "510"},
        {"d07", "me", 0, 0, 1, 0, 2, 2, "507"},          {"d08", "me", 1, 0, 0, 0, 0, 0, "508"},
        {"d09", "b", 1, 0, 0, 1, 4, 9, "505"},           {"d10", "c", 1, 0, null, 0, 5, 6, "520"},
        {"d11", "c", 1, 0, 0, 1, 0, 0, "511"},           {"d12", "c", 0, null, 1, null, 7, 8, "515"},
    };
    for (const DingTestSeedData &seed : seeds) {
        const QString id = QLatin1String(seed.id);
        DingMsgData message = dingTestMessage(id, QLatin1String(seed.creater), QStringLiteral("1700000") + id.mid(1));
        message.isRecv = seed.isRecv == 1;
        message.readSeq = seed.readSeq;
        message.maxSeq = seed.maxSeq;
        message.updateTime = QLatin1String(seed.updateTime);
        if (!DBDingMsg::saveDingMsg(message))
            return false;
        // Sets the three flags after the save, since DingMsgData's bools cannot leave a column
        // NULL.
        if (!dingTestExec(QStringLiteral("UPDATE dingmsginfo SET replied = ?, category = ?, isMyAckFlag = ? "
                                         "WHERE sessionId = ?"),
                          {seed.replied, seed.category, seed.isMyAckFlag, id}))
            return false;
    }
    return true;
}

// One contact row; searchDingMsg finds creators by any of these four columns.
bool dingTestContact(const QString &jid, const QString &mysetname, const QString &nickname, const QString &accountuid)
{
    return dingTestExec(QStringLiteral("INSERT INTO localfriendNew (jid, mysetname, nickname, accountuid) "
                                       "VALUES (?, ?, ?, ?)"),
                        {jid, mysetname, nickname, accountuid});
}

DingFileData dingTestFile(const QString &id, const QString &name, qint64 size, int duration = 0)
{
    DingFileData file;
    file.id = id;
    file.name = name;
    file.size = size;
    file.duration = duration;
    return file;
}

DingAckData dingTestAck(const QString &userId, const QString &orderKey)
{
    DingAckData ack;
    ack.userId = userId;
    ack.orderKey = orderKey;
    return ack;
}

} // namespace

class TstDbDingMsg : public QObject
{
    Q_OBJECT

private slots:
    void wholeRecordRoundTrip();
    void storedFlagsOtherThanOne();
    void listKinds_data();
    void listKinds();
    void newMessageChecks_data();
    void newMessageChecks();
    void pagesOfACreater();
    void searchIsLiteral_data();
    void searchIsLiteral();
    void awkwardNames_data();
    void awkwardNames();
    void receiptsCompareWholeIds_data();
    void receiptsCompareWholeIds();
    void singleColumns_data();
    void singleColumns();
    void attachmentPaths();
    void timeMark();
    void failuresAreLogged();
    void withoutDatabase();

private:
    CTestEnvironment m_env;
};

// Every stored member comes back; saving a stored message again replaces
// it, and an update of a message that is not stored adds nothing.
void TstDbDingMsg::wholeRecordRoundTrip()
{
    CDingTestDb db;
    DingMsgData message = dingTestMessage(QStringLiteral("s1"), QStringLiteral("zhang@im"), QStringLiteral("t1"),
                                          QStringLiteral("请今天回复'报告'"));
    message.createrNickName = QStringLiteral("张'三");
    message.type = 1;
    message.fileList = {dingTestFile("f1", "a.doc", 10), dingTestFile("f2", "b.pdf", 20)};
    message.picList = {dingTestFile("p1", "c.png", 30)};
    message.audio = dingTestFile("v1", "voice.amr", 40, 7);
    // Above the 32-bit range, so both sequence numbers must be stored and read at full width.
    message.readSeq = 5000000001;
    message.maxSeq = 5000000009;
    message.ackList = {dingTestAck("u2", "2"), dingTestAck("u3", "1")};
    // The empty middle entry must survive the round trip in place.
    message.unAckUserIdList = QStringList{"u4", "", "u5"};
    message.isRecv = true;
    message.setNewReplyTime(1234);
    message.isMyAckFlag = true;
    message.pcLink = QStringLiteral("https://example.com/?a=1&b='2'");
    message.operatorIds = QStringList{"o1", "o2"};
    message.isAtMyFlag = true;
    message.category = true;
    message.replied = true;
    message.updateTime = QStringLiteral("t2");
    QVERIFY(DBDingMsg::saveDingMsg(message));

    const DingMsgData loaded = DBDingMsg::getDingMsgBySessionId(QStringLiteral("s1"));
    QCOMPARE(loaded.sessionId, message.sessionId);
    QCOMPARE(loaded.createrJid, message.createrJid);
    QCOMPARE(loaded.createrNickName, message.createrNickName);
    QCOMPARE(loaded.type, 1);
    QCOMPARE(loaded.msgContent, message.msgContent);
    QCOMPARE(loaded.fileListToString(), message.fileListToString());
    QCOMPARE(loaded.picListToString(), message.picListToString());
    QCOMPARE(loaded.audioToString(), message.audioToString());
    QCOMPARE(loaded.readSeq, message.readSeq);
    QCOMPARE(loaded.maxSeq, message.maxSeq);
    QCOMPARE(loaded.time, message.time);
    // Acknowledgements come back ordered by orderKey: u3 has "1" and u2 has "2", giving u3, u2.
    QCOMPARE(loaded.ackUserIds, (QStringList{"u3", "u2"}));
    QCOMPARE(loaded.unAckUserIdList, message.unAckUserIdList);
    // setNewReplyTime(1234) is read back both as text and as a number.
    QCOMPARE(loaded.newReplyTimeText, QStringLiteral("1234"));
    QCOMPARE(loaded.newReplyTime, 1234);
    QCOMPARE(loaded.pcLink, message.pcLink);
    QCOMPARE(loaded.operatorIds, message.operatorIds);
    QCOMPARE((QList<bool>{loaded.isRecv, loaded.isMyAckFlag, loaded.isAtMyFlag, loaded.category, loaded.replied}),
             (QList<bool>{true, true, true, true, true}));
    QCOMPARE(loaded.updateTime, message.updateTime);

    // Saved again with other values: one row, the new values.
    DingMsgData changed = dingTestMessage(QStringLiteral("s1"), QStringLiteral("li@im"), QStringLiteral("t3"));
    QVERIFY(DBDingMsg::saveDingMsg(changed));
    QCOMPARE(DBDingMsg::getAllDingMsg().size(), 1);
    DingMsgData reloaded = DBDingMsg::getDingMsgBySessionId(QStringLiteral("s1"));
    QCOMPARE(reloaded.createrJid, QStringLiteral("li@im"));
    QVERIFY(reloaded.fileList.isEmpty());
    QVERIFY(reloaded.unAckUserIdList.isEmpty());
    QVERIFY(reloaded.operatorIds.isEmpty());
    QVERIFY(!reloaded.isRecv);

    // An update changes every column but the key.
    QVERIFY(DBDingMsg::updateDingMsg(message));
    QCOMPARE(DBDingMsg::getDingMsgBySessionId(QStringLiteral("s1")).createrNickName, message.createrNickName);
    // Stored as the text '1234', as quote() shows.
    QCOMPARE(dingTestColumn(db, "newReplyTime", "s1"), QStringLiteral("'1234'"));
    // Updating the unstored s2 reports success but adds no row.
    QVERIFY(DBDingMsg::updateDingMsg(dingTestMessage(QStringLiteral("s2"), QStringLiteral("x"), QStringLiteral("t"))));
    QCOMPARE(dingTestIds(DBDingMsg::getAllDingMsg()), QStringList{"s1"});
    QVERIFY(DBDingMsg::isDingMsgExist(QStringLiteral("s1")));
    QVERIFY(!DBDingMsg::isDingMsgExist(QStringLiteral("s2")));

    // A missing id yields a record with empty strings.
    const DingMsgData missing = DBDingMsg::getDingMsgBySessionId(QStringLiteral("s2"));
    QVERIFY(missing.sessionId.isEmpty());
    QVERIFY(missing.createrJid.isEmpty());
}

// Rows written elsewhere: only a stored 1 sets a flag.
void TstDbDingMsg::storedFlagsOtherThanOne()
{
    CDingTestDb db;
    QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage("s1", "a", "t")));
    // A NULL, the text "true", the integer 2, "1x" and an empty text; each must read as false.
    const QVariantList values{QVariant(), QStringLiteral("true"), 2, QStringLiteral("1x"), QStringLiteral("")};
    for (const QVariant &value : values) {
        // There is no WHERE clause; the table holds only s1.
        QVERIFY(dingTestExec(QStringLiteral("UPDATE dingmsginfo SET isRecv = ?, isMyAckFlag = ?, isAtMyFlag = ?, "
                                            "category = ?, replied = ?"),
                             {value, value, value, value, value}));
        const DingMsgData loaded = DBDingMsg::getDingMsgBySessionId("s1");
        QVERIFY2(!loaded.isRecv && !loaded.isMyAckFlag && !loaded.isAtMyFlag && !loaded.category && !loaded.replied,
                 qPrintable(value.toString()));
    }
}

void TstDbDingMsg::listKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("beforeTime");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("ids");

    const QString any;
    QTest::newRow("0 received") << 0 << any << 20
                                << QStringList{"d11", "d10", "d09", "d08", "d05", "d04", "d03", "d02", "d01"};
    QTest::newRow("1 created by me") << 1 << any << 20 << QStringList{"d08", "d07", "d06"};
    // Received rows with the flag 1; d06 also has it but is not received.
    QTest::newRow("2 acknowledged") << 2 << any << 20 << QStringList{"d11", "d09", "d01"};
    // NULL flags count as "not replied", "not filed", "not acknowledged";
    // a NULL acknowledgement sorts first.
    QTest::newRow("3 not acknowledged") << 3 << any << 20 << QStringList{"d03", "d10", "d02"};
    QTest::newRow("4 category") << 4 << any << 20 << QStringList{"d12", "d07", "d05"};
    // d10 has a NULL category and is listed.
    QTest::newRow("5 no category") << 5 << any << 20
                                   << QStringList{"d11", "d10", "d09", "d08", "d06", "d04", "d03", "d02", "d01"};
    // Rows with readSeq below maxSeq, by updateTime descending; d07 (2 and 2) is left out.
    QTest::newRow("6 unread replies by update") << 6 << any << 20 << QStringList{"d10", "d12", "d06", "d09"};
    QTest::newRow("7 all") << 7 << any << 20
                           << QStringList{"d12", "d11", "d10", "d09", "d08", "d07", "d06", "d05", "d04", "d03", "d02",
                                          "d01"};
    // The cutoff is d06's own time, and d06 itself is excluded.
    QTest::newRow("0 before d06") << 0 << "170000006" << 20 << QStringList{"d05", "d04", "d03", "d02", "d01"};
    QTest::newRow("3 before d10") << 3 << "170000010" << 20 << QStringList{"d03", "d02"};
    // Cut by time, not updateTime: d12 and d10 drop out, and d06 and d09 stay in updateTime order.
    QTest::newRow("6 before d10") << 6 << "170000010" << 20 << QStringList{"d06", "d09"};
    QTest::newRow("7 before d06 pages too") << 7 << "170000006" << 3 << QStringList{"d05", "d04", "d03"};
    QTest::newRow("limit") << 0 << any << 3 << QStringList{"d11", "d10", "d09"};
    // A limit of 0 returns nothing; the negative limit below returns all.
    QTest::newRow("limit 0") << 7 << any << 0 << QStringList();
    QTest::newRow("negative limit: all") << 4 << any << -1 << QStringList{"d12", "d07", "d05"};
    // Unknown kinds still report success with nothing appended.
    QTest::newRow("unknown kind 8") << 8 << any << 20 << QStringList();
    QTest::newRow("unknown kind -1") << -1 << any << 20 << QStringList();
}

void TstDbDingMsg::listKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, beforeTime);
    QFETCH(int, limit);
    QFETCH(QStringList, ids);

    CDingTestDb db;
    QVERIFY(dingTestSeed());

    // The list is appended to.
    QList<DingMsgData> messages{dingTestMessage("kept", "x", "t")};
    QVERIFY(DBDingMsg::getDingMsgList(kind, beforeTime, limit, messages));
    QCOMPARE(dingTestIds(messages), QStringList{"kept"} + ids);
}

void TstDbDingMsg::newMessageChecks_data()
{
    QTest::addColumn<QString>("creater");
    QTest::addColumn<bool>("isRecv");
    QTest::addColumn<QVariant>("isMyAckFlag");
    QTest::addColumn<int>("maxSeq"); // readSeq is 3
    QTest::addColumn<QList<bool>>("checks"); // kinds 0, 1, 2, 7
    QTest::addColumn<int>("unAckCount");

    const QVariant null;
    // readSeq 3 below maxSeq 4 makes the replies unread, which kinds 0 and 7 report.
    QTest::newRow("received, unread replies") << "a" << true << QVariant(1) << 4
                                              << QList<bool>{true, false, false, true} << 0;
    QTest::newRow("received, all replies read") << "a" << true << QVariant(1) << 3
                                                << QList<bool>{false, false, false, false} << 0;
    // The user's own message, not received, counts for kinds 1 and 7.
    QTest::newRow("mine, unread replies") << dingTestMe << false << QVariant(1) << 4
                                          << QList<bool>{false, true, false, true} << 0;
    // Flag 0 on a received message from someone else: kind 2 and the count both see it.
    QTest::newRow("received, not acknowledged") << "a" << true << QVariant(0) << 3
                                                << QList<bool>{false, false, true, false} << 1;
    // Listed as not acknowledged, but neither check counts it.
    QTest::newRow("received, flag never stored") << "a" << true << null << 3
                                                 << QList<bool>{false, false, false, false} << 0;
    // The user as creator: kind 2 skips it but the count still includes it.
    QTest::newRow("received from myself, not acknowledged")
        << dingTestMe << true << QVariant(0) << 3 << QList<bool>{false, false, false, false} << 1;
    // Not received: neither kind 2 nor the count sees it.
    QTest::newRow("sent, not acknowledged") << "a" << false << QVariant(0) << 3
                                            << QList<bool>{false, false, false, false} << 0;
}

void TstDbDingMsg::newMessageChecks()
{
    QFETCH(QString, creater);
    QFETCH(bool, isRecv);
    QFETCH(QVariant, isMyAckFlag);
    QFETCH(int, maxSeq);
    QFETCH(QList<bool>, checks);
    QFETCH(int, unAckCount);

    CDingTestDb db;
    // An empty table has nothing new.
    QVERIFY(!DBDingMsg::hasNewDingMsg(0));
    DingMsgData message = dingTestMessage("s1", creater, "t");
    message.isRecv = isRecv;
    message.readSeq = 3;
    message.maxSeq = maxSeq;
    QVERIFY(DBDingMsg::saveDingMsg(message));
    // s1 is the only row, so no WHERE clause is needed; a null QVariant stores NULL.
    QVERIFY(dingTestExec(QStringLiteral("UPDATE dingmsginfo SET isMyAckFlag = ?"), {isMyAckFlag}));

    const QList<bool> found{DBDingMsg::hasNewDingMsg(0), DBDingMsg::hasNewDingMsg(1), DBDingMsg::hasNewDingMsg(2),
                            DBDingMsg::hasNewDingMsg(7)};
    QCOMPARE(found, checks);
    // Kinds 3 and 6 are never reported as new, whatever the row holds.
    QVERIFY(!DBDingMsg::hasNewDingMsg(3));
    QVERIFY(!DBDingMsg::hasNewDingMsg(6));
    QCOMPARE(DBDingMsg::getUnAckDingMsgCount(), unAckCount);
}

void TstDbDingMsg::pagesOfACreater()
{
    CDingTestDb db;
    for (int i = 1; i <= 5; ++i)
        QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage(QStringLiteral("m%1").arg(i), "a", QString::number(i))));
    QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage("other", "b", "9")));

    const auto page = [](int number, int size) {
        QList<DingMsgData> messages;
        DBDingMsg::getDingMsgByCreater(number, size, QStringLiteral("a"), messages);
        return dingTestIds(messages);
    };
    QCOMPARE(page(1, 2), (QStringList{"m5", "m4"}));
    QCOMPARE(page(2, 2), (QStringList{"m3", "m2"}));
    // The last page is short.
    QCOMPARE(page(3, 2), (QStringList{"m1"}));
    QCOMPARE(page(4, 2), QStringList());
    // Page 0 is treated like page 1.
    QCOMPARE(page(0, 2), (QStringList{"m5", "m4"}));
}

void TstDbDingMsg::searchIsLiteral_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("creators");

    // A creator's count is all of their messages: c1 wrote both m50pct and mBrackets, though only
    // m50pct matches.
    QTest::newRow("50%") << "50%" << QStringList{"m50pct"} << QStringList{"c1=2"};
    // "50" matches part of both prices; c1 is found by remark name, c2 by nickname.
    QTest::newRow("50") << "50" << QStringList{"m50pct", "m500"} << QStringList{"c1=2", "c2=1"};
    // c3 matches on its account; c3x, with the nickname "axb", does not.
    QTest::newRow("a_b") << "a_b" << QStringList{"mAub"} << QStringList{"c3=1"};
    QTest::newRow("a/b") << "a/b" << QStringList{"mAslb"} << QStringList{"c4@x=1"};
    QTest::newRow("it's") << "it's" << QStringList{"mIts"} << QStringList{"it's@x=1"};
    // The jid "it's@x" does not contain "its", so no creator is found.
    QTest::newRow("its") << "its" << QStringList{"mIts2"} << QStringList();
    QTest::newRow("[(&)]") << "[(&)]" << QStringList{"mBrackets"} << QStringList();
    QTest::newRow("中文") << "报告" << QStringList{"mChinese"} << QStringList{"c5=1"};
    QTest::newRow("nothing") << "zzz" << QStringList() << QStringList();
}

// Wildcards, the escape character and quotes in a keyword are plain text;
// creators are found by remark name, nickname, account or jid.
void TstDbDingMsg::searchIsLiteral()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, creators);

    CDingTestDb db;
    // Each decoy contact matches a keyword only if a wildcard or a quote in that keyword were
    // lost.
    QVERIFY(dingTestContact("c1", "50%组", "", ""));
    QVERIFY(dingTestContact("c2", "", "500组", ""));
    QVERIFY(dingTestContact("c3", "", "", "a_b"));
    QVERIFY(dingTestContact("c3x", "", "axb", "a1b"));
    QVERIFY(dingTestContact("c4@x", "", "a/b", ""));
    QVERIFY(dingTestContact("c4x", "ab", "", ""));
    QVERIFY(dingTestContact("it's@x", "", "", ""));
    QVERIFY(dingTestContact("c5", "", "报告人", ""));
    const QList<QStringList> messages = {
        {"m50pct", "c1", "price 50% off"}, {"m500", "c2", "price 500 off"}, {"mAub", "c3", "a_b"},
        {"mAxb", "c3x", "axb"},            {"mAslb", "c4@x", "a/b"},         {"mAb", "c4x", "ab"},
        {"mIts", "it's@x", "it's"},        {"mIts2", "c4x", "its"},          {"mBrackets", "c1", "x[(&)]y"},
        {"mChinese", "c5", "周报告"},       {"mOrphan", "nobody", "50% a_b a/b it's"},
    };
    // Starts the message table empty so only these rows are searched.
    QVERIFY(dingTestExec(QStringLiteral("DELETE FROM dingmsginfo")));
    for (int i = 0; i < messages.size(); ++i) {
        const QStringList &m = messages.at(i);
        // Times run from 500 down to 490 in list order, so results come newest first in this same
        // order.
        QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage(m.at(0), m.at(1), QString::number(500 - i), m.at(2))));
    }

    QList<DingMsgData> found;
    QList<DingSenderCountData> foundCreators;
    QVERIFY(DBDingMsg::searchDingMsg(1, 50, keyword, found, foundCreators));
    QStringList foundIds = dingTestIds(found);
    // mOrphan's text holds several keywords and its creator has no contact; it is dropped before
    // comparing, so whether it is found is not checked.
    foundIds.removeAll(QStringLiteral("mOrphan"));
    QCOMPARE(foundIds, ids);
    QCOMPARE(dingTestCreators(foundCreators), creators);
}

void TstDbDingMsg::awkwardNames_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"张三", "Zoë Martin", "O'Brien", "50%", "a_b", "a/b"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

// Ids, names and texts are stored, found, listed and searched as written,
// beside decoys that a lost apostrophe or a wildcard would also match.
void TstDbDingMsg::awkwardNames()
{
    QFETCH(QString, name);

    CDingTestDb db;
    // Each decoy is a contact and a message, using the decoy as id, text and every contact column.
    const QStringList decoys{"OBrien", "500", "axb", "ab", "张", "Zoe Martin"};
    for (const QString &decoy : decoys) {
        QVERIFY(dingTestContact(decoy + "@im", decoy, decoy, decoy));
        QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage(decoy, decoy + "@im", "1", decoy)));
    }
    const QString jid = name + QStringLiteral("@im");
    QVERIFY(dingTestContact(jid, name, name, name));
    // Time "2" is newer than the decoys' "1", so the one-row list below shows this message.
    DingMsgData message = dingTestMessage(name, jid, "2", name);
    message.createrNickName = name;
    message.unAckUserIdList = QStringList{name};
    // The acknowledger's id is name + "x", so it cannot be mixed up with the unacknowledged name.
    message.ackList = {dingTestAck(name + "x", "1")};
    QVERIFY(DBDingMsg::saveDingMsg(message));

    QVERIFY(DBDingMsg::isDingMsgExist(name));
    const DingMsgData loaded = DBDingMsg::getDingMsgBySessionId(name);
    QCOMPARE(loaded.sessionId, name);
    QCOMPARE(loaded.createrNickName, name);
    QCOMPARE(loaded.msgContent, name);
    QString ack, unAck;
    QVERIFY(DBDingMsg::getAckUserLists(ack, unAck, name));
    // The unacknowledged list reads back as the one name.
    QCOMPARE(unAck, name);

    QList<DingMsgData> byCreater;
    QVERIFY(DBDingMsg::getDingMsgByCreater(1, 10, jid, byCreater));
    QCOMPARE(dingTestIds(byCreater), QStringList{name});
    QList<DingMsgData> all;
    QVERIFY(DBDingMsg::getDingMsgList(7, QString(), 1, all));
    QCOMPARE(dingTestIds(all), QStringList{name});

    QList<DingMsgData> found;
    QList<DingSenderCountData> creators;
    QVERIFY(DBDingMsg::searchDingMsg(1, 20, name, found, creators));
    QCOMPARE(dingTestIds(found), QStringList{name});
    // Only the named creator, with its one message.
    QCOMPARE(dingTestCreators(creators), QStringList{jid + "=1"});

    // The path also carries an apostrophe.
    const QString path = QStringLiteral("/home/x/") + name + QStringLiteral("/a'b.doc");
    QVERIFY(DBDingMsg::saveDingFile(name, path));
    QCOMPARE(DBDingMsg::getDingFilePath(name), path);
    QVERIFY(DBDingMsg::deleteDingFile(name));
    QCOMPARE(DBDingMsg::getDingFilePath(name), QString());
}

void TstDbDingMsg::receiptsCompareWholeIds_data()
{
    QTest::addColumn<QString>("unAcknowledged");
    QTest::addColumn<bool>("acknowledged");

    // The signed-in jid is u1; it counts as unacknowledged only as a whole comma-separated entry
    // of the list.
    QTest::newRow("own id is a prefix of another") << "u10,u2" << true;
    QTest::newRow("own id is a suffix of another") << "xu1,u2" << true;
    QTest::newRow("own id listed last") << "u2,u1" << false;
    QTest::newRow("own id alone") << "u1" << false;
    QTest::newRow("own id between empty parts") << ",u1," << false;
    // Ids compare with case.
    QTest::newRow("other case") << "U1" << true;
    // An empty list means the user has acknowledged.
    QTest::newRow("nobody left") << "" << true;
}

void TstDbDingMsg::receiptsCompareWholeIds()
{
    QFETCH(QString, unAcknowledged);
    QFETCH(bool, acknowledged);

    CDingTestDb db(QStringLiteral("u1"));
    QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage("s1", "a", "t")));
    QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage("s2", "a", "t")));

    // The first argument is the unacknowledged list and the second the acknowledged text; both are
    // stored as written.
    QVERIFY(DBDingMsg::updateAckUserLists(unAcknowledged, QStringLiteral("u3,1;u4,2"), QStringLiteral("s1")));
    QCOMPARE(DBDingMsg::getDingMsgBySessionId("s1").isMyAckFlag, acknowledged);
    // The flag is stored as text, '1' or '0'.
    QCOMPARE(dingTestColumn(db, "isMyAckFlag", "s1"), acknowledged ? QStringLiteral("'1'") : QStringLiteral("'0'"));

    // Read back in the other order: the acknowledged text first.
    QString ack = QStringLiteral("old"), unAck = QStringLiteral("old");
    QVERIFY(DBDingMsg::getAckUserLists(ack, unAck, QStringLiteral("s1")));
    QCOMPARE(ack, QStringLiteral("u3,1;u4,2"));
    QCOMPARE(unAck, unAcknowledged);
    // A missing id reports failure and leaves the out-parameters as they were.
    QVERIFY(!DBDingMsg::getAckUserLists(ack, unAck, QStringLiteral("s3")));
    QCOMPARE(unAck, unAcknowledged);
    // The other message is untouched.
    QCOMPARE(dingTestColumn(db, "isMyAckFlag", "s2"), QStringLiteral("'0'"));
}

void TstDbDingMsg::singleColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<DingTestUpdate>("update");

    using Update = DingTestUpdate;
    // Beyond 32 bits and stored as an integer, hence unquoted.
    QTest::newRow("readSeq") << "readSeq" << "5000000000"
                             << Update([](const QString &id) { return DBDingMsg::updateReadSeq(5000000000, id); });
    // A negative value is stored as given.
    QTest::newRow("maxSeq") << "maxSeq" << "-2"
                            << Update([](const QString &id) { return DBDingMsg::updateMaxSeq(-2, id); });
    QTest::newRow("clear mention") << "isAtMyFlag" << "'0'"
                                   << Update([](const QString &id) { return DBDingMsg::updateAtMyFlag(true, id); });
    QTest::newRow("set mention") << "isAtMyFlag" << "'1'"
                                 << Update([](const QString &id) { return DBDingMsg::updateAtMyFlag(false, id); });
    QTest::newRow("category") << "category" << "'1'"
                              << Update([](const QString &id) { return DBDingMsg::updateCategory(true, id); });
    QTest::newRow("no category") << "category" << "'0'"
                                 << Update([](const QString &id) { return DBDingMsg::updateCategory(false, id); });
    QTest::newRow("replied") << "replied" << "'1'"
                             << Update([](const QString &id) { return DBDingMsg::updateReplied(true, id); });
    QTest::newRow("not replied") << "replied" << "'0'"
                                 << Update([](const QString &id) { return DBDingMsg::updateReplied(false, id); });
}

void TstDbDingMsg::singleColumns()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(DingTestUpdate, update);

    CDingTestDb db;
    DingMsgData message = dingTestMessage("it's", "a", "t");
    // Every flag starts at the opposite of the value expected in its column, so each update must
    // change the row: an expected '0' means the flags start true.
    message.isAtMyFlag = stored == QLatin1String("'0'");
    message.category = message.isAtMyFlag;
    message.replied = message.isAtMyFlag;
    // The sequences start at 1, unlike the values written.
    message.readSeq = 1;
    message.maxSeq = 1;
    QVERIFY(DBDingMsg::saveDingMsg(message));
    // A neighbour whose id differs only by the apostrophe; it must stay as it was.
    QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage("its", "a", "t")));
    const QString before = dingTestColumn(db, column, "its");

    QVERIFY(update(QStringLiteral("it's")));
    // dingTestColumn pastes the id into a literal, so the apostrophe is doubled.
    QCOMPARE(dingTestColumn(db, column, "it''s"), stored);
    QCOMPARE(dingTestColumn(db, column, "its"), before);
    // No row: nothing to change, and no failure.
    QVERIFY(update(QStringLiteral("missing")));
}

void TstDbDingMsg::attachmentPaths()
{
    CDingTestDb db;
    // With no stored path the result is a null string.
    QCOMPARE(DBDingMsg::getDingFilePath("f1"), QString());
    QVERIFY(DBDingMsg::saveDingFile("f1", "/downloads/a.doc"));
    QVERIFY(DBDingMsg::saveDingFile("f2", "/downloads/b.doc"));
    // Saved again elsewhere: the new place.
    QVERIFY(DBDingMsg::saveDingFile("f1", "/elsewhere/a.doc"));
    QCOMPARE(DBDingMsg::getDingFilePath("f1"), QStringLiteral("/elsewhere/a.doc"));
    QVERIFY(DBDingMsg::deleteDingFile("f1"));
    // Deleting an already deleted path still reports success.
    QVERIFY(DBDingMsg::deleteDingFile("f1"));
    QCOMPARE(DBDingMsg::getDingFilePath("f1"), QString());
    QCOMPARE(DBDingMsg::getDingFilePath("f2"), QStringLiteral("/downloads/b.doc"));
}

void TstDbDingMsg::timeMark()
{
    CDingTestDb db;
    const auto rows = [&] {
        return CTempUserDb::queryFile(db.filePath(),
                                      QStringLiteral("SELECT sessionId || '|' || lastTime FROM dingmsglasttime"));
    };
    // With no row the mark reads "-1".
    QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("-1"));

    // An update on the empty table creates the row under all_dingsession, as the raw read below
    // shows.
    QVERIFY(DBDingMsg::updateDingLastTime(QStringLiteral("1700000001")));
    QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("1700000001"));
    QVERIFY(DBDingMsg::saveDingLastTime(QStringLiteral("1700000002")));
    QCOMPARE(rows(), QStringList{"all_dingsession|1700000002"});

    // An empty mark reads back as "-1".
    QVERIFY(DBDingMsg::updateDingLastTime(QString()));
    QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("-1"));

    // A lost row comes back with the next write.
    QVERIFY(dingTestExec(QStringLiteral("DELETE FROM dingmsglasttime")));
    QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("-1"));
    QVERIFY(DBDingMsg::updateDingLastTime(QStringLiteral("1700000003")));
    QCOMPARE(rows(), QStringList{"all_dingsession|1700000003"});
    // Other rows of the table are not the mark.
    QVERIFY(dingTestExec(QStringLiteral("INSERT INTO dingmsglasttime VALUES ('all_session', '9')")));
    QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("1700000003"));
}

void TstDbDingMsg::failuresAreLogged()
{
    CTestLog log;
    {
        CDingTestDb db;
        QVERIFY(DBDingMsg::saveDingMsg(dingTestMessage("kept", "a", "t", "old")));
        for (const char *table : {"dingmsginfo", "dingmsglasttime"}) {
            for (const char *event : {"INSERT", "UPDATE"}) {
                // Refuses inserts and updates on both tables; the names carry table and event, so
                // the four triggers do not clash.
                QVERIFY(dingTestExec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(QLatin1String(table), QLatin1String(event))));
            }
        }
        // Both are refused; the update logs under the save's label, so two identical save lines
        // are expected.
        QVERIFY(!DBDingMsg::saveDingMsg(dingTestMessage("kept", "a", "t", "new")));
        QVERIFY(!DBDingMsg::updateDingMsg(dingTestMessage("kept", "a", "t", "new")));
        QCOMPARE(DBDingMsg::getDingMsgBySessionId("kept").msgContent, QStringLiteral("old"));
        QVERIFY(!DBDingMsg::updateReadSeq(4, "kept"));
        QVERIFY(!DBDingMsg::saveDingLastTime("5"));
        QVERIFY(!DBDingMsg::updateDingLastTime("6"));
        // Both last-time writes were refused, so the mark still reads "-1".
        QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("-1"));
    }
    const QStringList lines = log.finishLines();
    const QStringList expected{
        "DBDingMsg::saveDingMsg(),ERROR:保存失败.id=kept，数据库错误:refused",
        "DBDingMsg::saveDingMsg(),ERROR:保存失败.id=kept，数据库错误:refused",
        "DBDingMsg::updateReadSeq(),ERROR:更新失败.id=kept，数据库错误:refused",
        "DBLastTime::saveLastTime(),ERROR:保存最后一次时间失败.strLastTime=5，数据库错误:refused",
        "DBLastTime::updateLastTime(),ERROR:更新时间信息失败.strLastTime=6，数据库错误:refused",
    };
    // Exactly these five lines, in this order; each must contain its expected text.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines.at(i).contains(expected.at(i)), qPrintable(lines.at(i)));
}

// Without a database the writes and checks fail or come back empty. The three list calls still
// report success with nothing appended, and getAckUserLists leaves its out-parameters alone.
void TstDbDingMsg::withoutDatabase()
{
    CTestLog log;
    CDingTestDb db(dingTestMe, false);
    const DingMsgData message = dingTestMessage("s1", "a", "t");
    QVERIFY(!DBDingMsg::saveDingMsg(message));
    QVERIFY(!DBDingMsg::updateDingMsg(message));
    QVERIFY(!DBDingMsg::isDingMsgExist("s1"));
    QVERIFY(DBDingMsg::getDingMsgBySessionId("s1").sessionId.isEmpty());
    QVERIFY(DBDingMsg::getAllDingMsg().isEmpty());
    QList<DingMsgData> messages;
    QList<DingSenderCountData> creators;
    QVERIFY(DBDingMsg::getDingMsgList(7, QString(), 10, messages));
    QVERIFY(DBDingMsg::getDingMsgByCreater(1, 10, "a", messages));
    QVERIFY(DBDingMsg::searchDingMsg(1, 10, "a", messages, creators));
    QVERIFY(messages.isEmpty());
    QVERIFY(creators.isEmpty());
    QVERIFY(!DBDingMsg::hasNewDingMsg(7));
    QCOMPARE(DBDingMsg::getUnAckDingMsgCount(), 0);
    QString ack = QStringLiteral("kept");
    QString unAck = QStringLiteral("kept");
    QVERIFY(!DBDingMsg::getAckUserLists(ack, unAck, "s1"));
    QCOMPARE(ack + unAck, QStringLiteral("keptkept"));
    QVERIFY(!DBDingMsg::updateAckUserLists("u1", "u2", "s1"));
    QVERIFY(!DBDingMsg::updateCategory(true, "s1"));
    QVERIFY(!DBDingMsg::saveDingFile("f1", "/p"));
    QCOMPARE(DBDingMsg::getDingFilePath("f1"), QString());
    QVERIFY(!DBDingMsg::deleteDingFile("f1"));
    QCOMPARE(DBDingMsg::getDingLastTime(), QStringLiteral("-1"));
    QVERIFY(!DBDingMsg::updateDingLastTime("1"));
}

ORVANE_TEST_GUILESS_MAIN(TstDbDingMsg)
#include "tst_dbdingmsg.moc"
