#include "BaseEvent.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QtTest>

#include <functional>

using Sender = std::function<void()>;
using Query = std::function<QVariant()>;
using MessageMap = QMap<QString, QList<MessageData>>;

Q_DECLARE_METATYPE(Sender)
Q_DECLARE_METATYPE(Query)

namespace {

const QString kestoview = QLatin1String(PLUGIN_ID_KESTOVIEW);
const QString mainProgram = QLatin1String(PLUGIN_ID_MAIN);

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
    CBusRecorder *m_chatWindow = nullptr;
};

void TstChatevents::init()
{
    m_chatWindow = CBusRecorder::install(kestoview);
    // Nothing of the chat window's traffic may reach anyone else.
    CBusRecorder::install(QLatin1String(PLUGIN_ID_CHAT));
}

void TstChatevents::cleanup()
{
    CBusRecorder::reset();
    m_chatWindow = nullptr;
}

void TstChatevents::sendsOneEventToChatWindow_data()
{
    QTest::addColumn<Sender>("send");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("async");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("payload");

    const QString a("a"), b("b"), c("c"), d("d");
    const QStringList paths{"/p/1.png", "/p/2.png"};
    auto row = [&](const char *name, const Sender &send, int id, bool async, const QString &source,
                   const QByteArray &payload) { QTest::newRow(name) << send << id << async << source << payload; };

    row("openChatWindow", [] { MainEventProcess::openChatWindow("u1"); }, 4254, false, mainProgram,
        CEventPayload::write(QString("u1")));
    row("openChatWindow null id", [] { MainEventProcess::openChatWindow(QString()); }, 4254, false, mainProgram,
        QByteArray::fromHex("ffffffff"));
    row("openChatDialog", [] { MainEventProcess::openChatDialog("j@x", true); }, 4188, false, mainProgram,
        CEventPayload::write(QString("j@x"), true));
    row("openChatSession", [=] { MainEventProcess::openChatSession(a, b, {c, d}); }, 4420, true, mainProgram,
        CEventPayload::write(a, b, QStringList{c, d}));
    // An empty list is its count 0 and nothing more.
    row("openChatSession empty list", [=] { MainEventProcess::openChatSession(a, b, {}); }, 4420, true,
        mainProgram, CEventPayload::write(a, b) + QByteArray(4, '\0'));
    row("showScreenshot", [] { MainEventProcess::showScreenshot(); }, 4257, false, mainProgram, QByteArray());
    row("getUnreadCount", [] { MainEventProcess::getUnreadCount("s1"); }, 4255, false, QString(),
        CEventPayload::write(QString("s1")));
    row("getChatRecordHtml", [] { MainEventProcess::getChatRecordHtml("t"); }, 4260, false, mainProgram,
        CEventPayload::write(QString("t")));
    row("convertChatContent", [] { MainEventProcess::convertChatContent("t"); }, 4261, false, QString(),
        CEventPayload::write(QString("t")));
    row("getChatMessageMap", [] { MainEventProcess::getChatMessageMap(); }, 4259, false, QString(), QByteArray());
    row("getChatStringList", [] { MainEventProcess::getChatStringList(); }, 4919, false, mainProgram,
        QByteArray());
    row("sendTimerTick", [] { MainEventProcess::sendTimerTick(true); }, 4754, false, mainProgram,
        CEventPayload::write(true));
    row("showImageInViewer", [=] { MainEventProcess::showImageInViewer(a, paths); }, 4496, false, mainProgram,
        CEventPayload::write(a, paths));
    row("forwardFavoriteText", [=] { MainEventProcess::forwardFavoriteText(3, a, b); }, 4728, false,
        mainProgram, CEventPayload::write(3, a, b));
    row("relayToChat4804", [=] { MainEventProcess::relayToChat4804(a); }, 4804, false, mainProgram,
        CEventPayload::write(a));
    row("relayToChat4382", [=] { MainEventProcess::relayToChat4382(a, true); }, 4382, false, mainProgram,
        CEventPayload::write(a, true));
    row("send4687", [] { MainEventProcess::send4687(); }, 4687, false, mainProgram, QByteArray());
    row("send4688", [] { MainEventProcess::send4688(); }, 4688, false, mainProgram, QByteArray());
    row("send4348", [] { MainEventProcess::send4348(-5); }, 4348, false, mainProgram,
        CEventPayload::write(qint64(-5)));
    row("send4349", [] { MainEventProcess::send4349(7, true); }, 4349, false, mainProgram,
        CEventPayload::write(qint64(7), true));
    row("send4489", [=] { MainEventProcess::send4489(true, a); }, 4489, false, mainProgram,
        CEventPayload::write(true, a));
    row("send4495", [=] { MainEventProcess::send4495(a); }, 4495, false, mainProgram, CEventPayload::write(a));
    row("send4497", [=] { MainEventProcess::send4497(a, b, c, d); }, 4497, false, mainProgram,
        CEventPayload::write(a, b, c, d));
    row("send4517", [=] { MainEventProcess::send4517(a); }, 4517, false, mainProgram, CEventPayload::write(a));
    row("post4197", [=] { MainEventProcess::post4197(a, b); }, 4197, true, mainProgram,
        CEventPayload::write(a, b));
}

void TstChatevents::sendsOneEventToChatWindow()
{
    QFETCH(Sender, send);
    QFETCH(int, id);
    QFETCH(bool, async);
    QFETCH(QString, source);
    QFETCH(QByteArray, payload);

    send();
    // A posted event must not arrive before the event loop runs.
    QCOMPARE(CBusRecorder::journal().size(), async ? 0 : 1);
    CBusRecorder::deliverPosted();

    QCOMPARE(CBusRecorder::journal().size(), 1);
    const RecordedEvent event = CBusRecorder::journal().first();
    QCOMPARE(event.messageId, id);
    QCOMPARE(event.receiver, kestoview);
    QCOMPARE(event.targetId, kestoview);
    QCOMPARE(event.sourceId, source);
    QCOMPARE(event.flag, quint8(1));
    QCOMPARE(event.async, async);
    QCOMPARE(event.listSize, 0);
    QCOMPARE(event.payload.toHex(), payload.toHex());
}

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

void TstChatevents::queries_data()
{
    QTest::addColumn<Query>("ask");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QVariant>("answered");
    QTest::addColumn<QVariant>("unanswered");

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

    QCOMPARE(ask(), unanswered);
    m_chatWindow->answer(id, answer);
    QCOMPARE(ask(), answered);

    CBusRecorder::reset();
    QCOMPARE(ask(), unanswered);
}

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
        const qint64 address = withAddress ? EventAddress::toValue(&owned) : 0;
        m_chatWindow->answer(4259, CEventPayload::write(address));
    }

    const MessageMap copy = MainEventProcess::getChatMessageMap();
    if (!withAddress) {
        QVERIFY(copy.isEmpty());
        return;
    }
    owned["s1"][0].setContent("changed");
    QCOMPARE(copy.keys(), QStringList({"s1", "s2"}));
    QCOMPARE(copy.value("s1").size(), 2);
    QCOMPARE(copy.value("s1").at(0).getContent(), QString("hello"));
    QCOMPARE(copy.value("s1").at(1).getMessageId(), QString("m2"));
}

void TstChatevents::handsGroupOverAsHeapCopy()
{
    QList<MucData *> received;
    // The chat window owns what it receives; a copy shared by two events
    // would show as one address below, and is freed only once here.
    const auto release = qScopeGuard([&received] { qDeleteAll(QSet<MucData *>(received.begin(), received.end())); });
    m_chatWindow->onEvent = [&received](BaseEvent *event) {
        received.append(std::get<0>(CEventPayload::read<AddressOf<MucData>>(event->getPayload())));
    };

    MucData group("room@conference");
    group.setRoomName("Team");
    group.setSubOwners({"a@x", "b@x"});
    MainEventProcess::relayGroupToChat(group);
    MainEventProcess::relayGroupToChat(group);

    const QVector<RecordedEvent> events = CBusRecorder::events(4383);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.first().async, false);
    QCOMPARE(events.first().payload.size(), 8);
    QCOMPARE(received.size(), 2);
    QVERIFY(received.at(0) && received.at(1));
    QVERIFY(received.at(0) != &group);
    QVERIFY(received.at(0) != received.at(1));
    for (const MucData *copy : received) {
        QCOMPARE(copy->getRoomJid(), QString("room@conference"));
        QCOMPARE(copy->getRoomName(), QString("Team"));
        QCOMPARE(copy->getSubOwners(), group.getSubOwners());
    }
}

QTEST_MAIN(TstChatevents)
#include "tst_chatevents.moc"
