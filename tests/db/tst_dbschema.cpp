/*
 * Checks the SQLite schema that DB::createTables and DB::createLoginInfoTable build against the
 * expected tables, columns and indexes listed below. Each test opens a CTestSqliteFile, runs a
 * schema step on its database() and reads the result back through columns(), rows(), schema() or
 * exec(). A CTestLog collects log lines, and some tests count them for "ERROR". Further tests
 * cover files in an older layout, a second run over an existing file, the DB existence helpers and
 * an invalid connection.
 */
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSqliteFile.h"
#include "DBSchema.h"

#include <QtTest>

// The per-user file a new account starts with: what the plug-ins that share
// it rely on, table by table and column by column, and that opening it again
// changes nothing.
class TstDBSchema : public QObject
{
    Q_OBJECT

private slots:
    void freshFileHasEveryTable_data();
    void freshFileHasEveryTable();
    void freshFileHasNoOtherTables();
    void freshFileIndexes();
    void seedRows();
    void urgentMarkStartsFromGeneralMark_data();
    void urgentMarkStartsFromGeneralMark();
    void secondRunChangesNothing();
    void loginTableAlone();
    void existenceChecks_data();
    void existenceChecks();
    void invalidConnectionCreatesNothing();
};

namespace {

// Shared layouts, written as the tests expect columns() to render them: name, declared type and
// "pk" for the primary key. This one serves six version tables.
const QString tstSchemaVersion = QStringLiteral("myjid VARCHAR(20) pk, version VARCHAR(20)");
// Shared by grouptable and friendGrouptable.
const QString tstSchemaGroup = QStringLiteral("groupId VARCHAR(100) pk, groupName VARCHAR(100)");
// Shared by last_time and dingmsglasttime, whose seed rows seedRows checks.
const QString tstSchemaMark = QStringLiteral("sessionId VARCHAR(40) pk, lastTime VARCHAR(20)");
// Shared by cs_quikrply and cs_channelquikrply.
const QString tstSchemaQuickReply = QStringLiteral(
    "quikrplyId VARCHAR(40) pk, quikrplyIsGrp INT, quikrplyName VARCHAR(20), quikrplyCont VARCHAR(20), "
    "quikrplyPId VARCHAR(20)");
// Shared by servicenumber and localservicenumber.
const QString tstSchemaService = QStringLiteral(
    "servicecode VARCHAR(100) pk, name VARCHAR(100), description VARCHAR(100), serviceicon VARCHAR(100), "
    "subtype INT, isbindapp INT, issub INT, isInteractive CHAR(1), menu TEXT, subject VARCHAR(100), "
    "contactWay VARCHAR(100), isFold INT, channelId VARCHAR(20), version VARCHAR(100), namePY VARCHAR(100), "
    "isOpenWaterMark INT");
// Shared by appnumbercommon and appnumberrecomend. Unlike appnumbernew, it has isimutable and
// isshowname and no subtype, so that table keeps its own string.
const QString tstSchemaAppExtra = QStringLiteral(
    "appcode VARCHAR(100) pk, name VARCHAR(100), description VARCHAR(100), appmenuname VARCHAR(100), "
    "appsubject VARCHAR(100), appcontactway VARCHAR(100), pcappurl VARCHAR(100), appicon VARCHAR(100), "
    "isimutable INT, isshowname INT, isbindservice INT, parentid VARCHAR(100), grouptype INT, level INT, "
    "sortid VARCHAR(100), remindversion INT, istip INT, isdelete INT");

// Every table with its columns as PRAGMA table_info reports them.
const QList<QPair<QString, QString>> tstSchemaTables = {
    {"loginInfo",
     "trueAccount VARCHAR(100) pk, password VARCHAR(1000), showType INTEGER, isSavePassword INTEGER, "
     "isAutoLogin INTEGER, photoUrl VARCHAR(100), loginTime VARCHAR(100), password2 VARCHAR(1000), "
     "displayname VARCHAR(100), signature VARCHAR(100), empphonenum VARCHAR(100), RemCookie VARCHAR(100), "
     "PasswordLength VARCHAR(100), DeviceNo VARCHAR(100)"},
    {"latestfriendnew",
     "jid VARCHAR(100) pk, displayname VARCHAR(100), accountNo VARCHAR(100), icon VARCHAR(100), "
     "signature VARCHAR(100), time VARCHAR(100), lastcontent VARCHAR(1000), onjob VARCHAR(100), "
     "issystemnotice INT, appkey VARCHAR(100), isTop INT, isLocalSession INT"},
    {"deletedfriendnew",
     "jid VARCHAR(100) pk, displayname VARCHAR(100), accountNo VARCHAR(100), time VARCHAR(100), "
     "icon VARCHAR(100), onjob VARCHAR(100)"},
    {"msgrecord",
     "id VARCHAR(20) pk, jid VARCHAR(100), unique_jid VARCHAR(100), sender VARCHAR(100), time VARCHAR(100), "
     "content TEXT, true_content TEXT, message_flag VARCHAR(20), title_color VARCHAR(20), message_type INT, "
     "receivetime VARCHAR(100), readed INT, senderJid VARCHAR(100), ztime VARCHAR(100), msgStatus VARCHAR(20), "
     "burnFlag VARCHAR(10), messageid VARCHAR(100), videoRotate VARCHAR(5), extension1 VARCHAR(100), "
     "extension2 VARCHAR(100), extension3 VARCHAR(20), atlist TEXT, sequenceId INT64, picSubDir VARCHAR(10), "
     "bIsSecurity INT"},
    {"message_session",
     "sessionId VARCHAR(40) pk, localDelete TEXT, serverDelete TEXT, localRead TEXT, serverRead TEXT, "
     "localReadStatus TEXT, serverReadStatus TEXT, archSeq VARCHAR(20), startSeq VARCHAR(20), endSeq VARCHAR(20), "
     "maxSeq VARCHAR(20), recall TEXT, noticeid VARCHAR(100), noticestatus INT, atList TEXT"},
    {"message_unread_session", "sessionId VARCHAR(40) pk"},
    {"last_time", tstSchemaMark},
    {"localfriendNew",
     "jid VARCHAR(100) pk, mysetname VARCHAR(100), nickname VARCHAR(100), accountuid VARCHAR(100), "
     "accountno VARCHAR(100), issys VARCHAR(100), signature VARCHAR(100), samllversion INT, birthday VARCHAR(100), "
     "sex VARCHAR(100), photoname VARCHAR(100), groupid VARCHAR(100), department VARCHAR(100), "
     "fulldepartment VARCHAR(100), profession VARCHAR(100), systemmobile VARCHAR(100), otherphone VARCHAR(100), "
     "extensionnum VARCHAR(100), mail VARCHAR(100), leadername VARCHAR(100), leaderuid VARCHAR(100), "
     "worklocation VARCHAR(100), isemployee VARCHAR(100), isadmin VARCHAR(10), iscooperate INT, "
     "companycode VARCHAR(100), ismyfriend INT, fullversion INT, isoutsidefriend INT, extension1 VARCHAR(100), "
     "extension2 VARCHAR(100), namePY VARCHAR(100), authType INT, shopName VARCHAR(100)"},
    {"mucrecord",
     "jid VARCHAR(100), roomJid VARCHAR(100), roomName VARCHAR(100), ownerJid VARCHAR(100), "
     "managerJid VARCHAR(100), memberCount VARCHAR(100), createTime VARCHAR(100), version VARCHAR(100), "
     "topsigntype INT, topsigndate VARCHAR(100), classify VARCHAR(20), noticesubject VARCHAR(100), "
     "noticecontent VARCHAR(1000), localExist VARCHAR(1), isExist VARCHAR(1), headImage VARCHAR(256), "
     "isOpenBarCode INT, isOpenJoinValidate INT, isAutoRelease INT, isOpenWaterMark INT, isInnerMuc INT, "
     "companyCode VARCHAR(100), namePY VARCHAR(100), maxUsers INT, isChatDisable INT, subOwners VARCHAR(1000)"},
    {"mucmembers",
     "roomJid VARCHAR(100), memberJid VARCHAR(100), memberName VARCHAR(100), memberHead VARCHAR(100), "
     "mucsignature VARCHAR(100), mucsignaturePY VARCHAR(100)"},
    {"grouptable", tstSchemaGroup},
    {"groupfriendversionNew", tstSchemaVersion},
    {"friendGrouptable", tstSchemaGroup},
    {"outsidegroupfriendversionNew", tstSchemaVersion},
    {"filereceviestatus", "fileid VARCHAR(20) pk, status VARCHAR(100)"},
    {"cloudfilelocalinfo", "cloudfileid VARCHAR(20) pk, localpath VARCHAR(256)"},
    {"sharefilelocalinfo", "sharefileid VARCHAR(20) pk, localpath VARCHAR(256)"},
    {"filestatuslocalinfo",
     "fileid VARCHAR(20) pk, downloadstatus VARCHAR(256), savetocloud VARCHAR(256), transmit VARCHAR(256)"},
    {"videoinfo",
     "msgId VARCHAR(20) pk, videoUrl VARCHAR(256), picUrl VARCHAR(256), videoName VARCHAR(256), "
     "videoPicName VARCHAR(256), videoDuration VARCHAR(256)"},
    {"filedisplayinfo", "msgid VARCHAR(20) pk, displaystatus VARCHAR(256)"},
    {"servicenumber", tstSchemaService},
    {"localservicenumber", tstSchemaService},
    {"servicenumberversion", tstSchemaVersion},
    {"appnumbernew",
     "appcode VARCHAR(100) pk, name VARCHAR(100), description VARCHAR(100), appmenuname VARCHAR(100), "
     "appsubject VARCHAR(100), appcontactway VARCHAR(100), pcappurl VARCHAR(100), appicon VARCHAR(100), "
     "subtype INT, isbindservice INT, parentid VARCHAR(100), grouptype INT, level INT, sortid VARCHAR(100), "
     "remindversion INT, istip INT, isdelete INT"},
    {"appnumberversionnew", tstSchemaVersion},
    {"mucroomidversion", tstSchemaVersion},
    {"appnumbercommon", tstSchemaAppExtra},
    {"appnumberrecomend", tstSchemaAppExtra},
    {"appnumberinfoversion", tstSchemaVersion},
    {"favorite", "favoriteCode INT64 pk, createTime INT64, favoriteType VARCHAR(30), content TEXT"},
    {"favoriteFileLocalInfo", "fileId VARCHAR(100) pk, filePath VARCHAR(256)"},
    {"unclosesession",
     "Jid VARCHAR(100) pk, Displayname VARCHAR(100), Icon VARCHAR(100), Time VARCHAR(100), "
     "Lastcontent VARCHAR(1000), Issystemnotice INT, Appkey VARCHAR(100), IsTop INT, isFold INT, "
     "DisplayTime VARCHAR(100), AttachGroupID VARCHAR(100), IsGroup INT default 0"},
    {"unclosesessionorder", "UserID VARCHAR(100) pk, SessionOrderString VARCHAR(200)"},
    {"roomnotice",
     "roomjid VARCHAR(100) pk, noticeid VARCHAR(100), noticetitle VARCHAR(100), noticecontent VARCHAR(1000), "
     "readstatus INT, userid VARCHAR(100), updatetime VARCHAR(100)"},
    {"voipConferenceInfo",
     "ConfID VARCHAR(100) pk, CreatUserID VARCHAR(100), CreatTime VARCHAR(100), CallTime VARCHAR(100), "
     "MemberList VARCHAR(1000), IsConnect INT"},
    {"cs_agentInfo",
     "agentJid VARCHAR(20) pk, name VARCHAR(20), userName VARCHAR(20), workGroupId VARCHAR(20), "
     "channelId VARCHAR(20), iconName VARCHAR(50), status INT, maxChats INT, version INT64"},
    {"cs_channel",
     "channelId VARCHAR(20) pk, channelName VARCHAR(20), photoName VARCHAR(100), welcome TEXT, status INT, "
     "allowClose INT, version INT64, allowOpen INT, isAgentFormExist INT, isEnableRobot INT, namePY VARCHAR(100)"},
    {"cs_workgroup",
     "workgroupId VARCHAR(40) pk, workgroupName VARCHAR(20), channelId VARCHAR(20), welcome VARCHAR(1000)"},
    {"cs_quikrply", tstSchemaQuickReply},
    {"cs_agent_session", "sessionId VARCHAR(40) pk, agentSessionId VARCHAR(50)"},
    {"cs_comment", "agentSessionId VARCHAR(40) pk"},
    {"cs_chatsummary",
     "chatsumId VARCHAR(40) pk, chatsumIsGrp INT, chatsumName VARCHAR(20), chatsumCont VARCHAR(20), "
     "chatsumPId VARCHAR(20)"},
    {"cs_channelquikrply", tstSchemaQuickReply},
    {"cs_topchannelIdlist", "UserID VARCHAR(100) pk, TopChannelList VARCHAR(200)"},
    {"cs_chatsum", "agentSessionId VARCHAR(40) pk"},
    {"cs_chatandquickversion",
     "jid VARCHAR(40) pk, ChatSumVersion VARCHAR(20), QuickRplyVersion VARCHAR(20), "
     "ChnelQuickRplyVersion VARCHAR(20)"},
    {"dingmsginfo",
     "sessionId VARCHAR(100) pk, createrJid VARCHAR(100), createrNickName VARCHAR(100), type INT, "
     "msgContent TEXT, fileList TEXT, picList TEXT, audioName VARCHAR(150), readSeq INT, maxSeq INT, "
     "time VARCHAR(100), ackUserIdList TEXT, unAckUserIdList TEXT, isRecv VARCHAR(10), newReplyTime VARCHAR(100), "
     "isMyAckFlag VARCHAR(10), pcLink VARCHAR(512), operatorIds TEXT, isAtMyFlag VARCHAR(10), category VARCHAR(10), "
     "replied VARCHAR(10), updateTime VARCHAR(100)"},
    {"dingsmsgfileoinfo", "fileId VARCHAR(100) pk, filePath VARCHAR(512)"},
    {"dingmsglasttime", tstSchemaMark},
    {"localfileinfo",
     "filepath VARCHAR(100) pk, fromJid VARCHAR(100), filetime VARCHAR(100), fileId VARCHAR(100), "
     "fileSize VARCHAR(100), type INT default 0, sendType INT default 0"},
    {"sessionsinsidegroup", "sessionJid VARCHAR(100) pk, sessionGroupId VARCHAR(100)"},
    {"sessiongroups", "sessionGroupId VARCHAR(100) pk, sessionGroupName VARCHAR(100), isTop VARCHAR(1)"},
    {"sessionsetting", "sessionJid VARCHAR(100) pk, isTop VARCHAR(1), isNotHint VARCHAR(1)"},
    {"resumefile", "fileID VARCHAR(100) pk, filePath VARCHAR(300)"},
    {"appnumbernoaddedcancelredpoint", "appCode VARCHAR(100) pk"},
};

// Index name, table and indexed columns.
const QStringList tstSchemaIndexes = {
    "dingmsginfo_index1|dingmsginfo|sessionId",
    "dingmsginfo_index2|dingmsginfo|time",
    "msgrecord_index1|msgrecord|unique_jid",
    "msgrecord_index3|msgrecord|messageid",
    "msgrecord_index_uniquejid_sequenceId|msgrecord|unique_jid,sequenceId",
    "msgrecord_index_uniquejid_time|msgrecord|unique_jid,ztime",
    "mucmembers_index_roomJid_memberJid|mucmembers|roomJid,memberJid",
    "mucrecord_index_roomJid|mucrecord|roomJid",
};

} // namespace

// One row per table, tagged by its name, so a failure names the table.
void TstDBSchema::freshFileHasEveryTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    for (const auto &table : tstSchemaTables)
        QTest::newRow(qPrintable(table.first)) << table.first << table.second;
}

// The whole column list is compared as one string in declared order, so a column that is added,
// dropped, renamed, retyped or moved fails the row. Each row builds its own fresh file.
void TstDBSchema::freshFileHasEveryTable()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    CTestLog log;
    CTestSqliteFile file;
    DB::createTables(file.database());
    QCOMPARE(file.columns(table).join(QStringLiteral(", ")), columns);
}

void TstDBSchema::freshFileHasNoOtherTables()
{
    CTestLog log;
    CTestSqliteFile file;
    DB::createTables(file.database());

    QStringList expected;
    for (const auto &table : tstSchemaTables)
        expected << table.first;
    expected.sort();
    // The size check guards the expected list itself, so deleting an entry from it cannot hide a
    // missing table.
    QCOMPARE(expected.size(), 55);
    // For these ASCII names, QStringList::sort and SQLite's default ORDER BY both compare by
    // character code, so the two lists line up.
    QCOMPARE(file.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
             expected);
    // A new file is written without complaint.
    QCOMPARE(log.finish().count(QStringLiteral("ERROR")), 0);
}

void TstDBSchema::freshFileIndexes()
{
    CTestLog log;
    CTestSqliteFile file;
    DB::createTables(file.database());
    QCOMPARE(file.rows(QStringLiteral(
                 "SELECT m.name, m.tbl_name, group_concat(i.name) FROM sqlite_master m, "
                 "pragma_index_info(m.name) i WHERE m.type = 'index' AND m.sql IS NOT NULL "
                 "GROUP BY m.name ORDER BY m.name")),
             tstSchemaIndexes);
    // None of them may refuse a second row with the same values.
    QCOMPARE(file.rows(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                      "sql LIKE 'CREATE UNIQUE%'")),
             QStringList{"0"});
}

void TstDBSchema::seedRows()
{
    CTestLog log;
    CTestSqliteFile file;
    DB::createTables(file.database());
    // rows() shows NULL as "<null>", as loginTableAlone expects, so "all_session|" means the
    // general mark is seeded as an empty string. The urgent-message mark starts at "-1".
    QCOMPARE(file.rows(QStringLiteral("SELECT sessionId, lastTime FROM last_time")),
             QStringList{"all_session|"});
    QCOMPARE(file.rows(QStringLiteral("SELECT sessionId, lastTime FROM dingmsglasttime")),
             QStringList{"all_dingsession|-1"});
}

void TstDBSchema::urgentMarkStartsFromGeneralMark_data()
{
    QTest::addColumn<QString>("lastTimeRows");
    QTest::addColumn<QString>("urgentMark");

    // The all_session value is copied as it stands, and the session_set row beside it is ignored.
    // An empty general mark, or no all_session row at all, gives -1, the same start a fresh file
    // gets.
    QTest::newRow("stored mark") << "('all_session','1700000000123'),('session_set','5')"
                                 << "1700000000123";
    QTest::newRow("empty mark") << "('all_session','')" << "-1";
    QTest::newRow("no general row") << "('group_timestamp','7')" << "-1";
}

// An older file with the general time mark but without the urgent-message
// mark table: the new table starts where the general mark stands.
void TstDBSchema::urgentMarkStartsFromGeneralMark()
{
    QFETCH(QString, lastTimeRows);
    QFETCH(QString, urgentMark);
    CTestLog log;
    CTestSqliteFile file;
    // Builds only an older last_time table holding the row's values; exec is compared with an
    // empty string, which these tests take as success.
    QCOMPARE(file.exec(QStringLiteral(
                 "CREATE TABLE last_time (sessionId VARCHAR(40) primary key, lastTime VARCHAR(20));\n"
                 "INSERT INTO last_time VALUES %1")
                           .arg(lastTimeRows)),
             QString());

    DB::createTables(file.database());

    QCOMPARE(file.rows(QStringLiteral("SELECT sessionId, lastTime FROM dingmsglasttime")),
             QStringList{"all_dingsession|" + urgentMark});
    // The general mark is only read, not moved: its row is still there afterwards.
    QVERIFY(!file.rows(QStringLiteral("SELECT 1 FROM last_time WHERE sessionId = 'all_session'")).isEmpty());
}

void TstDBSchema::secondRunChangesNothing()
{
    CTestLog log;
    CTestSqliteFile file;
    DB::createTables(file.database());
    // Both marks are moved away from their seed values, so a second run that reseeded or reset
    // them would show.
    QCOMPARE(file.exec(QStringLiteral("UPDATE last_time SET lastTime = '42';\n"
                                      "UPDATE dingmsglasttime SET lastTime = '43'")),
             QString());
    // The schema snapshot makes any table, column or index that the second run adds, drops or
    // changes fail the comparison.
    const QStringList schema = file.schema();

    DB::createTables(file.database());

    QCOMPARE(file.schema(), schema);
    QCOMPARE(file.rows(QStringLiteral("SELECT lastTime FROM last_time UNION ALL "
                                      "SELECT lastTime FROM dingmsglasttime")),
             (QStringList{"42", "43"}));
    // A second run on a complete file must log no errors either.
    QCOMPARE(log.finish().count(QStringLiteral("ERROR")), 0);
}

// What an opening without "create" runs: the saved logins and nothing else;
// an older table gains its device column with its rows kept.
void TstDBSchema::loginTableAlone()
{
    CTestLog log;
    CTestSqliteFile fresh;
    // On a new file only loginInfo appears, with the same columns as the first entry of
    // tstSchemaTables.
    DB::createLoginInfoTable(fresh.database());
    QCOMPARE(fresh.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")),
             QStringList{"loginInfo"});
    QCOMPARE(fresh.columns(QStringLiteral("loginInfo")).join(QStringLiteral(", ")), tstSchemaTables.first().second);

    CTestSqliteFile older;
    // An older three-column loginInfo with one row holding a doubled quote, a percent sign, an
    // underscore and a slash, all of which must survive the upgrade unchanged.
    QCOMPARE(older.exec(QStringLiteral(
                 "CREATE TABLE loginInfo (trueAccount VARCHAR(100) primary key, password VARCHAR(1000), "
                 "showType INTEGER);\n"
                 "INSERT INTO loginInfo VALUES ('o''brien', '50%_a/b', 1)")),
             QString());
    DB::createLoginInfoTable(older.database());
    QCOMPARE(older.columns(QStringLiteral("loginInfo")).last(), QStringLiteral("DeviceNo VARCHAR(100)"));
    // The row comes back with four fields: its three values untouched and DeviceNo as NULL. So on
    // an older table the upgrade adds only that column, not the other missing ones.
    QCOMPARE(older.rows(QStringLiteral("SELECT * FROM loginInfo")),
             QStringList{"o'brien|50%_a/b|1|<null>"});
}

// kind picks the helper; name is used only for index suffixes and column names.
void TstDBSchema::existenceChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    // Table checks ignore case and do not count an index as a table.
    QTest::newRow("table") << "table" << "localfriendNew" << "" << true;
    QTest::newRow("table, other case") << "table" << "LOCALFRIENDNEW" << "" << true;
    QTest::newRow("table missing") << "table" << "localfriend" << "" << false;
    QTest::newRow("index is no table") << "table" << "mucrecord_index_roomJid" << "" << false;
    // A name carrying quotes and an OR clause must come back false rather than match some table.
    QTest::newRow("table name with quote") << "table" << "x' OR '1'='1" << "" << false;
    // Index checks join table and suffix: "mucrecord" plus "_index_roomJid" names an existing
    // index, while "mucmembers_index_roomJid" does not, because that table's index name goes on to
    // "_memberJid".
    QTest::newRow("index") << "index" << "mucrecord" << "_index_roomJid" << true;
    QTest::newRow("index on other table") << "index" << "mucmembers" << "_index_roomJid" << false;
    QTest::newRow("column") << "column" << "localfriendNew" << "namePY" << true;
    // Column checks ignore case but match whole names only, so the prefix "mucsignatur" fails, and
    // words from a declared type such as INT64 never count as columns.
    QTest::newRow("column, other case") << "column" << "localfriendNew" << "NAMEpy" << true;
    QTest::newRow("column part of another") << "column" << "mucmembers" << "mucsignatur" << false;
    QTest::newRow("column only in a type") << "column" << "favorite" << "INT64" << false;
    QTest::newRow("column of missing table") << "column" << "nosuch" << "jid" << false;
}

void TstDBSchema::existenceChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(bool, exists);
    CTestLog log;
    CTestSqliteFile file;
    // Every row runs against a freshly created schema.
    DB::createTables(file.database());

    if (kind == QLatin1String("table"))
        QCOMPARE(DB::isTableExist(file.database(), table), exists);
    else if (kind == QLatin1String("index"))
        QCOMPARE(DB::isIndexExist(file.database(), table, name), exists);
    else
        QCOMPARE(DB::isColumnExist(file.database(), table, name), exists);
}

// No user open: the steps answer false, create nothing and do not crash.
void TstDBSchema::invalidConnectionCreatesNothing()
{
    CTestLog log;
    // A default-constructed QSqlDatabase is not valid. Each schema step is expected to return
    // quietly, and every query below must answer false.
    QSqlDatabase invalid;
    DB::createTables(invalid);
    DB::createLoginInfoTable(invalid);
    DB::updateOldDBData(invalid);
    QVERIFY(!DB::isTableExist(invalid, QStringLiteral("loginInfo")));
    // With no file open, no old-data migration is reported as pending.
    QVERIFY(!DB::isOldDataMigrationPending(invalid));
    QVERIFY(!DB::replaceColumnText(invalid, QStringLiteral("localfriendNew"), QStringLiteral("jid"),
                                   QStringLiteral("a"), QStringLiteral("b")));
}

ORVANE_TEST_GUILESS_MAIN(TstDBSchema)
#include "tst_dbschema.moc"
