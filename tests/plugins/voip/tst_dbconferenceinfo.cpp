/*
 * Tests DBConferenceInfo, the store of finished conferences, against the signed-in user's real
 * local database file. initTestCase makes a test user once; init opens that user's database and
 * cleanup closes and deletes the file, so each test starts from an empty voipConferenceInfo table.
 * Records go in through saveConfInfo or a raw SQL insert, and are read back through getAllConfInfo
 * or direct column queries, checking the stored member text, the connected flag, row order,
 * duplicate saves, quoted ids and the state with no open database.
 */
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "DBConferenceInfo.h"
#include "DBConnection.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Fills every field; creator, creation time and call time are fixed, and isConnect defaults to
// true.
ConfInfoData dbConferenceRecord(const QString &confId, const QStringList &members = {}, bool isConnect = true)
{
    ConfInfoData info;
    info.setConfID(confId);
    info.setCreatUserID(QStringLiteral("creator"));
    info.setCreatTime(QStringLiteral("2026-12-14 09:30:00"));
    info.setCallTime(QStringLiteral("65"));
    info.setMemberList(members);
    info.setIsConnect(isConnect);
    return info;
}

// Ids in the order getAllConfInfo returns them, so order checks compare one list.
QStringList dbConferenceIds()
{
    QStringList ids;
    for (const ConfInfoData &info : DBConferenceInfo::getAllConfInfo())
        ids << info.getConfID();
    return ids;
}

// A column of the stored row, as the file holds it.
QVariant dbConferenceColumn(const QString &confId, const QString &column)
{
    QSqlQuery query(DB::getDataBase());
    // The column name goes into the text through arg, and only this file's literal names are
    // passed; the id is bound. An invalid QVariant is returned when the query fails or no row
    // matches.
    query.prepare(QStringLiteral("SELECT %1 FROM voipConferenceInfo WHERE ConfID = ?").arg(column));
    query.addBindValue(confId);
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

// A row written by other means than the store.
bool dbConferenceInsertRaw(const QString &confId, const QVariant &members, const QVariant &isConnect)
{
    // Writes only ConfID, MemberList and IsConnect, apart from the store, to test how it reads
    // rows it did not write; other columns take the table's defaults.
    QSqlQuery query(DB::getDataBase());
    query.prepare(QStringLiteral("INSERT INTO voipConferenceInfo (ConfID, MemberList, IsConnect) VALUES (?, ?, ?)"));
    query.addBindValue(confId);
    query.addBindValue(members);
    query.addBindValue(isConnect);
    return query.exec();
}

} // namespace

// The finished conferences in the signed-in user's real localDataNew.db,
// created by the schema set-up of a login.
class TstDbConferenceInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordTypeKnownByName();
    void roundTrip_data();
    void roundTrip();
    void rowsWrittenElsewhere_data();
    void rowsWrittenElsewhere();
    void textOrderAndRowsApart();
    void duplicateSaveWritesNothing();
    void quoteInIdFoundAndDeletedAsStored();
    void deletingUnknownIdChangesNothing();
    void emptyIdIsNotStored();
    void withoutDatabase();

private:
    // Must be valid before the user is made in initTestCase.
    CTestEnvironment m_env;
    // Made once and kept for the whole case; its setting gives the user name, data root and
    // database path.
    std::unique_ptr<CTestSignedInUser> m_user;
};

void TstDbConferenceInfo::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
}

void TstDbConferenceInfo::init()
{
    const CUserSetting *setting = m_user->userSetting();
    // Opens the user's database before each test, after cleanup removed the last one.
    QVERIFY(DB::initByUserName(setting->getUserName(), setting->getDataRootPath(), true));
}

void TstDbConferenceInfo::cleanup()
{
    // Closed before removal so the file can go and the next init starts from a fresh one.
    DB::closeAllDataBase();
    QFile::remove(m_user->userSetting()->getLocalDbPath());
}

// Queued signals between the engine client and the conference windows
// carry the record by this name; nothing in this test has named it.
void TstDbConferenceInfo::recordTypeKnownByName()
{
    // Looked up by name before qMetaTypeId is called, because qMetaTypeId registers the type
    // itself and would make this check pass on its own.
    const int type = QMetaType::type("ConfInfoData");
    QVERIFY(type != QMetaType::UnknownType);
    QCOMPARE(type, qMetaTypeId<ConfInfoData>());
}

void TstDbConferenceInfo::roundTrip_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<bool>("isConnect");
    QTest::addColumn<QString>("storedMembers");
    QTest::addColumn<QStringList>("readMembers");

    // Each member is written followed by a comma.
    QTest::newRow("two members") << QStringList{"a", "b"} << true << "a,b," << QStringList{"a", "b"};
    // An empty list stores an empty string and reads back empty.
    QTest::newRow("no members") << QStringList() << false << "" << QStringList();
    QTest::newRow("names in Chinese") << QStringList{QStringLiteral("张三"), QStringLiteral("李四")} << true
                                      << QStringLiteral("张三,李四,")
                                      << QStringList{QStringLiteral("张三"), QStringLiteral("李四")};
    // The stored form has no escape for the separator.
    QTest::newRow("a comma inside an id") << QStringList{"a,b", "c"} << true << "a,b,c," << QStringList{"a", "b", "c"};
}

void TstDbConferenceInfo::roundTrip()
{
    QFETCH(QStringList, members);
    QFETCH(bool, isConnect);
    QFETCH(QString, storedMembers);
    QFETCH(QStringList, readMembers);

    const ConfInfoData saved = dbConferenceRecord(QStringLiteral("c1"), members, isConnect);
    QVERIFY(DBConferenceInfo::saveConfInfo(saved));

    QCOMPARE(dbConferenceColumn(QStringLiteral("c1"), QStringLiteral("MemberList")).toString(), storedMembers);
    // The flag is stored as the integer 1 or 0.
    QCOMPARE(dbConferenceColumn(QStringLiteral("c1"), QStringLiteral("IsConnect")).toInt(), isConnect ? 1 : 0);
    const QList<ConfInfoData> read = DBConferenceInfo::getAllConfInfo();
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].getConfID(), saved.getConfID());
    QCOMPARE(read[0].getCreatUserID(), saved.getCreatUserID());
    QCOMPARE(read[0].getCreatTime(), saved.getCreatTime());
    QCOMPARE(read[0].getCallTime(), saved.getCallTime());
    QCOMPARE(read[0].getMemberList(), readMembers);
    QCOMPARE(read[0].getIsConnect(), isConnect);
}

void TstDbConferenceInfo::rowsWrittenElsewhere_data()
{
    QTest::addColumn<QVariant>("members");
    QTest::addColumn<QVariant>("isConnect");
    QTest::addColumn<QStringList>("readMembers");
    QTest::addColumn<bool>("readConnected");

    // Only an integer 1 reads as connected: 0, 2, text, text beginning with 1 and null all read as
    // false.
    QTest::newRow("1 connected") << QVariant(QStringLiteral("a,")) << QVariant(1) << QStringList{"a"} << true;
    // A list without the trailing comma still yields its last member.
    QTest::newRow("0 not connected") << QVariant(QStringLiteral("a")) << QVariant(0) << QStringList{"a"} << false;
    QTest::newRow("2 not connected") << QVariant(QString()) << QVariant(2) << QStringList() << false;
    QTest::newRow("text not connected") << QVariant(QString()) << QVariant(QStringLiteral("yes")) << QStringList()
                                        << false;
    QTest::newRow("text starting with 1") << QVariant(QString()) << QVariant(QStringLiteral("1x")) << QStringList()
                                          << false;
    QTest::newRow("null columns") << QVariant() << QVariant() << QStringList() << false;
    // Empty parts from leading or doubled commas are dropped on read.
    QTest::newRow("leading and doubled commas") << QVariant(QStringLiteral(",a,,b")) << QVariant(1)
                                                << QStringList{"a", "b"} << true;
}

void TstDbConferenceInfo::rowsWrittenElsewhere()
{
    QFETCH(QVariant, members);
    QFETCH(QVariant, isConnect);

    // QTEST compares the values read with the data columns of the same names.
    QVERIFY(dbConferenceInsertRaw(QStringLiteral("c1"), members, isConnect));
    const QList<ConfInfoData> read = DBConferenceInfo::getAllConfInfo();
    QCOMPARE(read.size(), 1);
    QTEST(read[0].getMemberList(), "readMembers");
    QTEST(read[0].getIsConnect(), "readConnected");
}

// The list is in text order of the ids, so "9" comes before "10"; and each
// row reads its own members, none carried over from the row before.
void TstDbConferenceInfo::textOrderAndRowsApart()
{
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("10"))));
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("9"), {"a", "b"})));
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("1"), {"c"})));

    const QList<ConfInfoData> read = DBConferenceInfo::getAllConfInfo();
    // Read in descending text order: "9" > "10" > "1" since text compares first characters, not
    // numbers.
    QCOMPARE(dbConferenceIds(), (QStringList{"9", "10", "1"}));
    QCOMPARE(read[0].getMemberList(), (QStringList{"a", "b"}));
    // 10 has no members; an empty list here shows it did not take over the members of 9, read just
    // before it.
    QCOMPARE(read[1].getMemberList(), QStringList());
    QCOMPARE(read[2].getMemberList(), QStringList{"c"});
}

// A record is written once: a second save of the same id reports success and
// leaves the first record as it was.
void TstDbConferenceInfo::duplicateSaveWritesNothing()
{
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("c1"), {"a"}, true)));
    // Same id, but different members, flag and call time.
    ConfInfoData second = dbConferenceRecord(QStringLiteral("c1"), {"x", "y"}, false);
    second.setCallTime(QStringLiteral("0"));
    // The second save still returns true.
    QVERIFY(DBConferenceInfo::saveConfInfo(second));

    const QList<ConfInfoData> read = DBConferenceInfo::getAllConfInfo();
    QCOMPARE(read.size(), 1);
    // Every value of the first record is kept.
    QCOMPARE(read[0].getMemberList(), QStringList{"a"});
    QCOMPARE(read[0].getCallTime(), QStringLiteral("65"));
    QVERIFY(read[0].getIsConnect());
}

// With a quote-stripping literal the id a'b would miss its own row on the
// second save and match the row ab on delete.
void TstDbConferenceInfo::quoteInIdFoundAndDeletedAsStored()
{
    const QString quoted = QStringLiteral("a'b");
    // ab is saved first so a lookup that dropped the quote would collide with it.
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("ab"))));
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(quoted, {"m"})));
    // The second save of a'b must find its own row and write nothing, leaving its members as m.
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(quoted, {"other"})));
    // "ab" sorts after "a'b", so it comes first.
    QCOMPARE(dbConferenceIds(), (QStringList{"ab", quoted}));
    // Index 1 is a'b in the descending order above.
    QCOMPARE(DBConferenceInfo::getAllConfInfo().at(1).getMemberList(), QStringList{"m"});

    // Deleting a'b must leave ab untouched.
    QVERIFY(DBConferenceInfo::deleteConfInfo(quoted));
    QCOMPARE(dbConferenceIds(), QStringList{"ab"});
}

void TstDbConferenceInfo::deletingUnknownIdChangesNothing()
{
    QVERIFY(DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("c1"))));
    // Deleting an id with no row, or an empty id, still returns true.
    QVERIFY(DBConferenceInfo::deleteConfInfo(QStringLiteral("c2")));
    QVERIFY(DBConferenceInfo::deleteConfInfo(QString()));
    QCOMPARE(dbConferenceIds(), QStringList{"c1"});
}

// A conference the engine never gave an id is no record to list or delete.
void TstDbConferenceInfo::emptyIdIsNotStored()
{
    // An empty id is refused and nothing is written, confirmed with a raw count as well as through
    // the store.
    QVERIFY(!DBConferenceInfo::saveConfInfo(dbConferenceRecord(QString(), {"a"})));
    QVERIFY(DBConferenceInfo::getAllConfInfo().isEmpty());
    QSqlQuery count(DB::getDataBase());
    QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM voipConferenceInfo")));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 0);
}

// Before a user's file is open every operation fails quietly.
void TstDbConferenceInfo::withoutDatabase()
{
    // cleanup closes the connections again afterwards and removes the file as in every other test.
    DB::closeAllDataBase();
    QVERIFY(!DBConferenceInfo::saveConfInfo(dbConferenceRecord(QStringLiteral("c1"))));
    QVERIFY(DBConferenceInfo::getAllConfInfo().isEmpty());
    QVERIFY(!DBConferenceInfo::deleteConfInfo(QStringLiteral("c1")));
}

ORVANE_TEST_GUILESS_MAIN(TstDbConferenceInfo)
#include "tst_dbconferenceinfo.moc"
