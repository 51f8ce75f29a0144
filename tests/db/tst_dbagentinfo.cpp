/*
 * Checks how agent records, session-to-agent-session links and the two sets of marked agent
 * sessions (summarised and evaluated) are stored, read, replaced and deleted, with each test on
 * its own CTempUserDb. Helpers build a fully filled AgentData, flatten it into one text so whole
 * records can be compared, and read columns straight from the database file so the stored form can
 * be checked apart from the readers. agentTestMarks holds function pointers so one test body
 * covers both mark sets. Triggers that raise ABORT force single writes to fail, and CTestLog
 * collects the log lines: a failing write must log exactly one line, and the successful tests log
 * none.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBAgentInfo.h"
#include "DBAgentSession.h"
#include "DBChatSum.h"
#include "DBCommentAgent.h"
#include "DBConnection.h"

#include <QtTest>

#include <functional>

namespace {

// Every field gets a value that is not its default and is derived from jid, so a column lost on
// the way shows up as a mismatch. The defaults give one work group "wg1" and version 3. Callers
// also pass an empty jid to check that such an agent is refused.
AgentData agentTestAgent(const QString &jid, const QStringList &workGroups = {QStringLiteral("wg1")},
                         qint64 version = 3)
{
    AgentData agent;
    agent.agentJid = jid;
    agent.name = QStringLiteral("客服 ") + jid;
    agent.userName = QStringLiteral("user ") + jid;
    agent.workGroupId = workGroups;
    agent.channelId = QStringLiteral("ch1");
    // Set through setIconName rather than the field, so the expected record and the stored one get
    // their icon fields the same way; agentTestText compares both iconName and iconPath.
    agent.setIconName(QStringLiteral("icon.png"));
    agent.status = 2;
    agent.maxChats = 5;
    agent.version = version;
    return agent;
}

// Every field of an agent as one text, to compare whole records.
QString agentTestText(const AgentData &agent)
{
    // Numbers are turned into text so the whole record is one QString that QCOMPARE can print when
    // it fails. The joined text cannot tell an empty work-group list from {""}, since both give
    // "[]". storedWorkGroupTexts compares the list itself where that difference matters.
    return QStringList{agent.agentJid,
                       agent.name,
                       agent.userName,
                       QStringLiteral("[") + agent.workGroupId.join(QLatin1Char(';')) + QStringLiteral("]"),
                       agent.channelId,
                       agent.iconName,
                       agent.iconPath,
                       QString::number(agent.status),
                       QString::number(agent.maxChats),
                       QString::number(agent.version)}
        .join(QLatin1Char('|'));
}

// Reads through CTempUserDb::queryFile on the database file instead of the classes under test, so
// a check sees the text as stored, for example "wg1,wg2" for the groups {"wg1", "", "wg2"}.
QStringList agentTestColumn(const CTempUserDb &db, const QString &query)
{
    return CTempUserDb::queryFile(db.filePath(), query);
}

// The two sets of marked agent sessions, reached the same way.
struct AgentTestMarksData
{
    // Label of the set, matching the row names in marksAreKeptOnce_data.
    const char *name;
    // Table holding the set, which tests query directly as "SELECT agentSessionId FROM <table>".
    const char *table;
    // Writer under test; false means the mark was refused or failed.
    bool (*save)(const QString &);
    bool (*exists)(const QString &);
    // Start of the log line written when save fails. failedWritesAreLogged appends the key to it,
    // giving for example "...agentSessionId=new'1".
    const char *failure;
};

// The order matters: index 0 is summarised and index 1 is evaluated. marksAreKeptOnce takes the
// other set as 1 - set, and failedWritesAreLogged_data reads the failure texts by index.
const AgentTestMarksData agentTestMarks[] = {
    {"summarised", "cs_chatsum", DBChatSum::saveChatSumAgentSession, DBChatSum::isChatSumAgentSessionExist,
     "DBChatSum::saveChatSumAgentSession(),ERROR:保存小结的客服会话失败.agentSessionId="},
    {"evaluated", "cs_comment", DBCommentAgent::saveCommentAgentSession,
     DBCommentAgent::isCommentAgentSessionExist,
     "DBCommentAgent::saveCommentAgentSession(),ERROR:保存评价的客服会话失败.agentSessionId="},
};

// Ids with non-ASCII letters, an apostrophe, the LIKE wildcards % and _, and a slash.
// awkwardIdsRoundTrip stores them next to decoys that such an id would match if it were not taken
// as written.
const QStringList agentTestAwkwardIds = {
    QStringLiteral("张三@im"), QStringLiteral("Zoë Martin"), QStringLiteral("O'Brien"),
    QStringLiteral("50%"),     QStringLiteral("a_b"),        QStringLiteral("a/b"),
};

} // namespace

// QtTest runs the private slots in the order they are declared, and each *_data slot supplies the
// rows for the slot of the same name.
class TstDbAgentInfo : public QObject
{
    Q_OBJECT

private slots:
    // First, so that the tables are first used on the worker.
    void usedFromAWorkerThreadFirst();
    void agentRoundTrip_data();
    void agentRoundTrip();
    void storedWorkGroupTexts_data();
    void storedWorkGroupTexts();
    void savingAgainReplacesTheAgent();
    void awkwardIdsRoundTrip_data();
    void awkwardIdsRoundTrip();
    void agentSessions();
    void marksAreKeptOnce_data();
    void marksAreKeptOnce();
    void failedWritesAreLogged_data();
    void failedWritesAreLogged();
    void withoutDatabase();

private:
    // Built with the test object, so it is in place before the first slot runs and is destroyed
    // only after the last one.
    CTestEnvironment m_env;
};

// The tables are shared by every thread, but each call takes the calling
// thread's connection: a worker's, gone with the worker, is never reused.
void TstDbAgentInfo::usedFromAWorkerThreadFirst()
{
    CTempUserDb db;
    bool saved = false;
    // The && chain stops at the first call that fails, so saved is true only if all five calls
    // succeed on the other thread.
    CTempUserDb::runOnThread([&] {
        saved = DBAgentInfo::saveChannel(agentTestAgent(QStringLiteral("a1")))
                && DBAgentSession::saveAgentSessionId(QStringLiteral("s1"), QStringLiteral("as1"))
                && DBChatSum::saveChatSumAgentSession(QStringLiteral("as1"))
                && DBCommentAgent::saveCommentAgentSession(QStringLiteral("as1"))
                && DBAgentInfo::isAgentExist(QStringLiteral("a1"));
    });
    QVERIFY(saved);

    // Run on this thread after the worker is done: the save must succeed here, and the reads must
    // see the rows the worker wrote.
    QVERIFY(DBAgentInfo::saveChannel(agentTestAgent(QStringLiteral("a2"))));
    QVERIFY(DBAgentInfo::isAgentExist(QStringLiteral("a1")));
    QCOMPARE(DBAgentInfo::getAgentInfo(QStringLiteral("a1")).name, agentTestAgent(QStringLiteral("a1")).name);
    QCOMPARE(DBAgentSession::getAgentSessionId(QStringLiteral("s1")), QStringLiteral("as1"));
    QVERIFY(DBChatSum::isChatSumAgentSessionExist(QStringLiteral("as1")));
    QVERIFY(DBCommentAgent::isCommentAgentSessionExist(QStringLiteral("as1")));
}

void TstDbAgentInfo::agentRoundTrip_data()
{
    // workGroups is what is saved, stored is the text expected in the workGroupId column, and read
    // is the list expected back.
    QTest::addColumn<QStringList>("workGroups");
    QTest::addColumn<qint64>("version");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("read");

    QTest::newRow("one group") << QStringList{"wg1"} << qint64(3) << "wg1" << QStringList{"wg1"};
    // Empty ids are dropped when saving and the rest are joined with commas, so {"wg1", "", "wg2"}
    // is stored as "wg1,wg2" and reads back as two ids.
    QTest::newRow("empty id between two") << QStringList{"wg1", "", "wg2"} << qint64(3) << "wg1,wg2"
                                          << QStringList{"wg1", "wg2"};
    // The stored text is empty, and splitting an empty text gives one empty part, so no groups
    // come back as {""}.
    QTest::newRow("no groups reads one empty id") << QStringList() << qint64(3) << "" << QStringList{""};
    QTest::newRow("only empty ids") << QStringList{"", ""} << qint64(3) << "" << QStringList{""};
    // 2^40 + 1 does not fit in 32 bits; a value cut to 32 bits would read back as 1.
    QTest::newRow("version beyond 32 bits") << QStringList{"wg1"} << qint64(1) + (qint64(1) << 40) << "wg1"
                                            << QStringList{"wg1"};
    // A negative version must be kept as it is rather than read back as 0.
    QTest::newRow("no version") << QStringList{"wg1"} << qint64(-1) << "wg1" << QStringList{"wg1"};
}

void TstDbAgentInfo::agentRoundTrip()
{
    QFETCH(QStringList, workGroups);
    QFETCH(qint64, version);
    QFETCH(QString, stored);
    QFETCH(QStringList, read);

    CTempUserDb db;
    const AgentData agent = agentTestAgent(QStringLiteral("a1@cs"), workGroups, version);
    QVERIFY(DBAgentInfo::saveChannel(agent));
    // Checks the on-disk text before any reader is involved, so a writer fault and a reader fault
    // cannot cancel out.
    QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT workGroupId FROM cs_agentInfo")), QStringList{stored});

    // The record read back may differ from the saved one only in its work groups, because of the
    // dropped empty ids.
    AgentData expected = agent;
    expected.workGroupId = read;
    QCOMPARE(agentTestText(DBAgentInfo::getAgentInfo(agent.agentJid)), agentTestText(expected));
    QCOMPARE(DBAgentInfo::getAgentVersion(agent.agentJid), version);
    QVERIFY(DBAgentInfo::isAgentExist(agent.agentJid));
}

void TstDbAgentInfo::storedWorkGroupTexts_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("read");

    // Reading keeps the empty parts that saving drops: "a,,b" gives three ids, with an empty one
    // in the middle.
    QTest::newRow("two commas in a row") << QVariant("a,,b") << QStringList{"a", "", "b"};
    QTest::newRow("trailing comma") << QVariant("a,") << QStringList{"a", ""};
    // A NULL column reads the same way as an empty text: one empty id.
    QTest::newRow("null, as an older client left it") << QVariant() << QStringList{""};
}

// Rows written by other clients read as they stand, never dropping an id.
void TstDbAgentInfo::storedWorkGroupTexts()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, read);

    CTempUserDb db;
    // Inserted on this thread's connection with CDbStatement, bypassing saveChannel, which would
    // have rewritten the group text.
    QVERIFY(CDbStatement(DB::getDataBase(),
                         QStringLiteral("INSERT INTO cs_agentInfo (agentJid, workGroupId, version) VALUES (?, ?, ?)"),
                         {QStringLiteral("a1"), stored, QStringLiteral("not a number")})
                .exec());
    const AgentData agent = DBAgentInfo::getAgentInfo(QStringLiteral("a1"));
    QCOMPARE(agent.workGroupId, read);
    // A version column holding text that is not a number reads as 0.
    QCOMPARE(agent.version, qint64(0));
    // Columns left out of the insert read as empty values.
    QCOMPARE(agent.name, QString());
}

// A second save changes every column of the stored agent; an update of an
// unknown agent and the readers of one fall back without a row.
void TstDbAgentInfo::savingAgainReplacesTheAgent()
{
    CTempUserDb db;
    QVERIFY(DBAgentInfo::saveChannel(agentTestAgent(QStringLiteral("a1"))));
    QVERIFY(DBAgentInfo::saveChannel(agentTestAgent(QStringLiteral("a2"))));

    // Only the jid, name, groups, icon and version are set; status, maxChats and the rest keep
    // their defaults. The comparison below therefore shows that the second save also overwrites
    // the stored status 2 and maxChats 5 with those defaults.
    AgentData changed;
    changed.agentJid = QStringLiteral("a1");
    // The apostrophe must be stored as written.
    changed.name = QStringLiteral("O'Neil");
    changed.workGroupId = QStringList{QStringLiteral("wg2"), QStringLiteral("wg3")};
    changed.setIconName(QString());
    changed.version = 9;
    QVERIFY(DBAgentInfo::saveChannel(changed));
    QCOMPARE(agentTestText(DBAgentInfo::getAgentInfo(QStringLiteral("a1"))), agentTestText(changed));
    // Still one row per jid: the second save of a1 replaced its row instead of adding one.
    QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT agentJid FROM cs_agentInfo ORDER BY agentJid")),
             (QStringList{"a1", "a2"}));

    changed.maxChats = 11;
    QVERIFY(DBAgentInfo::updateAgentInfo(changed));
    QCOMPARE(DBAgentInfo::getAgentInfo(QStringLiteral("a1")).maxChats, 11);
    // Updating an agent that is not stored reports success but adds no row, as the next check
    // shows.
    QVERIFY(DBAgentInfo::updateAgentInfo(agentTestAgent(QStringLiteral("a3"))));
    QVERIFY(!DBAgentInfo::isAgentExist(QStringLiteral("a3")));

    // Only a1 goes; a2 is checked to be still present.
    QVERIFY(DBAgentInfo::deleteAgent(QStringLiteral("a1")));
    QVERIFY(!DBAgentInfo::isAgentExist(QStringLiteral("a1")));
    QVERIFY(DBAgentInfo::isAgentExist(QStringLiteral("a2")));
    // A jid with no row reads as a default AgentData and version 0.
    QCOMPARE(agentTestText(DBAgentInfo::getAgentInfo(QStringLiteral("a1"))), agentTestText(AgentData()));
    QCOMPARE(DBAgentInfo::getAgentVersion(QStringLiteral("a1")), qint64(0));

    // An agent without a jid is never stored, as it could never be found.
    QVERIFY(!DBAgentInfo::saveChannel(agentTestAgent(QString())));
    QVERIFY(!DBAgentInfo::isAgentExist(QString()));
    // After a1 is deleted and the agent with the empty jid is refused, only a2 is left.
    QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT count(*) FROM cs_agentInfo")), QStringList{"1"});
}

void TstDbAgentInfo::awkwardIdsRoundTrip_data()
{
    QTest::addColumn<QString>("id");
    // The ids themselves serve as row names.
    for (const QString &id : agentTestAwkwardIds)
        QTest::newRow(qPrintable(id)) << id;
}

// Ids are stored, found and saved again as written; a lost apostrophe or a
// wildcard would find another row.
void TstDbAgentInfo::awkwardIdsRoundTrip()
{
    QFETCH(QString, id);

    CTempUserDb db;
    // Stores every other awkward id plus four decoys, each with a session row. Among the decoys
    // are "OBrien", which is "O'Brien" without its apostrophe, and "500", which the LIKE pattern
    // "50%" would match.
    for (const QString &other : agentTestAwkwardIds + QStringList{"OBrien", "500", "axb", "ab"}) {
        if (other == id)
            continue;
        QVERIFY(DBAgentInfo::saveChannel(agentTestAgent(other)));
        QVERIFY(DBAgentSession::saveAgentSessionId(other, QStringLiteral("other")));
    }
    // The id is not stored yet, so if it were found here, a lookup would have matched one of the
    // other rows.
    QVERIFY(!DBAgentInfo::isAgentExist(id));
    QVERIFY(!DBAgentSession::isSessionIdExist(id));

    // Round 0 inserts. Round 1 must find the row just written and replace it, so the version goes
    // from 0 to 1 and the session id from id+"0" to id+"1". The marks, saved twice, must each stay
    // a single row.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(DBAgentInfo::saveChannel(agentTestAgent(id, {id}, round)));
        QVERIFY(DBAgentSession::saveAgentSessionId(id, id + QString::number(round)));
        for (const AgentTestMarksData &marks : agentTestMarks)
            QVERIFY(marks.save(id));
    }
    // What is read back is the round-1 record, with the id itself as its only work group.
    QCOMPARE(agentTestText(DBAgentInfo::getAgentInfo(id)), agentTestText(agentTestAgent(id, {id}, 1)));
    QCOMPARE(DBAgentInfo::getAgentVersion(id), qint64(1));
    QCOMPARE(DBAgentSession::getAgentSessionId(id), id + QStringLiteral("1"));
    for (const AgentTestMarksData &marks : agentTestMarks) {
        QVERIFY(marks.exists(id));
        // Only this id is in the mark table, because the other rows were given no marks.
        QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT agentSessionId FROM ") + QLatin1String(marks.table)),
                 QStringList{id});
    }

    QVERIFY(DBAgentInfo::deleteAgent(id));
    QVERIFY(DBAgentSession::deleteAgentSessionId(id));
    QVERIFY(!DBAgentInfo::isAgentExist(id));
    QVERIFY(!DBAgentSession::isSessionIdExist(id));
    // The other rows are the 5 remaining awkward ids and the 4 decoys, 9 in all, which is
    // agentTestAwkwardIds.size() + 3 once the id's own row is deleted.
    QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT count(*) FROM cs_agentInfo")),
             QStringList{QString::number(agentTestAwkwardIds.size() + 3)});
}

void TstDbAgentInfo::agentSessions()
{
    CTempUserDb db;
    // A session that is not stored reads as an empty QString.
    QCOMPARE(DBAgentSession::getAgentSessionId(QStringLiteral("s1")), QString());
    QVERIFY(DBAgentSession::saveAgentSessionId(QStringLiteral("s1"), QStringLiteral("as1")));
    QVERIFY(DBAgentSession::saveAgentSessionId(QStringLiteral("s2"), QStringLiteral("as2")));
    // Saving s1 again replaces its agent session instead of adding a second row.
    QVERIFY(DBAgentSession::saveAgentSessionId(QStringLiteral("s1"), QStringLiteral("as1b")));
    QCOMPARE(DBAgentSession::getAgentSessionId(QStringLiteral("s1")), QStringLiteral("as1b"));

    QVERIFY(DBAgentSession::updateAgentSessionId(QStringLiteral("s2"), QStringLiteral("as2b")));
    // Updating a session that is not stored reports success but adds no row.
    QVERIFY(DBAgentSession::updateAgentSessionId(QStringLiteral("s3"), QStringLiteral("as3")));
    QVERIFY(!DBAgentSession::isSessionIdExist(QStringLiteral("s3")));
    // Reads the pairs straight from the table, to show exactly two rows and s2 changed by the
    // update.
    QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT sessionId || '=' || agentSessionId FROM cs_agent_session "
                                                "ORDER BY sessionId")),
             (QStringList{"s1=as1b", "s2=as2b"}));

    QVERIFY(DBAgentSession::deleteAgentSessionId(QStringLiteral("s1")));
    QVERIFY(!DBAgentSession::isSessionIdExist(QStringLiteral("s1")));
    QCOMPARE(DBAgentSession::getAgentSessionId(QStringLiteral("s1")), QString());
    QVERIFY(DBAgentSession::isSessionIdExist(QStringLiteral("s2")));

    // An empty session id is refused, so the only row left is s2.
    QVERIFY(!DBAgentSession::saveAgentSessionId(QString(), QStringLiteral("as")));
    QVERIFY(!DBAgentSession::isSessionIdExist(QString()));
    QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT count(*) FROM cs_agent_session")), QStringList{"1"});
}

void TstDbAgentInfo::marksAreKeptOnce_data()
{
    // Index into agentTestMarks; the test checks the other set through 1 - set.
    QTest::addColumn<int>("set");
    QTest::newRow("summarised") << 0;
    QTest::newRow("evaluated") << 1;
}

// Marking a session again is no failure and logs nothing; the two sets are
// apart.
void TstDbAgentInfo::marksAreKeptOnce()
{
    QFETCH(int, set);
    const AgentTestMarksData &marks = agentTestMarks[set];
    const AgentTestMarksData &other = agentTestMarks[1 - set];

    // Collects the log lines until finishLines, around the whole life of the database.
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(!marks.exists(QStringLiteral("as1")));
        QVERIFY(marks.save(QStringLiteral("as1")));
        // Marking the same session a second time still returns true.
        QVERIFY(marks.save(QStringLiteral("as1")));
        QVERIFY(marks.exists(QStringLiteral("as1")));
        // The two sets are kept apart: a mark in one is not seen in the other.
        QVERIFY(!other.exists(QStringLiteral("as1")));
        // An empty id is refused. The empty log checked below shows that this refusal logs
        // nothing.
        QVERIFY(!marks.save(QString()));
        QVERIFY(!marks.exists(QString()));
        // The two saves left a single row.
        QCOMPARE(agentTestColumn(db, QStringLiteral("SELECT agentSessionId FROM ") + QLatin1String(marks.table)),
                 QStringList{"as1"});
    }
    QCOMPARE(log.finishLines(), QStringList());
}

void TstDbAgentInfo::failedWritesAreLogged_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("trigger");
    // Index into the writes array of the test, so the order of the rows below must match that
    // array.
    QTest::addColumn<int>("write");
    // The start of the expected log line, which ends with the key of the write that failed.
    QTest::addColumn<QString>("expected");

    QTest::newRow("agent insert") << "cs_agentInfo" << "INSERT" << 0
                                  << "DBAgentInfo::saveChannel（）,ERROR:保存客服信息失败.getAgentJid=new'1";
    // Saving over a stored agent goes through an UPDATE, so it is an UPDATE trigger that refuses
    // it. Saving the new agent in the first row goes through an INSERT.
    QTest::newRow("agent save over a stored one")
        << "cs_agentInfo" << "UPDATE" << 1 << "DBAgentInfo::saveChannel（）,ERROR:保存客服信息失败.getAgentJid=it's";
    QTest::newRow("agent update") << "cs_agentInfo" << "UPDATE" << 2
                                  << "DBAgentInfo::updateAgentInfo(),ERROR:更新客服信息失败.agentJid=it's";
    QTest::newRow("agent delete") << "cs_agentInfo" << "DELETE" << 3
                                  << "DBAgentInfo::deleteAgent(),ERROR:删除客服信息失败.agentJid=it's";
    QTest::newRow("session insert")
        << "cs_agent_session" << "INSERT" << 4
        << "DBAgentSession::saveAgentSessionId(),ERROR:保存agentSessionId信息失败.strSessionId=new'1";
    QTest::newRow("session update")
        << "cs_agent_session" << "UPDATE" << 5
        << "DBAgentSession::updateAgentSessionId(),ERROR:更新客服会话信息失败.sessionId=it's";
    QTest::newRow("session delete")
        << "cs_agent_session" << "DELETE" << 6
        << "DBAgentSession::deleteAgentSessionId(),ERROR:删除分组信息失败.strSessionId=it's";
    // Built from the failure texts in agentTestMarks with the key of the new session.
    QTest::newRow("summarised mark") << "cs_chatsum" << "INSERT" << 7 << QString(agentTestMarks[0].failure) + "new'1";
    QTest::newRow("evaluated mark") << "cs_comment" << "INSERT" << 8 << QString(agentTestMarks[1].failure) + "new'1";
}

// A refused write leaves the tables as they were and logs the operation's
// line with the key and the driver's reason.
void TstDbAgentInfo::failedWritesAreLogged()
{
    QFETCH(QString, table);
    QFETCH(QString, trigger);
    QFETCH(int, write);
    QFETCH(QString, expected);

    // The stored key exists before the trigger is created and the fresh key never does. Both
    // contain an apostrophe, and the log line must show it as written.
    const QString stored = QStringLiteral("it's");
    const QString fresh = QStringLiteral("new'1");
    // Entries 0 to 8 match the write column of the data rows. Entries 1 and 2 use no groups and
    // version 8, so a write that got through would change the stored record.
    const std::function<bool()> writes[] = {
        [&] { return DBAgentInfo::saveChannel(agentTestAgent(fresh)); },
        [&] { return DBAgentInfo::saveChannel(agentTestAgent(stored, {}, 8)); },
        [&] { return DBAgentInfo::updateAgentInfo(agentTestAgent(stored, {}, 8)); },
        [&] { return DBAgentInfo::deleteAgent(stored); },
        [&] { return DBAgentSession::saveAgentSessionId(fresh, QStringLiteral("x")); },
        [&] { return DBAgentSession::updateAgentSessionId(stored, QStringLiteral("x")); },
        [&] { return DBAgentSession::deleteAgentSessionId(stored); },
        [&] { return DBChatSum::saveChatSumAgentSession(fresh); },
        [&] { return DBCommentAgent::saveCommentAgentSession(fresh); },
    };

    CTestLog log;
    {
        CTempUserDb db;
        // Stored before the trigger exists; afterwards the trigger would refuse these writes as
        // well.
        QVERIFY(DBAgentInfo::saveChannel(agentTestAgent(stored)));
        QVERIFY(DBAgentSession::saveAgentSessionId(stored, QStringLiteral("kept")));
        // The trigger fires before the chosen event on the chosen table and aborts with "refused",
        // the reason the log line must carry.
        QVERIFY(CDbStatement(DB::getDataBase(),
                             QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(trigger, table))
                    .exec());

        QVERIFY(!writes[write]());
        // Nothing has changed: the stored agent and session are as seeded, and the fresh key is in
        // no table.
        QCOMPARE(agentTestText(DBAgentInfo::getAgentInfo(stored)), agentTestText(agentTestAgent(stored)));
        QCOMPARE(DBAgentSession::getAgentSessionId(stored), QStringLiteral("kept"));
        QVERIFY(!DBAgentInfo::isAgentExist(fresh));
        QVERIFY(!DBAgentSession::isSessionIdExist(fresh));
        QVERIFY(!DBChatSum::isChatSumAgentSessionExist(fresh));
        QVERIFY(!DBCommentAgent::isCommentAgentSessionExist(fresh));
    }
    // Read after the database scope has closed, so lines logged while it closes are counted too.
    const QStringList lines = log.finishLines();
    // Exactly one line: the failed write logs once, and the reads that follow log nothing.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).contains(expected + QStringLiteral("，数据库错误:refused")), qPrintable(lines.at(0)));
}

// Without a database the readers give their defaults and the writes report
// their failure.
void TstDbAgentInfo::withoutDatabase()
{
    CTestLog log;
    // Built with false, so the calls below run without the temporary database.
    CTempUserDb db(false);
    // Readers return their defaults: an empty AgentData, version 0, and false for the existence
    // checks.
    QCOMPARE(agentTestText(DBAgentInfo::getAgentInfo(QStringLiteral("a1"))), agentTestText(AgentData()));
    QCOMPARE(DBAgentInfo::getAgentVersion(QStringLiteral("a1")), qint64(0));
    QVERIFY(!DBAgentInfo::isAgentExist(QStringLiteral("a1")));
    QVERIFY(!DBAgentInfo::saveChannel(agentTestAgent(QStringLiteral("a1"))));
    QVERIFY(!DBAgentInfo::updateAgentInfo(agentTestAgent(QStringLiteral("a1"))));
    QVERIFY(!DBAgentInfo::deleteAgent(QStringLiteral("a1")));
    QCOMPARE(DBAgentSession::getAgentSessionId(QStringLiteral("s1")), QString());
    QVERIFY(!DBAgentSession::isSessionIdExist(QStringLiteral("s1")));
    QVERIFY(!DBAgentSession::saveAgentSessionId(QStringLiteral("s1"), QStringLiteral("as1")));
    QVERIFY(!DBAgentSession::updateAgentSessionId(QStringLiteral("s1"), QStringLiteral("as1")));
    QVERIFY(!DBAgentSession::deleteAgentSessionId(QStringLiteral("s1")));
    // Both mark sets report no mark and refuse to save one.
    for (const AgentTestMarksData &marks : agentTestMarks) {
        QVERIFY(!marks.exists(QStringLiteral("as1")));
        QVERIFY(!marks.save(QStringLiteral("as1")));
    }
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
ORVANE_TEST_GUILESS_MAIN(TstDbAgentInfo)
#include "tst_dbagentinfo.moc"
