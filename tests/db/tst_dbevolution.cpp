/*
 * Checks how the DB schema code brings SQLite files written by older clients up to date, using
 * files built from SQL scripts through CTestSqliteFile and log text gathered by CTestLog. Each
 * test builds a file with tstEvoBuild, runs DB::createTables or DB::updateOldDBData on its
 * database, then compares rows, column listings, schema text or log lines. Row snapshots taken
 * before and after an opening show that stored data survives, and a second opening compared by
 * schema shows that the work is not repeated. The migration tests build from a separate script of
 * suffixed ids. The last tests cover how DB::replaceColumnText checks its arguments, and how
 * DB::needCopyOldData decides from which files exist.
 */
#include "CGlobalData.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSqliteFile.h"
#include "DBSchema.h"

#include <QtTest>

// Files written by older versions of the client: the columns, indexes and
// tables they lack are added with every stored row kept, the message shards
// are brought up to date, and the ids of the oldest files lose their domain
// suffixes in one go, retried until it succeeds.
class TstDBEvolution : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the table that QtTest feeds, one row at a time, into the
    // slot of the same name without the suffix, so every row runs as its own test case with a
    // fresh file and log.
    void addedColumns_data();
    void addedColumns();
    void olderFileKeepsItsRows();
    void olderFileGainsTablesAndIndexes();
    void columnNamedOnlyInsideAnotherIsAdded();
    void failingStatementIsLoggedAndOthersGoOn();
    void shards();
    void migration_data();
    void migration();
    void migrationLog();
    void migrationIsAtomicAndRetried();
    void replaceColumnText_data();
    void replaceColumnText();
    void needCopyOldData_data();
    void needCopyOldData();
};

namespace {


// A localDataNew.db of an older version: the tables without the columns added
// since, no indexes, the urgent messages without their file table, and two
// message shards of the plug-ins. The names hold what quoting and patterns
// must not touch.
const char tstEvoOlderFile[] = R"(
CREATE TABLE loginInfo (trueAccount VARCHAR(100) primary key, password VARCHAR(1000), showType INTEGER);
INSERT INTO loginInfo VALUES ('o''brien', 'x', 1);
CREATE TABLE msgrecord (id VARCHAR(20) PRIMARY KEY, jid VARCHAR(100), unique_jid VARCHAR(100),
  ztime VARCHAR(100), messageid VARCHAR(100), sequenceId INT64);
INSERT INTO msgrecord VALUES ('m1', 'a', 'a', '1', 'mid1', 5);
CREATE TABLE message_session (sessionId VARCHAR(40) primary key, recall TEXT);
INSERT INTO message_session VALUES ('s1', 'r');
CREATE TABLE localfriendNew (jid VARCHAR(100) primary key, nickname VARCHAR(100));
INSERT INTO localfriendNew VALUES ('zhang', '张三');
INSERT INTO localfriendNew VALUES ('obrien', 'O''Brien 50%_a/b');
CREATE TABLE mucrecord (jid VARCHAR(100), roomJid VARCHAR(100), roomName VARCHAR(100));
INSERT INTO mucrecord VALUES ('me', 'room1', '群 it''s 100%');
CREATE TABLE mucmembers (roomJid VARCHAR(100),memberJid VARCHAR(100),memberName VARCHAR(100));
INSERT INTO mucmembers VALUES ('room1', 'zhang', '张三');
CREATE TABLE videoinfo (msgId VARCHAR(20) PRIMARY KEY, videoUrl VARCHAR(256));
INSERT INTO videoinfo VALUES ('v1', 'http://x/a_b');
CREATE TABLE servicenumber (servicecode VARCHAR(100) primary key, name VARCHAR(100));
INSERT INTO servicenumber VALUES ('svc', 'Service_1');
CREATE TABLE localservicenumber (servicecode VARCHAR(100) primary key, name VARCHAR(100));
INSERT INTO localservicenumber VALUES ('svc', 'Service_1');
CREATE TABLE appnumbernew (appcode VARCHAR(100) primary key, name VARCHAR(100));
INSERT INTO appnumbernew VALUES ('app1', 'App/1');
CREATE TABLE unclosesession (Jid VARCHAR(100) primary key, Displayname VARCHAR(100));
INSERT INTO unclosesession VALUES ('zhang', '张三');
CREATE TABLE cs_channel (channelId VARCHAR(20) primary key, channelName VARCHAR(20));
INSERT INTO cs_channel VALUES ('c1', 'Chan%');
CREATE TABLE cs_workgroup (workgroupId VARCHAR(40) primary key, workgroupName VARCHAR(20));
INSERT INTO cs_workgroup VALUES ('w1', 'Work_1');
CREATE TABLE sessiongroups (sessionGroupId VARCHAR(100) primary key);
INSERT INTO sessiongroups VALUES ('g1');
CREATE TABLE dingmsginfo (sessionId VARCHAR(100) primary key, time VARCHAR(100));
INSERT INTO dingmsginfo VALUES ('d1', '9');
CREATE TABLE last_time (sessionId VARCHAR(40) primary key, lastTime VARCHAR(20));
INSERT INTO last_time VALUES ('all_session', '1700000000');
CREATE TABLE msgrecord_a (id VARCHAR(20) PRIMARY KEY, content TEXT);
INSERT INTO msgrecord_a VALUES ('a1', 'hello');
CREATE TABLE "msgrecord-b" (id VARCHAR(20) PRIMARY KEY, content TEXT);
INSERT INTO "msgrecord-b" VALUES ('b1', 'it''s');
)";

// Decodes the raw literal as UTF-8 so the non-ASCII names reach SQLite intact, and trims the
// newlines that the raw string opens and closes with.
QString tstEvoScript(const char *text)
{
    return QString::fromUtf8(text).trimmed();
}

// Every stored row of the older file, by the columns it had.
const QStringList tstEvoOlderQueries = {
    "SELECT trueAccount, password, showType FROM loginInfo",
    "SELECT id, jid, unique_jid, ztime, messageid, sequenceId FROM msgrecord",
    "SELECT sessionId, recall FROM message_session",
    "SELECT jid, nickname FROM localfriendNew ORDER BY jid",
    "SELECT jid, roomJid, roomName FROM mucrecord",
    "SELECT roomJid, memberJid, memberName FROM mucmembers",
    "SELECT msgId, videoUrl FROM videoinfo",
    "SELECT servicecode, name FROM servicenumber",
    "SELECT servicecode, name FROM localservicenumber",
    "SELECT appcode, name FROM appnumbernew",
    "SELECT Jid, Displayname FROM unclosesession",
    "SELECT channelId, channelName FROM cs_channel",
    "SELECT workgroupId, workgroupName FROM cs_workgroup",
    "SELECT sessionGroupId FROM sessiongroups",
    "SELECT sessionId, time FROM dingmsginfo",
    "SELECT * FROM last_time",
    "SELECT id, content FROM msgrecord_a",
    "SELECT id, content FROM \"msgrecord-b\"",
};

// Pairs each query with its result as "query -> row / row", so one list comparison covers every
// table and a mismatch names the query whose rows changed.
QStringList tstEvoSnapshot(const CTestSqliteFile &file)
{
    QStringList rows;
    for (const QString &query : tstEvoOlderQueries)
        rows << query + QStringLiteral(" -> ") + file.rows(query).join(QStringLiteral(" / "));
    return rows;
}

// exec returns an empty string on success and the error text otherwise, which QVERIFY2 prints; a
// failed QVERIFY2 records the failure and returns from this helper, not from the calling test.
void tstEvoBuild(const CTestSqliteFile &file, const QString &script)
{
    const QString failure = file.exec(script);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The oldest file's ids, with a collision pair: "dup" was stored both with and
// without its suffix, and the row stored without it is the one kept.
const char tstEvoOldIds[] = R"(
CREATE TABLE latestfriendnew (jid VARCHAR(100) primary key, displayname VARCHAR(100));
INSERT INTO latestfriendnew VALUES ('zhang@im.example.com', '张三');
INSERT INTO latestfriendnew VALUES ('room1@conference.im.example.com', '群');
CREATE TABLE localfriendNew (jid VARCHAR(100) primary key, nickname VARCHAR(100));
INSERT INTO localfriendNew VALUES ('zhang@im.example.com', '张三');
INSERT INTO localfriendNew VALUES ('o''brien@im.example.com', 'O''Brien 50%_a/b');
INSERT INTO localfriendNew VALUES ('dup@im.example.com', 'older copy');
INSERT INTO localfriendNew VALUES ('dup', 'kept copy');
CREATE TABLE mucrecord (jid VARCHAR(100), roomJid VARCHAR(100), ownerJid VARCHAR(100), managerJid VARCHAR(100));
INSERT INTO mucrecord VALUES ('me@im.example.com', 'room1@conference.im.example.com',
  'boss@im.example.com', 'm1@im.example.com');
CREATE TABLE mucmembers (roomJid VARCHAR(100), memberJid VARCHAR(100));
INSERT INTO mucmembers VALUES ('room1@conference.im.example.com', 'zhang@im.example.com');
CREATE TABLE dingmsginfo (sessionId VARCHAR(100) primary key, createrJid VARCHAR(100), ackUserIdList TEXT);
INSERT INTO dingmsginfo VALUES ('d1@im.example.com', 'zhang@im.example.com', 'a@im.example.com,b@im.example.com');
CREATE TABLE sessionsetting (sessionJid VARCHAR(100) primary key, isTop VARCHAR(1));
INSERT INTO sessionsetting VALUES ('zhang@im.example.com', '1');
INSERT INTO sessionsetting VALUES ('room1@conference.im.example.com', '0');
)";

} // namespace

// Each row names a table of the older file, the column as the columns listing must show it (name,
// declared type, and a default where one is given), and what the rows stored before the opening
// then read: "<null>", or "0" for a column declared with default 0.
void TstDBEvolution::addedColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("existingRowValue");

    QTest::newRow("loginInfo.DeviceNo") << "loginInfo" << "DeviceNo VARCHAR(100)" << "<null>";
    QTest::newRow("msgrecord.picSubDir") << "msgrecord" << "picSubDir VARCHAR(10)" << "<null>";
    QTest::newRow("msgrecord.bIsSecurity") << "msgrecord" << "bIsSecurity INT" << "<null>";
    QTest::newRow("message_session.atList") << "message_session" << "atList TEXT" << "<null>";
    QTest::newRow("localfriendNew.namePY") << "localfriendNew" << "namePY VARCHAR(100)" << "<null>";
    QTest::newRow("localfriendNew.authType") << "localfriendNew" << "authType INT" << "<null>";
    QTest::newRow("localfriendNew.shopName") << "localfriendNew" << "shopName VARCHAR(100)" << "<null>";
    QTest::newRow("mucrecord.namePY") << "mucrecord" << "namePY VARCHAR(100)" << "<null>";
    QTest::newRow("mucrecord.maxUsers") << "mucrecord" << "maxUsers INT" << "<null>";
    QTest::newRow("mucrecord.isChatDisable") << "mucrecord" << "isChatDisable INT" << "<null>";
    QTest::newRow("mucrecord.subOwners") << "mucrecord" << "subOwners VARCHAR(1000)" << "<null>";
    QTest::newRow("mucmembers.mucsignaturePY") << "mucmembers" << "mucsignaturePY VARCHAR(100)" << "<null>";
    QTest::newRow("videoinfo.videoDuration") << "videoinfo" << "videoDuration VARCHAR(256)" << "<null>";
    QTest::newRow("servicenumber.namePY") << "servicenumber" << "namePY VARCHAR(100)" << "<null>";
    QTest::newRow("servicenumber.isOpenWaterMark") << "servicenumber" << "isOpenWaterMark INT" << "<null>";
    QTest::newRow("localservicenumber.namePY") << "localservicenumber" << "namePY VARCHAR(100)" << "<null>";
    QTest::newRow("localservicenumber.isOpenWaterMark")
        << "localservicenumber" << "isOpenWaterMark INT" << "<null>";
    QTest::newRow("appnumbernew.isdelete") << "appnumbernew" << "isdelete INT default 0" << "0";
    QTest::newRow("appnumbernew.appmenuname") << "appnumbernew" << "appmenuname VARCHAR(100)" << "<null>";
    QTest::newRow("appnumbernew.appsubject") << "appnumbernew" << "appsubject VARCHAR(100)" << "<null>";
    QTest::newRow("appnumbernew.appcontactway") << "appnumbernew" << "appcontactway VARCHAR(100)" << "<null>";
    QTest::newRow("unclosesession.isFold") << "unclosesession" << "isFold INT default 0" << "0";
    QTest::newRow("unclosesession.DisplayTime") << "unclosesession" << "DisplayTime VARCHAR(100)" << "<null>";
    QTest::newRow("unclosesession.AttachGroupID") << "unclosesession" << "AttachGroupID VARCHAR(100)" << "<null>";
    QTest::newRow("unclosesession.IsGroup") << "unclosesession" << "IsGroup INT default 0" << "0";
    QTest::newRow("cs_channel.isAgentFormExist") << "cs_channel" << "isAgentFormExist INT" << "<null>";
    QTest::newRow("cs_channel.isEnableRobot") << "cs_channel" << "isEnableRobot INT" << "<null>";
    QTest::newRow("cs_channel.namePY") << "cs_channel" << "namePY VARCHAR(100)" << "<null>";
    QTest::newRow("cs_workgroup.welcome") << "cs_workgroup" << "welcome VARCHAR(1000)" << "<null>";
    QTest::newRow("sessiongroups.sessionGroupName")
        << "sessiongroups" << "sessionGroupName VARCHAR(100)" << "<null>";
    QTest::newRow("sessiongroups.isTop") << "sessiongroups" << "isTop VARCHAR(1)" << "<null>";
}

// Each column later versions added reaches an older table with its declared
// type; the rows stored before read NULL, or 0 where the column has a default.
void TstDBEvolution::addedColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, existingRowValue);
    CTestLog log;
    CTestSqliteFile file;
    tstEvoBuild(file, tstEvoScript(tstEvoOlderFile));

    // Runs the schema code over the older file; the column must then appear in the listing with
    // exactly the declared text from the data row.
    DB::createTables(file.database());

    QVERIFY2(file.columns(table).contains(column), qPrintable(file.columns(table).join(", ")));
    // The column text starts with the name, so keeping its first space-separated section gives the
    // bare name, e.g. "isFold" from "isFold INT default 0".
    const QString name = column.section(QLatin1Char(' '), 0, 0);
    const QStringList values = file.rows(QStringLiteral("SELECT %1 FROM %2").arg(name, table));
    // An empty result would let the loop compare nothing and pass, so at least one existing row
    // must be read.
    QVERIFY(!values.isEmpty());
    for (const QString &value : values)
        QCOMPARE(value, existingRowValue);
}

void TstDBEvolution::olderFileKeepsItsRows()
{
    CTestLog log;
    CTestSqliteFile file;
    tstEvoBuild(file, tstEvoScript(tstEvoOlderFile));
    const QStringList before = tstEvoSnapshot(file);
    // The snapshot must hold no "error" text before the opening, so the comparison below matches
    // stored rows and not two identical failed reads.
    QVERIFY(!before.join(QString()).contains(QStringLiteral("error")));

    // The columns the opening adds are not part of the snapshot queries, so the comparison only
    // sees the rows and columns the older file already had.
    DB::createTables(file.database());
    QCOMPARE(tstEvoSnapshot(file), before);
    // Opening it again adds nothing more.
    const QStringList schema = file.schema();
    DB::createTables(file.database());
    // Comparing the schema text, and not just the rows, shows that the second opening added or
    // altered nothing.
    QCOMPARE(file.schema(), schema);
    QCOMPARE(tstEvoSnapshot(file), before);
}

// Tables and indexes an older file lacks are made on the next opening, also
// those of tables it already had.
void TstDBEvolution::olderFileGainsTablesAndIndexes()
{
    CTestLog log;
    CTestSqliteFile file;
    tstEvoBuild(file, tstEvoScript(tstEvoOlderFile));

    DB::createTables(file.database());

    // Tables whose names start with msgrecord are left out, since the message table and its shards
    // depend on the input; every other table must exist afterwards, giving the expected count of
    // 54.
    QCOMPARE(file.rows(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'msgrecord%'")),
             QStringList{"54"});
    // The urgent-message file table is absent from the older script, so its presence shows that
    // whole tables are created as well as columns.
    QVERIFY(DB::isTableExist(file.database(), QStringLiteral("dingsmsgfileoinfo")));
    // isIndexExist takes the table and the suffix of the index name; the indexes are checked on
    // tables the older file already had, where they did not exist before.
    for (const char *suffix : {"_index1", "_index3", "_index_uniquejid_time", "_index_uniquejid_sequenceId"})
        QVERIFY2(DB::isIndexExist(file.database(), QStringLiteral("msgrecord"), QLatin1String(suffix)), suffix);
    for (const char *suffix : {"_index1", "_index2"})
        QVERIFY2(DB::isIndexExist(file.database(), QStringLiteral("dingmsginfo"), QLatin1String(suffix)), suffix);
    QVERIFY(DB::isIndexExist(file.database(), QStringLiteral("mucrecord"), QStringLiteral("_index_roomJid")));
    QVERIFY(DB::isIndexExist(file.database(), QStringLiteral("mucmembers"),
                             QStringLiteral("_index_roomJid_memberJid")));
    // The urgent-message mark starts from the stored general mark.
    QCOMPARE(file.rows(QStringLiteral("SELECT lastTime FROM dingmsglasttime")), QStringList{"1700000000"});
    // log.finish() returns the gathered log text; none of the statements of this opening may
    // report at ERROR level.
    QCOMPARE(log.finish().count(QStringLiteral("ERROR")), 0);
}

// The stored CREATE text naming the column only inside another column's name
// does not count; a column declared in another letter case does.
void TstDBEvolution::columnNamedOnlyInsideAnotherIsAdded()
{
    CTestLog log;
    CTestSqliteFile file;
    // namePYOld and shopNameX contain the names namePY and shopName only as parts of longer names,
    // while AUTHTYPE is authType in another letter case.
    tstEvoBuild(file, QStringLiteral(
                          "CREATE TABLE localfriendNew (jid VARCHAR(100) primary key, namePYOld VARCHAR(100), "
                          "AUTHTYPE INT, shopNameX VARCHAR(100));\n"
                          "INSERT INTO localfriendNew VALUES ('a', 'b', 3, 'c')"));

    DB::createTables(file.database());

    // namePY and shopName are appended because the longer names do not count as them; authType is
    // not added a second time because AUTHTYPE matches it regardless of case. The key column is
    // listed with a "pk" mark.
    QCOMPARE(file.columns(QStringLiteral("localfriendNew")),
             (QStringList{"jid VARCHAR(100) pk", "namePYOld VARCHAR(100)", "AUTHTYPE INT", "shopNameX VARCHAR(100)",
                          "namePY VARCHAR(100)", "shopName VARCHAR(100)"}));
    // The stored row keeps its four values and reads NULL in the two appended columns.
    QCOMPARE(file.rows(QStringLiteral("SELECT * FROM localfriendNew")), QStringList{"a|b|3|c|<null>|<null>"});
    QCOMPARE(log.finish().count(QStringLiteral("ERROR")), 0);
}

// An old message table without the column an index needs: that index is
// logged at ERROR and the rest of the schema is still made.
void TstDBEvolution::failingStatementIsLoggedAndOthersGoOn()
{
    CTestLog log;
    CTestSqliteFile file;
    // This message table has unique_jid and ztime but no sequenceId, so of the indexes checked
    // below only the one over unique_jid and sequenceId cannot be made.
    tstEvoBuild(file, QStringLiteral("CREATE TABLE msgrecord (id VARCHAR(20) PRIMARY KEY, unique_jid VARCHAR(100), "
                                     "ztime VARCHAR(100), messageid VARCHAR(100));\n"
                                     "INSERT INTO msgrecord VALUES ('m1', 'u', 't', 'mid')"));

    DB::createTables(file.database());

    QVERIFY(!DB::isIndexExist(file.database(), QStringLiteral("msgrecord"),
                              QStringLiteral("_index_uniquejid_sequenceId")));
    QVERIFY(DB::isIndexExist(file.database(), QStringLiteral("msgrecord"), QStringLiteral("_index_uniquejid_time")));
    // A table unrelated to msgrecord still exists after the failed index, so the failure does not
    // stop the rest of the schema.
    QVERIFY(DB::isTableExist(file.database(), QStringLiteral("appnumbernoaddedcancelredpoint")));
    // The security column is still added to the old message table, and the stored row reads NULL
    // in it.
    QCOMPARE(file.rows(QStringLiteral("SELECT id, bIsSecurity FROM msgrecord")), QStringList{"m1|<null>"});
    // Exactly one ERROR line, naming the failed index, shows that each statement is run and
    // reported on its own.
    const QStringList errors = log.finishLines().filter(QStringLiteral("ERROR"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("msgrecord_index_uniquejid_sequenceId")),
             qPrintable(errors.first()));
}

// The plug-ins' message shards: each is registered once, one with "-" in its
// quoted form, and those without the security column gain it; a second
// opening alters nothing.
void TstDBEvolution::shards()
{
    CTestLog log;
    CTestSqliteFile file;
    // The names cover an underscore shard, one needing quotes for its "-", one with a double quote
    // written doubled inside its quoted name, one already holding the security column in upper
    // case, and other_msgrecord, which only ends with msgrecord.
    tstEvoBuild(file, QStringLiteral(
                          "CREATE TABLE msgrecord_a (id VARCHAR(20) PRIMARY KEY, content TEXT);\n"
                          "INSERT INTO msgrecord_a VALUES ('a1', 'x');\n"
                          "CREATE TABLE \"msgrecord-b\" (id VARCHAR(20) PRIMARY KEY, content TEXT);\n"
                          "INSERT INTO \"msgrecord-b\" VALUES ('b1', 'it''s');\n"
                          "CREATE TABLE \"msgrecord\"\"c\" (id VARCHAR(20) PRIMARY KEY);\n"
                          "CREATE TABLE msgrecord_done (id VARCHAR(20) PRIMARY KEY, BISSECURITY INT);\n"
                          "CREATE TABLE other_msgrecord (id VARCHAR(20) PRIMARY KEY)"));

    DB::createTables(file.database());

    CGlobalData &data = log.data();
    // Each shard is registered under one form: the quoted name for msgrecord-b and the bare name
    // with its embedded quote for the third shard. The unquoted msgrecord-b, the plain message
    // table and other_msgrecord must not be registered.
    for (const char *registered : {"msgrecord_a", "\"msgrecord-b\"", "msgrecord\"c", "msgrecord_done"})
        QVERIFY2(data.isTableCreated(QString::fromUtf8(registered)), registered);
    for (const char *notRegistered : {"msgrecord", "msgrecord-b", "other_msgrecord"})
        QVERIFY2(!data.isTableCreated(QString::fromUtf8(notRegistered)), notRegistered);
    // The columns listing takes the plain table name, even for shards whose SQL name needs
    // quoting.
    for (const char *shard : {"msgrecord_a", "msgrecord-b", "msgrecord\"c"})
        QVERIFY2(file.columns(QString::fromUtf8(shard)).contains(QStringLiteral("bIsSecurity INT")), shard);
    // msgrecord_done already has BISSECURITY, matched regardless of case, so it keeps its two
    // columns instead of gaining a third.
    QCOMPARE(file.columns(QStringLiteral("msgrecord_done")).size(), 2);
    // other_msgrecord only ends with msgrecord and is not treated as a shard, so it gains no
    // security column.
    QVERIFY(!DB::isColumnExist(file.database(), QStringLiteral("other_msgrecord"), QStringLiteral("bIsSecurity")));
    // The row stored before the opening keeps its apostrophe and reads NULL in the added column.
    QCOMPARE(file.rows(QStringLiteral("SELECT * FROM \"msgrecord-b\"")), QStringList{"b1|it's|<null>"});

    // The second opening must leave the schema text as the first one left it, so no shard is
    // altered twice.
    const QStringList schema = file.schema();
    DB::createTables(file.database());
    QCOMPARE(file.schema(), schema);
    QCOMPARE(log.finish().count(QStringLiteral("ERROR")), 0);
}

void TstDBEvolution::migration_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");

    // Each row pairs a query over the migrated file with the rows it must return, columns joined
    // by "|" and ordered where a table holds several rows.
    QTest::newRow("user and group suffixes of one key column")
        << "SELECT jid, displayname FROM latestfriendnew ORDER BY jid" << QStringList{"room1|群", "zhang|张三"};
    // The suffixed "dup" row is dropped in favour of the row already stored without the suffix, so
    // the key stays unique; the apostrophe, "%", "_" and "/" in the other row survive the rewrite.
    QTest::newRow("collision pair keeps the row stored without the suffix")
        << "SELECT jid, nickname FROM localfriendNew ORDER BY jid"
        << QStringList{"dup|kept copy", "o'brien|O'Brien 50%_a/b", "zhang|张三"};
    QTest::newRow("several columns of one row") << "SELECT * FROM mucrecord" << QStringList{"me|room1|boss|m1"};
    // mucmembers has no primary key, so rows there are rewritten without relying on a key.
    QTest::newRow("table without a key") << "SELECT * FROM mucmembers" << QStringList{"room1|zhang"};
    // Every id of a list loses its suffix; the key of an urgent message is no id.
    QTest::newRow("id lists") << "SELECT * FROM dingmsginfo" << QStringList{"d1@im.example.com|zhang|a,b"};
    QTest::newRow("user and group rows")
        << "SELECT * FROM sessionsetting ORDER BY sessionJid" << QStringList{"room1|0", "zhang|1"};
}

// The copied oldest file: every listed column loses its suffixes, the rest
// stays.
void TstDBEvolution::migration()
{
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    CTestLog log;
    CTestSqliteFile file;
    tstEvoBuild(file, tstEvoScript(tstEvoOldIds));

    // updateOldDBData is called directly here, without createTables; afterwards the file must no
    // longer be marked as pending migration.
    DB::updateOldDBData(file.database());

    QCOMPARE(file.rows(query), rows);
    QVERIFY(!DB::isOldDataMigrationPending(file.database()));
}

// The dropped copy of a collision pair is named in the log, and a table the
// old file lacks is noted without failing the migration.
void TstDBEvolution::migrationLog()
{
    CTestLog log;
    CTestSqliteFile file;
    tstEvoBuild(file, tstEvoScript(tstEvoOldIds));

    DB::updateOldDBData(file.database());

    const QStringList lines = log.finishLines();
    // No ERROR lines appear, so the note about the room notice table, which the old file lacks, is
    // logged at another level and does not fail the migration.
    QCOMPARE(lines.filter(QStringLiteral("ERROR")), QStringList());
    // Only the dropped copy of the collision pair is logged at WARN, naming its table and the jid
    // it had with the suffix.
    const QStringList dropped = lines.filter(QStringLiteral("WARN"));
    QCOMPARE(dropped.size(), 1);
    QVERIFY2(dropped.first().contains(QStringLiteral("localfriendNew")) &&
                 dropped.first().contains(QStringLiteral("jid=dup@im.example.com")),
             qPrintable(dropped.first()));
    QCOMPARE(lines.filter(QStringLiteral("DB::createRoomNoticeTable() fail ")).size(), 1);
}

// A statement that fails half-way undoes the whole migration and leaves the
// file marked; the next opening runs it again before the tables are made.
void TstDBEvolution::migrationIsAtomicAndRetried()
{
    CTestLog log;
    CTestSqliteFile file;
    // The trigger aborts every UPDATE of sessionsetting with the message "disk trouble", so the
    // migration fails when it reaches that table.
    tstEvoBuild(file, tstEvoScript(tstEvoOldIds) +
                          QStringLiteral("\nCREATE TRIGGER tstEvoBreaks BEFORE UPDATE ON sessionsetting "
                                         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    // Taken before the migration, to show afterwards that no change made by it remains.
    const QStringList before =
        file.rows(QStringLiteral("SELECT jid, nickname FROM localfriendNew ORDER BY jid"));

    DB::updateOldDBData(file.database());

    // localfriendNew reads exactly as before, suffixes and both copies of "dup" included, so no
    // part of the failed migration is kept.
    QCOMPARE(file.rows(QStringLiteral("SELECT jid, nickname FROM localfriendNew ORDER BY jid")), before);
    // The failure leaves the file marked as pending, so a later opening knows to run the migration
    // again.
    QVERIFY(DB::isOldDataMigrationPending(file.database()));

    // Dropping the trigger lets the retry succeed; createTables, not updateOldDBData, is called,
    // so the schema code itself must pick up the pending mark.
    tstEvoBuild(file, QStringLiteral("DROP TRIGGER tstEvoBreaks"));
    DB::createTables(file.database());

    QVERIFY(!DB::isOldDataMigrationPending(file.database()));
    // The retried migration applies in full, including the collision rule that leaves a single
    // "dup" row.
    QCOMPARE(file.rows(QStringLiteral("SELECT jid FROM localfriendNew ORDER BY jid")),
             (QStringList{"dup", "o'brien", "zhang"}));
    QCOMPARE(file.rows(QStringLiteral("SELECT sessionJid FROM sessionsetting ORDER BY sessionJid")),
             (QStringList{"room1", "zhang"}));
    const QStringList errors = log.finishLines().filter(QStringLiteral("ERROR"));
    // The abort reason raised by the trigger appears in the ERROR line of the session setting step
    // from the first attempt.
    QVERIFY2(!errors.filter(QStringLiteral("DB::createSessionSettingTable() fail disk trouble")).isEmpty(),
             qPrintable(errors.join('\n')));
}

// Each row gives the arguments of one call, whether it must be accepted, and the nicknames of rows
// a and b afterwards, joined by ",".
void TstDBEvolution::replaceColumnText_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("nicknames");

    // The nicknames as inserted, used by every row whose call must be refused and so change
    // nothing.
    const QString untouched = QStringLiteral("O'Brien 50%_a/b,张三");
    // from and to hold an apostrophe, "%" and "_"; the result shows they are replaced as plain
    // characters: "O'Brien 50%_a/b" with "'Brien 50%_" replaced by "'B 1_%" gives "O'B 1_%a/b".
    QTest::newRow("apostrophe and wildcards taken literally")
        << "localfriendNew" << "nickname" << "'Brien 50%_" << "'B 1_%" << true << "O'B 1_%a/b,张三";
    QTest::newRow("chinese") << "localfriendNew" << "nickname" << "张" << "李" << true << "O'Brien 50%_a/b,李三";
    QTest::newRow("column in other case") << "localfriendNew" << "NICKNAME" << "/" << "-" << true
                                          << "O'Brien 50%_a-b,张三";
    QTest::newRow("percent taken literally")
        << "localfriendNew" << "nickname" << "%" << "x" << true << "O'Brien 50x_a/b,张三";
    // The refused rows are a real SQLite table outside this schema, table or column arguments
    // carrying extra SQL, and a column that exists only in another table.
    QTest::newRow("unknown table") << "sqlite_master" << "name" << "a" << "b" << false << untouched;
    QTest::newRow("table with a statement") << "localfriendNew SET nickname = 'x'; --" << "nickname" << "a"
                                            << "b" << false << untouched;
    QTest::newRow("unknown column") << "localfriendNew" << "nickname = 'x', jid" << "a" << "b" << false
                                    << untouched;
    QTest::newRow("column of another table") << "localfriendNew" << "roomJid" << "a" << "b" << false << untouched;
}

void TstDBEvolution::replaceColumnText()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, accepted);
    QFETCH(QString, nicknames);
    CTestLog log;
    CTestSqliteFile file;
    // The schema is made first so localfriendNew has all of its current columns before the two
    // rows are inserted.
    DB::createTables(file.database());
    tstEvoBuild(file, QStringLiteral("INSERT INTO localfriendNew (jid, nickname) VALUES ('a', 'O''Brien 50%_a/b');\n"
                                     "INSERT INTO localfriendNew (jid, nickname) VALUES ('b', '张三')"));

    // The return value tells whether the table and column were accepted.
    QCOMPARE(DB::replaceColumnText(file.database(), table, column, from, to), accepted);

    QCOMPARE(file.rows(QStringLiteral("SELECT nickname FROM localfriendNew ORDER BY jid")).join(','), nicknames);
    // The keys must stay unchanged for every argument set, accepted or not.
    QCOMPARE(file.rows(QStringLiteral("SELECT jid FROM localfriendNew ORDER BY jid")), (QStringList{"a", "b"}));
    // An ERROR is logged exactly when the call is refused.
    QCOMPARE(log.finish().contains(QStringLiteral("ERROR")), !accepted);
}

void TstDBEvolution::needCopyOldData_data()
{
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<bool>("needed");

    // A copy is needed only when localData.db exists and localDataNew.db does not.
    QTest::newRow("only the old file") << true << false << true;
    QTest::newRow("both") << true << true << false;
    QTest::newRow("only the new file") << false << true << false;
    QTest::newRow("neither") << false << false << false;
}

void TstDBEvolution::needCopyOldData()
{
    QFETCH(bool, oldFile);
    QFETCH(bool, newFile);
    QFETCH(bool, needed);
    // The temporary directory and the files made in it are removed when the test ends.
    QTemporaryDir dir;
    for (const auto &file : {qMakePair(oldFile, QStringLiteral("localData.db")),
                             qMakePair(newFile, QStringLiteral("localDataNew.db"))}) {
        // Opening for writing creates an empty file, so only the presence of each name matters,
        // not its content; a false flag leaves that name absent.
        QFile created(dir.filePath(file.second));
        if (file.first)
            QVERIFY(created.open(QIODevice::WriteOnly));
    }
    QCOMPARE(DB::needCopyOldData(dir.path()), needed);
}

// TstDBEvolution declares Q_OBJECT in this source file, so the moc output is included at its end.
ORVANE_TEST_GUILESS_MAIN(TstDBEvolution)
#include "tst_dbevolution.moc"
