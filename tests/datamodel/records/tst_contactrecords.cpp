/*
 * Tests pin down how the contact records VcardInfo, UserBaseData, FriendData and LoginUserData
 * behave when they are copied, assigned, registered and compared. Helpers in the anonymous
 * namespace build a card and a contact with every member set, so that a member lost in a copy
 * shows as a mismatch. initTestCase must run first: it checks the environment and loads the
 * settings of user "alice", and the head-image path of a user picture depends on them.
 * RecordSender and RecordReceiver send records through queued, signature-based connections. The
 * last test installs a local CGlobalData so that the signed-in user can be read back through
 * CommonFun.
 */
#include "CGlobalData.h"
#include "CRecordServices.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "FriendData.h"
#include "LoginUserData.h"
#include "PresenceData.h"
#include "SessionData.h"
#include "SessionSettingData.h"
#include "UserBaseData.h"
#include "VcardInfo.h"

#include <QtTest>

#include <functional>

namespace {

// Only these two paths are kept as both photo name and photo path. Any other name, including
// kDefaultHead in upper case, is resolved through CommonFun::getHeadImagePath, as the headImage
// rows expect.
const QString kDefaultHead = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");
const QString kServerPortrait = QStringLiteral("Resources/images/FriendDetail/ic_portrait_server_90.png");

using Registration = std::function<int()>;

// A card with a distinct value in every member.
VcardInfo fullCard()
{
    // Each value differs from the defaults checked in cardDefaults (versions -1, employee true,
    // admin false), so a member dropped by a copy cannot go unnoticed.
    VcardInfo card;
    card.setUserId(QStringLiteral("u1"));
    card.setNickName(QStringLiteral("Alice"));
    card.setSex(QStringLiteral("女"));
    // The sign holds a backslash followed by n. Copy construction removes that two-character
    // sequence, so a copy of this card reads "helloworld" while an assignment keeps "hello\nworld"
    // with the backslash.
    card.setSign(QStringLiteral("hello\\nworld"));
    card.setOtherPhone(QStringLiteral("555-1"));
    // With the server portrait, photo name and photo path are both the fixed path, so comparisons
    // of this card do not depend on the loaded user settings.
    card.setHeadImage(kServerPortrait);
    card.setLocation(QStringLiteral("Berlin"));
    card.setFullVersion(7);
    card.setVersion(3);
    card.setDepartment(QStringLiteral("Sales"));
    card.setFullDepartment(QStringLiteral("Company/Sales"));
    card.setDuty(QStringLiteral("Lead"));
    card.setUniqueWords(QStringLiteral("sales east"));
    card.setMobile(QStringLiteral("0170"));
    card.setExtension(QStringLiteral("42"));
    card.setEmail(QStringLiteral("a@example.org"));
    card.setLeaderName(QStringLiteral("Bob"));
    card.setLeaderUserId(QStringLiteral("u2"));
    // Both flags are the inverse of their defaults, so a copy that fell back to a default would
    // differ.
    card.setIsEmployee(false);
    card.setEmployeeCode(QStringLiteral("E100"));
    card.setIsAdmin(true);
    card.setNamePY(QStringLiteral("alice"));
    card.setCompanyCode(QStringLiteral("C9"));
    card.setAuthType(2);
    card.setShopName(QStringLiteral("Shop"));
    return card;
}

// Every member but the signature, in a comparable form.
QStringList membersBesidesSign(const VcardInfo &card)
{
    // Numbers and flags are turned into strings so that one QStringList comparison shows which
    // position differs. The sign is left out because copy construction rewrites it. Photo name and
    // path stand in for the head image set on the card.
    return {card.getUserId(), card.getNickName(), card.getSex(), card.getOtherPhone(), card.getPhotoName(),
            card.getPhotoPath(), card.getLocation(), QString::number(card.getFullVersion()),
            QString::number(card.getVersion()), card.getDepartment(), card.getFullDepartment(), card.getDuty(),
            card.getUniqueWords(), card.getMobile(), card.getExtension(), card.getEmail(), card.getLeaderName(),
            card.getLeaderUserId(), QString::number(card.getIsEmployee()), card.getEmployeeCode(),
            QString::number(card.getIsAdmin()), card.getNamePY(), card.getCompanyCode(),
            QString::number(card.getAuthType()), card.getShopName()};
}

// Every FriendData member gets a non-default value, including spareFlag3 false against the true
// that the converting constructors give. The spare text "spare" lets tests show that a copy comes
// out with it empty.
FriendData fullFriend()
{
    FriendData contact;
    contact.setVcardInfo(fullCard());
    contact.setJid(QStringLiteral("alice@im"));
    contact.setSpareText(QStringLiteral("spare"));
    contact.setMySetName(QStringLiteral("Ali"));
    contact.setExtension2(QStringLiteral("ali"));
    contact.setGroupName(QStringLiteral("Team"));
    contact.setGroupId(QStringLiteral("g1"));
    contact.setIsMyFriend(true);
    contact.setIsOutsideFriend(true);
    contact.setFriendGroupName(QStringLiteral("Friends"));
    contact.setExtension1(QStringLiteral("fg1"));
    contact.setSpareFlag3(false);
    return contact;
}

} // namespace

// Lets the std::function registrations travel in a QTest data column; the macro has to stand at
// global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Registration)

// Stands for the program's signals that carry records to queued receivers.
class RecordSender : public QObject
{
    Q_OBJECT

signals:
    // The connections name these signals by SIGNAL/SLOT strings, so each parameter type is matched
    // by its spelled name, and queued delivery needs that name registered with the meta-type
    // system.
    void cardSent(const VcardInfo &card);
    void friendSent(const FriendData &contact);
    void showTypeSent(PresenceData::ePcShowType show);
};

// Each slot stores what it receives and increments received, so the test can wait for all three
// deliveries and then inspect the last value of each kind.
class RecordReceiver : public QObject
{
    Q_OBJECT

public slots:
    void takeCard(const VcardInfo &card)
    {
        this->card = card;
        ++received;
    }
    void takeFriend(const FriendData &contact)
    {
        this->contact = contact;
        ++received;
    }
    void takeShowType(PresenceData::ePcShowType show)
    {
        this->show = show;
        ++received;
    }

public:
    VcardInfo card;
    FriendData contact;
    // Starts as online, unlike the do-not-disturb value that is sent, so a delivery is visible.
    PresenceData::ePcShowType show = PresenceData::PcShowOnline;
    // Counts deliveries over all three slots and stays 0 until the event loop runs the queued
    // calls.
    int received = 0;
};

class TstContactrecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void namesAreRegisteredOnceAtLoad_data();
    void namesAreRegisteredOnceAtLoad();
    void queuedConnectionsDeliverCopies();

    void cardDefaults();
    void cardCopyAndAssignment_data();
    void cardCopyAndAssignment();
    void cardCopyKeepsEveryOtherMember();
    void headImage_data();
    void headImage();
    void headImageOfAUserLiesInTheHeadFolder();
    void uniqueWords_data();
    void uniqueWords();

    void userBaseCopyRefillsFromTheCard();
    void userBaseAssignmentCopiesEverything();
    void friendCopyKeepsOwnMembers();
    void friendConstructors();
    void friendsAreEqualByJid();
    void showName_data();
    void showName();
    void loginUserCopyDropsItsOwnTexts();
    void loginUserReadBackFromGlobalData();

private:
    // Its rootPath is the folder the user head folder is expected to lie under; initTestCase stops
    // the whole test if the environment is not valid.
    CTestEnvironment m_env;
};

void TstContactrecords::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The head-image path of a user's picture lies in the signed-in user's data.
    CUserSetting *setting = CUserSetting::getInstance();
    // The data root is set up before alice's settings are loaded; getDesignHeadImagePath and
    // CommonFun::getHeadImagePath then give folders inside the environment.
    setting->initDataRoot();
    setting->loadUserSetting(QStringLiteral("alice"));
}

void TstContactrecords::namesAreRegisteredOnceAtLoad_data()
{
    // Each row pairs a type name with a lambda that registers the name again, plus whether the
    // type must be an enumeration; only the PresenceData::ePcShowType row expects true.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Registration>("registerAgain");
    QTest::addColumn<bool>("enumeration");

    QTest::newRow("card") << QByteArray("VcardInfo")
                          << Registration([] { return qRegisterMetaType<VcardInfo>("VcardInfo"); }) << false;
    QTest::newRow("contact") << QByteArray("FriendData")
                             << Registration([] { return qRegisterMetaType<FriendData>("FriendData"); }) << false;
    QTest::newRow("contacts") << QByteArray("QList<FriendData>") << Registration([] {
        return qRegisterMetaType<QList<FriendData>>("QList<FriendData>");
    }) << false;
    QTest::newRow("session") << QByteArray("SessionData")
                             << Registration([] { return qRegisterMetaType<SessionData>("SessionData"); }) << false;
    QTest::newRow("sessions") << QByteArray("QList<SessionData>") << Registration([] {
        return qRegisterMetaType<QList<SessionData>>("QList<SessionData>");
    }) << false;
    QTest::newRow("session setting") << QByteArray("SessionSettingData") << Registration([] {
        return qRegisterMetaType<SessionSettingData>("SessionSettingData");
    }) << false;
    QTest::newRow("show type") << QByteArray("PresenceData::ePcShowType") << Registration([] {
        return qRegisterMetaType<PresenceData::ePcShowType>("PresenceData::ePcShowType");
    }) << true;
}

void TstContactrecords::namesAreRegisteredOnceAtLoad()
{
    QFETCH(QByteArray, name);
    QFETCH(Registration, registerAgain);
    QFETCH(bool, enumeration);

    // Known by name before any code of this test asked for the type.
    const int id = QMetaType::type(name);
    QVERIFY(id != QMetaType::UnknownType);
    // Another unit registering the same name gets the same type.
    QCOMPARE(registerAgain(), id);
    // A second registration must also return the same id, and looking the name up afterwards must
    // still give that id, so repeated registration creates no new type.
    QCOMPARE(registerAgain(), id);
    QCOMPARE(QMetaType::type(name), id);
    // The enumeration flag separates the presence show type from the record and list types.
    QCOMPARE(bool(QMetaType::typeFlags(id) & QMetaType::IsEnumeration), enumeration);
}

void TstContactrecords::queuedConnectionsDeliverCopies()
{
    RecordSender sender;
    RecordReceiver receiver;
    // Connected by signature, so only the registered names make them work.
    QVERIFY(connect(&sender, SIGNAL(cardSent(VcardInfo)), &receiver, SLOT(takeCard(VcardInfo)),
                    Qt::QueuedConnection));
    QVERIFY(connect(&sender, SIGNAL(friendSent(FriendData)), &receiver, SLOT(takeFriend(FriendData)),
                    Qt::QueuedConnection));
    QVERIFY(connect(&sender, SIGNAL(showTypeSent(PresenceData::ePcShowType)), &receiver,
                    SLOT(takeShowType(PresenceData::ePcShowType)), Qt::QueuedConnection));

    // Not const, so it can be changed after the emit.
    VcardInfo card = fullCard();
    emit sender.cardSent(card);
    const FriendData contact = fullFriend();
    emit sender.friendSent(contact);
    emit sender.showTypeSent(PresenceData::PcShowDoNotDisturb);
    // Changing the source after the emit must not reach the receiver.
    card.setNickName(QStringLiteral("changed"));
    // Queued calls run only after control returns to the event loop, so nothing has arrived right
    // after the three emits.
    QCOMPARE(receiver.received, 0);

    // QTRY_COMPARE spins the event loop until all three deliveries have arrived or its timeout
    // passes.
    QTRY_COMPARE(receiver.received, 3);
    QCOMPARE(receiver.card.getNickName(), QStringLiteral("Alice"));
    // The delivered card went through copy construction: its escaped line break is gone, and its
    // nick name shows that it was taken at emit time.
    QCOMPARE(receiver.card.getSign(), QStringLiteral("helloworld"));
    QCOMPARE(receiver.contact.getJid(), QStringLiteral("alice@im"));
    QCOMPARE(receiver.contact.getGroupName(), QStringLiteral("Team"));
    // The copy of the contact drops the spare text, as copying UserBaseData does.
    QCOMPARE(receiver.contact.getSpareText(), QString());
    QCOMPARE(receiver.contact.getSign(), QStringLiteral("helloworld"));
    QCOMPARE(receiver.show, PresenceData::PcShowDoNotDisturb);
}

// A default card has both versions at -1, counts as an employee but not as an admin, and has empty
// id and photo fields.
void TstContactrecords::cardDefaults()
{
    const VcardInfo card;
    QCOMPARE(card.getFullVersion(), -1);
    QCOMPARE(card.getVersion(), -1);
    QVERIFY(card.getIsEmployee());
    QVERIFY(!card.getIsAdmin());
    QVERIFY(card.getUserId().isEmpty());
    QVERIFY(card.getPhotoName().isEmpty());
    QVERIFY(card.getPhotoPath().isEmpty());
}

void TstContactrecords::cardCopyAndAssignment_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("copied");

    // Copy construction removes only the two-character sequence backslash-n. A real newline, a
    // backslash before a capital N and a lone backslash stay. For example, "a\\n\nb" (a,
    // backslash, n, newline, b) copies as "a\nb" (a, newline, b).
    QTest::newRow("escaped line break") << "two\\nwords" << "twowords";
    QTest::newRow("several") << "\\na\\nb\\n" << "ab";
    QTest::newRow("real line break") << "two\nlines" << "two\nlines";
    QTest::newRow("both") << "a\\n\nb" << "a\nb";
    QTest::newRow("capital N stays") << "a\\Nb" << "a\\Nb";
    QTest::newRow("lone backslash") << "a\\b" << "a\\b";
    QTest::newRow("empty") << "" << "";
}

void TstContactrecords::cardCopyAndAssignment()
{
    QFETCH(QString, sign);
    QFETCH(QString, copied);

    VcardInfo card;
    card.setSign(sign);

    // Copy construction applies the removal.
    const VcardInfo copy(card);
    QCOMPARE(copy.getSign(), copied);

    VcardInfo assigned;
    // Assignment copies the sign unchanged, escape included.
    assigned = card;
    QCOMPARE(assigned.getSign(), sign);

    // The source itself is never touched.
    QCOMPARE(card.getSign(), sign);
}

// Apart from the sign, copy construction and assignment must both reproduce every member of
// fullCard; the assigned sign must also match the source exactly.
void TstContactrecords::cardCopyKeepsEveryOtherMember()
{
    const VcardInfo card = fullCard();
    const VcardInfo copy(card);
    QCOMPARE(membersBesidesSign(copy), membersBesidesSign(card));
    VcardInfo assigned;
    assigned = card;
    QCOMPARE(membersBesidesSign(assigned), membersBesidesSign(card));
    QCOMPARE(assigned.getSign(), card.getSign());
}

void TstContactrecords::headImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("photoName");
    QTest::addColumn<QString>("photoPath");  // "@" stands for the common helper's head-image path of the name

    // An empty name falls back to kDefaultHead for both fields. The two known paths pass through
    // unchanged. Any other name, with or without a suffix, is kept as photo name and gets the
    // helper's path.
    QTest::newRow("empty") << "" << kDefaultHead << kDefaultHead;
    QTest::newRow("default picture") << kDefaultHead << kDefaultHead << kDefaultHead;
    QTest::newRow("server portrait") << kServerPortrait << kServerPortrait << kServerPortrait;
    QTest::newRow("user picture") << "bob" << "bob" << "@";
    QTest::newRow("with suffix") << "bob.png" << "bob.png" << "@";
    QTest::newRow("shipped avatar") << "05" << "05" << "@";
    QTest::newRow("case differs from the default") << kDefaultHead.toUpper() << kDefaultHead.toUpper() << "@";
}

void TstContactrecords::headImage()
{
    QFETCH(QString, name);
    QFETCH(QString, photoName);
    QFETCH(QString, photoPath);

    // The expected path is computed here because it depends on the settings loaded in
    // initTestCase.
    if (photoPath == QStringLiteral("@"))
        photoPath = CommonFun::getHeadImagePath(name);
    VcardInfo card;
    // A stale path is set first, so each row also shows that setHeadImage replaces the photo path
    // instead of keeping the earlier one.
    card.setPhotoPath(QStringLiteral("stale"));
    card.setHeadImage(name);
    QCOMPARE(card.getPhotoName(), photoName);
    QCOMPARE(card.getPhotoPath(), photoPath);
}

void TstContactrecords::headImageOfAUserLiesInTheHeadFolder()
{
    VcardInfo card;
    card.setHeadImage(QStringLiteral("bob"));
    const QString headFolder = CUserSetting::getInstance()->getDesignHeadImagePath();
    QVERIFY(headFolder.startsWith(m_env.rootPath()));
    // A bare name such as "bob" becomes the head folder followed by "bob.jpg".
    QCOMPARE(card.getPhotoPath(), headFolder + QStringLiteral("bob.jpg"));
}

void TstContactrecords::uniqueWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    // Words are split on spaces only, empty pieces are dropped, and a word is skipped when it
    // repeats a kept word or occurs inside one. So "ab a" keeps only "ab", while "a ab" keeps
    // both. The check is case-sensitive, and a tab is part of a word, so "a\tb a" keeps only
    // "a\tb".
    QTest::newRow("empty") << "" << "";
    QTest::newRow("repeated word") << "sales sales east" << "sales east";
    QTest::newRow("word inside an earlier word") << "ab a" << "ab";
    QTest::newRow("longer word after a shorter") << "a ab" << "a ab";
    QTest::newRow("case-sensitive") << "Sales sales" << "Sales sales";
    QTest::newRow("extra spaces") << "  x  y x " << "x y";
    QTest::newRow("only spaces") << "   " << "";
    QTest::newRow("tab is no separator") << "a\tb a" << "a\tb";
}

void TstContactrecords::uniqueWords()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);

    VcardInfo card;
    card.setUniqueWords(text);
    QCOMPARE(card.getUniqueWords(), stored);
}

void TstContactrecords::userBaseCopyRefillsFromTheCard()
{
    UserBaseData source;
    VcardInfo card;
    card.setSign(QStringLiteral("a\\nb"));
    card.setUserId(QStringLiteral("u7"));
    source.setVcardInfo(card);
    source.setJid(QStringLiteral("u7@im"));
    source.setSpareText(QStringLiteral("spare"));
    source.setMySetName(QStringLiteral("Seven"));
    source.setExtension2(QStringLiteral("seven"));
    // cardSign and cardUserId are given stale values directly. A copy fills them again from the
    // card (raw sign "a\\nb", id "u7") instead of copying them. The copy also drops the spare
    // text, and its sign has the escape removed.
    source.cardSign = QStringLiteral("old sign");
    source.cardUserId = QStringLiteral("old id");

    const UserBaseData copy(source);
    QCOMPARE(copy.getCardSign(), QStringLiteral("a\\nb"));
    QCOMPARE(copy.getCardUserId(), QStringLiteral("u7"));
    QCOMPARE(copy.getSpareText(), QString());
    QCOMPARE(copy.getSign(), QStringLiteral("ab"));
    QCOMPARE(copy.getUserId(), QStringLiteral("u7"));
    QCOMPARE(copy.getJid(), QStringLiteral("u7@im"));
    QCOMPARE(copy.getMySetName(), QStringLiteral("Seven"));
    QCOMPARE(copy.getExtension2(), QStringLiteral("seven"));

    // Reading the card hands out a copy, which follows the card's rule.
    QCOMPARE(source.getVcardInfo().getSign(), QStringLiteral("ab"));
    // The source's own sign still reads raw, because the source itself was never copy-constructed.
    QCOMPARE(source.getSign(), QStringLiteral("a\\nb"));
}

void TstContactrecords::userBaseAssignmentCopiesEverything()
{
    UserBaseData source;
    VcardInfo card;
    card.setSign(QStringLiteral("a\\nb"));
    source.setVcardInfo(card);
    source.setSpareText(QStringLiteral("spare"));
    source.cardSign = QStringLiteral("old sign");

    UserBaseData assigned;
    // Assignment copies every member as it is: the raw sign, the spare text and even the stale
    // cardSign.
    assigned = source;
    QCOMPARE(assigned.getSign(), QStringLiteral("a\\nb"));
    QCOMPARE(assigned.getSpareText(), QStringLiteral("spare"));
    QCOMPARE(assigned.getCardSign(), QStringLiteral("old sign"));
}

void TstContactrecords::friendCopyKeepsOwnMembers()
{
    const FriendData source = fullFriend();
    const FriendData copy(source);
    // FriendData's own members survive copy construction unchanged.
    QCOMPARE(copy.getGroupName(), QStringLiteral("Team"));
    QCOMPARE(copy.getGroupId(), QStringLiteral("g1"));
    QVERIFY(copy.isMyFriend());
    QVERIFY(copy.isOutsideFriend());
    QCOMPARE(copy.getFriendGroupName(), QStringLiteral("Friends"));
    QCOMPARE(copy.getExtension1(), QStringLiteral("fg1"));
    QVERIFY(!copy.getSpareFlag3());
    // The base part by its own rule.
    QCOMPARE(copy.getSpareText(), QString());
    QCOMPARE(copy.getSign(), QStringLiteral("helloworld"));
    // cardSign is refilled from the card's raw sign, while getSign reads the stripped one.
    QCOMPARE(copy.getCardSign(), QStringLiteral("hello\\nworld"));
    QCOMPARE(copy.getMySetName(), QStringLiteral("Ali"));

    // A contact held in a container went through the copy as well.
    QMap<QString, FriendData> cache;
    // QMap::insert copy-constructs the stored value, so the cached contact's sign is already
    // stripped.
    cache.insert(source.getJid(), source);
    QCOMPARE(cache.value(source.getJid()).getSign(), QStringLiteral("helloworld"));
}

void TstContactrecords::friendConstructors()
{
    UserBaseData base;
    base.setJid(QStringLiteral("b@im"));
    base.setSpareText(QStringLiteral("spare"));
    base.setMySetName(QStringLiteral("Bee"));

    // Building from a UserBaseData goes through the base copy, so the spare text is empty. The new
    // contact counts as my friend, has spareFlag3 set, is not an outside friend and has no group.
    const FriendData fromBase(base);
    QCOMPARE(fromBase.getJid(), QStringLiteral("b@im"));
    QCOMPARE(fromBase.getMySetName(), QStringLiteral("Bee"));
    QCOMPARE(fromBase.getSpareText(), QString());
    QVERIFY(fromBase.isMyFriend());
    QVERIFY(fromBase.getSpareFlag3());
    QVERIFY(!fromBase.isOutsideFriend());
    QVERIFY(fromBase.getGroupName().isEmpty());

    // A contact built from a jid alone is not my friend, has spareFlag3 set and holds a default
    // card (version -1).
    const FriendData fromJid(QStringLiteral("c@im"));
    QCOMPARE(fromJid.getJid(), QStringLiteral("c@im"));
    QVERIFY(!fromJid.isMyFriend());
    QVERIFY(fromJid.getSpareFlag3());
    QCOMPARE(fromJid.getVcardInfo().getVersion(), -1);
}

void TstContactrecords::friendsAreEqualByJid()
{
    FriendData first = fullFriend();
    FriendData second(QStringLiteral("alice@im"));
    // == and != look only at the jid: a fully filled contact equals a bare one with the same jid.
    QVERIFY(first == second);
    QVERIFY(!(first != second));

    // The jid comparison is case-sensitive.
    second.setJid(QStringLiteral("ALICE@im"));
    QVERIFY(first != second);

    const QList<FriendData> contacts = {fullFriend()};
    // QList::contains uses operator==, so a bare contact with the same jid finds the full one.
    QVERIFY(contacts.contains(FriendData(QStringLiteral("alice@im"))));
}

void TstContactrecords::showName_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<QString>("employeeCode");
    QTest::addColumn<QString>("shown");

    // The shown name is the first non-empty of remark name, nick name and employee code, and the
    // jid when all three are empty.
    QTest::newRow("remark name first") << "Ali" << "Alice" << "E1" << "Ali";
    QTest::newRow("then nick name") << "" << "Alice" << "E1" << "Alice";
    QTest::newRow("then employee number") << "" << "" << "E1" << "E1";
    QTest::newRow("else the jid") << "" << "" << "" << "alice@im";
}

void TstContactrecords::showName()
{
    QFETCH(QString, remark);
    QFETCH(QString, nickName);
    QFETCH(QString, employeeCode);
    QFETCH(QString, shown);

    FriendData contact(QStringLiteral("alice@im"));
    VcardInfo card;
    card.setNickName(nickName);
    card.setEmployeeCode(employeeCode);
    contact.setVcardInfo(card);
    contact.setMySetName(remark);
    QCOMPARE(contact.getShowName(), shown);
}

void TstContactrecords::loginUserCopyDropsItsOwnTexts()
{
    LoginUserData me;
    me.setJid(QStringLiteral("me@im"));
    me.setLoginText1(QStringLiteral("one"));
    me.setLoginText2(QStringLiteral("two"));

    // Copy construction drops both login texts; assignment keeps them.
    const LoginUserData copy(me);
    QCOMPARE(copy.getJid(), QStringLiteral("me@im"));
    QCOMPARE(copy.getLoginText1(), QString());
    QCOMPARE(copy.getLoginText2(), QString());

    LoginUserData assigned;
    assigned = me;
    QCOMPARE(assigned.getLoginText1(), QStringLiteral("one"));
    QCOMPARE(assigned.getLoginText2(), QStringLiteral("two"));
}

void TstContactrecords::loginUserReadBackFromGlobalData()
{
    // The global data is a local object here, and the employee code is empty before any user is
    // stored.
    CGlobalData data;
    CommonFun::setGlobalData(&data);
    QCOMPARE(CRecordServices::myEmployeeCode(), QString());

    LoginUserData me;
    me.setJid(QStringLiteral("me@im"));
    VcardInfo card;
    card.setEmployeeCode(QStringLiteral("E42"));
    card.setSign(QStringLiteral("x\\ny"));
    me.setVcardInfo(card);
    me.setLoginText1(QStringLiteral("one"));
    CommonFun::setMyData(me);

    // The read-back value went through copy construction, as the empty login text and the stripped
    // sign show.
    const LoginUserData readBack = CommonFun::getEmoticonData();
    QCOMPARE(readBack.getJid(), QStringLiteral("me@im"));
    QCOMPARE(readBack.getLoginText1(), QString());
    QCOMPARE(readBack.getSign(), QStringLiteral("xy"));
    // The records' own employee code comes from the signed-in user's card.
    QCOMPARE(CRecordServices::myEmployeeCode(), QStringLiteral("E42"));

    // CommonFun must not keep pointing at data, which is destroyed when this function returns.
    CommonFun::setGlobalData(nullptr);
}

ORVANE_TEST_GUILESS_MAIN(TstContactrecords)
#include "tst_contactrecords.moc"
