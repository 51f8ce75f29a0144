/*
 * Tests DBMuc's group store in mucrecord and its list-version store in mucroomidversion, each test
 * on its own CTempUserDb. Groups are built by dbMucGroup, seeded by dbMucSeed under one account,
 * and read back through getMucData, getLocalMucs, getLocalMucJids and searchLocalMucs. Raw SQL
 * through CTempUserDb::execOnFile and queryFile plants rows an older client wrote and counts rows
 * without going through DBMuc. The cases cover awkward names, literal search, which members a
 * second save refreshes or keeps, single-member updates, groups marked gone, duplicate rows, saves
 * inside a caller's batch, pinyin back-fill, the list version, and fallbacks when the database is
 * not open.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBMuc.h"

#include <QtTest>

namespace {

// Every seeded group is saved under this account, which getLocalMucs and the not-exist reads
// filter on.
const QString dbMucAccount = QStringLiteral("me@orvane");

// One group per awkward name; its room jid carries the name too.
const QStringList dbMucSeedNames = {
    QStringLiteral("研发群"), QStringLiteral("Zoë's team"), QStringLiteral("50%"), QStringLiteral("500"),
    QStringLiteral("a_b"),    QStringLiteral("axb"),        QStringLiteral("a/b"), QStringLiteral("ab"),
};

// Jids therefore differ exactly where the names do, so each name gets its own row.
QString dbMucRoomJid(const QString &name)
{
    return name + QStringLiteral("@muc.orvane");
}

MucData dbMucGroup(const QString &name)
{
    // The owner carries an apostrophe, and the pinyin is the name plus "py". The keyword "bpy"
    // therefore hits exactly the four names ending in b.
    MucData muc(dbMucRoomJid(name));
    muc.roomName = name;
    muc.ownerJid = QStringLiteral("owner'1@orvane");
    muc.version = QStringLiteral("7");
    muc.namePY = name + QStringLiteral("py");
    return muc;
}

// Saves all eight groups, which come in pairs a mistaken search would confuse: "50%" and "500",
// "a_b" and "axb", "a/b" and "ab". A failing QVERIFY returns only from this helper, so the calling
// test goes on.
void dbMucSeed()
{
    for (const QString &name : dbMucSeedNames)
        QVERIFY(DBMuc::saveMucData(dbMucAccount, dbMucGroup(name)));
}

QStringList dbMucNames(const QList<MucData> &mucs)
{
    // Sorted so that comparisons ignore the order in which a read returns groups.
    QStringList names;
    for (const MucData &muc : mucs)
        names << muc.roomName;
    names.sort();
    return names;
}

} // namespace

class TstDbMuc : public QObject
{
    Q_OBJECT

private slots:
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void searchMatchesLiterally_data();
    void searchMatchesLiterally();
    void secondSaveRefreshesButKeepsOwnerAndVersion();
    void singleFieldUpdatesReachTheRead();
    void goneGroupsLeaveTheCurrentReads();
    void nameRowsTheOlderClientStoredStay();
    void groupStoredTwiceIsRefreshedNotAddedAgain();
    void savesJoinTheCallersBatch();
    void namePinyinBackFill();
    void listVersion();
    void readsFallBackWithoutDatabase();

private:
    // Lives as long as the test object; the tests each create their own CTempUserDb.
    CTestEnvironment m_env;
};

void TstDbMuc::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    // Reuses the seed names, each as its own row tag, and adds a name holding a quote, a
    // parenthesis, a semicolon and a comment marker that must stay plain text.
    for (const QString &name : dbMucSeedNames)
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("closing attempt") << "x'); DROP TABLE mucrecord; --";
}

// Every name is stored and found as written, on the insert and on the
// refresh of an existing row alike.
void TstDbMuc::awkwardNamesRoundTrip()
{
    QFETCH(QString, name);

    CTempUserDb db;
    dbMucSeed();
    MucData muc = dbMucGroup(name);
    // In every row but the last the name is also a seed name, so this first save already refreshes
    // a seeded row; only the "closing attempt" row is a fresh insert.
    QVERIFY(DBMuc::saveMucData(dbMucAccount, muc));
    QCOMPARE(DBMuc::getMucData(muc.roomJid).roomName, name);

    // Changing the notice and saving again takes the refresh path.
    muc.noticesubject = name;
    QVERIFY(DBMuc::saveMucData(dbMucAccount, muc));
    const MucData found = DBMuc::getMucData(muc.roomJid);
    QCOMPARE(found.roomName, name);
    QCOMPARE(found.noticesubject, name);
    QCOMPARE(found.ownerJid, muc.ownerJid);
    QCOMPARE(DBMuc::getLocalMucs(dbMucAccount).value(muc.roomJid).roomName, name);
    QVERIFY(DBMuc::getLocalMucJids().contains(muc.roomJid));
    QVERIFY(dbMucNames(DBMuc::searchLocalMucs(name)).contains(name));
    // Counted raw, with quotes doubled: exactly one row for the room jid after both saves.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM mucrecord WHERE roomJid = '")
                                                       + QString(muc.roomJid).replace('\'', "''") + '\''),
             QStringList{QStringLiteral("1")});
}

void TstDbMuc::searchMatchesLiterally_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");

    // Each keyword comes with the sorted names it must find. "0%" finds "50%" but not "500", and
    // "a_" finds "a_b" but not "axb", so both wildcards match only themselves. "ZOë" differs from
    // the stored name only in the case of its ASCII letters, and "bpy" matches the pinyin, not the
    // name.
    QTest::newRow("percent") << "0%" << QStringList{"50%"};
    QTest::newRow("underscore") << "a_" << QStringList{"a_b"};
    QTest::newRow("slash") << "a/b" << QStringList{"a/b"};
    QTest::newRow("apostrophe") << "'s" << QStringList{"Zoë's team"};
    QTest::newRow("chinese") << "研发" << QStringList{"研发群"};
    QTest::newRow("pinyin") << "bpy" << QStringList{"a/b", "a_b", "ab", "axb"};
    QTest::newRow("latin, any case") << "ZOë" << QStringList{"Zoë's team"};
    QTest::newRow("nothing") << "zz" << QStringList{};
}

void TstDbMuc::searchMatchesLiterally()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);

    CTempUserDb db;
    dbMucSeed();
    QCOMPARE(dbMucNames(DBMuc::searchLocalMucs(keyword)), found);
}

void TstDbMuc::secondSaveRefreshesButKeepsOwnerAndVersion()
{
    CTempUserDb db;
    MucData first = dbMucGroup(QStringLiteral("team"));
    QVERIFY(DBMuc::saveMucData(dbMucAccount, first));
    // With no manager set, the first save stores the owner as manager.
    QCOMPARE(DBMuc::getMucData(first.roomJid).managerJid, first.ownerJid);

    MucData second = first;
    second.ownerJid = QStringLiteral("other@orvane");
    second.version = QStringLiteral("9");
    second.setManagerJid(QStringLiteral("boss@orvane"));
    second.memberCount = QStringLiteral("12");
    second.classify = 3;
    second.maxUsers = 500;
    second.companyCode = QStringLiteral("c1");
    second.isOpenWaterMark = true;
    second.isChatDisable = true;
    second.subOwners = QStringList{"s1", "", "s2"};
    // Saved under another account, with a new owner and version.
    QVERIFY(DBMuc::saveMucData(QStringLiteral("someone-else"), second));

    const MucData found = DBMuc::getMucData(first.roomJid);
    // Owner and version keep the first save's values; the other members below take the second's.
    QCOMPARE(found.ownerJid, first.ownerJid);
    QCOMPARE(found.version, first.version);
    QCOMPARE(found.managerJid, QStringLiteral("boss@orvane"));
    QCOMPARE(found.memberCount, QStringLiteral("12"));
    QCOMPARE(found.classify, 3);
    QCOMPARE(found.maxUsers, 500);
    QCOMPARE(found.companyCode, QStringLiteral("c1"));
    QVERIFY(found.isOpenWaterMark);
    QVERIFY(found.isChatDisable);
    // Neither save set the bar-code flag, so it stays false.
    QVERIFY(!found.isOpenBarCode);
    // The empty middle sub-owner survives, in order, both in the group and through getSubOwners.
    QCOMPARE(found.subOwners, second.subOwners);
    QCOMPARE(DBMuc::getSubOwners(first.roomJid), second.subOwners);
    // The row still belongs to the account of the first save.
    QCOMPARE(QStringList(DBMuc::getLocalMucs(dbMucAccount).keys()), QStringList{first.roomJid});
    // The other account owns no groups, despite its save.
    QVERIFY(DBMuc::getLocalMucs(QStringLiteral("someone-else")).isEmpty());

    // The version still reads "7" until updateMucVersion changes it; a room with no row reads
    // "-1".
    QCOMPARE(DBMuc::getMucVersion(first.roomJid), QStringLiteral("7"));
    DBMuc::updateMucVersion(first.roomJid, QStringLiteral("10"));
    QCOMPARE(DBMuc::getMucVersion(first.roomJid), QStringLiteral("10"));
    QCOMPARE(DBMuc::getMucVersion(QStringLiteral("none@muc")), QStringLiteral("-1"));
}

void TstDbMuc::singleFieldUpdatesReachTheRead()
{
    CTempUserDb db;
    const MucData muc = dbMucGroup(QStringLiteral("team"));
    QVERIFY(DBMuc::saveMucData(dbMucAccount, muc));
    const QString jid = muc.roomJid;

    // Each update changes one member, and all of them must land in the single read below.
    QVERIFY(DBMuc::updateClassify(jid, 4));
    QVERIFY(DBMuc::updateHeadImage(jid, QStringLiteral("head/o'b.png")));
    QVERIFY(DBMuc::updateChatDisable(jid, true));
    QVERIFY(DBMuc::updateInnerMuc(jid, true));
    QVERIFY(DBMuc::updateOpenBarCode(jid, true));
    QVERIFY(DBMuc::updateOpenJoinValidate(jid, true));
    QVERIFY(DBMuc::updateOpenWaterMark(jid, true));
    QVERIFY(DBMuc::updateManagerJid(jid, QStringLiteral("m'gr")));
    QVERIFY(DBMuc::updateNotice(jid, QStringLiteral("50% off"), QStringLiteral("it's a_b")));
    QVERIFY(DBMuc::updateSubOwners(jid, {}));

    const MucData found = DBMuc::getMucData(jid);
    QCOMPARE(found.classify, 4);
    QCOMPARE(found.headImage, QStringLiteral("head/o'b.png"));
    QVERIFY(found.isChatDisable && found.isInnerMuc && found.isOpenBarCode && found.isOpenJoinValidate
            && found.isOpenWaterMark);
    // No update touched this flag, so it stays false.
    QVERIFY(!found.isAutoRelease);
    QCOMPARE(found.managerJid, QStringLiteral("m'gr"));
    QCOMPARE(found.noticesubject, QStringLiteral("50% off"));
    QCOMPARE(found.noticecontent, QStringLiteral("it's a_b"));
    QVERIFY(found.subOwners.isEmpty());

    // An empty picture keeps the default one the client shows.
    QVERIFY(DBMuc::updateHeadImage(jid, QString()));
    // The default comes from a fresh MucData.
    QCOMPARE(DBMuc::getMucData(jid).headImage, MucData().headImage);
}

void TstDbMuc::goneGroupsLeaveTheCurrentReads()
{
    CTempUserDb db;
    dbMucSeed();
    const MucData gone = dbMucGroup(QStringLiteral("a_b"));

    // Marking the group gone with "F" drops it from the current reads.
    DBMuc::updateIsExist(gone.roomJid, QStringLiteral("F"));
    QVERIFY(!DBMuc::getLocalMucs(dbMucAccount).contains(gone.roomJid));
    // Only "a_b" holds a literal underscore, in its name and its pinyin, so with it gone the
    // search finds nothing.
    QCOMPARE(dbMucNames(DBMuc::searchLocalMucs(QStringLiteral("_"))), QStringList{});
    // The not-exist reads list it for its own account.
    QCOMPARE(DBMuc::getNotExistMucJids(dbMucAccount), QStringList{gone.roomJid});
    const QMap<QString, MucData> notExist = DBMuc::getNotExistMucs(dbMucAccount);
    QCOMPARE(QStringList(notExist.keys()), QStringList{gone.roomJid});
    // The not-exist read still gives its pinyin and the default picture.
    QCOMPARE(notExist.value(gone.roomJid).namePY, gone.namePY);
    QCOMPARE(notExist.value(gone.roomJid).headImage, MucData().headImage);
    // Only what the read selects is filled.
    QCOMPARE(notExist.value(gone.roomJid).ownerJid, QString());
    QVERIFY(DBMuc::getNotExistMucJids(QStringLiteral("someone-else")).isEmpty());

    // Saving the group again brings it back into the current reads.
    QVERIFY(DBMuc::saveMucData(dbMucAccount, gone));
    QVERIFY(DBMuc::getLocalMucs(dbMucAccount).contains(gone.roomJid));
    QVERIFY(DBMuc::getNotExistMucJids(dbMucAccount).isEmpty());
}

// Rows an older client wrote: names stripped of their apostrophes, a null
// presence and no pinyin, maximum or sub-owners.
void TstDbMuc::nameRowsTheOlderClientStoredStay()
{
    CTempUserDb db;
    // isExist is NULL and classify is an empty string; maxUsers, pinyin and sub-owners are not
    // written.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(),
        {QStringLiteral("INSERT INTO mucrecord (jid, roomJid, roomName, localExist, isExist, classify) VALUES "
                        "('me@orvane', 'old@muc', 'OBrien', 'T', NULL, '')")}));

    // A NULL presence still counts as existing, since the current read returns the row.
    const MucData found = DBMuc::getLocalMucs(dbMucAccount).value(QStringLiteral("old@muc"));
    QCOMPARE(found.roomName, QStringLiteral("OBrien"));
    QCOMPARE(found.classify, 0);
    // A stored NULL reads as 0, not the 1500 that getMucData gives when no database is open.
    QCOMPARE(found.maxUsers, 0);
    QVERIFY(found.subOwners.isEmpty());
    QCOMPARE(found.headImage, MucData().headImage);
    QCOMPARE(dbMucNames(DBMuc::searchLocalMucs(QStringLiteral("OBrien"))), QStringList{"OBrien"});
    // A search with the apostrophe does not find the stored name that lacks one.
    QVERIFY(DBMuc::searchLocalMucs(QStringLiteral("O'Brien")).isEmpty());
}

void TstDbMuc::groupStoredTwiceIsRefreshedNotAddedAgain()
{
    CTempUserDb db;
    // Two rows for the same room under the same account, differing only in version.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("INSERT INTO mucrecord (jid, roomJid, roomName, version) VALUES "
                                       "('me@orvane', 'twice@muc', 'old', '1'), ('me@orvane', 'twice@muc', 'old', '2')")}));
    MucData muc(QStringLiteral("twice@muc"));
    muc.roomName = QStringLiteral("new");
    QVERIFY(DBMuc::saveMucData(dbMucAccount, muc));
    // The save renamed both rows and left each version. roomName || version joins the two per row,
    // giving "new1" and "new2".
    QCOMPARE(CTempUserDb::queryFile(db.filePath(),
                                    QStringLiteral("SELECT roomName || version FROM mucrecord ORDER BY version")),
             QStringList({"new1", "new2"}));
    // With two rows present, the version read gives "2".
    QCOMPARE(DBMuc::getMucVersion(muc.roomJid), QStringLiteral("2"));
}

void TstDbMuc::savesJoinTheCallersBatch()
{
    CTempUserDb db;
    // runBatch runs the lambda on the shared connection; its result must be true here, with all
    // three saves succeeding.
    const bool saved = CDbStatement::runBatch(
        DB::getDataBase(),
        [] {
            // The second save of "one" follows the first inside the same batch, and must refresh
            // that row instead of adding another.
            return DBMuc::saveMucData(dbMucAccount, dbMucGroup(QStringLiteral("one")))
                && DBMuc::saveMucData(dbMucAccount, dbMucGroup(QStringLiteral("one")))
                && DBMuc::saveMucData(dbMucAccount, dbMucGroup(QStringLiteral("two")));
        },
        DB_FAILURE("DBTest::saveMucs(),ERROR:批量保存失败.count="), QStringLiteral("3"));
    QVERIFY(saved);
    // Two jids: the repeated group was stored once.
    QCOMPARE(DBMuc::getLocalMucJids(), QStringList({dbMucRoomJid("one"), dbMucRoomJid("two")}));
}

void TstDbMuc::namePinyinBackFill()
{
    CTempUserDb db;
    // An empty table has no group missing its pinyin.
    QVERIFY(!DBMuc::hasMucWithoutNamePY());
    MucData muc = dbMucGroup(QStringLiteral("研发群"));
    muc.namePY.clear();
    QVERIFY(DBMuc::saveMucData(dbMucAccount, muc));
    QVERIFY(DBMuc::hasMucWithoutNamePY());

    // The entry for a room with no row changes nothing.
    DBMuc::updateMucNamePY({{muc.roomJid, QStringLiteral("yanfaqun")}, {QStringLiteral("none@muc"), "x"}});
    QVERIFY(!DBMuc::hasMucWithoutNamePY());
    // The filled pinyin now lets a search by its start find the group.
    QCOMPARE(dbMucNames(DBMuc::searchLocalMucs(QStringLiteral("yanfa"))), QStringList{muc.roomName});
}

void TstDbMuc::listVersion()
{
    CTempUserDb db;
    // An account with no stored version reads "0"; of the two saves, the later wins.
    QCOMPARE(DBMuc::getMucListVersion(dbMucAccount), QStringLiteral("0"));
    DBMuc::saveMucListVersion(dbMucAccount, QStringLiteral("5"));
    DBMuc::saveMucListVersion(dbMucAccount, QStringLiteral("6"));
    QCOMPARE(DBMuc::getMucListVersion(dbMucAccount), QStringLiteral("6"));

    // A stored empty version is replaced, not left in the way of the key.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("INSERT INTO mucroomidversion (myjid, version) VALUES ('o''b', '')")}));
    // The row planted above, for account o'b with its quote doubled, holds an empty version, which
    // reads back empty rather than as the "0" of an account with no row.
    QCOMPARE(DBMuc::getMucListVersion(QStringLiteral("o'b")), QString(""));
    DBMuc::saveMucListVersion(QStringLiteral("o'b"), QStringLiteral("8"));
    QCOMPARE(DBMuc::getMucListVersion(QStringLiteral("o'b")), QStringLiteral("8"));
    // The other account's version is untouched.
    QCOMPARE(DBMuc::getMucListVersion(dbMucAccount), QStringLiteral("6"));
}

void TstDbMuc::readsFallBackWithoutDatabase()
{
    // Constructed with false; the test expects every write to fail and each read to return its
    // fallback.
    CTempUserDb db(false);
    QVERIFY(!DBMuc::saveMucData(dbMucAccount, dbMucGroup(QStringLiteral("team"))));
    QVERIFY(!DBMuc::updateClassify(QStringLiteral("r@muc"), 1));
    QVERIFY(DBMuc::getLocalMucs(dbMucAccount).isEmpty());
    QVERIFY(DBMuc::searchLocalMucs(QStringLiteral("t")).isEmpty());
    QCOMPARE(DBMuc::getMucVersion(QStringLiteral("r@muc")), QStringLiteral("-1"));
    QCOMPARE(DBMuc::getMucListVersion(dbMucAccount), QStringLiteral("0"));
    QVERIFY(!DBMuc::hasMucWithoutNamePY());
    // Without a database, getMucData still returns a group carrying the asked jid, version "-1"
    // and a maximum of 1500.
    const MucData muc = DBMuc::getMucData(QStringLiteral("r@muc"));
    QCOMPARE(muc.roomJid, QStringLiteral("r@muc"));
    QCOMPARE(muc.version, QStringLiteral("-1"));
    QCOMPARE(muc.maxUsers, 1500);
}

ORVANE_TEST_GUILESS_MAIN(TstDbMuc)
#include "tst_dbmuc.moc"
