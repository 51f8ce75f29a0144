#include "BaseEvent.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CServiceNumData.h"
#include "DynamicShareParts.h"
#include "EventManager.h"
#include "MainEventProcess.h"
#include "MainProgramReceiver.h"
#include "PluginIds.h"
#include "ServiceContentData.h"
#include "SysUIData.h"
#include "VoteMessageData.h"

#include <QtTest>

#include <functional>

namespace {

using Send = std::function<void()>;
// What a receiver finds in a payload, as text; it frees what it owns.
using Decode = std::function<QString(const QByteArray &)>;

QString id(const char *guid)
{
    return QLatin1String(guid);
}

const QString mainProgram = id(PLUGIN_ID_MAIN);
const QString kestoview = id(PLUGIN_ID_KESTOVIEW);
const QString pellitview = id(PLUGIN_ID_PELLITVIEW);
const QString sollenview = id(PLUGIN_ID_SOLLENVIEW);
const QString tabrel = id(PLUGIN_ID_TABREL);
const QString mostrak = id(PLUGIN_ID_MOSTRAK);
const QString userData = id(PLUGIN_ID_USERDATA);
const QStringList allPlugins{kestoview, pellitview, sollenview, tabrel, mostrak, userData};

RecordedEvent record(const QString &receiver, const BaseEvent &event)
{
    return {receiver,           event.getMessageId(), event.getPayload(), event.getSourceId(),
            event.getTargetId(), event.getFlag(),     event.isAsync(),    event.getList().size()};
}

// The main program's side of the bus, as a journal.
class MainJournal : public MainProgramReceiver
{
public:
    QVector<RecordedEvent> events;
    std::function<void(BaseEvent *)> onEvent;

    void processMainEvent(BaseEvent *event) override
    {
        events.append(record(mainProgram, *event));
        if (onEvent)
            onEvent(event);
    }
    void applyFeatureSwitches() override {}
};

QStringList receiverIds(const QVector<RecordedEvent> &events)
{
    QStringList found;
    for (const RecordedEvent &event : events)
        found.append(event.receiver);
    return found;
}

// The record a payload points at, taken over by the receiver: one of its
// texts, after the payload's leading texts when there are any.
template<typename Record, typename... LeadingTexts>
Decode takeOver(QString Record::*field)
{
    return [field](const QByteArray &payload) {
        CEventPayload::Reader reader(payload);
        QStringList parts{reader.read<LeadingTexts>()...};
        const std::unique_ptr<Record> owned(reader.read<AddressOf<Record>>());
        if (!owned)
            return QStringLiteral("<no record>");
        QByteArray expected;
        for (const QString &text : qAsConst(parts))
            expected += CEventPayload::write(text);
        if (payload != expected + CEventPayload::write(EventAddress::toValue(owned.get())))
            return QStringLiteral("<other bytes>");
        parts.append((*owned).*field);
        return parts.join(QLatin1Char('|'));
    };
}

QString packAt(const QByteArray &payload)
{
    const SysUIData *skin = std::get<0>(CEventPayload::read<AddressOf<SysUIData>>(payload));
    return skin ? skin->getPackId() : QStringLiteral("<no skin>");
}

SysUIData skin(const QString &packId)
{
    SysUIData chosen;
    chosen.setPackId(packId);
    return chosen;
}

} // namespace

Q_DECLARE_METATYPE(Send)
Q_DECLARE_METATYPE(Decode)

class TstShareevents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordsTravelAsHeapCopies_data();
    void recordsTravelAsHeapCopies();
    void eachEventGetsItsOwnCopy();
    void plainSenders_data();
    void plainSenders();
    void skinReachesEveryPluginThenTheMainProgram();
    void skinCopiesOutliveTheNextBroadcast();

private:
    MainJournal m_main;
    QHash<QString, CBusRecorder *> m_plugins;
};

void TstShareevents::init()
{
    for (const QString &guid : allPlugins)
        m_plugins.insert(guid, CBusRecorder::install(guid));
    m_main.events.clear();
    m_main.onEvent = nullptr;
    EventManager::instance()->setMainProgram(&m_main);
}

void TstShareevents::cleanup()
{
    CBusRecorder::reset();
    m_plugins.clear();
    EventManager::instance()->setMainProgram(nullptr);
}

void TstShareevents::recordsTravelAsHeapCopies_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<int>("flag");
    QTest::addColumn<Decode>("decode");
    QTest::addColumn<QString>("found");

    using P = MainEventProcess;
    ServiceContentData content;
    content.setTitle(QStringLiteral("Weekly"));
    ShareLinkInfo link;
    link.setTitle(QStringLiteral("Docs"));
    ShareServiceInfo service;
    service.setTitle(QStringLiteral("Svc"));
    ShareVoteInfo shareVote;
    shareVote.setVoteName(QStringLiteral("Lunch"));
    VoteMessageData vote;
    vote.setVoteTitle(QStringLiteral("Trip"));
    CServiceNumData account;
    account.setName(QStringLiteral("News"));
    auto row = [](const char *name, Send send, int messageId, const QString &receiver, int flag, Decode decode,
                  const char *found) {
        QTest::newRow(name) << send << messageId << receiver << flag << decode << QString::fromUtf8(found);
    };

    row("4673 service favourite", [content] { P::forwardFavorite(QString(), content); }, 4673, kestoview, 1,
        takeOver<ServiceContentData, QString>(&ServiceContentData::title), "|Weekly");
    row("4674 link favourite", [link] { P::forwardLinkFavorite(QStringLiteral("see"), link); }, 4674, kestoview, 1,
        takeOver<ShareLinkInfo, QString>(&ShareLinkInfo::title), "see|Docs");
    row("4695 service to the feed, through the main program", [service] { P::shareServiceFavoriteToDynamic(service); },
        4695, mainProgram, 0, takeOver<ShareServiceInfo>(&ShareServiceInfo::title), "Svc");
    row("4696 link to the feed, through the main program", [link] { P::shareLinkFavoriteToDynamic(link); }, 4696,
        mainProgram, 0, takeOver<ShareLinkInfo>(&ShareLinkInfo::title), "Docs");
    row("4718 vote to the feed", [shareVote] { P::shareVoteToDynamic(shareVote); }, 4718, sollenview, 1,
        takeOver<ShareVoteInfo>(&ShareVoteInfo::voteName), "Lunch");
    row("4719 vote card to a chat", [vote] { P::shareVoteToChat(QStringLiteral("go"), vote); }, 4719, kestoview, 1,
        takeOver<VoteMessageData, QString>(&VoteMessageData::voteTitle), "go|Trip");
    row("4722 vote forwarded", [vote] { P::forwardVoteToChat(vote); }, 4722, kestoview, 1,
        takeOver<VoteMessageData>(&VoteMessageData::voteTitle), "Trip");
    row("4629 service account", [account] { P::subscribeServiceNumber(account); }, 4629, userData, 1,
        takeOver<CServiceNumData>(&CServiceNumData::name), "News");
}

void TstShareevents::recordsTravelAsHeapCopies()
{
    QFETCH(Send, send);
    QFETCH(int, messageId);
    QFETCH(QString, receiver);
    QFETCH(int, flag);
    QFETCH(Decode, decode);
    QFETCH(QString, found);

    send();
    QVERIFY(CBusRecorder::journal().isEmpty() && m_main.events.isEmpty());
    CBusRecorder::deliverPosted();

    QVector<RecordedEvent> events = CBusRecorder::journal() + m_main.events;
    QCOMPARE(receiverIds(events), QStringList{receiver});
    const RecordedEvent &event = events.first();
    QCOMPARE(event.messageId, messageId);
    QCOMPARE(event.targetId, receiver);
    QCOMPARE(event.sourceId, mainProgram);
    QCOMPARE(int(event.flag), flag);
    QCOMPARE(event.async, true);
    QCOMPARE(event.listSize, 0);
    QCOMPARE(decode(event.payload), found);
}

void TstShareevents::eachEventGetsItsOwnCopy()
{
    VoteMessageData vote;
    vote.setVoteTitle(QStringLiteral("Trip"));
    MainEventProcess::forwardVoteToChat(vote);
    MainEventProcess::forwardVoteToChat(vote);
    // The copies are taken at the call, not when the events are delivered.
    vote.setVoteTitle(QStringLiteral("changed"));
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::events(4722);
    QCOMPARE(events.size(), 2);
    auto take = [](const RecordedEvent &event) {
        return std::unique_ptr<VoteMessageData>(
            std::get<0>(CEventPayload::read<AddressOf<VoteMessageData>>(event.payload)));
    };
    const auto first = take(events[0]);
    const auto second = take(events[1]);
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    QVERIFY(first.get() != &vote && second.get() != &vote);
    QCOMPARE(first->getVoteTitle(), QStringLiteral("Trip"));
    QCOMPARE(second->getVoteTitle(), QStringLiteral("Trip"));
}

void TstShareevents::plainSenders_data()
{
    QTest::addColumn<Send>("send");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("async");
    QTest::addColumn<QByteArray>("payload");

    using P = MainEventProcess;
    const QString key = QStringLiteral("k");
    const QString shortcut = QStringLiteral("[smile]");
    const QString image = QStringLiteral("smile.png");
    const QByteArray picked = CEventPayload::write(key, shortcut, image, 7);
    auto row = [](const char *name, Send send, int messageId, const QStringList &targets, bool async,
                  const QByteArray &payload) {
        QTest::newRow(name) << send << messageId << targets << async << payload;
    };

    row("4815 built-in pack: four plug-ins in order", [=] { P::broadcastEmoticonSelected(key, shortcut, image, 7); },
        4815, {kestoview, tabrel, sollenview, mostrak}, false, picked);
    row("4816 other packs: two plug-ins", [=] { P::sendEmoticonSelected(key, shortcut, image, 7); }, 4816,
        {kestoview, tabrel}, false, picked);
    row("4821 picker to chat", [] { P::sendEmoticonToChat(true, -1); }, 4821, {kestoview, tabrel}, true,
        CEventPayload::write(true, -1));
    row("4630 application operation", [] { P::notifyApplicationOperation(QStringLiteral("app7"), QString()); },
        4630, {userData}, true, CEventPayload::write(QStringLiteral("app7"), QString()));
}

void TstShareevents::plainSenders()
{
    QFETCH(Send, send);
    QFETCH(int, messageId);
    QFETCH(QStringList, targets);
    QFETCH(bool, async);
    QFETCH(QByteArray, payload);

    send();
    QCOMPARE(CBusRecorder::journal().size(), async ? 0 : targets.size());
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::events(messageId);
    QCOMPARE(CBusRecorder::journal().size(), events.size());
    QCOMPARE(receiverIds(events), targets);
    for (const RecordedEvent &event : events) {
        QCOMPARE(event.targetId, event.receiver);
        QCOMPARE(event.sourceId, mainProgram);
        QCOMPARE(event.flag, quint8(1));
        QCOMPARE(event.async, async);
        QCOMPARE(event.payload, payload);
    }
}

void TstShareevents::skinReachesEveryPluginThenTheMainProgram()
{
    const SysUIData chosen = skin(QStringLiteral("ocean"));
    QStringList readOnDelivery;
    for (CBusRecorder *plugin : qAsConst(m_plugins))
        plugin->onEvent = [&readOnDelivery](BaseEvent *event) { readOnDelivery.append(packAt(event->getPayload())); };
    m_main.onEvent = [&readOnDelivery](BaseEvent *event) { readOnDelivery.append(packAt(event->getPayload())); };

    MainEventProcess::broadcastSkinChange(chosen);
    QVERIFY(CBusRecorder::journal().isEmpty() && m_main.events.isEmpty());
    CBusRecorder::deliverPosted();

    QStringList reached = receiverIds(CBusRecorder::events(4526));
    reached.sort();
    QStringList expected = allPlugins;
    expected.sort();
    QCOMPARE(reached, expected);
    QCOMPARE(m_main.events.size(), 1);
    const QByteArray payload = m_main.events.first().payload;
    for (const RecordedEvent &event : CBusRecorder::journal()) {
        QVERIFY(event.targetId.isEmpty());
        QCOMPARE(event.payload, payload);
        QCOMPARE(event.async, true);
        QCOMPARE(event.flag, quint8(1));
        QCOMPARE(event.sourceId, mainProgram);
    }
    QCOMPARE(m_main.events.first().targetId, mainProgram);
    QCOMPARE(m_main.events.first().flag, quint8(1));
    QCOMPARE(readOnDelivery, QStringList(QVector<QString>(allPlugins.size() + 1, QStringLiteral("ocean")).toList()));

    // A copy, still there after every delivery: nobody that got it frees it.
    const SysUIData *shared = std::get<0>(CEventPayload::read<AddressOf<SysUIData>>(payload));
    QVERIFY(shared && shared != &chosen);
    QCOMPARE(shared->getPackId(), QStringLiteral("ocean"));
}

void TstShareevents::skinCopiesOutliveTheNextBroadcast()
{
    QHash<QString, QStringList> seen;
    for (auto it = m_plugins.cbegin(); it != m_plugins.cend(); ++it) {
        const QString guid = it.key();
        it.value()->onEvent = [&seen, guid](BaseEvent *event) { seen[guid].append(packAt(event->getPayload())); };
    }
    m_main.onEvent = [&seen](BaseEvent *event) { seen[mainProgram].append(packAt(event->getPayload())); };

    // The user picks twice before the first broadcast is delivered.
    MainEventProcess::broadcastSkinChange(skin(QStringLiteral("ocean")));
    MainEventProcess::broadcastSkinChange(skin(QStringLiteral("forest")));
    CBusRecorder::deliverPosted();

    QCOMPARE(seen.size(), allPlugins.size() + 1);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QCOMPARE(it.value(), (QStringList{QStringLiteral("ocean"), QStringLiteral("forest")}));
}

QTEST_MAIN(TstShareevents)
#include "tst_shareevents.moc"
