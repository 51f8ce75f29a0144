/*
 * Checks the group record (MucData), the group member record (MucMemberData) and the vote option
 * JSON helper with Qt Test. Most checks come in pairs: a `_data` slot declares columns and rows,
 * and the slot with the same name reads each row with QFETCH. `sampleGroup` supplies one fixed
 * group, and the content and manager tests change a copy of it. `m_environment` is a member of the
 * test object, so it exists for the whole run of every slot.
 */
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "MucData.h"
#include "MucMemberData.h"
#include "MucTopicInfoData.h"
#include "VoteCreateData.h"
#include "VoteInfoData.h"
#include "VoteOptionSelectInfo.h"

#include <QtTest>

namespace {

using MucChange = void (*)(MucData &);

// Path that `memberHead` expects `setMemberHead` to store, both when the name is empty and when
// the name is this path itself.
const QString kDefaultMemberHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");

// Fixed group with owner "owner" and administrators "a" then "b". `managerJid` is left unset, so
// `getManagerJid` falls back to the owner until something sets it.
MucData sampleGroup()
{
    MucData muc(QStringLiteral("room1@muc"));
    muc.roomName = QStringLiteral("Sales");
    muc.namePY = QStringLiteral("sales");
    muc.ownerJid = QStringLiteral("owner");
    muc.memberCount = QStringLiteral("12");
    muc.subOwners = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    return muc;
}

// The option without a picture is built with an empty `objectId`, and `voteOptionsJson` writes it
// as "".
VoteOptionData option(const QString &title, const QString &objectId)
{
    VoteOptionData data;
    data.title = title;
    data.objectId = objectId;
    return data;
}

} // namespace

// Registering the function-pointer type lets a `QTest` column hold a captureless lambda that
// changes one field of a group.
Q_DECLARE_METATYPE(MucChange)

class TstGrouprecords : public QObject
{
    Q_OBJECT

private slots:
    void newGroupDefaults();
    void managerFallsBackToOwner();
    void sameContent_data();
    void sameContent();
    void storedFlags_data();
    void storedFlags();
    void registeredNamesCarryRecords_data();
    void registeredNamesCarryRecords();

    void memberHead_data();
    void memberHead();
    void showName_data();
    void showName();

    void voteOptionsJson_data();
    void voteOptionsJson();

private:
    CTestEnvironment m_environment;
};

// A group built only from a jid keeps the same defaults as a default-built one; `maxUsers` stays
// 1500 in both cases.
void TstGrouprecords::newGroupDefaults()
{
    const MucData muc;
    QCOMPARE(muc.maxUsers, 1500);
    QCOMPARE(muc.version, QStringLiteral("-1"));
    QCOMPARE(muc.getHeadImage(), QStringLiteral("Resources/images/CommonCtrls/zelk_muchead_max.png"));
    QCOMPARE(muc.classify, 0);
    QVERIFY(!muc.ownerFlag && !muc.ownerFlag2 && muc.ownerFlag3);
    QVERIFY(muc.noticeFlag && muc.noticeFlag2);
    QVERIFY(!muc.isOpenBarCode && !muc.isChatDisable);
    QVERIFY(muc.roomJid.isEmpty());

    QCOMPARE(MucData(QStringLiteral("r@muc")).roomJid, QStringLiteral("r@muc"));
    QCOMPARE(MucData(QStringLiteral("r@muc")).maxUsers, 1500);

    const MucMemberData member(QStringLiteral("m1"));
    QCOMPARE(member.memberJid, QStringLiteral("m1"));
    QCOMPARE(member.smallVersion, -1);
    QVERIFY(member.isEmployee && !member.isMyFriend && !member.isOutsideFriend);
}

// The manager reads as the owner until `setManagerJid` runs. The administrator list comes back in
// the order it was stored.
void TstGrouprecords::managerFallsBackToOwner()
{
    MucData muc = sampleGroup();
    QCOMPARE(muc.getManagerJid(), QStringLiteral("owner"));
    muc.setManagerJid(QStringLiteral("boss"));
    QCOMPARE(muc.getManagerJid(), QStringLiteral("boss"));
    QCOMPARE(muc.getAdminList(), (QStringList{"a", "b"}));
}

// The true rows change fields that `sameContent` ignores: jid, pinyin, version and notice text.
// They also set a manager that equals the owner, which matches the fallback. The false rows change
// a field that is compared. Swapping "a" and "b" counts as a difference, so the administrator
// comparison depends on order.
void TstGrouprecords::sameContent_data()
{
    QTest::addColumn<MucChange>("change");
    QTest::addColumn<bool>("same");

    QTest::newRow("another jid") << MucChange([](MucData &m) { m.roomJid = QStringLiteral("room2@muc"); }) << true;
    QTest::newRow("another pinyin") << MucChange([](MucData &m) { m.namePY = QStringLiteral("xs"); }) << true;
    QTest::newRow("another version") << MucChange([](MucData &m) { m.version = QStringLiteral("9"); }) << true;
    QTest::newRow("another notice") << MucChange([](MucData &m) { m.noticecontent = QStringLiteral("hi"); }) << true;
    QTest::newRow("manager named as the owner")
        << MucChange([](MucData &m) { m.managerJid = QStringLiteral("owner"); }) << true;
    QTest::newRow("another name") << MucChange([](MucData &m) { m.roomName = QStringLiteral("Ops"); }) << false;
    QTest::newRow("another manager") << MucChange([](MucData &m) { m.managerJid = QStringLiteral("boss"); }) << false;
    QTest::newRow("another picture extra")
        << MucChange([](MucData &m) { m.headImageExtra = QStringLiteral("x"); }) << false;
    QTest::newRow("auto release") << MucChange([](MucData &m) { m.isAutoRelease = true; }) << false;
    QTest::newRow("inner group") << MucChange([](MucData &m) { m.isInnerMuc = true; }) << false;
    QTest::newRow("member limit") << MucChange([](MucData &m) { m.maxUsers = 500; }) << false;
    QTest::newRow("chat disabled") << MucChange([](MucData &m) { m.isChatDisable = true; }) << false;
    QTest::newRow("administrators reordered")
        << MucChange([](MucData &m) { m.subOwners = QStringList{"b", "a"}; }) << false;
    QTest::newRow("administrator added")
        << MucChange([](MucData &m) { m.subOwners << QStringLiteral("c"); }) << false;
}

// Both call directions are checked, so `sameContent` must be symmetric. `sameGroup` must depend on
// `roomJid` alone, so it is true for every row except "another jid".
void TstGrouprecords::sameContent()
{
    QFETCH(MucChange, change);
    QFETCH(bool, same);

    const MucData original = sampleGroup();
    MucData changed = original;
    change(changed);
    QCOMPARE(original.sameContent(changed), same);
    QCOMPARE(changed.sameContent(original), same);
    QCOMPARE(original.sameGroup(changed), original.roomJid == changed.roomJid);
}

// Only the exact text "T" reads as true. "t" and "TRUE" both read as false, so the match is
// case-sensitive and exact.
void TstGrouprecords::storedFlags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");

    QTest::newRow("T") << "T" << true;
    QTest::newRow("lower-case t") << "t" << false;
    QTest::newRow("F") << "F" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("word") << "TRUE" << false;
}

// Writing a flag and reading it back must give the same flag, and `flagToText` writes only "T" or
// "F".
void TstGrouprecords::storedFlags()
{
    QFETCH(QString, text);
    QFETCH(bool, flag);

    QCOMPARE(MucData::textToFlag(text), flag);
    QCOMPARE(MucData::textToFlag(MucData::flagToText(flag)), flag);
    QCOMPARE(MucData::flagToText(flag), flag ? QStringLiteral("T") : QStringLiteral("F"));
}

// Each row pairs the type name as written with the compile-time id. They match only if the type
// was registered under exactly that name.
void TstGrouprecords::registeredNamesCarryRecords_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("typeId");

    QTest::newRow("MucData") << QByteArray("MucData") << qMetaTypeId<MucData>();
    QTest::newRow("MucTopicInfoData") << QByteArray("MucTopicInfoData") << qMetaTypeId<MucTopicInfoData>();
    QTest::newRow("QList<MucData>") << QByteArray("QList<MucData>") << qMetaTypeId<QList<MucData>>();
    QTest::newRow("MucMemberData") << QByteArray("MucMemberData") << qMetaTypeId<MucMemberData>();
    QTest::newRow("QList<MucMemberData>")
        << QByteArray("QList<MucMemberData>") << qMetaTypeId<QList<MucMemberData>>();
    QTest::newRow("VoteCreateData") << QByteArray("VoteCreateData") << qMetaTypeId<VoteCreateData>();
    QTest::newRow("VoteInfoData") << QByteArray("VoteInfoData") << qMetaTypeId<VoteInfoData>();
    QTest::newRow("QList<VoteInfoData>") << QByteArray("QList<VoteInfoData>") << qMetaTypeId<QList<VoteInfoData>>();
    QTest::newRow("VoteOptionSelectInfo") << QByteArray("VoteOptionSelectInfo") << qMetaTypeId<VoteOptionSelectInfo>();
    QTest::newRow("QList<VoteOptionSelectInfo>")
        << QByteArray("QList<VoteOptionSelectInfo>") << qMetaTypeId<QList<VoteOptionSelectInfo>>();
}

// Looking a type up by its name must give the registered id, and the id must be able to build and
// then free a default record.
void TstGrouprecords::registeredNamesCarryRecords()
{
    QFETCH(QByteArray, name);
    QFETCH(int, typeId);

    QCOMPARE(QMetaType::type(name.constData()), typeId);

    // A record built from the name alone, as a queued connection does.
    void *record = QMetaType::create(typeId);
    QVERIFY(record);
    QMetaType::destroy(typeId, record);
}

// An empty name and the default path both store the default path. Any other name is stored exactly
// as given, suffix included.
void TstGrouprecords::memberHead_data()
{
    QTest::addColumn<QString>("pictureName");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("defaultPicture");

    QTest::newRow("no picture") << "" << kDefaultMemberHead << true;
    QTest::newRow("default picture") << kDefaultMemberHead << kDefaultMemberHead << true;
    QTest::newRow("own picture") << "bob" << "bob" << false;
    QTest::newRow("own picture with suffix") << "bob.png" << "bob.png" << false;
}

// `memberHeadPath` starts as "stale" so that every row proves `setMemberHead` overwrites it. For a
// picture of the member's own, the path must come from `CommonFun::getHeadImagePath` and must not
// equal the default.
void TstGrouprecords::memberHead()
{
    QFETCH(QString, pictureName);
    QFETCH(QString, storedName);
    QFETCH(bool, defaultPicture);

    MucMemberData member(QStringLiteral("m1"));
    member.memberHeadPath = QStringLiteral("stale");
    member.setMemberHead(pictureName);
    QCOMPARE(member.getMemberHead(), storedName);
    if (defaultPicture) {
        QCOMPARE(member.memberHeadPath, kDefaultMemberHead);
    } else {
        QCOMPARE(member.memberHeadPath, CommonFun::getHeadImagePath(pictureName));
        QVERIFY(member.memberHeadPath != kDefaultMemberHead);
    }
}

// The rows fix the order in which a display name is chosen: remark, then card (only when
// `preferCard` is set), then nick, then account, then the jid. The row "card only, not preferred"
// shows that an unpreferred card is never used later as a fallback: the result skips straight to
// the jid.
void TstGrouprecords::showName_data()
{
    // The member's name fields are filled with their own key ("remark",
    // "card", "nick", "account"); the pinyin fields with the key and "-py".
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<bool>("preferCard");
    QTest::addColumn<QString>("source");

    const QStringList all{"remark", "card", "nick", "account"};
    QTest::newRow("remark first") << all << true << "remark";
    QTest::newRow("card preferred") << QStringList{"card", "nick", "account"} << true << "card";
    QTest::newRow("card not preferred") << QStringList{"card", "nick", "account"} << false << "nick";
    QTest::newRow("preferred card empty") << QStringList{"nick", "account"} << true << "nick";
    QTest::newRow("account only") << QStringList{"account"} << true << "account";
    QTest::newRow("card only, not preferred") << QStringList{"card"} << false << "jid";
    QTest::newRow("nothing") << QStringList() << true << "jid";
}

// `value` returns the key with its suffix when the row lists that key, and an empty string
// otherwise. For example, "card" with "-py" gives "card-py", or "" if "card" is missing from the
// row.
void TstGrouprecords::showName()
{
    QFETCH(QStringList, filled);
    QFETCH(bool, preferCard);
    QFETCH(QString, source);

    const auto value = [&filled](const char *key, const char *suffix) {
        const QString name = QLatin1String(key);
        return filled.contains(name) ? name + QLatin1String(suffix) : QString();
    };
    MucMemberData member(QStringLiteral("jid"));
    member.mysetname = value("remark", "");
    member.extension2 = value("remark", "-py");
    member.mucsignature = value("card", "");
    member.mucsignaturePY = value("card", "-py");
    member.name = value("nick", "");
    member.namePY = value("nick", "-py");
    member.accountNo = value("account", "");

    // The account and the jid have no pinyin field, so for them the pinyin name equals the display
    // name. Every other source gains "-py".
    const bool shared = source == QLatin1String("account") || source == QLatin1String("jid");
    QCOMPARE(member.getShowName(preferCard), source);
    QCOMPARE(member.getShowNamePY(preferCard), shared ? source : source + QStringLiteral("-py"));
}

// An empty list is written as "null\n". A non-empty list is written with three-space indents, keys
// in alphabetical order and a trailing newline.
void TstGrouprecords::voteOptionsJson_data()
{
    QTest::addColumn<QList<VoteOptionData>>("options");
    QTest::addColumn<QString>("json");

    QTest::newRow("no options") << QList<VoteOptionData>() << "null\n";
    QTest::newRow("two options, one without picture")
        << QList<VoteOptionData>{option("Yes", "obj-1"), option("No", QString())}
        << "[\n"
           "   {\n"
           "      \"objectId\" : \"obj-1\",\n"
           "      \"title\" : \"Yes\"\n"
           "   },\n"
           "   {\n"
           "      \"objectId\" : \"\",\n"
           "      \"title\" : \"No\"\n"
           "   }\n"
           "]\n";
}

// The `::` prefix reaches the free function. Without it, the slot with the same name would hide
// that function inside this member.
void TstGrouprecords::voteOptionsJson()
{
    QFETCH(QList<VoteOptionData>, options);
    QFETCH(QString, json);

    QCOMPARE(::voteOptionsJson(options), json);
}

ORVANE_TEST_GUILESS_MAIN(TstGrouprecords)
#include "tst_grouprecords.moc"
