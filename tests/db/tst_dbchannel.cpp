/*
 * Checks how DBChannel stores channels and how their work groups are stored through DBWorkgroup
 * and DBSession::updateSession. The tests also cover channel search, the pinyin back-fill and each
 * user's list of top channels. Helpers build channels and groups, flatten them into one text, and
 * read the channel and work-group tables straight from the file, so stored rows are checked apart
 * from the readers. channelTestRefuse creates a trigger that aborts only the rows matching a
 * condition, which makes an operation fail part-way. The tests then take snapshots before and
 * after, and check both that nothing changed and that exactly one line was logged. CTestLog wraps
 * the database scope so that lines logged while it closes are counted as well.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBChannel.h"
#include "DBConnection.h"
#include "DBSession.h"
#include "DBWorkgroup.h"

#include <QtTest>

namespace {

// Names with non-ASCII letters, an apostrophe, the LIKE wildcards % and _, and a slash, each used
// as both the channel id and the channel name.
const QStringList channelTestAwkwardNames = {
    QStringLiteral("张三客服"), QStringLiteral("Zoë Service"), QStringLiteral("O'Brien"),
    QStringLiteral("50%"),      QStringLiteral("a_b"),         QStringLiteral("a/b"),
};
// Names that a wildcard or a lost apostrophe would match as well.
const QStringList channelTestDecoys = {
    QStringLiteral("OBrien"), QStringLiteral("500"), QStringLiteral("axb"), QStringLiteral("ab"),
};

// A null name or welcome means one derived from the id. An explicitly empty one stays empty, so
// channelTestGroup("g3", "三组", "") has an empty welcome.
CSWorkgroupData channelTestGroup(const QString &id, const QString &name = QString(),
                                 const QString &welcome = QString())
{
    CSWorkgroupData workgroup;
    workgroup.workgroupId = id;
    workgroup.workgroupName = name.isNull() ? QStringLiteral("group ") + id : name;
    workgroup.welcome = welcome.isNull() ? QStringLiteral("hello from ") + id : welcome;
    // Never stored: the channel that saves the group holds it.
    workgroup.channelId = QStringLiteral("ignored");
    return workgroup;
}

// Besides the id and name, only namePY ("py") and the work groups are set; every other field keeps
// its default.
CSChannelData channelTestChannel(const QString &id, const QString &name = QStringLiteral("channel"),
                                 const QList<CSWorkgroupData> &workgroups = {})
{
    CSChannelData channel;
    channel.channelId = id;
    channel.channelName = name;
    channel.namePY = QStringLiteral("py");
    channel.workgroupList = workgroups;
    return channel;
}

// Each group is named "group <id>", which is why the expected rows read like "c1:g1:group g1".
QList<CSWorkgroupData> channelTestGroups(const QStringList &ids)
{
    QList<CSWorkgroupData> workgroups;
    for (const QString &id : ids)
        workgroups << channelTestGroup(id);
    return workgroups;
}

// Every field, the work groups' greetings included (they take no part in
// the record's comparison).
QString channelTestText(const CSChannelData &channel)
{
    // Groups are kept in list order, separated by ',', with their fields joined by '/', so a
    // change in order or in any group field shows up.
    QStringList groups;
    for (const CSWorkgroupData &workgroup : channel.workgroupList)
        groups << QStringList{workgroup.workgroupId, workgroup.workgroupName, workgroup.channelId, workgroup.welcome}
                      .join(QLatin1Char('/'));
    return QStringList{channel.channelId,
                       channel.channelName,
                       channel.photoName,
                       channel.welcome,
                       QString::number(channel.status),
                       QString::number(channel.version),
                       QString::number(channel.allowClose),
                       QString::number(channel.allowOpen),
                       QString::number(channel.isAgentFormExist),
                       QString::number(channel.isEnableRobot),
                       channel.namePY,
                       QLatin1Char('[') + groups.join(QLatin1Char(',')) + QLatin1Char(']')}
        .join(QLatin1Char('|'));
}

// Sorted, so results compare the same whatever order they come back in.
QStringList channelTestIds(const QList<CSChannelData> &channels)
{
    QStringList ids;
    for (const CSChannelData &channel : channels)
        ids << channel.channelId;
    ids.sort();
    return ids;
}

// The work-group table as "channel:group:name" in reading order.
QStringList channelTestGroupRows(const CTempUserDb &db)
{
    // Within a channel the rows follow rowid, that is the order they were inserted. The "new
    // order" and "group named twice" rows depend on this.
    return CTempUserDb::queryFile(db.filePath(),
                                  QStringLiteral("SELECT channelId || ':' || workgroupId || ':' || workgroupName "
                                                 "FROM cs_workgroup ORDER BY channelId, rowid"));
}

// Both tables, every column.
QStringList channelTestSnapshot(const CTempUserDb &db)
{
    // Channel rows followed by work-group rows. failedWriteChangesNothing compares one snapshot
    // taken before the write with one taken after.
    return CTempUserDb::queryFile(db.filePath(),
                                  QStringLiteral("SELECT channelId || '|' || channelName || '|' || version "
                                                 "FROM cs_channel ORDER BY channelId")) +
           CTempUserDb::queryFile(db.filePath(),
                                  QStringLiteral("SELECT workgroupId || '|' || workgroupName || '|' || channelId "
                                                 "|| '|' || welcome FROM cs_workgroup ORDER BY rowid"));
}

// Runs on this thread's connection through DB::getDataBase(), bypassing the classes under test.
bool channelTestExec(const QString &statement, const QVariantList &values = {})
{
    return CDbStatement(DB::getDataBase(), statement, values).exec();
}

// One trigger per table, named refuse_<table> so it can be dropped by name. The WHEN condition
// limits the refusal to matching rows, so a list of groups can fail at "bad" after g4 has already
// been written.
bool channelTestRefuse(const QString &table, const QString &event, const QString &condition)
{
    return channelTestExec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 WHEN %3 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(table, event, condition));
}

} // namespace

// QtTest runs the private slots in the order they are declared, and each *_data slot supplies the
// rows for the slot of the same name.
class TstDbChannel : public QObject
{
    Q_OBJECT

private slots:
    void savingAgainRefreshesEverything();
    void workgroupLists_data();
    void workgroupLists();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void search_data();
    void search();
    void storedFlags_data();
    void storedFlags();
    void missingAndEmptyIds();
    void pinyinCheck_data();
    void pinyinCheck();
    void pinyinBackFillKeepsWhatItCouldStore();
    void topChannelList_data();
    void topChannelList();
    void withoutDatabase();

private:
    // Built with the test object, so it is in place before the first slot runs and is destroyed
    // only after the last one.
    CTestEnvironment m_env;
};

// A channel saved again is one row holding the latest record, and exactly
// the latest record's work groups.
void TstDbChannel::savingAgainRefreshesEverything()
{
    CTestLog log;
    {
        CTempUserDb db;
        // The first group has its own name and greeting, while the second has ones derived from
        // its id.
        CSChannelData channel = channelTestChannel(QStringLiteral("c1"), QStringLiteral("售前"),
                                                   {channelTestGroup("g1", "一组", "欢迎"), channelTestGroup("g2")});
        channel.photoName = QStringLiteral("c1.png");
        // The apostrophe in the welcome must be stored as written.
        channel.welcome = QStringLiteral("您好'");
        channel.status = 3;
        // 2^40, which does not fit in 32 bits.
        channel.version = Q_INT64_C(1) << 40;
        channel.allowClose = true;
        channel.isEnableRobot = true;
        QVERIFY(DBChannel::saveChannel(channel));
        QVERIFY(DBChannel::isChannelExist(QStringLiteral("c1")));
        QCOMPARE(DBChannel::getChannelVersion(QStringLiteral("c1")), Q_INT64_C(1) << 40);

        // Work groups read back carry the saving channel's id, c1, rather than the "ignored" id
        // they were built with.
        CSChannelData expected = channel;
        for (CSWorkgroupData &workgroup : expected.workgroupList)
            workgroup.channelId = QStringLiteral("c1");
        QCOMPARE(channelTestText(DBChannel::getChannel(QStringLiteral("c1"))), channelTestText(expected));

        // Fields left unset fall back to their defaults, so the whole-record comparison shows that
        // the photo, the welcome and allowClose from the first save are not kept.
        CSChannelData changed = channelTestChannel(QStringLiteral("c1"), QStringLiteral("售后"),
                                                   {channelTestGroup("g3", "三组", "")});
        changed.status = 1;
        changed.version = 7;
        changed.allowOpen = true;
        changed.isAgentFormExist = true;
        QVERIFY(DBChannel::saveChannel(changed));
        changed.workgroupList[0].channelId = QStringLiteral("c1");
        QCOMPARE(channelTestText(DBChannel::getChannel(QStringLiteral("c1"))), channelTestText(changed));
        QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT count(*) FROM cs_channel")),
                 QStringList{"1"});
        // The groups g1 and g2 from the first save are gone; only g3 is left.
        QCOMPARE(channelTestGroupRows(db), QStringList{"c1:g3:三组"});
    }
    QCOMPARE(log.finishLines(), QStringList());
}

void TstDbChannel::workgroupLists_data()
{
    QTest::addColumn<bool>("update"); // through DBSession::updateSession, else DBChannel::saveChannel
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QStringList>("workgroups");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("channels");

    // Stored before each row: c1 with g1 and g2, c2 with g3.
    const QStringList both{"c1", "c2"};
    for (bool update : {false, true}) {
        const char *prefix = update ? "update: " : "save: ";
        // Puts the path in front of each row name and the update flag in the first column.
        const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(prefix + QString(name))) << update; };
        row("same list") << "c1" << QStringList{"g1", "g2"}
                         << QStringList{"c1:g1:group g1", "c1:g2:group g2", "c2:g3:group g3"} << both;
        // An empty list removes all of c1's groups and leaves c2's.
        row("empty list removes them") << "c1" << QStringList() << QStringList{"c2:g3:group g3"} << both;
        // The rows follow the new order, so the groups are written again rather than kept in
        // place.
        row("new order") << "c1" << QStringList{"g2", "g1"}
                         << QStringList{"c1:g2:group g2", "c1:g1:group g1", "c2:g3:group g3"} << both;
        // g3 moves from c2 to c1, and c2 no longer has it, so a work-group id is stored under one
        // channel only.
        row("group of another channel moves") << "c1" << QStringList{"g1", "g3"}
                                              << QStringList{"c1:g1:group g1", "c1:g3:group g3"} << both;
        // g4 is stored once, in the place of its last mention: with rows ordered by rowid, g4, g1,
        // g4 leaves g1 before g4.
        row("group named twice") << "c1" << QStringList{"g4", "g1", "g4"}
                                 << QStringList{"c1:g1:group g1", "c1:g4:group g4", "c2:g3:group g3"} << both;
    }
    // Saving a channel that is not yet stored adds both the channel and its group.
    QTest::newRow("save: unsaved channel") << false << "c9" << QStringList{"g4"}
                                           << QStringList{"c1:g1:group g1", "c1:g2:group g2", "c2:g3:group g3",
                                                          "c9:g4:group g4"}
                                           << QStringList{"c1", "c2", "c9"};
    // The refresh adds no channel, but the work groups are stored all the same.
    QTest::newRow("update: unsaved channel") << true << "c9" << QStringList{"g4"}
                                             << QStringList{"c1:g1:group g1", "c1:g2:group g2", "c2:g3:group g3",
                                                            "c9:g4:group g4"}
                                             << both;
}

void TstDbChannel::workgroupLists()
{
    QFETCH(bool, update);
    QFETCH(QString, channelId);
    QFETCH(QStringList, workgroups);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, channels);

    CTempUserDb db;
    // Every row starts from c1 with g1 and g2, and c2 with g3.
    QVERIFY(DBChannel::saveChannel(channelTestChannel("c1", "one", channelTestGroups({"g1", "g2"}))));
    QVERIFY(DBChannel::saveChannel(channelTestChannel("c2", "two", channelTestGroups({"g3"}))));

    const CSChannelData channel = channelTestChannel(channelId, "new name", channelTestGroups(workgroups));
    QVERIFY(update ? DBSession::updateSession(channel) : DBChannel::saveChannel(channel));
    QCOMPARE(channelTestGroupRows(db), rows);
    // An empty keyword lists every channel that has a name, so this lists the stored channel rows.
    QCOMPARE(channelTestIds(DBChannel::searchChannel(QString())), channels);
    // The name is checked only where a channel row exists; the update of unsaved c9 creates none.
    if (channels.contains(channelId))
        QCOMPARE(DBChannel::getChannel(channelId).channelName, QStringLiteral("new name"));
}

void TstDbChannel::failedWriteChangesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("log");

    // Logged when the group "bad" is refused. The delete line names the channel instead.
    const QString group = QStringLiteral("DBWorkgroup::saveWorkgroupByChannel(),ERROR:保存分组信息失败.workgroupId=bad");
    const QString deleteGroups = QStringLiteral("DBWorkgroup::deleteWorkgroupByChannel(),ERROR:删除分组信息失败.channelId=c1");
    // The insert of "bad" is refused after g4 has been written, in the middle of the list.
    QTest::newRow("save: a work group in the middle") << "save" << "cs_workgroup" << "INSERT" << group;
    // Saving the stored c1 updates its row, so an UPDATE trigger on cs_channel refuses it.
    QTest::newRow("save: the channel's row") << "save" << "cs_channel" << "UPDATE"
                                             << "DBChannel::saveChannel（）,ERROR:保存频道信息失败.channelId=c1";
    // Refusing the delete of c1's old groups makes the save fail, so a save removes the channel's
    // old groups.
    QTest::newRow("save: removing the old groups") << "save" << "cs_workgroup" << "DELETE" << deleteGroups;
    QTest::newRow("update: a work group in the middle") << "update" << "cs_workgroup" << "INSERT" << group;
    QTest::newRow("update: the channel's row") << "update" << "cs_channel" << "UPDATE"
                                               << "DBSession::updateSession(),ERROR:更新频道信息失败.channelId=c1";
    QTest::newRow("delete: the channel's row") << "delete" << "cs_channel" << "DELETE"
                                               << "DBChannel::deleteChannel(),ERROR:删除频道信息失败.channelId=c1";
    QTest::newRow("delete: its work groups") << "delete" << "cs_workgroup" << "DELETE" << deleteGroups;
    // Calls DBWorkgroup directly, without a channel write around it.
    QTest::newRow("adding work groups") << "add" << "cs_workgroup" << "INSERT" << group;
    QTest::newRow("removing work groups") << "remove" << "cs_workgroup" << "DELETE" << deleteGroups;
}

// A write that fails part-way leaves the channel and the work groups it had:
// the old groups are never lost to a half-done replacement.
void TstDbChannel::failedWriteChangesNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, log);

    CTestLog testLog;
    {
        CTempUserDb db;
        QVERIFY(DBChannel::saveChannel(channelTestChannel("c1", "old", channelTestGroups({"g1", "g2"}))));
        QVERIFY(DBChannel::saveChannel(channelTestChannel("c2", "other", channelTestGroups({"g3"}))));
        const QStringList before = channelTestSnapshot(db);
        // Delete triggers see the OLD row, inserts and updates the NEW one. The conditions refuse
        // only c1's rows or the group "bad", so c2's rows and g4 are written until the refusal.
        const QString refused = event == QLatin1String("DELETE") ? QStringLiteral("OLD.channelId = 'c1'")
                                : table == QLatin1String("cs_channel") ? QStringLiteral("NEW.channelId = 'c1'")
                                                                       : QStringLiteral("NEW.workgroupId = 'bad'");
        QVERIFY(channelTestRefuse(table, event, refused));

        // g4 comes before "bad" and is written first, so an unchanged snapshot also shows that g4
        // was undone.
        CSChannelData changed = channelTestChannel("c1", "new", channelTestGroups({"g4", "bad", "g5"}));
        changed.version = 9;
        bool written = true;
        if (operation == QLatin1String("save"))
            written = DBChannel::saveChannel(changed);
        else if (operation == QLatin1String("update"))
            written = DBSession::updateSession(changed);
        else if (operation == QLatin1String("delete"))
            written = DBChannel::deleteChannel("c1");
        else if (operation == QLatin1String("add"))
            written = DBWorkgroup::saveWorkgroupByChannel("c1", changed.workgroupList);
        else
            written = DBWorkgroup::deleteWorkgroupByChannel("c1");
        QVERIFY(!written);
        // Both tables are exactly as before, including c1's old groups g1 and g2.
        QCOMPARE(channelTestSnapshot(db), before);

        // The connection is not left inside a transaction.
        QVERIFY(channelTestExec(QStringLiteral("DROP TRIGGER refuse_") + table));
        // Once the trigger is gone, a later save must succeed and replace c1's groups with g6.
        QVERIFY(DBChannel::saveChannel(channelTestChannel("c1", "later", channelTestGroups({"g6"}))));
        QCOMPARE(channelTestGroupRows(db), (QStringList{"c1:g6:group g6", "c2:g3:group g3"}));
    }
    const QStringList lines = testLog.finishLines();
    // The operation logs one line for the refused write, not one per step.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).contains(log + QStringLiteral("，数据库错误:refused")), qPrintable(lines.at(0)));
}

void TstDbChannel::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : channelTestAwkwardNames)
        QTest::newRow(qPrintable(name)) << name;
}

// Ids and names are stored, found, listed and searched as written; wildcards
// in a keyword match only themselves.
void TstDbChannel::awkwardNamesRoundTrip()
{
    QFETCH(QString, name);

    CTestLog log;
    {
        CTempUserDb db;
        // Each name and each decoy becomes a channel with one group, "<seed>#g", so the chosen
        // name is already stored before the save below.
        for (const QString &seed : channelTestAwkwardNames + channelTestDecoys)
            QVERIFY(DBChannel::saveChannel(channelTestChannel(seed, seed, {channelTestGroup(seed + "#g", seed)})));
        // Saved again: found as stored, so the row is refreshed, not added.
        CSChannelData channel = channelTestChannel(name, name, {channelTestGroup(name + "#g", name, name)});
        channel.welcome = name;
        channel.version = 2;
        QVERIFY(DBChannel::saveChannel(channel));

        QVERIFY(DBChannel::isChannelExist(name));
        QCOMPARE(DBChannel::getChannelVersion(name), Q_INT64_C(2));
        const CSChannelData read = DBChannel::getChannel(name);
        QCOMPARE(read.channelId, name);
        QCOMPARE(read.channelName, name);
        QCOMPARE(read.welcome, name);
        QCOMPARE(read.workgroupList.size(), 1);
        QCOMPARE(read.workgroupList.at(0).workgroupName, name);
        QCOMPARE(read.workgroupList.at(0).welcome, name);

        // Only the channel itself is found: with the wildcards active, "50%" would also find "500"
        // and "a_b" would find "axb".
        const QList<CSChannelData> found = DBChannel::searchChannel(name);
        QCOMPARE(channelTestIds(found), QStringList{name});
        QCOMPARE(found.at(0).channelName, name);

        // The channel's name doubles as the user id, and "<name>,x" splits into two ids.
        QVERIFY(DBChannel::saveTopChannelList(name, name + QStringLiteral(",x")));
        QCOMPARE(DBChannel::getTopChannelList(name), (QStringList{name, "x"}));

        // Deleting the channel also removes its work groups.
        QVERIFY(DBChannel::deleteChannel(name));
        QVERIFY(!DBChannel::isChannelExist(name));
        QVERIFY(DBWorkgroup::getWorkgroupByChannel(name).isEmpty());
        // 6 names and 4 decoys make 10 channels, each with one group. After the delete, 9 channels
        // and 9 group rows are left.
        const int seeds = channelTestAwkwardNames.size() + channelTestDecoys.size();
        QCOMPARE(DBChannel::searchChannel(QString()).size(), seeds - 1);
        QCOMPARE(channelTestGroupRows(db).size(), seeds - 1);
    }
    QCOMPARE(log.finishLines(), QStringList());
}

void TstDbChannel::search_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("name") << "三" << QStringList{"c1"};
    // Matched through namePY, "zhangsankefu".
    QTest::newRow("pinyin") << "zhang" << QStringList{"c1"};
    // Letters match whatever their case: "SALES" finds "Sales".
    QTest::newRow("letters in another case") << "SALES" << QStringList{"c2"};
    // "s" is in c1's pinyin "zhangsankefu" and in c2's name "Sales".
    QTest::newRow("name or pinyin") << "s" << QStringList{"c1", "c2"};
    QTest::newRow("nothing") << "xyz" << QStringList();
    // A name or pinyin that is NULL never matches; an empty one does.
    QTest::newRow("empty keyword") << "" << QStringList{"c1", "c2", "c3", "c4"};
}

void TstDbChannel::search()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, ids);

    CTempUserDb db;
    CSChannelData first = channelTestChannel("c1", "张三客服", channelTestGroups({"g1"}));
    first.namePY = QStringLiteral("zhangsankefu");
    first.version = 5;
    QVERIFY(DBChannel::saveChannel(first));
    CSChannelData second = channelTestChannel("c2", "Sales");
    second.namePY = QStringLiteral("sales");
    QVERIFY(DBChannel::saveChannel(second));
    // An empty name and an empty pinyin, unlike c5 below, which stores NULL in both.
    CSChannelData nameless = channelTestChannel("c3", QString());
    nameless.namePY.clear();
    QVERIFY(DBChannel::saveChannel(nameless));
    // As an older client left them.
    QVERIFY(channelTestExec(QStringLiteral("INSERT INTO cs_channel (channelId, channelName) VALUES ('c4', '售后')")));
    QVERIFY(channelTestExec(QStringLiteral("INSERT INTO cs_channel (channelId) VALUES ('c5')")));

    const QList<CSChannelData> found = DBChannel::searchChannel(keyword);
    QCOMPARE(channelTestIds(found), ids);
    for (const CSChannelData &channel : found) {
        // Search results carry no work groups, even for c1, which was saved with g1.
        QVERIFY(channel.workgroupList.isEmpty());
        if (channel.channelId == QLatin1String("c1"))
            QCOMPARE(channelTestText(channel), QStringLiteral("c1|张三客服|||0|5|0|0|0|0|zhangsankefu|[]"));
    }
}

void TstDbChannel::storedFlags_data()
{
    QTest::addColumn<QVariant>("stored");
    // Same value in both columns, so each pair is compared with one expected flag.
    QTest::addColumn<bool>("permission"); // allowClose, allowOpen
    QTest::addColumn<bool>("feature");    // isAgentFormExist, isEnableRobot

    QTest::newRow("0") << QVariant(0) << false << false;
    QTest::newRow("1") << QVariant(1) << true << true;
    // The two pairs read a stored value differently: 2 or -1 turns the permission flags on but not
    // the feature flags, which only 1 turns on.
    QTest::newRow("2") << QVariant(2) << true << false;
    QTest::newRow("-1") << QVariant(-1) << true << false;
    // A NULL column reads as false for all four flags.
    QTest::newRow("NULL") << QVariant(QVariant::Int) << false << false;
}

// Flags as older clients may have stored them.
void TstDbChannel::storedFlags()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, permission);
    QFETCH(bool, feature);

    CTempUserDb db;
    // The same value goes into all four flag columns.
    QVERIFY(channelTestExec(QStringLiteral("INSERT INTO cs_channel (channelId, channelName, allowClose, allowOpen, "
                                           "isAgentFormExist, isEnableRobot) VALUES ('c1', 'n', ?, ?, ?, ?)"),
                            {stored, stored, stored, stored}));
    const CSChannelData channel = DBChannel::getChannel("c1");
    QCOMPARE((QList<bool>{channel.allowClose, channel.allowOpen}), (QList<bool>{permission, permission}));
    QCOMPARE((QList<bool>{channel.isAgentFormExist, channel.isEnableRobot}), (QList<bool>{feature, feature}));
    // The columns that older files gained later read as their defaults.
    QCOMPARE(channel.version, Q_INT64_C(0));
    QCOMPARE(channel.namePY, QString());
    // Search reads the flags the same way getChannel does.
    QCOMPARE(DBChannel::searchChannel("n").value(0).allowClose, permission);
}

void TstDbChannel::missingAndEmptyIds()
{
    CTestLog log;
    {
        CTempUserDb db;
        // Groups are stored under "gone", which has no channel row.
        QVERIFY(DBWorkgroup::saveWorkgroupByChannel("gone", channelTestGroups({"g1", "g2"})));
        const CSChannelData missing = DBChannel::getChannel("gone");
        // The missing channel reads with every field at its default, yet it still carries the
        // groups stored under its id.
        QCOMPARE(channelTestText(missing),
                 QStringLiteral("||||0|0|0|0|0|0||[g1/group g1/gone/hello from g1,g2/group g2/gone/hello from g2]"));
        QCOMPARE(DBChannel::getChannelVersion("gone"), Q_INT64_C(0));
        QVERIFY(!DBChannel::isChannelExist("gone"));
        QVERIFY(DBWorkgroup::deleteWorkgroupByChannel("gone"));
        QVERIFY(DBWorkgroup::getWorkgroupByChannel("gone").isEmpty());

        // An empty id is stored and refreshed like any other, but never
        // reported as existing.
        QVERIFY(DBChannel::saveChannel(channelTestChannel(QString(), "first")));
        QVERIFY(DBChannel::saveChannel(channelTestChannel(QString(), "second")));
        QVERIFY(!DBChannel::isChannelExist(QString()));
        QCOMPARE(DBChannel::getChannel(QString()).channelName, QStringLiteral("second"));
    }
    QCOMPARE(log.finishLines(), QStringList());
}

void TstDbChannel::pinyinCheck_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("pinyin");
    QTest::addColumn<bool>("lacking");

    // A null QString variant, so the column is stored as NULL.
    const QVariant null(QVariant::String);
    // A channel lacks pinyin when it has a name but its namePY is empty or NULL.
    QTest::newRow("pinyin empty") << QVariant("客服") << QVariant("") << true;
    QTest::newRow("pinyin NULL") << QVariant("客服") << null << true;
    QTest::newRow("pinyin present") << QVariant("客服") << QVariant("kefu") << false;
    // Without a name there is nothing to spell, so an empty or NULL name never counts as lacking.
    QTest::newRow("name empty") << QVariant("") << QVariant("") << false;
    QTest::newRow("name NULL") << null << null << false;
}

void TstDbChannel::pinyinCheck()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, pinyin);
    QFETCH(bool, lacking);

    CTempUserDb db;
    // An empty table lacks nothing.
    QVERIFY(!DBChannel::hasEmptyNamePY());
    CSChannelData done = channelTestChannel("c0", "已有");
    done.namePY = QStringLiteral("yiyou");
    QVERIFY(DBChannel::saveChannel(done));
    // The id contains an apostrophe; name and pinyin come from the row.
    QVERIFY(channelTestExec(QStringLiteral("INSERT INTO cs_channel (channelId, channelName, namePY) VALUES (?, ?, ?)"),
                            {"c'1", name, pinyin}));
    QCOMPARE(DBChannel::hasEmptyNamePY(), lacking);

    // The unknown id is skipped without failing, and the call still returns true.
    QVERIFY(DBChannel::updateNamePY({{"c'1", "kefu"}, {"unknown", "x"}}));
    // c'1 now has "kefu", so in every row none is left lacking.
    QVERIFY(!DBChannel::hasEmptyNamePY());
    QCOMPARE(DBChannel::getChannel("c'1").namePY, QStringLiteral("kefu"));
    // A channel that was not in the list keeps its own pinyin.
    QCOMPARE(DBChannel::getChannel("c0").namePY, QStringLiteral("yiyou"));
}

// The back-fill keeps every pinyin it could store; the rest is computed
// again next time.
void TstDbChannel::pinyinBackFillKeepsWhatItCouldStore()
{
    CTestLog log;
    {
        CTempUserDb db;
        // Three channels with a name but no pinyin.
        for (const char *id : {"a", "bad", "c"})
            QVERIFY(channelTestExec(QStringLiteral("INSERT INTO cs_channel (channelId, channelName) VALUES (?, '名')"),
                                    {id}));
        QVERIFY(channelTestRefuse("cs_channel", "UPDATE", "NEW.channelId = 'bad'"));

        // Returns false because "bad" was refused, yet "a" and "c" on either side of it are still
        // written, so each pair is stored on its own.
        QVERIFY(!DBChannel::updateNamePY({{"a", "ming"}, {"bad", "ming"}, {"c", "ming"}}));
        QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT channelId || ':' || ifnull(namePY, '') "
                                                                      "FROM cs_channel ORDER BY channelId")),
                 (QStringList{"a:ming", "bad:", "c:ming"}));
        // "bad" still lacks pinyin, so the next check finds it and it is computed again.
        QVERIFY(DBChannel::hasEmptyNamePY());
    }
    const QStringList lines = log.finishLines();
    QCOMPARE(lines.size(), 1);
    // The one log line names the channel that was refused.
    QVERIFY2(lines.at(0).contains(QStringLiteral("DBChannel::updateNamePY(),ERROR:更新频道拼音失败.channelId=bad")),
             qPrintable(lines.at(0)));
}

void TstDbChannel::topChannelList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("ids") << "c1,c2,c3" << QStringList{"c1", "c2", "c3"};
    // Empty parts are dropped when the text is read.
    QTest::newRow("empty parts") << ",c1,,c2," << QStringList{"c1", "c2"};
    QTest::newRow("one id") << "c1" << QStringList{"c1"};
    QTest::newRow("empty") << "" << QStringList();
    // Commas alone give no ids.
    QTest::newRow("commas only") << ",," << QStringList();
    QTest::newRow("apostrophe") << "it's,x" << QStringList{"it's", "x"};
}

void TstDbChannel::topChannelList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ids);

    CTempUserDb db;
    // A user with nothing stored reads as an empty list.
    QVERIFY(DBChannel::getTopChannelList("u1").isEmpty());
    // Stored first as a new row, then over an existing one.
    QVERIFY(DBChannel::saveTopChannelList("u1", text));
    QCOMPARE(DBChannel::getTopChannelList("u1"), ids);
    // Overwrites the stored row, so the next save goes over an existing row.
    QVERIFY(DBChannel::saveTopChannelList("u1", "old"));
    QVERIFY(DBChannel::saveTopChannelList("u1", text));
    QCOMPARE(DBChannel::getTopChannelList("u1"), ids);
    // The other user is unaffected.
    QVERIFY(DBChannel::getTopChannelList("u2").isEmpty());
    // Still one row, and the text is stored as given, empty parts included; they are dropped only
    // when read.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT TopChannelList FROM cs_topchannelIdlist")),
             QStringList{text});
}

void TstDbChannel::withoutDatabase()
{
    CTestLog log;
    // Built with false, so the writes below report failure and the readers return their defaults.
    CTempUserDb db(false);
    const CSChannelData channel = channelTestChannel("c1", "n", channelTestGroups({"g1"}));
    QVERIFY(!DBChannel::saveChannel(channel));
    QVERIFY(!DBSession::updateSession(channel));
    QVERIFY(!DBChannel::deleteChannel("c1"));
    QCOMPARE(channelTestText(DBChannel::getChannel("c1")), channelTestText(CSChannelData()));
    QVERIFY(DBChannel::searchChannel(QString()).isEmpty());
    QCOMPARE(DBChannel::getChannelVersion("c1"), Q_INT64_C(0));
    QVERIFY(!DBChannel::isChannelExist("c1"));
    QVERIFY(!DBChannel::hasEmptyNamePY());
    QVERIFY(!DBChannel::updateNamePY({{"c1", "py"}}));
    QVERIFY(DBChannel::getTopChannelList("u1").isEmpty());
    QVERIFY(!DBChannel::saveTopChannelList("u1", "c1"));
    QVERIFY(DBWorkgroup::getWorkgroupByChannel("c1").isEmpty());
    QVERIFY(!DBWorkgroup::saveWorkgroupByChannel("c1", channel.workgroupList));
    QVERIFY(!DBWorkgroup::deleteWorkgroupByChannel("c1"));
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
ORVANE_TEST_GUILESS_MAIN(TstDbChannel)
#include "tst_dbchannel.moc"
