/*
 * Tests CommonFun's id helpers: splitting and completing jids, classifying ids by prefix, building
 * and parsing two-party session ids, recognising customer-service sessions, and generating UUID
 * text and impc ids. initTestCase installs a CGlobalData whose user profile points at m_account,
 * so helpers that need the own jid or the domain read them from there. peerFromSessionId changes
 * m_account.jid for one call and then restores it. The last test generates ids on several threads
 * at once and requires them all to be distinct.
 */
#include "CGlobalData.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "ProxyConfig.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Expected values below, such as "1001_2000" and "@c.im.example", are built from these two.
const QString kMe = QStringLiteral("1001");
const QString kDomain = QStringLiteral("im.example");

} // namespace

class TstIds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void jidUser_data();
    void jidUser();
    void fullJid_data();
    void fullJid();
    void idKinds_data();
    void idKinds();

    void sessionId_data();
    void sessionId();
    void sessionIdWith_data();
    void sessionIdWith();
    void peerFromSessionId_data();
    void peerFromSessionId();
    void customerServiceSession_data();
    void customerServiceSession();

    void uuidText();
    void impcIdsFollowTheSequence();
    void impcIdsUniqueAcrossThreads();

private:
    CGlobalData m_data;
    // m_data holds this object by pointer, so a change to its fields takes effect on the next
    // helper call without setting the profile again.
    ProxyConfig m_account;
};

void TstIds::initTestCase()
{
    m_account.jid = kMe;
    m_account.domain = kDomain;
    m_data.setUserProfile(&m_account);
    CommonFun::setGlobalData(&m_data);
}

void TstIds::cleanupTestCase()
{
    CommonFun::setGlobalData(nullptr);
}

// The user part is the text before the first '@', or the whole string when there is none. "a@b@c"
// gives "a".
void TstIds::jidUser_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full") << "1001@im.example" << "1001";
    QTest::newRow("bare") << "1001" << "1001";
    QTest::newRow("two @") << "a@b@c" << "a";
    QTest::newRow("empty") << "" << "";
}

void TstIds::jidUser()
{
    QFETCH(QString, jid);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getJidUser(jid), expected);
}

// Bare ids starting with lower-case "room" or "of" get "@c." plus the domain, while other bare ids
// get "@" plus the domain. An id that already contains '@' is returned unchanged. "Room1" counts
// as a user.
void TstIds::fullJid_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("room group") << "room12" << "room12@c.im.example";
    QTest::newRow("of group") << "of34" << "of34@c.im.example";
    QTest::newRow("user") << "1001" << "1001@im.example";
    QTest::newRow("already full") << "1001@other" << "1001@other";
    QTest::newRow("full group not extended twice") << "room12@c.im.example" << "room12@c.im.example";
    QTest::newRow("capital Room is a user") << "Room1" << "Room1@im.example";
}

void TstIds::fullJid()
{
    QFETCH(QString, jid);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::toFullJid(jid), expected);
}

// isRoomJid and isGroupJid agree in every row. The vroom prefix matches in either case, "room"
// only in lower case, and the customer-service prefix only in capitals.
void TstIds::idKinds_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<bool>("room");
    QTest::addColumn<bool>("vroom");
    QTest::addColumn<bool>("customerService");

    QTest::newRow("room") << "room1" << true << false << false;
    QTest::newRow("of") << "of9" << true << false << false;
    QTest::newRow("Room") << "Room1" << false << false << false;
    QTest::newRow("VROOM") << "VROOM7" << false << true << false;
    QTest::newRow("vroom") << "vroom7" << false << true << false;
    QTest::newRow("customer service") << "KFCNL88" << false << false << true;
    QTest::newRow("kfcnl") << "kfcnl88" << false << false << false;
    QTest::newRow("user") << "1001" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
}

void TstIds::idKinds()
{
    QFETCH(QString, jid);
    QFETCH(bool, room);
    QFETCH(bool, vroom);
    QFETCH(bool, customerService);

    QCOMPARE(CommonFun::isRoomJid(jid), room);
    QCOMPARE(CommonFun::isGroupJid(jid), room);
    QCOMPARE(CommonFun::isVroomJid(jid), vroom);
    QCOMPARE(CommonFun::isCustomerServiceId(jid), customerService);
    QCOMPARE(CommonFun::isCustomerServiceJid(jid), customerService);
}

// The two ids are ordered by code unit and joined with '_'. "100" comes before "20" because '1' <
// '2', and capitals come before lower case, so "B" precedes "a".
void TstIds::sessionId_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("b, a") << "b" << "a" << "a_b";
    QTest::newRow("a, b") << "a" << "b" << "a_b";
    QTest::newRow("code-unit order, not numeric") << "20" << "100" << "100_20";
    QTest::newRow("capitals first") << "a" << "B" << "B_a";
    QTest::newRow("equal") << "x" << "x" << "x_x";
}

void TstIds::sessionId()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::makeSessionId(a, b), expected);
}

// A group gives its bare name. A user's domain is stripped and the result is paired with kMe:
// "100" sorts before "1001", giving "100_1001".
void TstIds::sessionIdWith_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full group") << "room5@c.im.example" << "room5";
    QTest::newRow("bare group") << "of5" << "of5";
    QTest::newRow("full user after me") << "2000@im.example" << "1001_2000";
    QTest::newRow("bare user before me") << "100" << "100_1001";
    QTest::newRow("myself") << "1001@im.example" << "1001_1001";
}

void TstIds::sessionIdWith()
{
    QFETCH(QString, jid);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getSessionIdWith(jid), expected);
    // The with-me variant is cross-checked only for user rows, and it is passed the bare user
    // part.
    if (!CommonFun::isRoomJid(jid))
        QCOMPARE(CommonFun::makeSessionIdWithMe(CommonFun::getJidUser(jid)), expected);
}

// Group ids are returned whole. Otherwise exactly two '_' parts are needed, or the result is null,
// and the part that is not me is returned. When neither part is me, the first part is returned, so
// "c" with "a_b" gives "a".
void TstIds::peerFromSessionId_data()
{
    QTest::addColumn<QString>("me");
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<QString>("expected"); // null: no peer

    QTest::newRow("I am first") << "a" << "a_b" << "b";
    QTest::newRow("I am second") << "b" << "a_b" << "a";
    QTest::newRow("not my session") << "c" << "a_b" << "a";
    QTest::newRow("three parts") << "a" << "a_b_c" << QString();
    QTest::newRow("one part") << "a" << "ab" << QString();
    QTest::newRow("group") << "a" << "room_1" << "room_1";
}

void TstIds::peerFromSessionId()
{
    QFETCH(QString, me);
    QFETCH(QString, sessionId);
    QFETCH(QString, expected);

    // The jid is restored before QCOMPARE, because a failed comparison returns from the function
    // and would otherwise leave the wrong jid for later rows.
    m_account.jid = me;
    const QString peer = CommonFun::getPeerFromSessionId(sessionId);
    m_account.jid = kMe;
    QCOMPARE(peer, expected);
    // Null and empty are told apart, so a missing peer must be a null string.
    QCOMPARE(peer.isNull(), expected.isNull());
}

// A session has exactly two parts, and one of them starts with the capital customer-service
// prefix. It is mine when the other part is kMe. The service id is the prefixed part, the first
// one when both are prefixed, and the peer is the other part. For a group id, the id and peer
// getters still split the id.
void TstIds::customerServiceSession_data()
{
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<bool>("isSession");
    QTest::addColumn<bool>("isMine");
    QTest::addColumn<QString>("serviceId"); // null: none
    QTest::addColumn<QString>("peer");      // null: none

    QTest::newRow("service first, me") << "KFCNL9_1001" << true << true << "KFCNL9" << "1001";
    QTest::newRow("me, service second") << "1001_KFCNL9" << true << true << "KFCNL9" << "1001";
    QTest::newRow("service with someone else") << "KFCNL9_2002" << true << false << "KFCNL9" << "2002";
    QTest::newRow("someone else with service") << "2002_KFCNL9" << true << false << "KFCNL9" << "2002";
    QTest::newRow("two services") << "KFCNL1_KFCNL2" << true << false << "KFCNL1" << "KFCNL2";
    QTest::newRow("no service") << "1001_2002" << false << false << QString() << QString();
    QTest::newRow("three parts") << "KFCNL9_1001_x" << false << false << QString() << QString();
    QTest::newRow("lower-case prefix") << "kfcnl9_1001" << false << false << QString() << QString();
    // The group test guards only the two session queries.
    QTest::newRow("group") << "room1_KFCNL9" << false << false << "KFCNL9" << "room1";
}

void TstIds::customerServiceSession()
{
    QFETCH(QString, sessionId);
    QFETCH(bool, isSession);
    QFETCH(bool, isMine);
    QFETCH(QString, serviceId);
    QFETCH(QString, peer);

    QCOMPARE(CommonFun::isCustomerServiceSession(sessionId), isSession);
    QCOMPARE(CommonFun::isMyCustomerServiceSession(sessionId), isMine);
    const QString actualId = CommonFun::getCustomerServiceId(sessionId);
    const QString actualPeer = CommonFun::getCustomerServicePeer(sessionId);
    QCOMPARE(actualId, serviceId);
    QCOMPARE(actualId.isNull(), serviceId.isNull());
    QCOMPARE(actualPeer, peer);
    QCOMPARE(actualPeer.isNull(), peer.isNull());
}

// Each text must be exactly 22 characters from letters, digits, '_' and '-'. Over 1000 calls, no
// value may repeat.
void TstIds::uuidText()
{
    static const QRegularExpression urlSafe(QStringLiteral("\\A[A-Za-z0-9_-]{22}\\z"));
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString text = CommonFun::newUuidText();
        QVERIFY2(urlSafe.match(text).hasMatch(), qPrintable(text));
        seen.insert(text);
    }
    QCOMPARE(seen.size(), 1000);
}

void TstIds::impcIdsFollowTheSequence()
{
    // "impc" followed only by decimal digits. The captured number is the counter value.
    static const QRegularExpression impc(QStringLiteral("\\Aimpc(\\d+)\\z"));
    const QRegularExpressionMatch first = impc.match(CommonFun::newImpcId());
    QVERIFY(first.hasMatch());
    const qint64 n = first.captured(1).toLongLong();
    // One counter serves both: the sequence number and the next id follow on.
    QCOMPARE(CommonFun::nextSequenceNumber(), QString::number(n + 1));
    // The id after the sequence number uses n + 2, because nextSequenceNumber took n + 1 from the
    // same counter.
    QCOMPARE(CommonFun::newImpcId(), QStringLiteral("impc%1").arg(n + 2));
}

void TstIds::impcIdsUniqueAcrossThreads()
{
    // Eight threads times 5000 gives 40000 ids, and every one must be distinct.
    constexpr int kThreads = 8;
    constexpr int kIdsPerThread = 5000;
    std::vector<QStringList> ids(kThreads);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread appends only to its own list, so no lock is needed. The lists are read only
        // after wait() returns.
        QStringList *out = &ids[t];
        threads.emplace_back(QThread::create([out] {
            for (int i = 0; i < kIdsPerThread; ++i)
                out->append(CommonFun::newImpcId());
        }));
        threads.back()->start();
    }
    QSet<QString> all;
    for (int t = 0; t < kThreads; ++t) {
        // wait() allows 60000 ms. A thread that has not finished fails the test instead of hanging
        // it.
        QVERIFY(threads[t]->wait(60000));
        for (const QString &id : ids[t])
            all.insert(id);
    }
    QCOMPARE(all.size(), kThreads * kIdsPerThread);
}

ORVANE_TEST_GUILESS_MAIN(TstIds)
#include "tst_ids.moc"
