/*
 * Checks how the service-account, channel, workgroup, agent and ding-message records read and
 * write their stored forms. These forms are JSON objects read through CJsonText, pinyin and icon
 * paths derived as fields are set, and the comma-, colon- and semicolon-separated text of ding
 * file, picture, voice, acknowledgement and user lists. Most cases build a record from literal
 * JSON or text through the helpers below and compare fields, so each test pins one reading rule:
 * what is kept, what falls back to a default, and whether a second read appends to or replaces
 * earlier state. The kAccount fixture feeds several tests, so editing it moves expectations in
 * more than one place.
 */
#include "AgentData.h"
#include "CChCharacterToPP.h"
#include "CJsonText.h"
#include "CSChannelData.h"
#include "CServiceNumData.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "DingMsgData.h"

#include <QMetaType>
#include <QtTest>

// Each private slot is one Qt Test case; a slot with a _data twin runs once for every row that
// twin adds.
class TstServicerecords : public QObject
{
    Q_OBJECT

private slots:
    void registeredNames_data();
    void registeredNames();

    void serviceAccountFromJson();
    void versionReadAsText_data();
    void versionReadAsText();
    void menuTreeDropsUnnamedSubtrees();
    void menuOfOnlyUnnamedItemsLeavesMenuEmpty();
    void menuListFromJsonAppends();
    void setMenuListText();
    void channelFromJson();
    void secondChannelReplacesWorkgroups();
    void channelOnlyFromAnObject_data();
    void channelOnlyFromAnObject();
    void workgroupEqualityIgnoresWelcome();
    void iconPaths_data();
    void iconPaths();
    void wrongTypedKeysReadAsDefaults_data();
    void wrongTypedKeysReadAsDefaults();

    void fileListRoundTrip();
    void fileListSkipsMalformedEntries_data();
    void fileListSkipsMalformedEntries();
    void listReadersAppend();
    void voicePartOnlyForVoiceMessages_data();
    void voicePartOnlyForVoiceMessages();
    void audioFromString_data();
    void audioFromString();
    void ackListFromString();
    void ackListToString();
    void unacknowledgedUsersAreReplaced();
    void newReplyTimeFollowsItsText();
    void dingFileJson();
    void dingFileJsonRejectsInvalidText();
    void dingFileJsonWrongTypes();
};

namespace {

// Aborts the whole run with qFatal when fixture text does not parse, so a broken literal stops the
// tests instead of being read as whatever value parse left behind.
Json::Value parsed(const char *text)
{
    Json::Value value;
    if (!CJsonText::parse(QByteArray(text), value))
        qFatal("test JSON does not parse: %s", text);
    return value;
}

// Starts from a default-constructed record, so keys absent from the text keep the defaults that
// versionReadAsText and wrongTypedKeysReadAsDefaults check against.
CServiceNumData accountFrom(const char *text)
{
    CServiceNumData account;
    account.fromJson(parsed(text));
    return account;
}

// Flattens items to their names so a QCOMPARE failure prints order and duplicates directly;
// workgroupIds and fileNames below do the same for their lists.
QStringList menuNames(const QList<ServiceMenuData> &items)
{
    QStringList names;
    for (const ServiceMenuData &item : items)
        names << item.name;
    return names;
}

QStringList workgroupIds(const CSChannelData &channel)
{
    QStringList ids;
    for (const CSWorkgroupData &workgroup : channel.workgroupList)
        ids << workgroup.workgroupId;
    return ids;
}

// Sets only id, name and size through the setters; duration stays at its default unless a test
// assigns it afterwards.
DingFileData dingFile(const QString &id, const QString &name, qint64 size)
{
    DingFileData file;
    file.setId(id);
    file.setName(name);
    file.setSize(size);
    return file;
}

QStringList fileNames(const QList<DingFileData> &files)
{
    QStringList names;
    for (const DingFileData &file : files)
        names << file.name;
    return names;
}

// Fallback picture of a service account; iconPath must equal it when the icon name is empty, is
// this path itself, or is not usable text.
const char kServiceIcon[] = "Resources/images/FriendDetail/ic_portrait_server_90.png";
// Fallback picture shared by channels and agents.
const char kCustomerPhoto[] = "Resources/images/CommonCtrls/zelk_customer.png";

// Menu cases: Help is not a leaf, so its type 9 and value must not be kept; FAQ is a leaf whose
// own child is never read; the empty-named and the nameless items are dropped with their children;
// Empty keeps no children. In the channel, version 8589934592 is 2^33 and needs a 64-bit read, and
// status 0 still reads as active.
const char kAccount[] = R"({
    "iServiceCode": "svc-7", "name": "客服中心", "description": "help desk",
    "icon": "svc7.png", "subType": 2, "isBindApp": true, "isSub": true,
    "isInteractive": true, "subject": "Support", "contactWay": "0571-1",
    "fold": true, "status": 3, "version": 12, "openWatermark": true,
    "menuList": [
        { "name": "Help", "leaf": false, "type": 9, "value": "ignored", "child": [
            { "name": "FAQ", "leaf": true, "type": 1, "value": "faq",
              "pcLink": "https://pc.example.org/faq", "moLink": "https://m.example.org/faq",
              "child": [ { "name": "never read", "leaf": true } ] },
            { "name": "", "leaf": false, "child": [ { "name": "lost with parent", "leaf": true } ] }
        ] },
        { "leaf": false, "child": [ { "name": "lost with unnamed parent", "leaf": true } ] },
        { "name": "Empty", "leaf": false, "child": [ { "leaf": true }, { "name": "" } ] }
    ],
    "channel": {
        "id": "ch1", "name": "售后", "welcome": "Hi", "photoName": "ch1.png",
        "status": 0, "version": 8589934592, "agentCloseSession": true,
        "agentOpenSession": true, "agentForm": true, "enableRobot": true,
        "workgroupList": [ { "id": "w1", "name": "First", "welcome": "w-one" },
                           { "id": "w2", "name": "Second" } ]
    }
})";

} // namespace

// Each row names a type exactly as it is registered, QList instantiations included; the row label
// is the name itself.
void TstServicerecords::registeredNames_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : { "CSChannelData", "ChatSummaryData", "QList<CServiceNumData>", "QList<AgentData>",
                              "AgentData", "CstSrvQukRplyData", "DingMsgData" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstServicerecords::registeredNames()
{
    QFETCH(QString, name);
    // QMetaType::type looks the name up as written, so a type that is not registered under this
    // spelling yields UnknownType.
    const int id = QMetaType::type(name.toLatin1().constData());
    QVERIFY2(id != QMetaType::UnknownType, qPrintable(name));

    // A registered record travels through QVariant by its copy.
    if (name == QLatin1String("CSChannelData")) {
        CSChannelData channel;
        channel.channelId = QStringLiteral("ch9");
        const QVariant variant(id, &channel);
        QCOMPARE(variant.value<CSChannelData>().channelId, QStringLiteral("ch9"));
    }
}

void TstServicerecords::serviceAccountFromJson()
{
    const CServiceNumData account = accountFrom(kAccount);

    QCOMPARE(account.iServiceCode, QStringLiteral("svc-7"));
    QCOMPARE(account.name, QStringLiteral("客服中心"));
    // namePY is derived from name while reading, with the same pinyin converter the test calls.
    QCOMPARE(account.namePY, CChCharacterToPP::getPinyin(QStringLiteral("客服中心")));
    // Guards against the comparison above passing trivially because the conversion returned its
    // input unchanged.
    QVERIFY(account.namePY != account.name);
    QCOMPARE(account.description, QStringLiteral("help desk"));
    QCOMPARE(account.icon, QStringLiteral("svc7.png"));
    // iconPath is derived from icon during the read, not stored in the JSON.
    QCOMPARE(account.iconPath, CommonFun::getHeadImagePath(QStringLiteral("svc7.png")));
    QCOMPARE(account.subType, 2);
    QVERIFY(account.isBindApp && account.isSub && account.isInteractive && account.fold);
    QCOMPARE(account.subject, QStringLiteral("Support"));
    QCOMPARE(account.contactWay, QStringLiteral("0571-1"));
    QCOMPARE(account.status, 3);
    QVERIFY(account.openWatermark);
    // spareFlag has no key in kAccount and stays false.
    QVERIFY(!account.spareFlag);

    // The stored menu text is the array as the service sent it, indented.
    QCOMPARE(account.menu, CJsonText::writeStyled(parsed(kAccount)["menuList"]));
    // The styled writer's text ends with a newline, so a compact rewrite of the array would fail
    // here.
    QVERIFY(account.menu.endsWith(QLatin1Char('\n')));

    QCOMPARE(account.channel.channelId, QStringLiteral("ch1"));
    // 8589934592 is 2^33; a 32-bit read would lose it.
    QCOMPARE(account.channel.version, Q_INT64_C(8589934592));
}

// version is kept as text: a number becomes its decimal text, a string is taken as is, and a
// missing key gives empty text.
void TstServicerecords::versionReadAsText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("version");
    QTest::newRow("number") << R"({"version": 12})" << "12";
    QTest::newRow("text") << R"({"version": "v3"})" << "v3";
    QTest::newRow("missing") << R"({})" << "";
}

void TstServicerecords::versionReadAsText()
{
    QFETCH(QString, json);
    QFETCH(QString, version);
    // A fresh record holds "-1", so the missing row proves fromJson clears version even when the
    // key is absent.
    QCOMPARE(CServiceNumData().version, QStringLiteral("-1"));
    QCOMPARE(accountFrom(json.toUtf8().constData()).version, version);
}

void TstServicerecords::menuTreeDropsUnnamedSubtrees()
{
    const CServiceNumData account = accountFrom(kAccount);

    // The nameless top item is dropped with its child, leaving Help and Empty in input order.
    QCOMPARE(menuNames(account.menuList), QStringList({ "Help", "Empty" }));
    const ServiceMenuData help = account.menuList.at(0);
    QVERIFY(!help.leaf);
    // The empty-named sibling of FAQ is dropped together with its named child.
    QCOMPARE(menuNames(help.child), QStringList({ "FAQ" }));
    // A sub-menu carries no action of its own.
    QCOMPARE(help.type, 0);
    QVERIFY(help.value.isEmpty());

    const ServiceMenuData faq = help.child.at(0);
    QVERIFY(faq.leaf);
    QCOMPARE(faq.type, 1);
    QCOMPARE(faq.value, QStringLiteral("faq"));
    QCOMPARE(faq.pcLink, QStringLiteral("https://pc.example.org/faq"));
    QCOMPARE(faq.moLink, QStringLiteral("https://m.example.org/faq"));
    // A leaf's child array is not read, although kAccount gives FAQ one.
    QVERIFY(faq.child.isEmpty());

    // A sub-menu whose children are all unnamed stays, empty.
    QVERIFY(account.menuList.at(1).child.isEmpty());
}

// Every top-level item is unnamed or has an empty name, so nothing survives, and the stored menu
// text is empty as well.
void TstServicerecords::menuOfOnlyUnnamedItemsLeavesMenuEmpty()
{
    const CServiceNumData account =
        accountFrom(R"({"menuList": [{"leaf": true, "value": "x"}, {"name": "", "child": [{"name": "a"}]}]})");
    QVERIFY(account.menuList.isEmpty());
    QVERIFY(account.menu.isEmpty());
}

// menuListFromJson appends to menuList instead of replacing it, so reading the same two-item array
// twice yields A, B, A, B.
void TstServicerecords::menuListFromJsonAppends()
{
    CServiceNumData account;
    const Json::Value menu = parsed(R"([{"name": "A", "leaf": true}, {"name": "B", "leaf": true}])");
    account.menuListFromJson(menu);
    account.menuListFromJson(menu);
    QCOMPARE(menuNames(account.menuList), QStringList({ "A", "B", "A", "B" }));
}

// Valid text is stored as given, not restyled, and parsed into menuList.
void TstServicerecords::setMenuListText()
{
    CServiceNumData account;
    const QString stored = QStringLiteral("[{\"name\": \"A\", \"leaf\": true, \"type\": 2}]");
    account.setMenuListText(stored);
    QCOMPARE(account.menu, stored);
    QCOMPARE(menuNames(account.menuList), QStringList({ "A" }));
    QCOMPARE(account.menuList.at(0).type, 2);

    // Truncated JSON is rejected as a whole: the earlier text and list both stay.
    account.setMenuListText(QStringLiteral("[{\"name\": \"B\""));
    QCOMPARE(account.menu, stored);
    QCOMPARE(menuNames(account.menuList), QStringList({ "A" }));
}

void TstServicerecords::channelFromJson()
{
    const CSChannelData channel = accountFrom(kAccount).channel;

    QCOMPARE(channel.channelName, QStringLiteral("售后"));
    // The channel's pinyin name is derived from channelName the same way the account's is.
    QCOMPARE(channel.namePY, CChCharacterToPP::getPinyin(QStringLiteral("售后")));
    QCOMPARE(channel.welcome, QStringLiteral("Hi"));
    QCOMPARE(channel.photoName, QStringLiteral("ch1.png"));
    // Active whatever the object says.
    QCOMPARE(channel.status, 1);
    QVERIFY(channel.allowClose && channel.allowOpen && channel.isAgentFormExist && channel.isEnableRobot);

    QCOMPARE(workgroupIds(channel), QStringList({ "w1", "w2" }));
    const CSWorkgroupData first = channel.workgroupList.at(0);
    QCOMPARE(first.workgroupName, QStringLiteral("First"));
    QCOMPARE(first.welcome, QStringLiteral("w-one"));
    // Each workgroup records the id of the channel it was read under.
    QCOMPARE(first.channelId, QStringLiteral("ch1"));
    // A workgroup without a welcome reads as empty; it does not take the channel's welcome.
    QVERIFY(channel.workgroupList.at(1).welcome.isEmpty());
}

// channelFromJson replaces the whole channel: new id, only the new workgroups, and welcome and
// allowClose, absent from the second object, back at their defaults.
void TstServicerecords::secondChannelReplacesWorkgroups()
{
    CServiceNumData account = accountFrom(kAccount);
    account.channelFromJson(parsed(R"({"id": "ch2", "workgroupList": [{"id": "w3"}]})"));

    QCOMPARE(account.channel.channelId, QStringLiteral("ch2"));
    QCOMPARE(workgroupIds(account.channel), QStringList({ "w3" }));
    QCOMPARE(account.channel.workgroupList.at(0).channelId, QStringLiteral("ch2"));
    QVERIFY(account.channel.welcome.isEmpty());
    QVERIFY(!account.channel.allowClose);
}

// Each row is spliced after the name key of a second JSON object; no row supplies an object under
// channel.
void TstServicerecords::channelOnlyFromAnObject_data()
{
    QTest::addColumn<QString>("channel");
    QTest::newRow("missing") << QString();
    QTest::newRow("null") << R"(, "channel": null)";
    QTest::newRow("text") << R"(, "channel": "ch9")";
    QTest::newRow("array") << R"(, "channel": [{"id": "ch9"}])";
}

void TstServicerecords::channelOnlyFromAnObject()
{
    QFETCH(QString, channel);
    CServiceNumData account = accountFrom(kAccount);
    // A second fromJson on the same record keeps the kAccount channel when channel is missing,
    // null, text or an array, unlike channelFromJson which replaces it.
    account.fromJson(parsed(QStringLiteral("{\"name\": \"again\"%1}").arg(channel).toUtf8().constData()));
    QCOMPARE(account.channel.channelId, QStringLiteral("ch1"));
    QCOMPARE(workgroupIds(account.channel), QStringList({ "w1", "w2" }));
}

// Workgroup equality compares id, name and channel id but not welcome, and the channel id
// comparison is case-sensitive.
void TstServicerecords::workgroupEqualityIgnoresWelcome()
{
    CSWorkgroupData first;
    first.workgroupId = QStringLiteral("w1");
    first.workgroupName = QStringLiteral("One");
    first.channelId = QStringLiteral("ch1");
    first.welcome = QStringLiteral("hello");
    CSWorkgroupData second = first;
    second.welcome = QStringLiteral("other");
    QVERIFY(first == second);
    second.channelId = QStringLiteral("CH1");
    QVERIFY(first != second);
}

// builtInPath picks the record type of a row: kServiceIcon rows use CServiceNumData,
// kCustomerPhoto rows use AgentData and CSChannelData. showsBuiltIn marks names that fall back to
// the built-in picture.
void TstServicerecords::iconPaths_data()
{
    QTest::addColumn<QString>("builtInPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showsBuiltIn");
    const QString service = QString::fromLatin1(kServiceIcon);
    const QString customer = QString::fromLatin1(kCustomerPhoto);
    QTest::newRow("service, empty") << service << QString() << true;
    QTest::newRow("service, built-in name") << service << service << true;
    QTest::newRow("service, own picture") << service << "own42.png" << false;
    // The customer picture is not the service account's own built-in path, so it resolves like any
    // other name.
    QTest::newRow("service, another built-in") << service << customer << false;
    QTest::newRow("agent, empty") << customer << QString() << true;
    QTest::newRow("agent, built-in name") << customer << customer << true;
    QTest::newRow("agent, own picture") << customer << "own42.png" << false;
}

// A service account falls back to its own picture, channels and agents to
// the customer-service picture; the name is kept as given.
void TstServicerecords::iconPaths()
{
    QFETCH(QString, builtInPath);
    QFETCH(QString, name);
    QFETCH(bool, showsBuiltIn);
    // Names that do not fall back go through the same head-image path helper the records use.
    const QString expected = showsBuiltIn ? builtInPath : CommonFun::getHeadImagePath(name);

    if (builtInPath == QLatin1String(kServiceIcon)) {
        CServiceNumData account;
        account.setIcon(name);
        QCOMPARE(account.icon, name);
        QCOMPARE(account.iconPath, expected);
        return;
    }
    AgentData agent;
    agent.setIconName(name);
    QCOMPARE(agent.iconName, name);
    QCOMPARE(agent.iconPath, expected);
    // The channel's static path helper must agree with the agent's iconPath for every agent row.
    QCOMPARE(CSChannelData::getPhotoPath(name), expected);
}

void TstServicerecords::wrongTypedKeysReadAsDefaults_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QString>("channelId");
    // A root that is not an object is read as nothing, leaving every field at its default.
    QTest::newRow("array root") << R"([1, 2])" << QStringList() << QString();
    QTest::newRow("text root") << R"("account")" << QStringList() << QString();
    // Each key has a type the reader does not convert: "2" is not read as subType, "true" is not a
    // boolean, 1e40 does not fit status, an object version reads as empty text, an empty array
    // icon keeps the fallback path, and an object menuList yields no items.
    QTest::newRow("wrong types") << R"({"iServiceCode": {"a": 1}, "name": [1], "subType": "2",
        "isSub": "true", "fold": {}, "status": 1e40, "version": {"v": 1}, "icon": [],
        "menuList": {"name": "A", "leaf": true}})" << QStringList() << QString();
    // Only objects are items; a "leaf" that is no boolean makes a sub-menu,
    // without children when "child" is no array.
    QTest::newRow("wrong nested types") << R"({"menuList": [7, "x", null, {"name": "A", "leaf": "yes",
        "child": 5}, {"name": ["B"]}], "channel": {"id": 5, "version": "12",
        "workgroupList": "w1"}})" << QStringList({ "A" }) << "5";
}

void TstServicerecords::wrongTypedKeysReadAsDefaults()
{
    QFETCH(QString, json);
    QFETCH(QStringList, menu);
    QFETCH(QString, channelId);
    const CServiceNumData account = accountFrom(json.toUtf8().constData());

    QVERIFY(account.iServiceCode.isEmpty());
    QVERIFY(account.name.isEmpty());
    QCOMPARE(account.subType, 0);
    QVERIFY(!account.isSub && !account.fold);
    QCOMPARE(account.status, 0);
    QVERIFY(account.version.isEmpty());
    // An unusable icon value leaves iconPath at the service fallback.
    QCOMPARE(account.iconPath, QString::fromLatin1(kServiceIcon));

    QCOMPARE(menuNames(account.menuList), menu);
    if (!menu.isEmpty())
        QVERIFY(account.menuList.at(0).child.isEmpty());
    // In the nested row the numeric channel id 5 is read as the text "5", while the text version
    // "12" reads as 0 and the text workgroupList yields no workgroups.
    QCOMPARE(account.channel.channelId, channelId);
    QCOMPARE(account.channel.version, Q_INT64_C(0));
    QVERIFY(account.channel.workgroupList.isEmpty());
}

void TstServicerecords::fileListRoundTrip()
{
    DingMsgData message;
    message.fileList = { dingFile(QStringLiteral("f1"), QStringLiteral("报告.docx"), 12),
                         dingFile(QString(), QString(), 0) };
    const QString stored = message.fileListToString();
    // Entries are id,name,size joined by ':'; the all-default second entry writes as ",,0", and
    // the non-Latin name is written unescaped.
    QCOMPARE(stored, QStringLiteral("f1,报告.docx,12:,,0"));

    DingMsgData loaded;
    loaded.fileListFromString(stored);
    // An entry with empty id and name still reads back as an entry of its own.
    QCOMPARE(fileNames(loaded.fileList), QStringList({ "报告.docx", "" }));
    QCOMPARE(loaded.fileList.at(0).id, QStringLiteral("f1"));
    QCOMPARE(loaded.fileList.at(0).size, Q_INT64_C(12));

    // An empty list writes empty text, not a single empty entry.
    QVERIFY(DingMsgData().fileListToString().isEmpty());
}

void TstServicerecords::fileListSkipsMalformedEntries_data()
{
    QTest::addColumn<QString>("lostName");
    // keptCount counts the entries read back out of the three written.
    QTest::addColumn<int>("keptCount");
    // The stored form cannot hold these names; only their own entry is lost.
    QTest::newRow("comma") << "a,b.txt" << 2;
    QTest::newRow("colon") << "c:d.txt" << 2;
    // Split at its ":", the entry leaves a piece of three fields behind,
    // read back as an entry of its own.
    QTest::newRow("colon then comma") << "x:y,z" << 3;
}

void TstServicerecords::fileListSkipsMalformedEntries()
{
    QFETCH(QString, lostName);
    QFETCH(int, keptCount);
    DingMsgData message;
    message.picList = { dingFile(QStringLiteral("p1"), QStringLiteral("first.png"), 1),
                        dingFile(QStringLiteral("p2"), lostName, 2),
                        dingFile(QStringLiteral("p3"), QStringLiteral("last.png"), 3) };

    DingMsgData loaded;
    loaded.picListFromString(message.picListToString());
    // Comma: "p2,a,b.txt,2" has four fields and is lost. Colon: it splits into "p2,c" and
    // "d.txt,2", two fields each, both lost. Colon then comma: "p2,x" is lost and "y,z,2" reads as
    // id y, name z, size 2, so three come back.
    QCOMPARE(loaded.picList.size(), keptCount);
    QCOMPARE(loaded.picList.first().name, QStringLiteral("first.png"));
    QCOMPARE(loaded.picList.last().name, QStringLiteral("last.png"));
    QVERIFY(!fileNames(loaded.picList).contains(lostName));
}

void TstServicerecords::listReadersAppend()
{
    DingMsgData message;
    // "bad" has one field and "f3,c,3,4" four, so both are skipped; "f2,b,x" is kept with its
    // unreadable size read as 0.
    message.fileListFromString(QStringLiteral("f1,a,1:bad:f2,b,x:f3,c,3,4"));
    QCOMPARE(fileNames(message.fileList), QStringList({ "a", "b" }));
    QCOMPARE(message.fileList.at(1).size, Q_INT64_C(0));

    message.fileListFromString(QStringLiteral("f1,a,1"));
    // Empty text adds nothing, leaving the two earlier entries plus the repeated a.
    message.fileListFromString(QString());
    QCOMPARE(fileNames(message.fileList), QStringList({ "a", "b", "a" }));

    // The ack reader appends too, and ackUserIds collects the same user again on a second call.
    message.ackListFromString(QStringLiteral("u1,1"));
    message.ackListFromString(QStringLiteral("u1,1"));
    QCOMPARE(message.ackList.size(), 2);
    QCOMPARE(message.ackUserIds, QStringList({ "u1", "u1" }));
}

// audioToString writes id,name,size,duration only for type 1; other types write empty text even
// though audio is set.
void TstServicerecords::voicePartOnlyForVoiceMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");
    QTest::newRow("voice") << 1 << "v1,hello.amr,2048,7";
    QTest::newRow("text") << 0 << "";
    QTest::newRow("picture") << 2 << "";
}

void TstServicerecords::voicePartOnlyForVoiceMessages()
{
    QFETCH(int, type);
    QFETCH(QString, stored);
    DingMsgData message;
    message.type = type;
    message.audio = dingFile(QStringLiteral("v1"), QStringLiteral("hello.amr"), 2048);
    message.audio.duration = 7;
    QCOMPARE(message.audioToString(), stored);
}

// Only text of exactly four fields replaces the audio; unreadable numbers become 0 while the id is
// still taken, and any other field count, empty text included, leaves v1, 5 and 3 as they were.
void TstServicerecords::audioFromString_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("duration");
    QTest::newRow("four fields") << "v2,b.amr,99,12" << "v2" << Q_INT64_C(99) << 12;
    QTest::newRow("not numbers") << "v2,b.amr,x,y" << "v2" << Q_INT64_C(0) << 0;
    QTest::newRow("three fields") << "v2,b.amr,99" << "v1" << Q_INT64_C(5) << 3;
    QTest::newRow("five fields") << "v2,b,amr,99,12" << "v1" << Q_INT64_C(5) << 3;
    QTest::newRow("empty") << "" << "v1" << Q_INT64_C(5) << 3;
}

void TstServicerecords::audioFromString()
{
    QFETCH(QString, stored);
    QFETCH(QString, id);
    QFETCH(qint64, size);
    QFETCH(int, duration);
    DingMsgData message;
    message.audio = dingFile(QStringLiteral("v1"), QStringLiteral("a.amr"), 5);
    message.audio.duration = 3;
    message.audioFromString(stored);
    QCOMPARE(message.audio.id, id);
    QCOMPARE(message.audio.size, size);
    QCOMPARE(message.audio.duration, duration);
}

void TstServicerecords::ackListFromString()
{
    DingMsgData message;
    message.ackListFromString(QStringLiteral("u1,5;u2,3;u3,5;bad;u4,1,2"));

    // "bad" (one field) and "u4,1,2" (three fields) are skipped, leaving three entries. For key 5,
    // u3 replaces u1; key 3 holds u2; listed by key, that gives u2 then u3.
    QCOMPARE(message.ackList.size(), 3);
    QCOMPARE(message.ackList.at(0).userId, QStringLiteral("u1"));
    QCOMPARE(message.ackList.at(0).orderKey, QStringLiteral("5"));
    // One user per key, the later one winning, in key order.
    QCOMPARE(message.ackUserIds, QStringList({ "u2", "u3" }));

    // Empty text appends nothing.
    message.ackListFromString(QString());
    QCOMPARE(message.ackList.size(), 3);
}

// Entries are userId,orderKey joined by ';', and an empty orderKey is written as 0.
void TstServicerecords::ackListToString()
{
    DingAckData keyed;
    keyed.userId = QStringLiteral("u1");
    keyed.orderKey = QStringLiteral("17");
    DingAckData unkeyed;
    unkeyed.userId = QStringLiteral("u2");
    DingMsgData message;
    message.ackList = { keyed, unkeyed };
    QCOMPARE(message.ackListToString(), QStringLiteral("u1,17;u2,0"));
}

// userListFromString replaces the whole list, unlike the file and ack readers, and keeps the empty
// id between adjacent commas.
void TstServicerecords::unacknowledgedUsersAreReplaced()
{
    DingMsgData message;
    message.userListFromString(QStringLiteral("u1,u2"));
    message.userListFromString(QStringLiteral("u3,,u4"));
    QCOMPARE(message.unAckUserIdList, QStringList({ "u3", "", "u4" }));
    QCOMPARE(message.userListToString(), QStringLiteral("u3,,u4"));

    // Empty text is ignored and leaves the previous three ids.
    message.userListFromString(QString());
    QCOMPARE(message.unAckUserIdList.size(), 3);
}

// The text form is the stored one: numeric text sets the number, other text is kept as text while
// the number keeps its last value, and setting the number rewrites the text.
void TstServicerecords::newReplyTimeFollowsItsText()
{
    DingMsgData message;
    message.setNewReplyTimeText(QStringLiteral("1700000000123"));
    QCOMPARE(message.getNewReplyTime(), Q_INT64_C(1700000000123));

    message.setNewReplyTimeText(QStringLiteral("soon"));
    QCOMPARE(message.getNewReplyTimeText(), QStringLiteral("soon"));
    QCOMPARE(message.getNewReplyTime(), Q_INT64_C(1700000000123));

    message.setNewReplyTime(42);
    QCOMPARE(message.getNewReplyTimeText(), QStringLiteral("42"));
}

void TstServicerecords::dingFileJson()
{
    DingFileData file = dingFile(QStringLiteral("f1"), QStringLiteral("说明.txt"), 5000000000);
    file.duration = 9;
    // Compact JSON with keys in sorted order; 5000000000 exceeds 32 bits, so sz is written and
    // read as a 64-bit value.
    QCOMPARE(file.fileToJson(), QStringLiteral("{\"id\":\"f1\",\"n\":\"说明.txt\",\"sz\":5000000000}"));
    QCOMPARE(file.voiceToJson(), QStringLiteral("{\"du\":9,\"id\":\"f1\",\"n\":\"说明.txt\",\"sz\":5000000000}"));

    DingFileData readFile;
    // fileFromJson ignores du and voiceFromJson ignores sz, each reading only its own keys.
    QVERIFY(readFile.fileFromJson(file.voiceToJson()));
    QCOMPARE(readFile.size, Q_INT64_C(5000000000));
    QCOMPARE(readFile.duration, 0);

    DingFileData readVoice;
    QVERIFY(readVoice.voiceFromJson(file.voiceToJson()));
    QCOMPARE(readVoice.name, QStringLiteral("说明.txt"));
    QCOMPARE(readVoice.duration, 9);
    QCOMPARE(readVoice.size, Q_INT64_C(0));
}

void TstServicerecords::dingFileJsonRejectsInvalidText()
{
    DingFileData file = dingFile(QStringLiteral("f1"), QStringLiteral("a"), 1);
    // Text that does not parse makes both readers return false and leaves id and size as they
    // were.
    QVERIFY(!file.fileFromJson(QStringLiteral("{\"id\":")));
    QVERIFY(!file.voiceFromJson(QString()));
    QCOMPARE(file.id, QStringLiteral("f1"));
    QCOMPARE(file.size, Q_INT64_C(1));
}

void TstServicerecords::dingFileJsonWrongTypes()
{
    DingFileData file;
    // Wrongly typed values still return true: id 15 becomes the text "15", the array name reads
    // empty, the text sz reads 0, and du 1e30, outside int range, reads 0.
    QVERIFY(file.fileFromJson(QStringLiteral("{\"id\":15,\"n\":[\"a\"],\"sz\":\"12\"}")));
    QCOMPARE(file.id, QStringLiteral("15"));
    QVERIFY(file.name.isEmpty());
    QCOMPARE(file.size, Q_INT64_C(0));
    QVERIFY(file.voiceFromJson(QStringLiteral("{\"du\":1e30}")));
    QCOMPARE(file.duration, 0);
}

ORVANE_TEST_GUILESS_MAIN(TstServicerecords)
#include "tst_servicerecords.moc"
