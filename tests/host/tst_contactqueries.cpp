/*
 * Tests the MainEventProcess queries and senders that deal with contacts, groups, agents and head
 * images. init gives every test a fresh CGlobalData, registers it through CommonFun, and installs
 * recorders for four plugins; cleanup undoes these steps in reverse order. Queries answered from
 * the CommonFun cache must send nothing. Queries the cache cannot answer must send one event and
 * copy the record whose address comes back in the reply. Without an answer they return defaults.
 * getHeadImagePath either keeps the given path or swaps in a built-in image chosen by kind, and it
 * posts 4641 or 4642 requests, which the tests flush with deliverPosted before checking the
 * journal.
 */
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Every contact built here belongs to group "Sales", so reading the group name shows the record
// came from this cache entry.
FriendData contact(const QString &jid, bool isMyFriend)
{
    FriendData data(jid);
    data.setGroupName(QStringLiteral("Sales"));
    data.setIsMyFriend(isMyFriend);
    return data;
}

// Builds a group record holding only a room jid and a name.
MucData group(const QString &roomJid, const QString &name)
{
    MucData data;
    data.setRoomJid(roomJid);
    data.setRoomName(name);
    return data;
}

// Writes three bytes so the file exists on disk. Returns an empty string if the file cannot be
// opened or the write comes up short, and callers check for that.
QString writeFile(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("png") != 3)
        return {};
    return path;
}

// The fallback image for kind 0, for the kinds the table does not list (7 and -1), and for a path
// that only looks like a program image.
const QString kContactImage = QStringLiteral("Resources/images/FriendDetail/defaultHead.png");
// Expected as the fallback for kinds 4 and 5. It is also the built-in path that
// shippedImagesAreKept passes in with kind 3.
const QString kCustomerImage = QStringLiteral("Resources/images/CommonCtrls/zelk_customer.png");

} // namespace

class TstContactqueries : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachSenderSendsOneEvent_data();
    void eachSenderSendsOneEvent();

    void cacheHitAsksNobody();
    void cacheMissAsksOnceAndCopiesTheReply();
    void agentRecordIsCopiedFromTheReply();
    void queriesWithoutAnswerGiveDefaults_data();
    void queriesWithoutAnswerGiveDefaults();
    void recordOf4602IsAHeapCopyPerEvent();

    void shippedImagesAreKept_data();
    void shippedImagesAreKept();
    void missingImageFallsBackByKind_data();
    void missingImageFallsBackByKind();
    void missingImageIsAskedForEveryCall();
    void emptyPathAsksNothing();
    void existingContactImageIsOfferedOnce();
    void existingImageOfOtherKindsIsNeverOffered_data();
    void existingImageOfOtherKindsIsNeverOffered();

private:
    // Returns null for a plugin id that init did not install.
    CBusRecorder *recorder(const char *id) const { return m_recorders.value(QLatin1String(id)); }

    std::unique_ptr<CGlobalData> m_data;
    QHash<QString, CBusRecorder *> m_recorders;
};

void TstContactqueries::init()
{
    // A new cache for each test keeps friends and groups from one test out of the next.
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    // installEach returns the recorders keyed by plugin id, which is how recorder() finds them.
    m_recorders =
        CBusRecorder::installEach({PLUGIN_ID_USERDATA, PLUGIN_ID_CONTACTS, PLUGIN_ID_CHAT, PLUGIN_ID_PELLITVIEW});
}

void TstContactqueries::cleanup()
{
    CBusRecorder::reset();
    m_recorders.clear();
    // The global pointer is cleared before the data is destroyed, so CommonFun never holds a
    // pointer to freed data.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstContactqueries::eachSenderSendsOneEvent_data()
{
    addSenderColumns();
    const QString bob = QStringLiteral("bob@x");
    const QString none;
    const bool sync = false;
    using M = MainEventProcess;
    using P = CEventPayload;

    // The cache starts empty in every test, so 4157 and 4338 go out over the bus as synchronous
    // events with a null source.
    addSenderRow("4157 friend, cache miss", [=] { M::getFriendData(bob); },
                 {4157, PLUGIN_ID_USERDATA, P::write(bob), sync, none});
    addSenderRow("4338 is friend, cache miss", [=] { M::isFriend(bob); },
                 {4338, PLUGIN_ID_USERDATA, P::write(bob), sync, none});
    addSenderRow("4422 group, cache miss", [] { M::getMucData(QStringLiteral("g1")); },
                 {4422, PLUGIN_ID_CHAT, P::write(QStringLiteral("g1"))});
    addSenderRow("4458 member name",
                 [] { M::getGroupMemberName(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Nick")); },
                 {4458, PLUGIN_ID_CHAT, P::write(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Nick"))});
    addSenderRow("4756 check database", [=] { M::checkDatabase(bob); }, {4756, PLUGIN_ID_USERDATA, P::write(bob)});
    const QStringList ids{QStringLiteral("a@x"), QStringLiteral("b@x")};
    const QStringList versions{QStringLiteral("3"), QStringLiteral("0")};
    // Card requests are the only rows here expected to be asynchronous.
    addSenderRow("4159 cards", [=] { M::requestVcard(ids, versions, true); },
                 {4159, PLUGIN_ID_CONTACTS, P::write(ids, versions, true), true});
    addSenderRow("4158 card from contacts", [=] { M::requestVcardFromContacts(bob); },
                 {4158, PLUGIN_ID_CONTACTS, P::write(bob), sync, none});
    addSenderRow("4365 confirm warning", [] { M::confirmWarning(QStringLiteral("w1"), true); },
                 {4365, PLUGIN_ID_CONTACTS, P::write(QStringLiteral("w1"), true)});
    addSenderRow("4201 query", [] { M::query4201(QStringLiteral("t")); },
                 {4201, PLUGIN_ID_PELLITVIEW, P::write(QStringLiteral("t"))});
    // The expected event has no payload, so 4366 must send an empty one.
    addSenderRow("4366 query", [] { M::query4366(); }, {4366, PLUGIN_ID_CONTACTS});
    // -1 must arrive as the 8-byte qint64 -1.
    addSenderRow("4343 keeps the sign", [] { M::send4343(-1); }, {4343, PLUGIN_ID_CONTACTS, P::write(qint64(-1))});
    addSenderRow("4494", [] { M::send4494(true); }, {4494, PLUGIN_ID_CONTACTS, P::write(true)});
}

void TstContactqueries::eachSenderSendsOneEvent()
{
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

// Friend and group records are read from the cache set up here.
void TstContactqueries::cacheHitAsksNobody()
{
    const QString ann = QStringLiteral("ann@x");
    const QString cy = QStringLiteral("cy@x");
    CommonFun::setFriendMap({{ann, contact(ann, true)}, {cy, contact(cy, false)}});
    CommonFun::updateMucs({{QStringLiteral("g1"), group(QStringLiteral("g1"), QStringLiteral("Team"))}});
    // Answers that would contradict the cache if anybody asked.
    recorder(PLUGIN_ID_USERDATA)->answer(4338, CEventPayload::write(true));

    QCOMPARE(MainEventProcess::getFriendData(ann).getJid(), ann);
    QCOMPARE(MainEventProcess::getFriendData(ann).getGroupName(), QStringLiteral("Sales"));
    QVERIFY(MainEventProcess::isFriend(ann));
    QVERIFY(!MainEventProcess::isFriend(cy));
    QCOMPARE(MainEventProcess::getMucData(QStringLiteral("g1")).getRoomName(), QStringLiteral("Team"));

    QVERIFY(CBusRecorder::journal().isEmpty());
}

// ann is cached but bob and g2 are not, so each query for them must go out over the bus. Answers
// 4157 and 4422 carry the addresses of local records.
void TstContactqueries::cacheMissAsksOnceAndCopiesTheReply()
{
    CommonFun::setFriendMap({{QStringLiteral("ann@x"), contact(QStringLiteral("ann@x"), true)}});
    FriendData held = contact(QStringLiteral("bob@x"), true);
    held.setMySetName(QStringLiteral("Bobby"));
    MucData heldGroup = group(QStringLiteral("g2"), QStringLiteral("Ops"));
    recorder(PLUGIN_ID_USERDATA)->answer(4157, addressPayload(&held));
    recorder(PLUGIN_ID_USERDATA)->answer(4338, CEventPayload::write(true));
    recorder(PLUGIN_ID_CHAT)->answer(4422, addressPayload(&heldGroup));

    const FriendData bob = MainEventProcess::getFriendData(QStringLiteral("bob@x"));
    const MucData ops = MainEventProcess::getMucData(QStringLiteral("g2"));
    // The originals are changed after the calls return. The results keep "Bobby" and "Ops", so
    // they are copies and not references.
    held.setMySetName(QStringLiteral("changed later"));
    heldGroup.setRoomName(QStringLiteral("changed later"));

    QCOMPARE(bob.getJid(), QStringLiteral("bob@x"));
    QCOMPARE(bob.getMySetName(), QStringLiteral("Bobby"));
    QCOMPARE(ops.getRoomName(), QStringLiteral("Ops"));
    // Fetching bob's data does not make isFriend a cache hit. The 4338 count of one, and three
    // events in all, show that each call asked exactly once.
    QVERIFY(MainEventProcess::isFriend(QStringLiteral("bob@x")));
    QCOMPARE(CBusRecorder::events(4157).size(), 1);
    QCOMPARE(CBusRecorder::events(4422).size(), 1);
    QCOMPARE(CBusRecorder::events(4338).size(), 1);
    QCOMPARE(CBusRecorder::journal().size(), 3);
}

// The agent record is read through the address in the 4756 reply, including its list of work
// groups.
void TstContactqueries::agentRecordIsCopiedFromTheReply()
{
    AgentData held;
    held.setAgentJid(QStringLiteral("agent@x"));
    held.setWorkGroupId({QStringLiteral("w1"), QStringLiteral("w2")});
    recorder(PLUGIN_ID_USERDATA)->answer(4756, addressPayload(&held));

    const AgentData agent = MainEventProcess::checkDatabase(QStringLiteral("me@x"));

    QCOMPARE(agent.getAgentJid(), QStringLiteral("agent@x"));
    QCOMPARE(agent.getWorkGroupId(), (QStringList{QStringLiteral("w1"), QStringLiteral("w2")}));
}

// One row removes every receiver; the other keeps the receivers but gives them no answers.
void TstContactqueries::queriesWithoutAnswerGiveDefaults_data()
{
    QTest::addColumn<bool>("receivers");
    QTest::newRow("no receiver") << false;
    QTest::newRow("receivers do not answer") << true;
}

// Each query must fall back to an empty or false value in both setups, never to a value left over
// from elsewhere.
void TstContactqueries::queriesWithoutAnswerGiveDefaults()
{
    QFETCH(bool, receivers);
    if (!receivers)
        CBusRecorder::reset();

    QVERIFY(MainEventProcess::getFriendData(QStringLiteral("bob@x")).getJid().isEmpty());
    QVERIFY(!MainEventProcess::isFriend(QStringLiteral("bob@x")));
    QVERIFY(MainEventProcess::getMucData(QStringLiteral("g1")).getRoomJid().isEmpty());
    QVERIFY(MainEventProcess::checkDatabase(QStringLiteral("me@x")).getAgentJid().isEmpty());
    QVERIFY(MainEventProcess::getGroupMemberName(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("n"))
                .isEmpty());
    QVERIFY(MainEventProcess::query4366().isEmpty());
    QVERIFY(!MainEventProcess::query4201(QStringLiteral("t")));
}

void TstContactqueries::recordOf4602IsAHeapCopyPerEvent()
{
    // The record is filled with "1", "2" and so on, so each slot holds a distinct value to
    // compare.
    MainEventProcess::Record4602 record;
    for (int i = 0; i < int(record.size()); ++i)
        record[size_t(i)] = QString::number(i + 1);

    // Both posts go to PLUGIN_ID_CONTACTS as async events with source PLUGIN_ID_KESTOVIEW.
    const QStringList seen = CBusRecorder::journalAfter([&record] {
        MainEventProcess::post4602(record);
        MainEventProcess::post4602(record);
    });

    // The receiver owns what it got.
    using Owned = std::unique_ptr<MainEventProcess::Record4602>;
    // Each address becomes a unique_ptr, so the test frees both copies even when a check fails.
    auto take = [](const RecordedEvent &event) {
        return Owned(std::get<0>(CEventPayload::read<AddressOf<MainEventProcess::Record4602>>(event.payload)));
    };
    const Owned first = take(CBusRecorder::journal().value(0));
    const Owned second = take(CBusRecorder::journal().value(1));
    QCOMPARE(seen, describe({{4602, PLUGIN_ID_CONTACTS, addressPayload(first.get()), true, PLUGIN_ID_KESTOVIEW},
                             {4602, PLUGIN_ID_CONTACTS, addressPayload(second.get()), true, PLUGIN_ID_KESTOVIEW}}));
    QVERIFY(first && second);
    // Two posts of the same record must give two heap objects with equal contents.
    QVERIFY(first != second);
    QCOMPARE(*first, record);
    QCOMPARE(*second, record);
}

// These paths are returned unchanged and nothing is posted, even when the file does not exist
// (first row) and whatever the kind.
void TstContactqueries::shippedImagesAreKept_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::newRow("missing image of the program") << QStringLiteral("Resources/images/none/gone.png") << 0;
    QTest::newRow("system avatar, full path") << QStringLiteral("/opt/app/Resources/SystemAvatar/3.jpg") << 1;
    QTest::newRow("built-in image of another kind") << kCustomerImage << 3;
}

void TstContactqueries::shippedImagesAreKept()
{
    QFETCH(QString, path);
    QFETCH(int, kind);

    QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("ann@x"), path, kind, QString()), path);
    // Posted events are delivered before the check, so an empty journal also rules out queued
    // requests.
    CBusRecorder::deliverPosted();
    QVERIFY(CBusRecorder::journal().isEmpty());
}

// Maps each kind to its fallback when the file is missing: 0 to contact, 1 to group, 2 to server,
// 3 to public, 4 and 5 to customer, and 7 or -1 to contact.
void TstContactqueries::missingImageFallsBackByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0 contact") << 0 << QStringLiteral("a.png") << kContactImage;
    QTest::newRow("1 group") << 1 << QStringLiteral("b.png")
                               << QStringLiteral("Resources/images/CommonCtrls/zelk_muchead_max.png");
    QTest::newRow("2 server") << 2 << QStringLiteral("c.png")
                                << QStringLiteral("Resources/images/FriendDetail/ic_portrait_server_90.png");
    QTest::newRow("3 public") << 3 << QStringLiteral("d.png")
                                << QStringLiteral("Resources/images/FriendDetail/ic_portrait_public.png");
    QTest::newRow("4 customer") << 4 << QStringLiteral("e.png") << kCustomerImage;
    QTest::newRow("5 customer too") << 5 << QStringLiteral("f.png") << kCustomerImage;
    QTest::newRow("7 contact image") << 7 << QStringLiteral("g.png") << kContactImage;
    QTest::newRow("-1 contact image") << -1 << QStringLiteral("h.png") << kContactImage;
    // Only the exact spelling marks a program image.
    QTest::newRow("lower-case resources folder") << 0 << QStringLiteral("resources/images/x.png") << kContactImage;
}

void TstContactqueries::missingImageFallsBackByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is never created in the temporary directory, so the path is missing.
    const QString path = dir.filePath(fileName);

    QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("app7"), path, kind, QStringLiteral("v2")), expected);
    CBusRecorder::deliverPosted();

    // The 4641 request carries the jid, the bare file name, the full path, the kind and the
    // version. For the lower-case row, QFileInfo reduces "resources/images/x.png" to "x.png".
    const QByteArray asked =
        CEventPayload::write(QStringLiteral("app7"), QFileInfo(fileName).fileName(), path, kind, QStringLiteral("v2"));
    QCOMPARE(describe(CBusRecorder::journal()), describe({4641, PLUGIN_ID_CONTACTS, asked, true}));
}

// A missing image is not remembered. Three calls post three 4641 requests and add no jid to the
// head image list.
void TstContactqueries::missingImageIsAskedForEveryCall()
{
    const QString path = QStringLiteral("/nonexistent/head/ann.png");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("ann@x"), path, 0, QString()), kContactImage);
    CBusRecorder::deliverPosted();

    QCOMPARE(CBusRecorder::events(4641).size(), 3);
    QCOMPARE(CBusRecorder::journal().size(), 3);
    QVERIFY(CommonFun::getHeadImageJids().isEmpty());
}

// An empty path gets the kind's fallback (customer for 4) and posts no request.
void TstContactqueries::emptyPathAsksNothing()
{
    QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("ann@x"), QString(), 4, QString()), kCustomerImage);
    CBusRecorder::deliverPosted();
    QVERIFY(CBusRecorder::journal().isEmpty());
}

// An existing kind-0 image is returned as given and offered once per jid with 4642. The second ann
// call adds nothing, and the jid list records the order of first offers.
void TstContactqueries::existingContactImageIsOfferedOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString annPath = writeFile(dir, QStringLiteral("ann.png"));
    const QString bobPath = writeFile(dir, QStringLiteral("bob.png"));
    QVERIFY(!annPath.isEmpty() && !bobPath.isEmpty());

    for (int i = 0; i < 2; ++i)
        QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("ann@x"), annPath, 0, QString()), annPath);
    QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("bob@x"), bobPath, 0, QString()), bobPath);
    // The list is compared exactly.
    QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("ANN@x"), annPath, 0, QString()), annPath);
    CBusRecorder::deliverPosted();

    auto offer = [](const char *jid, const QString &path) {
        return ExpectedEvent{4642, PLUGIN_ID_CONTACTS, CEventPayload::write(QString::fromLatin1(jid), path), true};
    };
    QCOMPARE(describe(CBusRecorder::journal()),
             describe({offer("ann@x", annPath), offer("bob@x", bobPath), offer("ANN@x", annPath)}));
    QCOMPARE(CommonFun::getHeadImageJids(),
             (QStringList{QStringLiteral("ann@x"), QStringLiteral("bob@x"), QStringLiteral("ANN@x")}));
}

// Covers kinds 1 to 5, the known kinds other than contact.
void TstContactqueries::existingImageOfOtherKindsIsNeverOffered_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 1; kind <= 5; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

void TstContactqueries::existingImageOfOtherKindsIsNeverOffered()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("app.png"));
    QVERIFY(!path.isEmpty());

    // An existing file of these kinds is returned unchanged, with no 4642 offer and no jid
    // recorded.
    QCOMPARE(MainEventProcess::getHeadImagePath(QStringLiteral("app7"), path, kind, QString()), path);
    CBusRecorder::deliverPosted();

    QVERIFY(CBusRecorder::journal().isEmpty());
    QVERIFY(CommonFun::getHeadImageJids().isEmpty());
}

ORVANE_TEST_MAIN(TstContactqueries)
#include "tst_contactqueries.moc"
