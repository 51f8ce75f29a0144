/*
 * Checks the MainEventProcess senders that share records (favourites, links, votes, service
 * accounts, skins) and the plain emoticon and application senders. Senders that carry a record put
 * the address of a heap copy into the payload. The tests read that address back, take ownership of
 * the copy, and check both its field and that the payload holds nothing but the leading texts and
 * the address. A skin broadcast reaches every plug-in and the main program with one shared copy,
 * which is still readable after all deliveries. As in the other host tests, init installs the
 * recorders and cleanup resets them.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CMainProgramRecorder.h"
#include "CServiceNumData.h"
#include "CTestRunner.h"
#include "DynamicShareParts.h"
#include "MainEventProcess.h"
#include "PluginIds.h"
#include "ServiceContentData.h"
#include "SysUIData.h"
#include "VoteMessageData.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace BusGuids;

namespace {

// What a receiver finds in a payload, as text; it frees what it owns.
using Decode = std::function<QString(const QByteArray &)>;

// The plug-ins that get recorders. The skin tests expect one event for each entry, plus one for
// the main program.
const QStringList allPlugins{kestoview, pellitview, sollenview, tabrel, mostrak, userData};

// The record a payload points at, taken over by the receiver: one of its
// texts, after the payload's leading texts when there are any.
template<typename Record, typename... LeadingTexts>
Decode takeOver(QString Record::*field)
{
    // Reads the leading texts, then the address, and takes ownership of the record. It then
    // rebuilds the payload from those texts and that address, so stray bytes are caught. Finally
    // it joins the texts with the chosen field. Example: link favourite "see" with a link titled
    // Docs gives "see|Docs".
    return [field](const QByteArray &payload) {
        CEventPayload::Reader reader(payload);
        QStringList parts{reader.read<LeadingTexts>()...};
        // The unique_ptr frees the copy when decode returns, so each copy that is read is freed
        // exactly once.
        const std::unique_ptr<Record> owned(reader.read<AddressOf<Record>>());
        if (!owned)
            return QStringLiteral("<no record>");
        QByteArray expected;
        for (const QString &text : qAsConst(parts))
            expected += CEventPayload::write(text);
        // Any extra or missing byte makes the rebuilt payload differ, and decode returns the
        // marker text instead of a field.
        if (payload != expected + CEventPayload::write(EventAddress::toValue(owned.get())))
            return QStringLiteral("<other bytes>");
        parts.append((*owned).*field);
        return parts.join(QLatin1Char('|'));
    };
}

QString packAt(const QByteArray &payload)
{
    // Reads the address without taking ownership, because the skin copy is shared by every
    // receiver.
    const SysUIData *skin = std::get<0>(CEventPayload::read<AddressOf<SysUIData>>(payload));
    return skin ? skin->getPackId() : QStringLiteral("<no skin>");
}

// Builds a skin record that carries only a pack id.
SysUIData skin(const QString &packId)
{
    SysUIData chosen;
    chosen.setPackId(packId);
    return chosen;
}

} // namespace

// Needed so that Decode can be used as a QTest data column.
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
    std::unique_ptr<CMainProgramRecorder> m_main;
    // Plug-in recorders keyed by guid. skinCopiesOutliveTheNextBroadcast uses the keys to tell
    // apart what each plug-in saw.
    QHash<QString, CBusRecorder *> m_plugins;
};

void TstShareevents::init()
{
    m_plugins = CBusRecorder::installEach(allPlugins);
    m_main = std::make_unique<CMainProgramRecorder>();
}

void TstShareevents::cleanup()
{
    CBusRecorder::reset();
    m_plugins.clear();
    m_main.reset();
}

void TstShareevents::recordsTravelAsHeapCopies_data()
{
    QTest::addColumn<BusSender>("send");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("receiver");
    // Fills the sixth ExpectedEvent field, after mainProgram in the fifth. Rows addressed to the
    // main program use 0; the others use 1.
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
    auto row = [](const char *name, BusSender send, int messageId, const QString &receiver, int flag, Decode decode,
                  const char *found) {
        QTest::newRow(name) << send << messageId << receiver << flag << decode << QString::fromUtf8(found);
    };

    // A null leading text becomes an empty first part, so the expected text starts with the
    // separator: "|Weekly".
    row("4673 service favourite", [content] { P::forwardFavorite(QString(), content); }, 4673, kestoview, 1,
        takeOver<ServiceContentData, QString>(&ServiceContentData::title), "|Weekly");
    row("4674 link favourite", [link] { P::forwardLinkFavorite(QStringLiteral("see"), link); }, 4674, kestoview, 1,
        takeOver<ShareLinkInfo, QString>(&ShareLinkInfo::title), "see|Docs");
    // Sent to the main program rather than to a plug-in, with 0 as the flag.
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
    QFETCH(BusSender, send);
    QFETCH(int, messageId);
    QFETCH(QString, receiver);
    QFETCH(int, flag);
    QFETCH(Decode, decode);
    QFETCH(QString, found);

    const QStringList seen = CBusRecorder::journalAfter(send);

    // The payload's bytes are decode's to check.
    const QByteArray payload = CBusRecorder::journal().value(0).payload;
    // The payload is taken from the journal itself because it holds a heap address no row can know
    // in advance. describe checks the other fields, and decode checks the bytes.
    QCOMPARE(seen, describe({messageId, receiver, payload, true, mainProgram, quint8(flag)}));
    QCOMPARE(decode(payload), found);
}

void TstShareevents::eachEventGetsItsOwnCopy()
{
    VoteMessageData vote;
    vote.setVoteTitle(QStringLiteral("Trip"));
    // The same vote is sent twice before anything is delivered.
    MainEventProcess::forwardVoteToChat(vote);
    MainEventProcess::forwardVoteToChat(vote);
    // The copies are taken at the call, not when the events are delivered.
    vote.setVoteTitle(QStringLiteral("changed"));
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::events(4722);
    QCOMPARE(events.size(), 2);
    // Each address is wrapped in a unique_ptr, so both copies are freed when the test ends.
    auto take = [](const RecordedEvent &event) {
        return std::unique_ptr<VoteMessageData>(
            std::get<0>(CEventPayload::read<AddressOf<VoteMessageData>>(event.payload)));
    };
    const auto first = take(events[0]);
    const auto second = take(events[1]);
    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    // Two distinct copies, neither of them the caller's object, and both still titled Trip.
    QVERIFY(first.get() != &vote && second.get() != &vote);
    QCOMPARE(first->getVoteTitle(), QStringLiteral("Trip"));
    QCOMPARE(second->getVoteTitle(), QStringLiteral("Trip"));
}

void TstShareevents::plainSenders_data()
{
    addSenderColumns();
    using P = MainEventProcess;
    const QString key = QStringLiteral("k");
    const QString shortcut = QStringLiteral("[smile]");
    const QString image = QStringLiteral("smile.png");
    // One payload serves both emoticon rows, since both senders take the same arguments.
    const QByteArray picked = CEventPayload::write(key, shortcut, image, 7);
    auto row = [](const char *name, const BusSender &send, int messageId, const QStringList &targets, bool async,
                  const QByteArray &payload) {
        // Spreads one ExpectedEvent over the targets in order, so the receiver order is checked
        // too.
        addSenderRow(name, send, ExpectedEvent{messageId, {}, payload, async}.toEach(targets));
    };

    // Not posted; the four plug-ins must receive in exactly this order.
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
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

void TstShareevents::skinReachesEveryPluginThenTheMainProgram()
{
    const SysUIData chosen = skin(QStringLiteral("ocean"));
    QStringList readOnDelivery;
    // Each receiver reads the pack id at the moment of delivery, so the copy must still be alive
    // for every one of them.
    for (CBusRecorder *plugin : qAsConst(m_plugins))
        plugin->onEvent = [&readOnDelivery](BaseEvent *event) { readOnDelivery.append(packAt(event->getPayload())); };
    m_main->onEvent = [&readOnDelivery](BaseEvent *event) { readOnDelivery.append(packAt(event->getPayload())); };

    QStringList seen = CBusRecorder::journalAfter([&chosen] { MainEventProcess::broadcastSkinChange(chosen); });

    // One copy for everybody, every plug-in in whatever order the bus keeps them.
    const QByteArray payload = CBusRecorder::journal().value(0).payload;
    // The plug-in order is not fixed, so both lists are sorted before the comparison. The main
    // program's place in the list therefore does not matter.
    QVector<ExpectedEvent> expected{{4526, mainProgram, payload, true}};
    ExpectedEvent toAll{4526, {}, payload, true};
    for (const QString &plugin : allPlugins) {
        toAll.receiver = plugin;
        expected.append(toAll);
    }
    QStringList lines = describe(expected);
    lines.sort();
    seen.sort();
    QCOMPARE(seen, lines);
    // Every plug-in plus the main program read "ocean": seven reads for six plug-ins.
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
        // The guid is captured by value so that each hook appends under its own key.
        it.value()->onEvent = [&seen, guid](BaseEvent *event) { seen[guid].append(packAt(event->getPayload())); };
    }
    m_main->onEvent = [&seen](BaseEvent *event) { seen[mainProgram].append(packAt(event->getPayload())); };

    // The user picks twice before the first broadcast is delivered.
    MainEventProcess::broadcastSkinChange(skin(QStringLiteral("ocean")));
    MainEventProcess::broadcastSkinChange(skin(QStringLiteral("forest")));
    CBusRecorder::deliverPosted();

    // Every plug-in and the main program received events, and each saw both packs in broadcast
    // order.
    QCOMPARE(seen.size(), allPlugins.size() + 1);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QCOMPARE(it.value(), (QStringList{QStringLiteral("ocean"), QStringLiteral("forest")}));
}

ORVANE_TEST_MAIN(TstShareevents)
#include "tst_shareevents.moc"
