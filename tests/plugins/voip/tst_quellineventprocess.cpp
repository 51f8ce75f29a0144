#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CMainProgramRecorder.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "EventManager.h"
#include "QuellinEventProcess.h"
#include "QuellinMessageProcess.h"

#include <QtTest>

#include <memory>

using namespace BusGuids;

namespace {

// Every event the plug-in sends comes from it, except where a row says otherwise.
ExpectedEvent fromQuellin(int messageId, const QString &target, const QByteArray &payload, bool async = false)
{
    return {messageId, target, payload, async, quellin};
}

// A user id whose request payload is eight bytes long, exactly as long as
// an address: an unanswered request must still not be read as one.
const QString kEightByteId = QStringLiteral("ab");

} // namespace

class TstQuellinEventProcess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendsOneEvent_data();
    void sendsOneEvent();
    void payloadsKeepTheirWireTypes();
    void friendDataFromCacheSendsNothing();
    void friendDataFromAnswer_data();
    void friendDataFromAnswer();
    void friendDataWithNobodyLoaded();
    void membersToAdd();
    void withoutBusNothingIsSent();

private:
    std::unique_ptr<CTestLog> m_log;
    std::unique_ptr<CMainProgramRecorder> m_mainProgram;
    QHash<QString, CBusRecorder *> m_partners;
};

void TstQuellinEventProcess::init()
{
    m_log = std::make_unique<CTestLog>();
    m_mainProgram = std::make_unique<CMainProgramRecorder>();
    // Every partner of the plug-in listens, so a stray delivery shows.
    m_partners = CBusRecorder::installEach({kestoview, pellitview, userData, contacts});
    QuellinMessageProcess::instance()->setEventManager(EventManager::instance());
}

void TstQuellinEventProcess::cleanup()
{
    CBusRecorder::reset();
    m_mainProgram.reset();
    m_log.reset();
}

void TstQuellinEventProcess::sendsOneEvent_data()
{
    addSenderColumns();
    using Q = QuellinEventProcess;
    using P = CEventPayload;
    const QStringList ids{"u1", "u2"};
    const QStringList versions{"3", "12"};

    addSenderRow("notifyIncomingCall", [] { Q::notifyIncomingCall("u1", true, false); },
                 fromQuellin(4643, kestoview, P::write(QString("u1"), true, false)));
    addSenderRow("notifyCallFinished", [] { Q::notifyCallFinished(true, "u1", 24, false, true, 61); },
                 fromQuellin(4478, kestoview, P::write(true, QString("u1"), 24, false, true, qint64(61))));
    addSenderRow("notifyMainCallFinished", [] { Q::notifyMainCallFinished("u1"); },
                 fromQuellin(4345, mainProgram, P::write(QString("u1"))));
    addSenderRow("getFriendData", [] { Q::getFriendData("u9"); },
                 fromQuellin(4157, userData, P::write(QString("u9"))));
    addSenderRow("requestVcard", [=] { Q::requestVcard(ids, versions, true); },
                 fromQuellin(4159, contacts, P::write(ids, versions, true), true));
    // The chat window takes a conference set-up only from the card plug-in.
    addSenderRow("selectConferenceMembers", [=] { Q::selectConferenceMembers(ids); },
                 ExpectedEvent{4748, kestoview, P::write(ids), false, contacts});
    addSenderRow("selectConferenceMembers, new conference", [] { Q::selectConferenceMembers({}); },
                 ExpectedEvent{4748, kestoview, P::write(QStringList()), false, contacts});
    addSenderRow("selectMembersToAdd", [=] { Q::selectMembersToAdd(ids); },
                 fromQuellin(4749, kestoview, P::write(ids)));
    addSenderRow("showUserCard", [] { Q::showUserCard("u1", -20, 300, 180, true, false); },
                 fromQuellin(4271, pellitview, P::write(QString("u1"), -20, 300, 180, true, false)));
    addSenderRow("hideUserCard", [] { Q::hideUserCard(); }, fromQuellin(4545, pellitview, QByteArray()));
}

// One event per call, to its one partner, posted only for the card request.
void TstQuellinEventProcess::sendsOneEvent()
{
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

// The payloads the partners decode, written out by hand: a one-byte bool,
// 32-bit ints, a 64-bit duration, big-endian UTF-16 texts after their byte
// length, and a list as its count followed by its texts.
void TstQuellinEventProcess::payloadsKeepTheirWireTypes()
{
    QuellinEventProcess::notifyCallFinished(false, "ab", 26, true, false, 0x0102030405LL);
    QuellinEventProcess::showUserCard("a", 1, -1, 256, true, false);
    QuellinEventProcess::requestVcard({"a"}, {"7"}, true);
    CBusRecorder::deliverPosted();

    QCOMPARE(CBusRecorder::events(4478).value(0).payload.toHex(),
             QByteArray("00" "0000000400610062" "0000001a" "01" "00" "0000000102030405"));
    QCOMPARE(CBusRecorder::events(4271).value(0).payload.toHex(),
             QByteArray("0000000200" "61" "00000001" "ffffffff" "00000100" "01" "00"));
    QCOMPARE(CBusRecorder::events(4159).value(0).payload.toHex(),
             QByteArray("00000001" "0000000200" "61" "00000001" "0000000200" "37" "01"));
}

void TstQuellinEventProcess::friendDataFromCacheSendsNothing()
{
    FriendData cached(QStringLiteral("u1"));
    cached.setMySetName(QStringLiteral("Ann"));
    CommonFun::setFriendMap({{QStringLiteral("u1"), cached}});
    m_partners.value(userData)->answer(4157, addressPayload(&keptObjects<FriendData>()));

    const FriendData found = QuellinEventProcess::getFriendData(QStringLiteral("u1"));
    CBusRecorder::deliverPosted();

    QCOMPARE(found.getJid(), QString("u1"));
    QCOMPARE(found.getMySetName(), QString("Ann"));
    QVERIFY(CBusRecorder::journal().isEmpty());
}

void TstQuellinEventProcess::friendDataFromAnswer_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("jid");

    FriendData &record = keptObjects<FriendData>();
    record.setJid(QStringLiteral("ab@x"));
    const qint64 at = address(&record);

    QTest::newRow("address of a record") << true << CEventPayload::write(at) << "ab@x";
    // A receiver that looks at the query and leaves it as it came.
    QTest::newRow("unanswered") << false << QByteArray() << "";
    QTest::newRow("zero address") << true << CEventPayload::write(qint64(0)) << "";
    QTest::newRow("empty answer") << true << QByteArray() << "";
    QTest::newRow("half an address") << true << CEventPayload::write(qint32(at)) << "";
    QTest::newRow("address and more") << true << CEventPayload::write(at, true) << "";
}

// Only an answer of exactly one non-zero address is followed; anything else
// gives an empty record.
void TstQuellinEventProcess::friendDataFromAnswer()
{
    QFETCH(bool, answered);
    QFETCH(QByteArray, answer);
    QFETCH(QString, jid);

    if (answered)
        m_partners.value(userData)->answer(4157, answer);

    QCOMPARE(CEventPayload::write(kEightByteId).size(), 8);
    QCOMPARE(QuellinEventProcess::getFriendData(kEightByteId).getJid(), jid);
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::events()), QList<int>({4157}));
}

void TstQuellinEventProcess::friendDataWithNobodyLoaded()
{
    CBusRecorder::reset();
    QVERIFY(QuellinEventProcess::getFriendData(kEightByteId).getJid().isEmpty());
    const QStringList warnings = m_log->finishLines().filter(QStringLiteral("[WARN]"));
    QCOMPARE(warnings.filter(QStringLiteral("no contact record for userId=ab")).size(), 1);
}

void TstQuellinEventProcess::membersToAdd()
{
    const QStringList current{"u1", "u2"};
    // Unanswered, the request comes back: the caller drops the ids it already has.
    QCOMPARE(QuellinEventProcess::selectMembersToAdd(current), current);

    CBusRecorder *kesto = m_partners.value(kestoview);
    kesto->answer(4749, CEventPayload::write(QStringList{"u3"}));
    QCOMPARE(QuellinEventProcess::selectMembersToAdd(current), QStringList({"u3"}));
    kesto->answer(4749, QByteArray());
    QCOMPARE(QuellinEventProcess::selectMembersToAdd(current), QStringList());
}

// Before the host has handed over its bus, events go nowhere and cost nothing.
void TstQuellinEventProcess::withoutBusNothingIsSent()
{
    QuellinMessageProcess::instance()->setEventManager(nullptr);
    QuellinEventProcess::requestVcard({"u1"}, {"1"}, true);
    QuellinEventProcess::hideUserCard();
    QVERIFY(QuellinEventProcess::getFriendData("u1").getJid().isEmpty());
    CBusRecorder::deliverPosted();

    QVERIFY(CBusRecorder::journal().isEmpty());
    QCOMPARE(m_log->finishLines().filter(QStringLiteral("no event manager")).size(), 3);
}

ORVANE_TEST_GUILESS_MAIN(TstQuellinEventProcess)
#include "tst_quellineventprocess.moc"
