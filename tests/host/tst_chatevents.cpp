/*
 * Tests the events that MainEventProcess sends to the chat window, which is the recorder installed
 * under PLUGIN_ID_KESTOVIEW. Each test runs between init, which installs recorders for two plugin
 * ids, and cleanup, which resets them. The tests check four things: each sender produces exactly
 * one journal entry with the expected id, payload, async flag and source; queries return the
 * recorder's answer, or a default once no answer is set; signed numbers travel as 64-bit values;
 * and data passed by address arrives as a separate copy. A map reply is copied out of the owner,
 * and a group is handed over as one new heap object per event.
 */
#include "BaseEvent.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CTestRunner.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QtTest>

#include <functional>

using Query = std::function<QVariant()>;
using MessageMap = QMap<QString, QList<MessageData>>;

// Registering the std::function alias lets QTest hold it in a data column and QFETCH return it.
Q_DECLARE_METATYPE(Query)

namespace {

// Builds a MessageData holding only an id and a content, so the map in copiesChatMessageMap can be
// written inline.
MessageData message(const QString &id, const QString &content)
{
    MessageData data;
    data.setMessageId(id);
    data.setContent(content);
    return data;
}

} // namespace

class TstChatevents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendsOneEventToChatWindow_data();
    void sendsOneEventToChatWindow();
    void widensNumbersWithSign();
    void queries_data();
    void queries();
    void copiesChatMessageMap_data();
    void copiesChatMessageMap();
    void handsGroupOverAsHeapCopy();

private:
    // Set in init and cleared in cleanup after the reset, so no test can reach a recorder left
    // over from an earlier test.
    CBusRecorder *m_chatWindow = nullptr;
};

void TstChatevents::init()
{
    // The returned recorder is kept so tests can set answers and an onEvent hook on the chat
    // window.
    m_chatWindow = CBusRecorder::install(QLatin1String(PLUGIN_ID_KESTOVIEW));
    // Nothing of the chat window's traffic may reach anyone else.
    CBusRecorder::install(QLatin1String(PLUGIN_ID_CHAT));
}

void TstChatevents::cleanup()
{
    // Reset runs first so every recorder and answer is removed before the pointer is dropped.
    CBusRecorder::reset();
    m_chatWindow = nullptr;
}

void TstChatevents::sendsOneEventToChatWindow_data()
{
    // Adds the send and expected columns that sendsOneEventToChatWindow fetches.
    addSenderColumns();
    const QString a("a"), b("b"), c("c"), d("d");
    const QStringList paths{"/p/1.png", "/p/2.png"};
    const QString none;
    // The two flags name the async column in the rows. A row written with sync, none expects a
    // synchronous event with a null source, for example 4255 with write("s1").
    const bool sync = false;
    const bool posted = true;
    // Every row targets PLUGIN_ID_KESTOVIEW. Rows that leave out the last two arguments expect a
    // synchronous event whose source is PLUGIN_ID_MAIN.
    auto row = [](const char *name, const BusSender &send, int id, const QByteArray &payload, bool async = false,
                  const QString &source = QLatin1String(PLUGIN_ID_MAIN)) {
        addSenderRow(name, send, {id, PLUGIN_ID_KESTOVIEW, payload, async, source});
    };
    using M = MainEventProcess;
    using P = CEventPayload;

    row("openChatWindow", [] { M::openChatWindow("u1"); }, 4254, P::write(QString("u1")));
    // A null id is expected as exactly these four bytes, not as the bytes write gives for a real
    // string.
    row("openChatWindow null id", [] { M::openChatWindow(QString()); }, 4254, QByteArray::fromHex("ffffffff"));
    row("openChatDialog", [] { M::openChatDialog("j@x", true); }, 4188, P::write(QString("j@x"), true));
    row("openChatSession", [=] { M::openChatSession(a, b, {c, d}); }, 4420, P::write(a, b, QStringList{c, d}),
        posted);
    // An empty list is its count 0 and nothing more.
    row("openChatSession empty list", [=] { M::openChatSession(a, b, {}); }, 4420,
        P::write(a, b) + QByteArray(4, '\0'), posted);
    // Senders without arguments must send an empty payload, not one that carries only a count or a
    // marker.
    row("showScreenshot", [] { M::showScreenshot(); }, 4257, QByteArray());
    row("getUnreadCount", [] { M::getUnreadCount("s1"); }, 4255, P::write(QString("s1")), sync, none);
    row("getChatRecordHtml", [] { M::getChatRecordHtml("t"); }, 4260, P::write(QString("t")));
    row("convertChatContent", [] { M::convertChatContent("t"); }, 4261, P::write(QString("t")), sync, none);
    row("getChatMessageMap", [] { M::getChatMessageMap(); }, 4259, QByteArray(), sync, none);
    row("getChatStringList", [] { M::getChatStringList(); }, 4919, QByteArray());
    row("sendTimerTick", [] { M::sendTimerTick(true); }, 4754, P::write(true));
    row("showImageInViewer", [=] { M::showImageInViewer(a, paths); }, 4496, P::write(a, paths));
    row("forwardFavoriteText", [=] { M::forwardFavoriteText(3, a, b); }, 4728, P::write(3, a, b));
    row("relayToChat4804", [=] { M::relayToChat4804(a); }, 4804, P::write(a));
    row("relayToChat4382", [=] { M::relayToChat4382(a, true); }, 4382, P::write(a, true));
    row("send4687", [] { M::send4687(); }, 4687, QByteArray());
    row("send4688", [] { M::send4688(); }, 4688, QByteArray());
    // The int -5 is expected as a qint64, so the payload is 8 bytes and keeps its sign.
    row("send4348", [] { M::send4348(-5); }, 4348, P::write(qint64(-5)));
    row("send4349", [] { M::send4349(7, true); }, 4349, P::write(qint64(7), true));
    row("send4489", [=] { M::send4489(true, a); }, 4489, P::write(true, a));
    row("send4495", [=] { M::send4495(a); }, 4495, P::write(a));
    row("send4497", [=] { M::send4497(a, b, c, d); }, 4497, P::write(a, b, c, d));
    row("send4517", [=] { M::send4517(a); }, 4517, P::write(a));
    row("post4197", [=] { M::post4197(a, b); }, 4197, P::write(a, b), posted);
}

// journalAfter runs the sender and returns the described journal. Comparing it to the whole
// expected list makes any extra event, or any field that differs, fail the row.
void TstChatevents::sendsOneEventToChatWindow()
{
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

// An 8-byte payload for -2, and INT_MIN read back as a negative qint64, show the int is
// sign-extended rather than zero-filled.
void TstChatevents::widensNumbersWithSign()
{
    MainEventProcess::send4348(-2);
    MainEventProcess::send4349(std::numeric_limits<int>::min(), false);

    QCOMPARE(CBusRecorder::events(4348).first().payload.size(), 8);
    QCOMPARE(std::get<0>(CEventPayload::read<qint64>(CBusRecorder::events(4348).first().payload)), qint64(-2));
    const auto [value, state] = CEventPayload::read<qint64, bool>(CBusRecorder::events(4349).first().payload);
    QCOMPARE(value, qint64(std::numeric_limits<int>::min()));
    QCOMPARE(state, false);
}

// answered is the result expected while the chat window answers the id; unanswered is the result
// without any answer.
void TstChatevents::queries_data()
{
    QTest::addColumn<Query>("ask");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QVariant>("answered");
    QTest::addColumn<QVariant>("unanswered");

    // With write(12) as the reply the count is 12, and without a reply it falls back to 0.
    QTest::newRow("getUnreadCount") << Query([] { return QVariant(MainEventProcess::getUnreadCount("s1")); })
                                    << 4255 << CEventPayload::write(12) << QVariant(12) << QVariant(0);
    // The request holds text too: it must never come back as the result.
    QTest::newRow("getChatRecordHtml")
        << Query([] { return QVariant(MainEventProcess::getChatRecordHtml("raw")); }) << 4260
        << CEventPayload::write(QString("<p>raw</p>")) << QVariant(QString("<p>raw</p>")) << QVariant(QString());
    QTest::newRow("convertChatContent")
        << Query([] { return QVariant(MainEventProcess::convertChatContent("raw")); }) << 4261
        << CEventPayload::write(QString("converted")) << QVariant(QString("converted")) << QVariant(QString());
    QTest::newRow("getChatStringList")
        << Query([] { return QVariant(MainEventProcess::getChatStringList()); }) << 4919
        << CEventPayload::write(QStringList{"x", "y"}) << QVariant(QStringList{"x", "y"})
        << QVariant(QStringList());
}

void TstChatevents::queries()
{
    QFETCH(Query, ask);
    QFETCH(int, id);
    QFETCH(QByteArray, answer);
    QFETCH(QVariant, answered);
    QFETCH(QVariant, unanswered);

    // The first call runs before any answer is set and must give the default.
    QCOMPARE(ask(), unanswered);
    m_chatWindow->answer(id, answer);
    QCOMPARE(ask(), answered);

    // After the reset the answer is gone, so this third call shows the second result was not kept
    // anywhere.
    CBusRecorder::reset();
    QCOMPARE(ask(), unanswered);
}

// Three outcomes: a real address, an answer whose address is 0, and no answer at all.
void TstChatevents::copiesChatMessageMap_data()
{
    QTest::addColumn<bool>("answers");
    QTest::addColumn<bool>("withAddress");

    QTest::newRow("answered with a map") << true << true;
    QTest::newRow("answered with a zero address") << true << false;
    QTest::newRow("no answer") << false << false;
}

void TstChatevents::copiesChatMessageMap()
{
    QFETCH(bool, answers);
    QFETCH(bool, withAddress);

    // The chat window keeps its map; the asker gets a copy.
    MessageMap owned{{"s1", {message("m1", "hello"), message("m2", "there")}}, {"s2", {}}};
    if (answers) {
        // The reply carries the map only as its address, turned into a qint64. Sending 0 takes the
        // same path as having no map.
        const qint64 address = withAddress ? EventAddress::toValue(&owned) : 0;
        m_chatWindow->answer(4259, CEventPayload::write(address));
    }

    // Both a zero address and a missing answer must give an empty map.
    const MessageMap copy = MainEventProcess::getChatMessageMap();
    if (!withAddress) {
        QVERIFY(copy.isEmpty());
        return;
    }
    // The source map is changed after the call. The copy still reading "hello" shows the result
    // does not share its messages with the chat window's map.
    owned["s1"][0].setContent("changed");
    // The key s2 survives with its empty list, so empty entries are copied too.
    QCOMPARE(copy.keys(), QStringList({"s1", "s2"}));
    QCOMPARE(copy.value("s1").size(), 2);
    QCOMPARE(copy.value("s1").at(0).getContent(), QString("hello"));
    QCOMPARE(copy.value("s1").at(1).getMessageId(), QString("m2"));
}

// Each relayGroupToChat call must send event 4383 with the address of a new MucData. The hook
// collects these addresses, and the test frees them.
void TstChatevents::handsGroupOverAsHeapCopy()
{
    QList<MucData *> received;
    // The chat window owns what it receives; a copy shared by two events
    // would show as one address below, and is freed only once here.
    const auto release = qScopeGuard([&received] { qDeleteAll(QSet<MucData *>(received.begin(), received.end())); });
    m_chatWindow->onEvent = [&received](BaseEvent *event) {
        // Reads the MucData pointer back out of the payload as each event arrives.
        received.append(std::get<0>(CEventPayload::read<AddressOf<MucData>>(event->getPayload())));
    };

    MucData group("room@conference");
    group.setRoomName("Team");
    group.setSubOwners({"a@x", "b@x"});
    // Sending the same group twice checks that each event gets its own copy.
    const QStringList seen = CBusRecorder::journalAfter([&group] {
        MainEventProcess::relayGroupToChat(group);
        MainEventProcess::relayGroupToChat(group);
    });

    QCOMPARE(received.size(), 2);
    // The addresses are only known after delivery, so the expected payloads are built from what
    // the hook received.
    QCOMPARE(seen, describe({{4383, PLUGIN_ID_KESTOVIEW, addressPayload(received.at(0))},
                             {4383, PLUGIN_ID_KESTOVIEW, addressPayload(received.at(1))}}));
    QVERIFY(received.at(0) && received.at(1));
    // Neither address may be the stack object, and the two must differ.
    QVERIFY(received.at(0) != &group);
    QVERIFY(received.at(0) != received.at(1));
    // Each copy must carry the room jid, room name and sub-owners of the original.
    for (const MucData *copy : received) {
        QCOMPARE(copy->getRoomJid(), QString("room@conference"));
        QCOMPARE(copy->getRoomName(), QString("Team"));
        QCOMPARE(copy->getSubOwners(), group.getSubOwners());
    }
}

ORVANE_TEST_MAIN(TstChatevents)
#include "tst_chatevents.moc"
