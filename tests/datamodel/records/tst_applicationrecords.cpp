/*
 * Drives CApplicationData through parseAppJson and CApplicationDataNew through parseAppGroupJson,
 * parseAppGroupLevelJson and parseAppGroupTreeJson. readWith parses one JSON fixture with one of
 * the four readers, and summary reduces the record to a plain Entry tree, so the same expectation
 * can be checked against each reader. Tip and new-remind results depend on the stored
 * applications, which a test sets with setStoredApps before parsing. Further tests cover levels,
 * counts, badly typed input, descendant listings, defaults, copies and metatype registration.
 */
#include "CApplicationData.h"
#include "CApplicationDataNew.h"
#include "CJsonField.h"
#include "CJsonText.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "DBApplicationData.h"
#include "DBServiceData.h"

#include <QtTest>

// The application trees built from the replies of both application APIs:
// group or application, sort keys, tips against the stored applications.
class TstApplicationrecords : public QObject
{
    Q_OBJECT

private slots:
    void groupOrApplication_data();
    void groupOrApplication();
    void sortKeys();
    void applicationTip_data();
    void applicationTip();
    void newRemindReachesEveryGroup();
    void unchangedChildTakesStoredGroupTip();
    void noTipClearsTheWholeTree();
    void groupLevelsAndCounts();
    void bindService_data();
    void bindService();
    void iconPath();
    void wrongTypedAndMissingKeys_data();
    void wrongTypedAndMissingKeys();
    void descendants();
    void recordDefaultsAndCopies();
    void registeredNames_data();
    void registeredNames();
};

namespace {

// Aborts the whole run on a fixture that does not parse, rather than failing one test, since every
// later check would be meaningless.
Json::Value json(const QByteArray &text)
{
    Json::Value value;
    if (!CJsonText::parse(text, value))
        qFatal("bad JSON fixture: %s", text.constData());
    return value;
}

// Old uses CApplicationData::parseAppJson; the other three use the CApplicationDataNew methods of
// the same names as their suffixes.
enum Reader { Old, NewGroup, NewLevel, NewTree };

// What every reader fills, whichever record it fills.
struct Entry
{
    // Starts at 0 here; the records' own defaults differ (see recordDefaultsAndCopies) and
    // overwrite these through summary.
    int groupType = 0;
    QString appCode;
    QString sortKey;
    bool isTip = false;
    bool hasNewRemind = false;
    int pcLevel = 0;
    QList<Entry> children;
};

// Walks the record's children recursively in their order, so both record classes can be compared
// through the same getters.
template <class R>
Entry summary(const R &record)
{
    Entry entry { record.getGroupType(), record.getAppCode(), record.getSortKey(), record.getIsTip(),
                  record.getHasNewRemind(),  record.getPcLevel(), {} };
    for (const R &child : record.getChildren())
        entry.children << summary(child);
    return entry;
}

// noTip reaches only the newer readers, and the level reader starts at level 1; both readers get
// an empty parent id, so the top entry has no parent.
Entry readWith(Reader reader, const Json::Value &value, bool noTip = false)
{
    if (reader == Old) {
        CApplicationData record;
        record.parseAppJson(QString(), value);
        return summary(record);
    }
    CApplicationDataNew record;
    if (reader == NewGroup)
        record.parseAppGroupJson(QString(), value, noTip);
    else if (reader == NewLevel)
        record.parseAppGroupLevelJson(1, QString(), value, noTip);
    else
        record.parseAppGroupTreeJson(QString(), value, noTip);
    return summary(record);
}

QList<Entry> flatten(const Entry &entry)
{
    QList<Entry> all { entry };
    for (const Entry &child : entry.children)
        all << flatten(child);
    return all;
}

// An unknown application with a new remindVersion two groups deep.
const char *const kNestedNews = R"({"groupId":"g1","groupType":1,"child":[
    {"appCode":"quiet","remindVersion":0},
    {"groupId":"g2","groupType":1,"child":[{"appCode":"news","remindVersion":1}]}]})";

} // namespace

void TstApplicationrecords::groupOrApplication_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("oldGroup");
    QTest::addColumn<bool>("newGroup");   // parseAppGroupJson and parseAppGroupLevelJson
    QTest::addColumn<bool>("treeGroup");  // parseAppGroupTreeJson

    QTest::newRow("app code wins over group type")
        << QByteArray(R"({"groupId":"g","appCode":"a","groupType":1})") << false << false << false;
    // With neither appCode nor groupType, the tree reader alone makes an application.
    QTest::newRow("neither key") << QByteArray(R"({"groupId":"g"})") << true << true << false;
    QTest::newRow("group type 0") << QByteArray(R"({"groupId":"g","groupType":0})") << true << true << true;
    QTest::newRow("group type 5") << QByteArray(R"({"groupId":"g","groupType":5})") << false << true << true;
    QTest::newRow("group type -1") << QByteArray(R"({"groupId":"g","groupType":-1})") << false << false << false;
    QTest::newRow("group type null") << QByteArray(R"({"groupId":"g","groupType":null})") << true << true << false;
    // A groupType given as text is a group for every reader, unlike the numeric -1 above, which
    // every reader makes an application.
    QTest::newRow("group type as text") << QByteArray(R"({"groupId":"g","groupType":"-1"})") << true << true << true;
    // An empty appCode counts as absent, so groupType 1 makes it a group everywhere.
    QTest::newRow("empty app code") << QByteArray(R"({"groupId":"g","appCode":"","groupType":1})") << true << true
                                    << true;
}

void TstApplicationrecords::groupOrApplication()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, oldGroup);
    QFETCH(bool, newGroup);
    QFETCH(bool, treeGroup);
    const Json::Value value = json(entry);
    // The level reader shares the group reader's column.
    const QList<QPair<Reader, bool>> expected { { Old, oldGroup }, { NewGroup, newGroup }, { NewLevel, newGroup },
                                                { NewTree, treeGroup } };
    for (const auto &[reader, isGroup] : expected) {
        const Entry read = readWith(reader, value);
        const QByteArray where = "reader " + QByteArray::number(reader);
        // Applications take 2; the newer readers make every group 1.
        const int groupType = !isGroup ? 2 : reader == Old ? CJsonField::toInt(value, "groupType") : 1;
        // For group type 0 the old reader keeps 0 while the newer ones give 1; for group type 5
        // the old reader gives 2, an application, and the newer ones give 1.
        QVERIFY2(read.groupType == groupType, where.constData());
        // A group is known by its group id.
        QVERIFY2(read.appCode == (isGroup ? QStringLiteral("g") : CJsonField::text(value, "appCode")),
                 where.constData());
    }
}

void TstApplicationrecords::sortKeys()
{
    const Json::Value tree = json(R"({"groupId":"g1","groupType":0,"global":true,"pcSort":7,"child":[
        {"appCode":"a1","pcSort":3},
        {"appCode":"a2","pcSort":12345,"global":true},
        {"groupId":"g2","groupType":1,"pcSort":1,"child":[{"appCode":"a3","pcSort":42}]}]})");
    for (Reader reader : { Old, NewGroup, NewLevel, NewTree }) {
        const Entry top = readWith(reader, tree);
        // Each key is the parent's key, then 1 for a global entry or 2 otherwise, then pcSort
        // padded to four digits: g1 gives "1" + "0007", a1 gives "10007" + "2" + "0003", and a3
        // under g2 ("1000720001") gives "100072000120042".
        QCOMPARE(top.sortKey, QStringLiteral("10007"));
        QCOMPARE(top.children.size(), 3);
        QCOMPARE(top.children.at(0).sortKey, QStringLiteral("1000720003"));
        // Five digits are kept whole.
        QCOMPARE(top.children.at(1).sortKey, QStringLiteral("10007112345"));
        QCOMPARE(top.children.at(2).children.at(0).sortKey, QStringLiteral("100072000120042"));
    }

    // Children know their group; top-level entries have no parent.
    CApplicationData old;
    // Parsed again with the old reader alone to read parent ids, which the Entry summary does not
    // hold.
    old.parseAppJson(QString(), tree);
    QCOMPARE(old.getParentId(), QString());
    QCOMPARE(old.getChildren().at(0).getParentId(), QStringLiteral("g1"));
    QCOMPARE(old.getChildren().at(2).getChildren().at(0).getParentId(), QStringLiteral("g2"));

    // Compared as texts, the keys put global entries first and keep each
    // subtree right after its group.
    QStringList keys;
    // allDescendants leaves out the root, so four keys come back: a1, a2, g2 and a3.
    for (const CApplicationData &entry : old.allDescendants())
        keys << entry.getSortKey();
    QStringList sorted = keys;
    sorted.sort();
    // The global a2 ("...1...") sorts before the others at its depth, and a3 lands right after g2
    // because its key starts with g2's.
    QCOMPARE(sorted, QStringList({ "10007112345", "1000720001", "100072000120042", "1000720003" }));
}

void TstApplicationrecords::applicationTip_data()
{
    QTest::addColumn<bool>("newer");
    QTest::addColumn<int>("storedVersion");  // -100: nothing stored under the code
    QTest::addColumn<bool>("storedTip");
    QTest::addColumn<int>("remindVersion");
    QTest::addColumn<bool>("isTip");
    QTest::addColumn<bool>("hasNewRemind");

    // Old reader: an unknown code gets a tip only when its remindVersion is not 0; a higher
    // version than stored gives tip and new remind, the same version keeps the stored tip, and a
    // lower one drops it.
    QTest::newRow("old, unknown, version 0") << false << -100 << false << 0 << false << false;
    QTest::newRow("old, unknown, version 1") << false << -100 << false << 1 << true << true;
    QTest::newRow("old, newer version") << false << 1 << false << 2 << true << true;
    QTest::newRow("old, same version, tip kept") << false << 2 << true << 2 << true << false;
    QTest::newRow("old, same version, no tip") << false << 2 << false << 2 << false << false;
    QTest::newRow("old, older version, tip dropped") << false << 3 << true << 2 << false << false;
    // New reader: an unknown code behaves as in the old reader, but a stored code takes the stored
    // tip whatever the versions, never with a new remind.
    QTest::newRow("new, unknown, version 0") << true << -100 << false << 0 << false << false;
    QTest::newRow("new, unknown, version 1") << true << -100 << false << 1 << true << true;
    QTest::newRow("new, stored tip whatever the version") << true << 1 << true << 5 << true << false;
    QTest::newRow("new, stored without tip") << true << 1 << false << 5 << false << false;
}

void TstApplicationrecords::applicationTip()
{
    QFETCH(bool, newer);
    QFETCH(int, storedVersion);
    QFETCH(bool, storedTip);
    QFETCH(int, remindVersion);
    QFETCH(bool, isTip);
    QFETCH(bool, hasNewRemind);
    // E.g. remindVersion 2 builds {"appCode":"app","remindVersion":2}.
    const Json::Value entry = json(R"({"appCode":"app","remindVersion":)" + QByteArray::number(remindVersion) + '}');

    // Takes the record by value, so each call starts from a fresh record; AppMap is the
    // stored-applications map type of whichever class is passed.
    const auto check = [&](auto record) {
        using Record = decltype(record);
        typename Record::AppMap stored;
        // The -100 rows leave the map empty, so "app" is unknown to the parse.
        if (storedVersion != -100) {
            Record previous;
            previous.setRemindVersion(storedVersion);
            previous.setIsTip(storedTip);
            stored.insert(QStringLiteral("app"), previous);
        }
        // Must come before the parse, which compares each code against these.
        record.setStoredApps(stored);
        // Picks the parse method at compile time, since each class has only its own.
        if constexpr (std::is_same_v<Record, CApplicationData>)
            record.parseAppJson(QString(), entry);
        else
            record.parseAppGroupJson(QString(), entry, false);
        QCOMPARE(record.getIsTip(), isTip);
        QCOMPARE(record.getHasNewRemind(), hasNewRemind);
    };
    if (newer)
        check(CApplicationDataNew());
    else
        check(CApplicationData());
}

void TstApplicationrecords::newRemindReachesEveryGroup()
{
    // Nothing stored: a first start or an emptied table.
    for (Reader reader : { Old, NewGroup, NewLevel, NewTree }) {
        // "news" is unknown with version 1, so it gets tip and new remind, and both go up through
        // g2 to g1; "quiet", with version 0, stays without a tip.
        const Entry top = readWith(reader, json(kNestedNews));
        QVERIFY(top.isTip && top.hasNewRemind);
        QVERIFY(!top.children.at(0).isTip);
        QVERIFY(top.children.at(1).isTip && top.children.at(1).hasNewRemind);
    }
}

void TstApplicationrecords::unchangedChildTakesStoredGroupTip()
{
    // The child keeps the tip of the same version; no news, so the group
    // shows the tip stored for the group itself.
    const Json::Value tree =
        json(R"({"groupId":"g1","groupType":1,"child":[{"appCode":"seen","remindVersion":2}]})");
    for (bool groupTip : { true, false }) {
        // Stored under the group id g1, so its tip is the one the group falls back to.
        CApplicationData storedGroup;
        storedGroup.setIsTip(groupTip);
        CApplicationData storedApp;
        storedApp.setRemindVersion(2);
        storedApp.setIsTip(true);
        CApplicationData group;
        // The tip set before the parse is overwritten: the result follows storedGroup in both
        // rounds.
        group.setIsTip(true);
        group.setStoredApps({ { QStringLiteral("g1"), storedGroup }, { QStringLiteral("seen"), storedApp } });
        group.parseAppJson(QString(), tree);
        QVERIFY(group.getChildren().at(0).getIsTip());
        QCOMPARE(group.getIsTip(), groupTip);
        QVERIFY(!group.getHasNewRemind());
    }
}

void TstApplicationrecords::noTipClearsTheWholeTree()
{
    CApplicationDataNew storedApp;
    storedApp.setIsTip(true);
    for (Reader reader : { NewGroup, NewLevel, NewTree }) {
        CApplicationDataNew record;
        // Starts with a tip, and "quiet" has a stored tip, so the checks show that noTip clears
        // both as well as the new remind of "news".
        record.setIsTip(true);
        record.setStoredApps({ { QStringLiteral("quiet"), storedApp } });
        if (reader == NewGroup)
            record.parseAppGroupJson(QString(), json(kNestedNews), true);
        else if (reader == NewLevel)
            record.parseAppGroupLevelJson(1, QString(), json(kNestedNews), true);
        else
            record.parseAppGroupTreeJson(QString(), json(kNestedNews), true);
        QVERIFY(!record.getIsTip() && !record.getHasNewRemind());
        const QList<CApplicationDataNew> all = record.allDescendants();
        // quiet, g2 and news: allDescendants leaves out the root.
        QCOMPARE(all.size(), 3);
        for (const CApplicationDataNew &entry : all)
            QVERIFY2(!entry.getIsTip() && !entry.getHasNewRemind(), qPrintable(entry.getAppCode()));
    }
}

void TstApplicationrecords::groupLevelsAndCounts()
{
    const Json::Value tree = json(R"({"groupId":"g1","pclevel":7,"count":70000,"child":[
        {"appCode":"a1","pclevel":9},
        {"groupId":"g2","pclevel":7,"child":[{"groupId":"g3","count":3},{"appCode":"a2"}]}]})");

    const Entry level = readWith(NewLevel, tree);
    // The level reader sets levels by depth from its start of 1 (g1 1, g2 2, g3 3) and ignores the
    // pclevel keys in the JSON.
    QCOMPARE(level.pcLevel, 1);
    QCOMPARE(level.children.at(1).pcLevel, 2);
    QCOMPARE(level.children.at(1).children.at(0).pcLevel, 3);
    // Applications take no level.
    QCOMPARE(level.children.at(0).pcLevel, -1);
    // The group reader takes pclevel from the JSON instead, 7 for g2.
    QCOMPARE(readWith(NewGroup, tree).children.at(1).pcLevel, 7);

    CApplicationDataNew counted;
    counted.parseAppGroupJson(QString(), tree, false);
    // count is held in a quint16, so 70000 wraps to 70000 - 65536 = 4464.
    QCOMPARE(counted.getCount(), quint16(4464));
    // g2 has no count key and reads 2 here, as many as its two children.
    QCOMPARE(counted.getChildren().at(1).getCount(), quint16(2));
    QCOMPARE(counted.getChildren().at(1).getChildren().at(0).getCount(), quint16(3));
    CApplicationDataNew tree16;
    tree16.parseAppGroupTreeJson(QString(), json(R"({"groupId":"g","groupType":1,"count":5})"), false);
    // The tree reader leaves count at 0 even when the entry gives 5.
    QCOMPARE(tree16.getCount(), quint16(0));
}

void TstApplicationrecords::bindService_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("bound");

    // Only the boolean true and the exact text "true" bind; "True", the number 1 and an object
    // don't, and both readers agree.
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("text true") << QByteArray(R"("true")") << true;
    QTest::newRow("text True") << QByteArray(R"("True")") << false;
    QTest::newRow("number 1") << QByteArray("1") << false;
    QTest::newRow("object") << QByteArray("{}") << false;
}

void TstApplicationrecords::bindService()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, bound);
    const Json::Value entry = json(R"({"appCode":"a","bindService":)" + value + '}');
    CApplicationData old;
    old.parseAppJson(QString(), entry);
    QCOMPARE(old.getBindService(), bound);
    CApplicationDataNew newer;
    newer.parseAppGroupTreeJson(QString(), entry, false);
    QCOMPARE(newer.getBindService(), bound);
}

void TstApplicationrecords::iconPath()
{
    const QString portrait = QStringLiteral("Resources/images/FriendDetail/ic_portrait_public.png");
    CApplicationData app;
    // An empty icon falls back to the public portrait picture.
    app.setIcon(QString());
    QCOMPARE(app.getIconPath(), portrait);
    app.setIcon(portrait);
    QCOMPARE(app.getIconPath(), portrait);

    const QString icon = QStringLiteral("http://files.example/app/icon_7.png");
    CApplicationDataNew newer;
    newer.parseAppGroupJson(QString(), json(R"({"appCode":"a","icon":"http://files.example/app/icon_7.png"})"),
                            false);
    QCOMPARE(newer.getIcon(), icon);
    // The new reader keeps the icon address as given and derives the path through
    // CommonFun::getHeadImagePath.
    QCOMPARE(newer.getIconPath(), CommonFun::getHeadImagePath(icon));
    QVERIFY(newer.getIconPath() != portrait);
    // Setting the path leaves the icon as set earlier; the two are held apart.
    app.setIconPath(QStringLiteral("/tmp/downloaded.png"));
    QCOMPARE(app.getIcon(), portrait);
    QCOMPARE(app.getIconPath(), QStringLiteral("/tmp/downloaded.png"));
}

void TstApplicationrecords::wrongTypedAndMissingKeys_data()
{
    QTest::addColumn<QByteArray>("entry");

    QTest::newRow("no object") << QByteArray(R"(["appCode","a"])");
    QTest::newRow("text") << QByteArray(R"("a")");
    QTest::newRow("null") << QByteArray("null");
    QTest::newRow("empty object") << QByteArray("{}");
    // Each key has the wrong JSON kind; the reader must fall back to each key's missing-key value.
    QTest::newRow("wrong kinds, application")
        << QByteArray(R"({"appCode":7,"name":12,"pcSort":"7","global":"true","remindVersion":"3",)"
                      R"("subType":[1],"isAdd":"true","pclevel":{}})");
    QTest::newRow("wrong kinds, group")
        << QByteArray(R"({"groupId":["g"],"groupType":0,"pcSort":1e40,"child":{"appCode":"x"},)"
                      R"("count":"12","imutable":"yes","immutable":1,"showName":"1"})");
    // Elements of mixed kinds inside a child array.
    QTest::newRow("child elements of any kind")
        << QByteArray(R"({"groupId":"g","groupType":1,"child":[1,"x",null,[],{"appCode":"a"}]})");
}

void TstApplicationrecords::wrongTypedAndMissingKeys()
{
    QFETCH(QByteArray, entry);
    const Json::Value value = json(entry);
    // Every reader takes what it can and gives the missing-key value for the
    // rest; none throws.
    for (Reader reader : { Old, NewGroup, NewLevel, NewTree }) {
        const Entry read = readWith(reader, value);
        // No entry here is read as global: the text "true" doesn't count, so every key starts with
        // 2, and children extend their parent's key.
        QVERIFY(read.sortKey.startsWith(QLatin1Char('2')));
        for (const Entry &child : read.children)
            QVERIFY(child.sortKey.startsWith(read.sortKey));
    }

    CApplicationData old;
    old.parseAppJson(QString(), value);
    if (!value.isObject() || value.empty()) {
        // An entry without keys is a group of no name.
        QCOMPARE(old.getGroupType(), 0);
        // "2" followed by pcSort 0 padded to four digits.
        QCOMPARE(old.getSortKey(), QStringLiteral("20000"));
        QVERIFY(old.getChildren().isEmpty());
    } else if (CJsonField::has(value, "appCode")) {
        // Numbers under appCode and name are read as text, while text under pcSort, remindVersion
        // and the array under subType give 0.
        QCOMPARE(old.getAppCode(), QStringLiteral("7"));
        QCOMPARE(old.getName(), QStringLiteral("12"));
        QCOMPARE(old.getSortKey(), QStringLiteral("20000"));
        QCOMPARE(old.getRemindVersion(), 0);
        QCOMPARE(old.getSubType(), 0);
        QVERIFY(!old.getIsTip());
        CApplicationDataNew newer;
        newer.parseAppGroupJson(QString(), value, false);
        QVERIFY(!newer.getIsAdd());
    } else if (CJsonField::member(value, "child").isObject()) {
        QCOMPARE(old.getAppCode(), QString());
        QVERIFY(old.getChildren().isEmpty());
        QVERIFY(!old.getImmutable() && !old.getShowName());
        CApplicationDataNew newer;
        newer.parseAppGroupJson(QString(), value, false);
        QCOMPARE(newer.getCount(), quint16(0));
        // The new reader reports the group immutable while the old one, above, does not.
        QVERIFY(newer.getImmutable());
    } else {
        // Each element is read as an entry of its own.
        QCOMPARE(old.getChildren().size(), 5);
        QCOMPARE(old.getChildren().at(4).getAppCode(), QStringLiteral("a"));
        QCOMPARE(old.getChildren().at(4).getParentId(), QStringLiteral("g"));
    }
}

void TstApplicationrecords::descendants()
{
    // "dup" stands at the top of g1 and inside g2, and twice inside g3.
    const Json::Value tree = json(R"({"groupId":"g1","groupType":1,"child":[
        {"appCode":"dup","name":"top"},
        {"groupId":"g2","groupType":1,"child":[{"appCode":"dup","name":"deep"},{"appCode":"a3"}]},
        {"groupId":"g3","groupType":1,"child":[{"appCode":"twin","name":"first"},{"appCode":"twin","name":"second"}]}]})");
    CApplicationData old;
    old.parseAppJson(QString(), tree);
    // Codes in depth-first order without the root, group ids included, duplicates kept.
    QCOMPARE(old.descendantCodes(), QStringList({ "dup", "g2", "dup", "a3", "g3", "twin", "twin" }));
    QCOMPARE(old.allDescendants().size(), 7);

    const QMultiMap<QString, CApplicationData> map = old.descendantMap();
    // A code at several depths stands there several times, the deeper first.
    const QList<CApplicationData> dups = map.values(QStringLiteral("dup"));
    // dup sits at two depths and stands twice; twin is twice under one group and stands once, so
    // the map holds 6 entries against the 7 descendants.
    QCOMPARE(dups.size(), 2);
    QCOMPARE(dups.at(0).getName(), QStringLiteral("deep"));
    QCOMPARE(dups.at(1).getName(), QStringLiteral("top"));
    // Siblings of one code replace each other.
    QCOMPARE(map.values(QStringLiteral("twin")).size(), 1);
    QCOMPARE(map.value(QStringLiteral("twin")).getName(), QStringLiteral("second"));

    CApplicationDataNew newer;
    newer.parseAppGroupTreeJson(QString(), tree, false);
    QCOMPARE(newer.descendantCodes(), old.descendantCodes());
    QCOMPARE(newer.descendantMap().size(), map.size());
    // A default record has no descendants, so its map is empty.
    QVERIFY(CApplicationData().descendantMap().isEmpty());
}

void TstApplicationrecords::recordDefaultsAndCopies()
{
    const CApplicationData old;
    QCOMPARE(old.getPcLevel(), -1);
    // Without parsing, an old record is an application (type 2) with level -1.
    QCOMPARE(old.getGroupType(), 2);
    QVERIFY(!old.getIsAdded());
    const CApplicationDataNew newer;
    // The two record classes start with opposite added flags.
    QVERIFY(newer.getIsAdded());
    QCOMPARE(newer.getCount(), quint16(0));
    QCOMPARE(DBApplicationData().getRemindVersion(), -1);
    QCOMPARE(DBApplicationData().getIsTip(), 0);
    QCOMPARE(DBApplicationDataNew().getRemindVersion(), -1);
    // The service record keeps its version as text, so the missing value is the string "-1".
    QCOMPARE(DBServiceData().getVersion(), QStringLiteral("-1"));

    // Equal by app code alone.
    CApplicationData a;
    a.setAppCode(QStringLiteral("x"));
    a.setName(QStringLiteral("one"));
    CApplicationData b;
    b.setAppCode(QStringLiteral("x"));
    // The names differ, yet the two are equal: only the app code is compared.
    QVERIFY(a == b);
    b.setAppCode(QStringLiteral("y"));
    QVERIFY(a != b);

    // Assignment copies the tree, the stored applications and every flag.
    CApplicationData group;
    group.parseAppJson(QString(), json(kNestedNews));
    group.setStoredApps({ { QStringLiteral("s"), a } });
    group.setIsDelete(true);
    group.setIsSub(true);
    CApplicationData copy;
    copy.setName(QStringLiteral("stale"));
    // The copy's stale name is replaced by the group's empty one, since kNestedNews gives no name.
    copy = group;
    // The delete flag reads back as an int, 1 for true.
    QCOMPARE(copy.getIsDelete(), 1);
    QVERIFY(copy.getIsSub() && copy.getIsTip() && copy.getHasNewRemind());
    QCOMPARE(copy.getName(), QString());
    QCOMPARE(copy.descendantCodes(), group.descendantCodes());
    QCOMPARE(copy.getStoredApps().value(QStringLiteral("s")).getName(), QStringLiteral("one"));
    // Changing the source afterwards leaves the copy at 1, so the two hold separate state.
    group.setIsDelete(false);
    QCOMPARE(group.getIsDelete(), 0);
    QCOMPARE(copy.getIsDelete(), 1);
}

void TstApplicationrecords::registeredNames_data()
{
    QTest::addColumn<QByteArray>("name");
    // Names are spelled as they are registered; normalizedType below turns "QMap<QString,qint16>"
    // and spaced forms into one spelling.
    for (const char *name : { "CApplicationData", "QList<CApplicationData>", "QMultiMap<QString, CApplicationData>",
                              "CApplicationDataNew", "QList<CApplicationDataNew>",
                              "QMultiMap<QString, CApplicationDataNew>", "QMap<QString, QList<CApplicationDataNew>>",
                              "QMap<QString,qint16>", "DBApplicationData", "DBApplicationDataNew", "DBServiceData" })
        QTest::newRow(name) << QByteArray(name);
}

void TstApplicationrecords::registeredNames()
{
    QFETCH(QByteArray, name);
    // Looks the type up by its normalized name; an unregistered name gives UnknownType.
    const int id = QMetaType::type(QMetaObject::normalizedType(name.constData()));
    QVERIFY(id != QMetaType::UnknownType);
    // Queued connections construct and destroy values through it.
    void *copy = QMetaType::create(id);
    QVERIFY(copy);
    QMetaType::destroy(id, copy);
}

ORVANE_TEST_GUILESS_MAIN(TstApplicationrecords)
#include "tst_applicationrecords.moc"
