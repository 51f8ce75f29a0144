/*
 * Exercises the group-member store, DBMucMember, against a temporary per-user database that each
 * test opens through a CTempUserDb and that lasts for that object's scope. Tests seed rows either
 * through DBMucMember's own save calls or by writing contact rows straight into localfriendNew.
 * They then check results through DBMucMember's readers, or by reading raw mucmembers rows as
 * '|'-joined strings. The CTempUserDb must exist before any helper that calls DB::getDataBase().
 * Tests that expect error lines open the database in an inner scope under a CTestLog and read its
 * lines only after that scope closes.
 */
#include "CDbStatement.h"
#include "CHeadImageRule.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBMucMember.h"

#include <QtTest>

namespace {

// Each name serves as a member name, nickname, jid prefix and room suffix, so non-ASCII text,
// quotes, percent, underscore and slash all pass through every read, write and search path.
const QStringList memberTestAwkwardNames = {
    QStringLiteral("张三"), QStringLiteral("Zoë Martin"), QStringLiteral("O'Brien"),
    QStringLiteral("50%"),  QStringLiteral("a_b"),        QStringLiteral("a/b"),
};
// Names that a wildcard or a lost apostrophe would match as well.
const QStringList memberTestDecoys = {
    QStringLiteral("OBrien"), QStringLiteral("500"), QStringLiteral("axb"), QStringLiteral("ab"),
};

QString memberTestJid(const QString &name)
{
    return name + QStringLiteral("@im.example.com");
}

// Fills only the fields these tests check. The picture goes through setMemberHead rather than a
// plain field, and tests take the expected stored head from memberHeadPath of a member built the
// same way. An empty picture is expected to be stored as the default head, as Bob's row in
// savingAListAgain shows.
MucMemberData memberTestMember(const QString &jid, const QString &name, const QString &nickname = QString(),
                               const QString &nicknamePY = QString(), const QString &picture = QString())
{
    MucMemberData member(jid);
    member.name = name;
    member.mucsignature = nickname;
    member.mucsignaturePY = nicknamePY;
    member.setMemberHead(picture);
    return member;
}

// A row of the contacts table, written as the contacts family would.
bool memberTestContact(const QString &jid, const QVariantMap &columns)
{
    // Column names and placeholders are built in step with the values, jid first, so the nth name
    // always binds the nth value. Values are bound, so "A'1" needs no escaping, but map keys are
    // pasted into the SQL text and must be real localfriendNew columns. Returns whatever exec
    // reports, so callers can wrap it in QVERIFY.
    QStringList names{QStringLiteral("jid")};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{jid};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO localfriendNew (%1) VALUES (%2)")
                            .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values)
        .exec();
}

// Flattens each mucmembers row to roomJid|memberJid followed by the given comma-separated columns,
// sorted by room then member, so a whole table compares as one list. For example, columns
// "mucsignature,mucsignaturePY" yield rows like "r1|m1|王'五|wangwu". The query runs on the file
// path through queryFile, not through DBMucMember.
QStringList memberTestRows(const CTempUserDb &db, const QString &columns = QStringLiteral("mucsignature"))
{
    return CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT roomJid || '|' || memberJid || '|' || ") +
                                                     columns.split(QLatin1Char(',')).join(QStringLiteral(" || '|' || ")) +
                                                     QStringLiteral(" FROM mucmembers ORDER BY roomJid, memberJid"));
}

// Sorts a copy, for comparisons where the reader promises no order, as with getMemberJids.
QStringList memberTestSorted(QStringList values)
{
    values.sort();
    return values;
}

} // namespace

// One test per slot; each _data slot feeds rows to the slot of the same name. m_env lives as long
// as the test object, across every slot.
class TstDbMucMember : public QObject
{
    Q_OBJECT

private slots:
    void readingJoinsTheContact_data();
    void readingJoinsTheContact();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void searchMatchesTheseFields_data();
    void searchMatchesTheseFields();
    void savingAListAgain();
    void nicknames_data();
    void nicknames();
    void nameAndHeadInEveryGroup();
    void nicknamePinyinBackFill_data();
    void nicknamePinyinBackFill();
    void countsTestsAndDeletes();
    void failedBatchStoresNothing();
    void backFillKeepsWhatItCouldStore();
    void withoutDatabase();

private:
    CTestEnvironment m_env;
};

// Each row sets the contact columns for member m1 and the values a read should give. With a
// contact nickname, the name comes from the contact and the head from its photoname, or the
// default when it has none; with no nickname or no contact, the group name stays. A samllversion
// of -5 is expected to read back as -1. ismyfriend and isoutsidefriend count only when 1, while
// isemployee "7" counts as true like "1", and "0" counts as false.
void TstDbMucMember::readingJoinsTheContact_data()
{
    QTest::addColumn<QVariantMap>("contact"); // empty: the member is no contact
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("head");
    QTest::addColumn<int>("smallVersion");
    QTest::addColumn<QList<bool>>("flags"); // friend, employee, outside
    QTest::addColumn<QString>("texts");     // remark, its pinyin, account, company, nickname pinyin

    const QString defaultHead = CHeadImageRule::defaultHead();
    QTest::newRow("no contact") << QVariantMap() << "群里的名字" << defaultHead << 0
                                << QList<bool>{false, false, false} << "||||";
    QTest::newRow("contact with nickname")
        << QVariantMap{{"nickname", "李四"}, {"mysetname", "老李"}, {"extension2", "laoli"},
                       {"accountno", "A'1"}, {"companycode", "C1"}, {"namePY", "lisi"}, {"photoname", "p1.png"},
                       {"samllversion", 3}, {"ismyfriend", 1}, {"isemployee", "1"}, {"isoutsidefriend", 0}}
        << "李四" << "p1.png" << 3 << QList<bool>{true, true, false} << "老李|laoli|A'1|C1|lisi";
    QTest::newRow("contact without nickname")
        << QVariantMap{{"nickname", ""}, {"samllversion", -5}, {"isemployee", "0"}} << "群里的名字" << defaultHead
        << -1 << QList<bool>{false, false, false} << "||||";
    QTest::newRow("flags other than one")
        << QVariantMap{{"nickname", "n"}, {"ismyfriend", 2}, {"isemployee", "7"}, {"isoutsidefriend", 2}} << "n"
        << defaultHead << 0 << QList<bool>{false, true, false} << "||||";
    QTest::newRow("outside contact") << QVariantMap{{"nickname", "n"}, {"isoutsidefriend", 1}} << "n" << defaultHead
                                     << 0 << QList<bool>{false, false, true} << "||||";
}

// The member row always carries its own picture, card and pinyin, so each row shows which fields
// the read takes from the contact and which from the member table.
void TstDbMucMember::readingJoinsTheContact()
{
    QFETCH(QVariantMap, contact);
    QFETCH(QString, name);
    QFETCH(QString, head);
    QFETCH(int, smallVersion);
    QFETCH(QList<bool>, flags);
    QFETCH(QString, texts);

    CTempUserDb db;
    if (!contact.isEmpty())
        QVERIFY(memberTestContact(QStringLiteral("m1"), contact));
    // The member table's own picture never shows: the contact's does.
    QVERIFY(DBMucMember::saveMucMembers(QStringLiteral("r1"),
                                        {memberTestMember("m1", "群里的名字", "card", "kapian", "own.png")}));

    const QList<MucMemberData> members = DBMucMember::getMucMembers(QStringLiteral("r1"));
    QCOMPARE(members.size(), 1);
    const MucMemberData &member = members.at(0);
    QCOMPARE(member.memberJid, QStringLiteral("m1"));
    QCOMPARE(member.name, name);
    QCOMPARE(member.getMemberHead(), head);
    // memberHeadPath is checked only for the default head; for a contact photo the test fixes just
    // what getMemberHead returns.
    if (head == CHeadImageRule::defaultHead())
        QCOMPARE(member.memberHeadPath, head);
    QCOMPARE(member.smallVersion, smallVersion);
    QCOMPARE((QList<bool>{member.isMyFriend, member.isEmployee, member.isOutsideFriend}), flags);
    QCOMPARE(QStringList({member.mysetname, member.extension2, member.accountNo, member.companyCode, member.namePY})
                 .join(QLatin1Char('|')),
             texts);
    // The nickname and its pinyin always come from the member table, whatever the contact holds.
    QCOMPARE(member.mucsignature, QStringLiteral("card"));
    QCOMPARE(member.mucsignaturePY, QStringLiteral("kapian"));
}

// One row per awkward name, each tagged by the name itself.
void TstDbMucMember::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : memberTestAwkwardNames)
        QTest::newRow(qPrintable(name)) << name;
}

// Names, nicknames and ids are stored, found, listed and searched as written;
// wildcards in a search keyword match only themselves.
void TstDbMucMember::awkwardNamesRoundTrip()
{
    QFETCH(QString, name);

    CTempUserDb db;
    // The room id holds the name too, after a space, so room keys face the same characters.
    const QString room = QStringLiteral("room ") + name;
    const QString jid = memberTestJid(name);
    QList<MucMemberData> everyone;
    // r1 holds every awkward name and every decoy, so a search there that let a wildcard or a
    // dropped apostrophe through would return more than one jid.
    for (const QString &seed : memberTestAwkwardNames + memberTestDecoys)
        everyone << memberTestMember(memberTestJid(seed), seed, seed);
    QVERIFY(DBMucMember::saveMucMembers(QStringLiteral("r1"), everyone));
    // The same member is saved twice; the size check below fails if the second save adds a row
    // instead of updating the first.
    QVERIFY(DBMucMember::saveMucMembers(room, {memberTestMember(jid, name, name, name)}));
    QVERIFY(DBMucMember::saveMucMembers(room, {memberTestMember(jid, name, name, name)}));

    const QList<MucMemberData> members = DBMucMember::getMucMembers(room);
    QCOMPARE(members.size(), 1);
    QCOMPARE(members.at(0).memberJid, jid);
    QCOMPARE(members.at(0).name, name);
    QCOMPARE(members.at(0).mucsignature, name);
    QCOMPARE(DBMucMember::getMucSignature(room, jid), name);
    QVERIFY(DBMucMember::isMucMemberExist(room, jid));
    QVERIFY(DBMucMember::isMucMembersExist(room));
    QCOMPARE(DBMucMember::getMemberJids(room), QStringList{jid});

    // searchMucMembers returns a map keyed by jid, so keys() lists every hit; exactly one is
    // allowed.
    QCOMPARE(DBMucMember::searchMucMembers(QStringLiteral("r1"), name).keys(), QStringList{jid});
    QCOMPARE(DBMucMember::searchMucMembers(room, name).value(jid).name, name);

    // Deleting the room's only member empties that room and leaves every row of r1 in place.
    QVERIFY(DBMucMember::deleteMucMember(room, jid));
    QVERIFY(!DBMucMember::isMucMembersExist(room));
    QCOMPARE(DBMucMember::getMucMembers(QStringLiteral("r1")).size(), everyone.size());
}

// Five contact columns and both member-table nickname columns are expected to be searched; the
// member's own stored name on its own is not.
void TstDbMucMember::searchMatchesTheseFields_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("found");

    for (const char *column : {"mysetname", "extension2", "nickname", "namePY", "accountno"})
        QTest::newRow(column) << column << true;
    QTest::newRow("mucsignature") << "mucsignature" << true;
    QTest::newRow("mucsignaturePY") << "mucsignaturePY" << true;
    QTest::newRow("memberName alone") << "memberName" << false;
}

void TstDbMucMember::searchMatchesTheseFields()
{
    QFETCH(QString, column);
    QFETCH(bool, found);

    CTempUserDb db;
    // The needle has text on both sides of 针, so a hit proves a substring match rather than a
    // prefix or whole-value one.
    const QString needle = QStringLiteral("xx针yy");
    // A contact row always exists with nickname "x". Only contact columns receive the needle here;
    // memberName and the two nickname columns get it through the member row instead.
    QVariantMap contact{{"nickname", "x"}};
    if (column != QLatin1String("memberName") && !column.startsWith(QLatin1String("mucsignature")))
        contact.insert(column, needle);
    QVERIFY(memberTestContact(QStringLiteral("m1"), contact));
    // Gives the needle only to the member field under test and "x" to the others.
    const auto valueFor = [&](const char *name) {
        return column == QLatin1String(name) ? needle : QStringLiteral("x");
    };
    // m2 sits in the same room with no needle anywhere and must never be returned.
    QVERIFY(DBMucMember::saveMucMembers(
        QStringLiteral("r1"),
        {memberTestMember("m1", valueFor("memberName"), valueFor("mucsignature"), valueFor("mucsignaturePY")),
         memberTestMember("m2", "other", "other")}));

    const QStringList expected = found ? QStringList{"m1"} : QStringList();
    QCOMPARE(DBMucMember::searchMucMembers(QStringLiteral("r1"), QStringLiteral("针")).keys(), expected);
    // Another group's search finds nothing of this one.
    QVERIFY(DBMucMember::searchMucMembers(QStringLiteral("r2"), QStringLiteral("针")).isEmpty());
}

// A list saved again changes the stored rows instead of adding to them, and
// members missing from a later list stay.
void TstDbMucMember::savingAListAgain()
{
    // Three saves: the first stores a with a picture and b; the second changes a's name, head,
    // nickname and pinyin; the third lists a alone.
    CTempUserDb db;
    const QString room = QStringLiteral("r1");
    QVERIFY(DBMucMember::saveMucMembers(room, {memberTestMember("a", "Ann", "", "", "a.png"),
                                               memberTestMember("b", "Bob")}));
    QVERIFY(DBMucMember::saveMucMembers(room, {memberTestMember("a", "Ann O'Hara", "安", "an", "a2.png"),
                                               memberTestMember("b", "Bob")}));
    QVERIFY(DBMucMember::saveMucMembers(room, {memberTestMember("a", "Ann O'Hara", "安", "an", "a2.png")}));

    // The expected head is taken from a member built the same way rather than spelled out, since
    // setMemberHead decides the stored form.
    const QString localPicture = memberTestMember("a", "", "", "", "a2.png").memberHeadPath;
    // Bob's row shows the default head and empty nickname fields for a member saved with no
    // picture or card.
    QCOMPARE(memberTestRows(db, QStringLiteral("memberName,memberHead,mucsignature,mucsignaturePY")),
             (QStringList{"r1|a|Ann O'Hara|" + localPicture + "|安|an",
                          "r1|b|Bob|" + CHeadImageRule::defaultHead() + "||"}));
}

// Each row gives the nickname passed to saveMucSignatures and the row expected afterwards. An
// unchanged nickname keeps its stored pinyin; a changed one is left with empty pinyin; an unknown
// member gets a new row with an empty name. lacksPinyin says whether hasSignatureWithoutPY must
// then report a row without pinyin.
void TstDbMucMember::nicknames_data()
{
    QTest::addColumn<bool>("stored"); // the member has a row with "老王", "laowang"
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("lacksPinyin");

    QTest::newRow("same nickname keeps its pinyin") << true << "老王" << "r1|m1|Wang|老王|laowang" << false;
    QTest::newRow("changed nickname drops it") << true << "小王" << "r1|m1|Wang|小王|" << true;
    QTest::newRow("new member") << false << "小王" << "r1|m1||小王|" << true;
}

void TstDbMucMember::nicknames()
{
    QFETCH(bool, stored);
    QFETCH(QString, nickname);
    QFETCH(QString, row);
    QFETCH(bool, lacksPinyin);

    CTempUserDb db;
    if (stored)
        QVERIFY(DBMucMember::saveMucMembers(QStringLiteral("r1"), {memberTestMember("m1", "Wang", "老王", "laowang")}));
    // Before the nickname save, no row lacks pinyin: either the table is empty or its one row has
    // "laowang".
    QVERIFY(!DBMucMember::hasSignatureWithoutPY());

    // saveMucSignatures takes a map from member jid to nickname and carries no pinyin.
    QVERIFY(DBMucMember::saveMucSignatures(QStringLiteral("r1"), {{QStringLiteral("m1"), nickname}}));
    QCOMPARE(memberTestRows(db, QStringLiteral("memberName,mucsignature,mucsignaturePY")), QStringList{row});
    QCOMPARE(DBMucMember::hasSignatureWithoutPY(), lacksPinyin);

    // One nickname saved with its pinyin, over the row or as a new one.
    QVERIFY(DBMucMember::saveMucSignature(QStringLiteral("r1"), QStringLiteral("m1"), QStringLiteral("王'五"),
                                          QStringLiteral("wangwu")));
    // The r2 call finds no row and is expected to insert one, so afterwards both rooms hold m1
    // with pinyin and none is lacking.
    QVERIFY(DBMucMember::saveMucSignature(QStringLiteral("r2"), QStringLiteral("m1"), QStringLiteral("五"),
                                          QStringLiteral("wu")));
    QCOMPARE(memberTestRows(db, QStringLiteral("mucsignature,mucsignaturePY")),
             (QStringList{"r1|m1|王'五|wangwu", "r2|m1|五|wu"}));
    QVERIFY(!DBMucMember::hasSignatureWithoutPY());
}

// m1 sits in three rooms with the card "card", and m2 only in r1. updateMemberNameAndHead takes no
// room; it is expected to change m1's name and head in every room, keep each card and leave m2
// untouched.
void TstDbMucMember::nameAndHeadInEveryGroup()
{
    CTempUserDb db;
    for (const char *room : {"r1", "r2", "r3"})
        QVERIFY(DBMucMember::saveMucMembers(room, {memberTestMember("m1", "old", "card")}));
    QVERIFY(DBMucMember::saveMucMembers("r1", {memberTestMember("m2", "other")}));

    const MucMemberData changed = memberTestMember("m1", "O'Neil 欧", "", "", "new.png");
    QVERIFY(DBMucMember::updateMemberNameAndHead({changed}));

    const QString row = QStringLiteral("|m1|O'Neil 欧|") + changed.memberHeadPath + QStringLiteral("|card");
    QCOMPARE(memberTestRows(db, QStringLiteral("memberName,memberHead,mucsignature")),
             (QStringList{"r1" + row, "r1|m2|other|" + CHeadImageRule::defaultHead() + "|", "r2" + row, "r3" + row}));
}

// Keys are expected as member^room. Traces: "m2^r1^x" fills m2 in r1 and ignores the extra part;
// "m1" has no separator and fills nothing; "r1^m1" looks for member r1 in room m1, which has no
// row. The call still reports success in every case.
void TstDbMucMember::nicknamePinyinBackFill_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("member and room") << "m1^r1" << QStringList{"r1|m1|py", "r1|m2|", "r2|m1|"};
    QTest::newRow("other room") << "m1^r2" << QStringList{"r1|m1|", "r1|m2|", "r2|m1|py"};
    QTest::newRow("parts after the room") << "m2^r1^x" << QStringList{"r1|m1|", "r1|m2|py", "r2|m1|"};
    QTest::newRow("no separator") << "m1" << QStringList{"r1|m1|", "r1|m2|", "r2|m1|"};
    QTest::newRow("room first") << "r1^m1" << QStringList{"r1|m1|", "r1|m2|", "r2|m1|"};
}

void TstDbMucMember::nicknamePinyinBackFill()
{
    QFETCH(QString, key);
    QFETCH(QStringList, rows);

    CTempUserDb db;
    // Three nickname rows, none with pinyin, so each key can fill at most one of them.
    QVERIFY(DBMucMember::saveMucSignatures(QStringLiteral("r1"), {{"m1", "一"}, {"m2", "二"}}));
    QVERIFY(DBMucMember::saveMucSignatures(QStringLiteral("r2"), {{"m1", "一"}}));

    QVERIFY(DBMucMember::updateMucSignaturePY({{key, QStringLiteral("py")}}));
    QCOMPARE(memberTestRows(db, QStringLiteral("mucsignaturePY")), rows);
    // One key fills at most one of the three rows, so some row still lacks pinyin whichever case
    // ran.
    QVERIFY(DBMucMember::hasSignatureWithoutPY());

    // Filling all three keys clears the last row without pinyin.
    QVERIFY(DBMucMember::updateMucSignaturePY({{"m1^r1", "yi"}, {"m2^r1", "er"}, {"m1^r2", "yi"}}));
    QVERIFY(!DBMucMember::hasSignatureWithoutPY());
}

void TstDbMucMember::countsTestsAndDeletes()
{
    CTempUserDb db;
    QVERIFY(DBMucMember::saveMucMembers("r1", {memberTestMember("m1", "1"), memberTestMember("m2", "2"),
                                               memberTestMember("m3", "3")}));
    QVERIFY(DBMucMember::saveMucMembers("r2", {memberTestMember("m1", "1")}));
    // A row without a member id, and one without a room id.
    QVERIFY(DBMucMember::saveMucMembers("r4", {memberTestMember("", "nobody"), memberTestMember("m9", "9")}));
    QVERIFY(DBMucMember::saveMucMembers("", {memberTestMember("m1", "1")}));

    // getOtherMemberCount leaves out the given member: r1 has m1, m2 and m3, so it gives 2; r2 has
    // only m1 and r3 has no rows, so both give 0.
    QCOMPARE(DBMucMember::getOtherMemberCount("r1", "m1"), 2);
    QCOMPARE(DBMucMember::getOtherMemberCount("r2", "m1"), 0);
    QCOMPARE(DBMucMember::getOtherMemberCount("r3", "m1"), 0);
    QCOMPARE(memberTestSorted(DBMucMember::getMemberJids("r1")), (QStringList{"m1", "m2", "m3"}));
    // The r4 row with an empty member jid is left out. Below, the row saved with an empty room
    // does not make that room exist either.
    QCOMPARE(DBMucMember::getMucMemberJids("r4"), QStringList{"m9"});
    QVERIFY(DBMucMember::isMucMembersExist("r1"));
    QVERIFY(!DBMucMember::isMucMembersExist("r3"));
    QVERIFY(!DBMucMember::isMucMembersExist(""));
    QVERIFY(DBMucMember::isMucMemberExist("r2", "m1"));
    QVERIFY(!DBMucMember::isMucMemberExist("r2", "m2"));
    QCOMPARE(DBMucMember::getMucSignature("r2", "m2"), QString());

    // deleteMucMember removes one member; deleteMucMembers then removes the whole room and leaves
    // m1's row in r2.
    QVERIFY(DBMucMember::deleteMucMember("r1", "m2"));
    QCOMPARE(memberTestSorted(DBMucMember::getMemberJids("r1")), (QStringList{"m1", "m3"}));
    QVERIFY(DBMucMember::deleteMucMembers("r1"));
    QVERIFY(!DBMucMember::isMucMembersExist("r1"));
    QVERIFY(DBMucMember::isMucMemberExist("r2", "m1"));
}

// A member list is stored whole or not at all.
void TstDbMucMember::failedBatchStoresNothing()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(DBMucMember::saveMucMembers("r1", {memberTestMember("a", "kept")}));
        // The trigger makes SQLite abort any insert of member "bad" with the message "refused".
        QVERIFY(CDbStatement(DB::getDataBase(),
                             QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON mucmembers "
                                            "WHEN NEW.memberJid = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                    .exec());

        // The failure comes from the second of three members. The row for a still reading "kept"
        // shows that the change to a was undone with it, and c was never stored.
        QVERIFY(!DBMucMember::saveMucMembers("r1", {memberTestMember("a", "changed"), memberTestMember("bad", "x"),
                                                    memberTestMember("c", "x")}));
        QCOMPARE(memberTestRows(db, QStringLiteral("memberName")), QStringList{"r1|a|kept"});
        // saveMucSignatures for a new member also inserts, so it hits the same trigger and must
        // fail.
        QVERIFY(!DBMucMember::saveMucSignatures("r1", {{"bad", "x"}}));
        // The connection is not left inside a transaction.
        QVERIFY(DBMucMember::saveMucMembers("r1", {memberTestMember("c", "x")}));
    }
    // The log is read after the database scope ends. Exactly one line per failed call is expected,
    // naming the method and the member jid, plus the database's message for the member save.
    const QStringList lines = log.finishLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).contains(QStringLiteral("DBMucMember::saveMucMembers(),ERROR:保存群成员失败.memberJid=bad，"
                                                 "数据库错误:refused")),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QStringLiteral("DBMucMember::saveMucSignatures(),ERROR:保存群名片失败.memberJid=bad")),
             qPrintable(lines.at(1)));
}

// The pinyin back-fill keeps every pinyin it could store; the rest is
// computed again next time.
void TstDbMucMember::backFillKeepsWhatItCouldStore()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(DBMucMember::saveMucSignatures("r1", {{"bad", "坏"}, {"m1", "一"}, {"m2", "二"}}));
        // This trigger refuses only updates of "bad"; the inserts above have already run.
        QVERIFY(CDbStatement(DB::getDataBase(),
                             QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON mucmembers "
                                            "WHEN NEW.memberJid = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                    .exec());

        // The failing key comes first, yet the two keys after it must still be stored while the
        // call reports false.
        QVERIFY(!DBMucMember::updateMucSignaturePY({{"bad^r1", "huai"}, {"m1^r1", "yi"}, {"m2^r1", "er"}}));
        QCOMPARE(memberTestRows(db, QStringLiteral("mucsignaturePY")), (QStringList{"r1|bad|", "r1|m1|yi", "r1|m2|er"}));
        // The "bad" row keeps empty pinyin, so a later back-fill will still find it.
        QVERIFY(DBMucMember::hasSignatureWithoutPY());
    }
    const QStringList lines = log.finishLines();
    // Exactly one error line, naming the failing key.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).contains(QStringLiteral("DBMucMember::updateMucSignaturePY(),ERROR:更新群名片拼音失败.key=bad^r1")),
             qPrintable(lines.at(0)));
}

// Runs readers and writers against a CTempUserDb built with false. Readers are expected to return
// empty lists, zero, an empty string or false, and every writer false. The CTestLog's lines are
// not checked here.
void TstDbMucMember::withoutDatabase()
{
    CTestLog log;
    CTempUserDb db(false);
    QVERIFY(DBMucMember::getMucMembers("r1").isEmpty());
    QVERIFY(DBMucMember::searchMucMembers("r1", "a").isEmpty());
    QVERIFY(DBMucMember::getMemberJids("r1").isEmpty());
    QCOMPARE(DBMucMember::getOtherMemberCount("r1", "m1"), 0);
    QCOMPARE(DBMucMember::getMucSignature("r1", "m1"), QString());
    QVERIFY(!DBMucMember::isMucMembersExist("r1"));
    QVERIFY(!DBMucMember::isMucMemberExist("r1", "m1"));
    QVERIFY(!DBMucMember::hasSignatureWithoutPY());
    QVERIFY(!DBMucMember::saveMucMembers("r1", {memberTestMember("m1", "1")}));
    QVERIFY(!DBMucMember::saveMucSignature("r1", "m1", "n", "py"));
    QVERIFY(!DBMucMember::updateMemberNameAndHead({memberTestMember("m1", "1")}));
    QVERIFY(!DBMucMember::deleteMucMembers("r1"));
    QVERIFY(!DBMucMember::updateMucSignaturePY({{"m1^r1", "py"}}));
}

ORVANE_TEST_GUILESS_MAIN(TstDbMucMember)
#include "tst_dbmucmember.moc"
