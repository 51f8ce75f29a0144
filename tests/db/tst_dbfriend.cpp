/*
 * Exercises DBFriend against a fresh temporary user database in each case: a case opens a
 * CTempUserDb, writes contacts through DBFriend or straight into the file with raw SQL, then reads
 * them back through DBFriend and compares with what the file holds. The anonymous-namespace
 * helpers build seeded contacts, flatten a contact into named field strings for readable diffs,
 * and read single columns of a localfriendNew row. Group names come from rows that
 * friendSeedGroups inserts into grouptable and friendGrouptable before the contacts are saved.
 * Before each case, init points CUrlInfo at an empty allurl.ini in a new folder, so the
 * service-account setting is absent unless the case writes one.
 */
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "DBConnection.h"
#include "DBFriend.h"

#include <QtTest>

namespace {

// Jid that DBFriend treats as the service account when allurl.ini names none, as
// serviceAccountFromSetting checks; listed in a roster group, it reads the service-account group
// name instead of its own group's.
const QString friendServiceJid = QStringLiteral("zq6005626532");

// Each entry serves as both jid and nickname, chosen to hit SQL quoting and LIKE wildcards:
// apostrophes, "%", "_", "/" and non-ASCII text, plus near-misses ("its", "500", "axb", "ab") that
// a dropped quote or a live wildcard would wrongly match.
const QStringList friendAwkwardNames = {
    QStringLiteral("张三"), QStringLiteral("Zoë Martin"), QStringLiteral("O'Brien"), QStringLiteral("it's"),
    QStringLiteral("its"),  QStringLiteral("50%"),        QStringLiteral("500"),     QStringLiteral("a_b"),
    QStringLiteral("axb"),  QStringLiteral("a/b"),        QStringLiteral("ab"),
};

// A listed inner friend whose every stored field carries the seed, so a value
// written to or read from the wrong column shows.
FriendData friendFilled(const QString &jid, const QString &seed, int number)
{
    FriendData contact;
    contact.jid = jid;
    contact.mysetname = seed + QStringLiteral(" remark");
    contact.extension2 = seed + QStringLiteral(" remark-py");
    // g1 and o1 are the ids friendSeedGroups inserts, so the group-name joins find rows when the
    // groups are seeded.
    contact.groupid = QStringLiteral("g1");
    contact.ismyfriend = true;
    contact.extension1 = QStringLiteral("o1");
    VcardInfo &card = contact.card;
    card.nickName = seed;
    card.userId = seed + QStringLiteral(" uid");
    card.employeeCode = seed + QStringLiteral(" no");
    card.sign = seed + QStringLiteral(" sign");
    // Numeric fields derive from number, e.g. 3 gives version 3, fullVersion 30, mobile "1383" and
    // authType 0, so two saves with different numbers differ in every column.
    card.version = number;
    card.sex = QStringLiteral("女");
    card.photoName = seed + QStringLiteral(".png");
    card.department = seed + QStringLiteral(" dept");
    card.fulldepartment = seed + QStringLiteral(" full/dept");
    card.duty = seed + QStringLiteral(" duty");
    card.mobile = QStringLiteral("138%1").arg(number);
    card.otherPhone = QStringLiteral("010-%1").arg(number);
    card.extension = QStringLiteral("8%1").arg(number);
    card.email = seed + QStringLiteral("@example.org");
    card.leaderName = seed + QStringLiteral(" leader");
    card.leaderUserId = seed + QStringLiteral(" leader-uid");
    card.location = seed + QStringLiteral(" location");
    card.isemployee = true;
    card.isAdmin = true;
    card.companyCode = seed + QStringLiteral(" company");
    card.fullVersion = number * 10;
    card.namePY = seed + QStringLiteral(" py");
    card.authType = number % 3;
    card.shopName = seed + QStringLiteral(" shop");
    return contact;
}

// Every field the table keeps, named, for comparisons that say what differs.
QStringList friendFields(const FriendData &contact)
{
    const VcardInfo &card = contact.card;
    // Booleans become "1" or "0" so the whole list compares as plain strings.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // groupName and friendGroupName are left out; the tests check them on their own.
    return {
        "jid=" + contact.jid, "mysetname=" + contact.mysetname, "extension2=" + contact.extension2,
        "groupid=" + contact.groupid, "ismyfriend=" + flag(contact.ismyfriend),
        "isoutsidefriend=" + flag(contact.isoutsidefriend), "extension1=" + contact.extension1,
        "nickName=" + card.nickName, "userId=" + card.userId, "employeeCode=" + card.employeeCode,
        "sign=" + card.sign, "version=" + QString::number(card.version), "sex=" + card.sex,
        "photoName=" + card.photoName, "department=" + card.department, "fulldepartment=" + card.fulldepartment,
        "duty=" + card.duty, "mobile=" + card.mobile, "otherPhone=" + card.otherPhone,
        "extension=" + card.extension, "email=" + card.email, "leaderName=" + card.leaderName,
        "leaderUserId=" + card.leaderUserId, "location=" + card.location, "isemployee=" + flag(card.isemployee),
        "isAdmin=" + flag(card.isAdmin), "companyCode=" + card.companyCode,
        "fullVersion=" + QString::number(card.fullVersion), "namePY=" + card.namePY,
        "authType=" + QString::number(card.authType), "shopName=" + card.shopName,
    };
}

// Minimal listed contact: an inner friend in group g1 with only the nickname set, enough for list
// and search to show it.
FriendData friendNamed(const QString &jid, const QString &nickName)
{
    FriendData contact(jid);
    contact.card.nickName = nickName;
    contact.groupid = QStringLiteral("g1");
    contact.ismyfriend = true;
    return contact;
}

QStringList friendJids(const QList<FriendData> &contacts)
{
    QStringList jids;
    for (const FriendData &contact : contacts)
        jids << contact.jid;
    // Sorted so the order getAllFriends returns does not matter.
    jids.sort();
    return jids;
}

// Columns of one stored row as the file holds them, "NULL" for a null.
QStringList friendRaw(const CTempUserDb &db, const QString &columns, QString jid)
{
    // Doubles apostrophes so a jid such as "o'brien@x" stays one SQL literal; the column names go
    // in as written.
    jid.replace(QLatin1Char('\''), QStringLiteral("''"));
    QStringList values;
    // One query per comma-separated column; ifnull turns SQL NULL into the text "NULL" so it
    // differs from an empty string, and a missing row yields "no row" as the list's default.
    for (const QString &column : columns.split(QLatin1Char(',')))
        values << CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT ifnull(%1, 'NULL') FROM localfriendNew "
                                                                       "WHERE jid = '%2'")
                                                            .arg(column, jid))
                      .value(0, QStringLiteral("no row"));
    return values;
}

bool friendSeedGroups(const CTempUserDb &db)
{
    // The friend-group name carries an escaped apostrophe, so the tests also see quoting on the
    // joined side.
    return CTempUserDb::execOnFile(db.filePath(), {"INSERT INTO grouptable VALUES ('g1', '同事')",
                                                   "INSERT INTO friendGrouptable VALUES ('o1', 'Partner''s')"});
}

} // namespace

class TstDbFriend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void saveInsertsThenUpdates();
    void saveRefusesEmptyJid();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void searchedColumns_data();
    void searchedColumns();
    void listAndSearchFilter_data();
    void listAndSearchFilter();
    void serviceAccountFromSetting_data();
    void serviceAccountFromSetting();
    void versions_data();
    void versions();
    void singleColumnUpdates();
    void pinyinChecks_data();
    void pinyinChecks();
    void pinyinBatches();
    void withoutDatabase();

private:
    void useUrlTable(const QByteArray &content);

    // Writes the allurl.ini files; initTestCase checks that it is valid.
    CTestEnvironment m_env;
    // Counter behind the folder names urls1, urls2, and so on.
    int m_urlTables = 0;
};

void TstDbFriend::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstDbFriend::cleanupTestCase()
{
    // Leaves CUrlInfo without a settings path once all cases are done.
    CUrlInfo::setFilePath(QString());
}

// Never the build tree's allurl.ini: every case starts without the setting.
void TstDbFriend::init()
{
    useUrlTable(QByteArray());
}

// Each table in a folder of its own: the settings reader caches by path.
void TstDbFriend::useUrlTable(const QByteArray &content)
{
    // The pre-increment makes the first folder urls1; the written file's path becomes the settings
    // path.
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("urls%1/allurl.ini").arg(++m_urlTables), content));
}

// The second save of a jid rewrites the card and the flags but leaves the
// cooperation flag, issys and birthday as they are; apostrophes survive both.
void TstDbFriend::saveInsertsThenUpdates()
{
    CTempUserDb db;
    QVERIFY(friendSeedGroups(db));
    const QString jid = QStringLiteral("o'brien@x");

    const FriendData first = friendFilled(jid, QStringLiteral("O'Brien"), 3);
    QVERIFY(DBFriend::saveFriendData(first));
    QCOMPARE(friendFields(DBFriend::getFriendData(jid)), friendFields(first));
    // A fresh insert stores iscooperate as 0 and isadmin as the text "true".
    QCOMPARE(friendRaw(db, "iscooperate,isadmin", jid), QStringList({"0", "true"}));

    QVERIFY(DBFriend::updateCooperate(jid, true));
    // issys and birthday lie outside friendFields, so they are set straight in the file to show
    // that the next save leaves them alone.
    QVERIFY(CTempUserDb::execOnFile(db.filePath(), {"UPDATE localfriendNew SET issys = 'sys', birthday = '0101'"}));

    // The seed has an apostrophe and the number differs, so every stored field changes from the
    // first save.
    FriendData second = friendFilled(jid, QStringLiteral("张'三"), 4);
    second.groupid = QStringLiteral("g2");
    // The empty extension1 is written through, not kept from the first save.
    second.extension1 = QString();
    second.ismyfriend = false;
    second.isoutsidefriend = true;
    second.card.isemployee = false;
    second.card.isAdmin = false;
    QVERIFY(DBFriend::saveFriendData(second));

    const FriendData read = DBFriend::getFriendData(jid);
    QCOMPARE(friendFields(read), friendFields(second));
    // iscooperate keeps the 1 from updateCooperate, issys and birthday keep their raw values, and
    // isadmin follows the new card as "false".
    QCOMPARE(friendRaw(db, "iscooperate,issys,birthday,isadmin", jid), QStringList({"1", "sys", "0101", "false"}));
    // A single row shows that the second save updated rather than inserted.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT COUNT(*) FROM localfriendNew"), QStringList{"1"});
}

void TstDbFriend::saveRefusesEmptyJid()
{
    CTempUserDb db;
    // A null jid and an empty jid are both refused, and neither writes a row.
    QVERIFY(!DBFriend::saveFriendData(friendFilled(QString(), QStringLiteral("nobody"), 1)));
    QVERIFY(!DBFriend::saveFriendData(friendFilled(QStringLiteral(""), QStringLiteral("nobody"), 1)));
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT COUNT(*) FROM localfriendNew"), QStringList{"0"});
}

void TstDbFriend::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    // Expected hits are sorted jids, matching the sorted keys of the QMap that searchFriends
    // returns.
    QTest::addColumn<QStringList>("searchHits");

    QTest::newRow("chinese") << QStringLiteral("张三") << QStringList{QStringLiteral("张三")};
    QTest::newRow("latin") << QStringLiteral("Zoë Martin") << QStringList{QStringLiteral("Zoë Martin")};
    QTest::newRow("apostrophe") << "O'Brien" << QStringList{"O'Brien"};
    QTest::newRow("apostrophe, not dropped") << "it's" << QStringList{"it's"};
    QTest::newRow("percent") << "50%" << QStringList{"50%"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    QTest::newRow("slash") << "a/b" << QStringList{"a/b"};
    QTest::newRow("plain") << "ab" << QStringList{"ab"};
    // A lone wildcard matches only names that contain it literally: "%" finds "50%" but not "500",
    // and "_" finds "a_b" but not "axb" or "ab".
    QTest::newRow("lone percent") << "%" << QStringList{"50%"};
    QTest::newRow("lone underscore") << "_" << QStringList{"a_b"};
    // A lone apostrophe finds the two names that contain one, not "its".
    QTest::newRow("lone apostrophe") << "'" << QStringList{"O'Brien", "it's"};
}

// Awkward names are stored, found by jid, listed and searched as written; a
// search keyword's "%", "_" and "/" match only themselves.
void TstDbFriend::awkwardNamesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QStringList, searchHits);

    CTempUserDb db;
    for (const QString &seed : friendAwkwardNames)
        QVERIFY(DBFriend::saveFriendData(friendNamed(seed, seed)));

    // The lone-character keywords are not stored jids, so the by-jid checks run only for stored
    // names.
    if (friendAwkwardNames.contains(name)) {
        QVERIFY(DBFriend::isFriendExist(name));
        const FriendData found = DBFriend::getFriendData(name);
        QCOMPARE(found.jid, name);
        QCOMPARE(found.card.nickName, name);
    }
    QStringList all = friendAwkwardNames;
    all.sort();
    // All eleven stored contacts are listed, whatever the keyword of the row.
    QCOMPARE(friendJids(DBFriend::getAllFriends()), all);

    const QMap<QString, FriendData> hits = DBFriend::searchFriends(name);
    QCOMPARE(hits.keys(), searchHits);
    // jid equals nickname here, so matching nicknames show that each hit's card came from its own
    // row.
    for (const QString &jid : searchHits)
        QCOMPARE(hits.value(jid).card.nickName, jid);
}

void TstDbFriend::searchedColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("found");

    // Columns the keyword must be found in; each row writes the key into that single column.
    for (const char *column : {"mysetname", "extension2", "nickname", "namePY", "accountno", "systemmobile",
                               "otherphone", "extensionnum"})
        QTest::newRow(column) << column << true;
    // Columns the search must ignore even when they hold the key.
    for (const char *column : {"signature", "mail", "department", "accountuid"})
        QTest::newRow(column) << column << false;
}

// The keyword is looked for in the names, their pinyin, the employee number
// and the phone numbers, nowhere else.
void TstDbFriend::searchedColumns()
{
    QFETCH(QString, column);
    QFETCH(bool, found);

    CTempUserDb db;
    // The nickname "plain" lacks the keyword, so only the updated column can produce a hit.
    QVERIFY(DBFriend::saveFriendData(friendNamed(QStringLiteral("c1"), QStringLiteral("plain"))));
    // The stored text "x-key's-x" has the keyword in its middle with an apostrophe, so a hit needs
    // a substring match and correct quoting of the keyword.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("UPDATE localfriendNew SET %1 = 'x-key''s-x' WHERE jid = 'c1'").arg(column)}));

    QCOMPARE(DBFriend::searchFriends(QStringLiteral("key's")).keys(), found ? QStringList{"c1"} : QStringList());
}

void TstDbFriend::listAndSearchFilter_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<bool>("myFriend");
    QTest::addColumn<bool>("outsideFriend");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("listedGroupName");

    QTest::newRow("inner friend") << "f1" << "g1" << true << false << true << QStringLiteral("同事");
    QTest::newRow("outside friend") << "f1" << "g1" << false << true << true << QStringLiteral("同事");
    QTest::newRow("both flags") << "f1" << "g1" << true << true << true << QStringLiteral("同事");
    // g9 has no grouptable row: the contact is still listed, with an empty group name.
    QTest::newRow("group without a row") << "f1" << "g9" << true << false << true << "";
    // A null group id does not hide the contact either.
    QTest::newRow("group never set") << "f1" << QString() << true << false << true << "";
    // Group id "-1" hides the contact from list and search even when it is a friend.
    QTest::newRow("no roster group") << "f1" << "-1" << true << false << false << "";
    QTest::newRow("neither flag") << "f1" << "g1" << false << false << false << "";
    // The service jid in a listed group reads the service-account group name instead of the seeded
    // one.
    QTest::newRow("service account") << friendServiceJid << "g1" << true << false << true << QStringLiteral("服务号");
    QTest::newRow("service account, hidden") << friendServiceJid << "-1" << true << false << false << "";
}

// List and search show friends of either kind in a roster group; every
// contact stays readable by jid, with the joined group names as stored.
void TstDbFriend::listAndSearchFilter()
{
    QFETCH(QString, jid);
    QFETCH(QString, groupId);
    QFETCH(bool, myFriend);
    QFETCH(bool, outsideFriend);
    QFETCH(bool, listed);
    QFETCH(QString, listedGroupName);

    CTempUserDb db;
    QVERIFY(friendSeedGroups(db));
    FriendData contact = friendNamed(jid, QStringLiteral("Wang"));
    contact.groupid = groupId;
    contact.ismyfriend = myFriend;
    contact.isoutsidefriend = outsideFriend;
    contact.extension1 = QStringLiteral("o1");
    QVERIFY(DBFriend::saveFriendData(contact));

    const QList<FriendData> all = DBFriend::getAllFriends();
    // The lower-case "wan" must still find the nickname "Wang".
    const QMap<QString, FriendData> hits = DBFriend::searchFriends(QStringLiteral("wan"));
    QCOMPARE(all.size(), listed ? 1 : 0);
    QCOMPARE(hits.size(), listed ? 1 : 0);
    if (listed) {
        QCOMPARE(all.first().jid, jid);
        QCOMPARE(all.first().groupName, listedGroupName);
        QCOMPARE(all.first().friendGroupName, QStringLiteral("Partner's"));
        QCOMPARE(hits.value(jid).groupName, listedGroupName);
    }

    // getFriendData applies no filter: hidden and flagless contacts still come back.
    const FriendData byJid = DBFriend::getFriendData(jid);
    QCOMPARE(byJid.jid, jid);
    // By jid, only g1 yields a group name, the service jid included: this read gives no
    // service-account name.
    QCOMPARE(byJid.groupName, groupId == QLatin1String("g1") ? QStringLiteral("同事") : QString());
    QCOMPARE(byJid.friendGroupName, QStringLiteral("Partner's"));
}

void TstDbFriend::serviceAccountFromSetting_data()
{
    QTest::addColumn<QByteArray>("urlTable");
    QTest::addColumn<QString>("serviceJid");

    QTest::newRow("no setting") << QByteArray() << friendServiceJid;
    // The key counts only in the serviceaccount section; other sections are ignored.
    QTest::newRow("other section only") << QByteArray("[plugins]\ndlls=Kesto.dll\n") << friendServiceJid;
    // An empty jid= value counts as no setting.
    QTest::newRow("empty value") << QByteArray("[serviceaccount]\njid=\n") << friendServiceJid;
    QTest::newRow("own account") << QByteArray("[serviceaccount]\njid=svc42\n") << QStringLiteral("svc42");
}

// The deployment names its service account in allurl.ini; without a name the
// built-in one applies.
void TstDbFriend::serviceAccountFromSetting()
{
    QFETCH(QByteArray, urlTable);
    QFETCH(QString, serviceJid);

    // A new folder for each row, so a setting read by an earlier case is not reused.
    useUrlTable(urlTable);
    QCOMPARE(DBFriend::serviceAccountJid(), serviceJid);

    CTempUserDb db;
    QVERIFY(friendSeedGroups(db));
    // Both the built-in jid and "svc42" are saved, so each row also shows that the jid not chosen
    // keeps its ordinary group.
    for (const QString &jid : {friendServiceJid, QStringLiteral("svc42")})
        QVERIFY(DBFriend::saveFriendData(friendNamed(jid, QStringLiteral("service ") + jid)));

    // Only the chosen jid gets the service-account group name; the other keeps g1's name.
    for (const FriendData &contact : DBFriend::getAllFriends())
        QCOMPARE(contact.groupName, contact.jid == serviceJid ? QStringLiteral("服务号") : QStringLiteral("同事"));
    for (const FriendData &contact : DBFriend::searchFriends(QStringLiteral("service")))
        QCOMPARE(contact.groupName, contact.jid == serviceJid ? QStringLiteral("服务号") : QStringLiteral("同事"));
}

void TstDbFriend::versions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("version");

    // stored is an SQL literal pasted into the insert; a null QString means no row is inserted.
    QTest::newRow("number") << "7" << 7;
    // Empty text, non-numeric text and NULL all read as 0; only a missing row gives -1.
    QTest::newRow("empty text") << "''" << 0;
    QTest::newRow("not a number") << "'abc'" << 0;
    QTest::newRow("null") << "NULL" << 0;
    QTest::newRow("no row") << QString() << -1;
}

void TstDbFriend::versions()
{
    QFETCH(QString, stored);
    QFETCH(int, version);

    CTempUserDb db;
    if (!stored.isNull()) {
        // The same literal goes into both version columns, so both getters are checked against one
        // expectation.
        QVERIFY(CTempUserDb::execOnFile(
            db.filePath(), {QStringLiteral("INSERT INTO localfriendNew (jid, samllversion, fullversion) "
                                           "VALUES ('v''1', %1, %1)")
                                .arg(stored)}));
    }
    // The jid "v'1" also checks the quoting in each version call.
    QCOMPARE(DBFriend::getSmallVersion("v'1"), version);
    QCOMPARE(DBFriend::getFullVersion("v'1"), version);
    QCOMPARE(DBFriend::isFriendExist("v'1"), !stored.isNull());

    // A stored version of any kind is replaced.
    QVERIFY(DBFriend::updateSmallVersion("v'1", 12));
    // Without a row the update still reports success but creates nothing, so the read stays -1.
    QCOMPARE(DBFriend::getSmallVersion("v'1"), stored.isNull() ? -1 : 12);
}

// Each update changes its own columns of its own contact, values as written.
void TstDbFriend::singleColumnUpdates()
{
    CTempUserDb db;
    FriendData both = friendFilled(QStringLiteral("b'1"), QStringLiteral("both"), 1);
    both.isoutsidefriend = true;
    QVERIFY(DBFriend::saveFriendData(both));
    // This second contact is compared at the end to show that the updates touch only their own
    // jid.
    QVERIFY(DBFriend::saveFriendData(friendFilled(QStringLiteral("other"), QStringLiteral("other"), 2)));
    const QStringList otherBefore = friendFields(DBFriend::getFriendData(QStringLiteral("other")));

    // true clears ismyfriend and false clears isoutsidefriend, one flag each.
    QVERIFY(DBFriend::clearFriendFlag(QStringLiteral("b'1"), true));
    QCOMPARE(friendRaw(db, "ismyfriend,isoutsidefriend", "b'1"), QStringList({"0", "1"}));
    QVERIFY(DBFriend::clearFriendFlag(QStringLiteral("b'1"), false));
    QCOMPARE(friendRaw(db, "ismyfriend,isoutsidefriend", "b'1"), QStringList({"0", "0"}));
    // With both flags cleared the row still exists.
    QVERIFY(DBFriend::isFriendExist(QStringLiteral("b'1")));

    QVERIFY(DBFriend::updateCooperate(QStringLiteral("b'1"), true));
    QCOMPARE(friendRaw(db, "iscooperate", "b'1"), QStringList{"1"});
    QVERIFY(DBFriend::updateCooperate(QStringLiteral("b'1"), false));
    QCOMPARE(friendRaw(db, "iscooperate", "b'1"), QStringList{"0"});

    // The empty remark pinyin is written as given, which hasFriendWithoutMySetNamePY then reports.
    QVERIFY(DBFriend::updateMySetName(QStringLiteral("b'1"), QStringLiteral("D'Arcy"), QString()));
    QVERIFY(DBFriend::updatePhotoName(QStringLiteral("b'1"), QStringLiteral("d'arcy.png")));
    const FriendData read = DBFriend::getFriendData(QStringLiteral("b'1"));
    QCOMPARE(read.mysetname, QStringLiteral("D'Arcy"));
    QCOMPARE(read.extension2, QString());
    QCOMPARE(read.card.photoName, QStringLiteral("d'arcy.png"));
    QVERIFY(DBFriend::hasFriendWithoutMySetNamePY());

    QCOMPARE(friendFields(DBFriend::getFriendData(QStringLiteral("other"))), otherBefore);
}

void TstDbFriend::pinyinChecks_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<bool>("nameLacksPY");
    QTest::addColumn<bool>("mySetNameLacksPY");

    // nickname, namePY, mysetname, extension2 as SQL literals.
    QTest::newRow("all filled") << "'张三', 'zhangsan', '老张', 'laozhang'" << false << false;
    // An empty or NULL pinyin both count as missing.
    QTest::newRow("nickname, empty pinyin") << "'张三', '', '老张', 'laozhang'" << true << false;
    QTest::newRow("nickname, no pinyin") << "'张三', NULL, '老张', 'laozhang'" << true << false;
    QTest::newRow("remark, empty pinyin") << "'张三', 'zhangsan', '老张', ''" << false << true;
    QTest::newRow("remark, no pinyin") << "'张三', 'zhangsan', '老张', NULL" << false << true;
    // An empty or NULL name needs no pinyin, whatever its pinyin column holds.
    QTest::newRow("no names") << "'', NULL, '', NULL" << false << false;
    QTest::newRow("null names") << "NULL, NULL, NULL, NULL" << false << false;
}

// The back-fill has work only for a name without its pinyin.
void TstDbFriend::pinyinChecks()
{
    QFETCH(QString, values);
    QFETCH(bool, nameLacksPY);
    QFETCH(bool, mySetNameLacksPY);

    CTempUserDb db;
    // A fresh file has no rows, so both checks start false.
    QVERIFY(!DBFriend::hasFriendWithoutNamePY());
    QVERIFY(!DBFriend::hasFriendWithoutMySetNamePY());
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(),
        {QStringLiteral("INSERT INTO localfriendNew (jid, nickname, namePY, mysetname, extension2) VALUES ('p1', %1)")
             .arg(values)}));
    QCOMPARE(DBFriend::hasFriendWithoutNamePY(), nameLacksPY);
    QCOMPARE(DBFriend::hasFriendWithoutMySetNamePY(), mySetNameLacksPY);
}

// The back-fill's results land in their own column of their own contact; a
// jid without a row costs nothing.
void TstDbFriend::pinyinBatches()
{
    CTempUserDb db;
    for (const QString &jid : {QStringLiteral("p'1"), QStringLiteral("p2"), QStringLiteral("p3")}) {
        // Saved without any pinyin, so both checks below start true.
        FriendData contact = friendNamed(jid, QStringLiteral("名") + jid);
        contact.mysetname = QStringLiteral("备注") + jid;
        QVERIFY(DBFriend::saveFriendData(contact));
    }
    QVERIFY(DBFriend::hasFriendWithoutNamePY());
    QVERIFY(DBFriend::hasFriendWithoutMySetNamePY());

    // Updates are keyed by jid; "missing" matches no row and adds none, as the final count of 3
    // shows, and p3 is left without pinyin.
    DBFriend::updateFriendNamePY({{"p'1", "ming'p1"}, {"p2", "mingp2"}, {"missing", "x"}});
    // Writing namePY leaves extension2 untouched and empty.
    QCOMPARE(friendRaw(db, "namePY,extension2", "p'1"), QStringList({"ming'p1", ""}));
    QVERIFY(DBFriend::hasFriendWithoutNamePY());
    // Once p3 gets its pinyin, no row lacks a namePY.
    DBFriend::updateFriendNamePY({{"p3", "mingp3"}});
    QVERIFY(!DBFriend::hasFriendWithoutNamePY());

    // The remark pinyin lands in extension2, and namePY keeps its earlier value.
    DBFriend::updateMySetNamePY({{"p'1", "beizhu'p1"}, {"p2", "beizhup2"}, {"p3", "beizhup3"}});
    QCOMPARE(friendRaw(db, "namePY,extension2", "p'1"), QStringList({"ming'p1", "beizhu'p1"}));
    QVERIFY(!DBFriend::hasFriendWithoutMySetNamePY());
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT COUNT(*) FROM localfriendNew"), QStringList{"3"});
}

// With no user open every operation answers its fallback.
void TstDbFriend::withoutDatabase()
{
    CTempUserDb db;
    QVERIFY(DBFriend::saveFriendData(friendNamed(QStringLiteral("f1"), QStringLiteral("Wang"))));
    // Closes every connection, so DBFriend has no database for the calls below.
    DB::closeAllDataBase();

    QVERIFY(DBFriend::getFriendData(QStringLiteral("f1")).jid.isEmpty());
    QVERIFY(DBFriend::getAllFriends().isEmpty());
    QVERIFY(DBFriend::searchFriends(QStringLiteral("wang")).isEmpty());
    QVERIFY(!DBFriend::isFriendExist(QStringLiteral("f1")));
    // The version reads fall back to -1, the same value as for a missing row.
    QCOMPARE(DBFriend::getFullVersion(QStringLiteral("f1")), -1);
    QCOMPARE(DBFriend::getSmallVersion(QStringLiteral("f1")), -1);
    QVERIFY(!DBFriend::saveFriendData(friendNamed(QStringLiteral("f2"), QStringLiteral("Li"))));
    QVERIFY(!DBFriend::clearFriendFlag(QStringLiteral("f1"), true));
    QVERIFY(!DBFriend::updateCooperate(QStringLiteral("f1"), true));
    QVERIFY(!DBFriend::updateMySetName(QStringLiteral("f1"), QStringLiteral("x"), QStringLiteral("x")));
    QVERIFY(!DBFriend::updatePhotoName(QStringLiteral("f1"), QStringLiteral("x")));
    QVERIFY(!DBFriend::updateSmallVersion(QStringLiteral("f1"), 1));
    QVERIFY(!DBFriend::hasFriendWithoutNamePY());
    // The batch returns nothing; the raw query below shows that it wrote nothing.
    DBFriend::updateFriendNamePY({{"f1", "wang"}});

    // Read straight from the file: only f1 is there, with no namePY, so neither the refused save
    // nor the batch reached it.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT jid || ':' || ifnull(namePY, '') FROM localfriendNew"),
             QStringList{"f1:"});
}

ORVANE_TEST_GUILESS_MAIN(TstDbFriend)
#include "tst_dbfriend.moc"
