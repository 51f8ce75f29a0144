/*
 * Checks how EventManager routes BaseEvent objects to the main program, the UI controls receiver
 * and the plug-ins taken from a PluginListSource. Every receiver appends a Delivery to one shared
 * Journal, so a test can read who got an event, in what order, and whether it was the sent object
 * or a copy. Before each test, init wires the bus to m_main, m_libCtrls and the PluginManager.
 * Afterwards, cleanup drains posted events, unloads plug-ins and detaches the receivers and global
 * data. dispatch sends one event and, for posted ones, runs the event loop before the journal is
 * read. Other tests cover feature switches held by CFeatureControl and reading addresses from
 * payloads with EventAddress.
 */
#include "BaseEvent.h"
#include "CFeatureControl.h"
#include "CFeatureListRequest.h"
#include "CGlobalData.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "EventAddress.h"
#include "EventManager.h"
#include "MainProgramReceiver.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginListSource.h"
#include "PluginManager.h"

#include <QtTest>

#include <functional>

namespace {

const QString kMain = QLatin1String(PLUGIN_ID_MAIN);
const QString kLibCtrls = QLatin1String(PLUGIN_ID_LIBCTRLS);
// The three GUIDs sort A < B < C, so an expected receiver list follows A, B, C whatever order the
// plug-ins were added in.
const QString kIdA = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kIdB = QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000002}");
const QString kIdC = QStringLiteral("{CCCCCCCC-0000-4000-8000-000000000003}");
// Nested sends use kMessageId + 1 so the journal can tell them apart.
constexpr int kMessageId = 4321;

// One event as a receiver saw it.
struct Delivery
{
    QString receiver;
    // Only ever compared with the sent pointer, to tell the original from a clone.
    const BaseEvent *event;
    int messageId;
    QByteArray payload;
    QString source;
    QString target;
    quint8 flag;
    bool async;
    int listSize;
};

using Journal = QVector<Delivery>;

void record(Journal *journal, const QString &receiver, const BaseEvent *event)
{
    // Copies every field at delivery time, because a posted clone may be deleted once it has been
    // handled.
    journal->append({receiver, event, event->getMessageId(), event->getPayload(), event->getSourceId(),
                     event->getTargetId(), event->getFlag(), event->isAsync(), event->getList().size()});
}

QStringList receiverNames(const Journal &journal)
{
    QStringList names;
    for (const Delivery &delivery : journal)
        names.append(delivery.receiver);
    return names;
}

// An in-process plug-in that is its own receiver; the name in the journal is
// its GUID, or "E" for the plug-in with the empty GUID.
class FakePlugin : public QObject, public PluginInterface
{
public:
    FakePlugin(const QString &id, Journal *journal)
        : m_id(id)
        , m_journal(journal)
    {
    }

    // Optional hook run after recording, so a test can answer, resend or add plug-ins from inside
    // a delivery.
    std::function<void(BaseEvent *)> onEvent;

    QString pluginName() override { return QStringLiteral("fake"); }
    QWidget *getWidget(int) override { return nullptr; }
    // Returns itself, so the bus delivers to this object's customEvent.
    QObject *getMessageProcess() override { return this; }
    void setEventManager(QObject *) override {}
    QString pluginId() override { return m_id; }
    void setGlobalData(CGlobalData *) override {}

protected:
    void customEvent(QEvent *event) override
    {
        auto *busEvent = static_cast<BaseEvent *>(event);
        record(m_journal, m_id.isEmpty() ? QStringLiteral("E") : m_id, busEvent);
        if (onEvent)
            onEvent(busEvent);
    }

private:
    QString m_id;
    Journal *m_journal;
};

class FakeMainProgram : public MainProgramReceiver
{
public:
    explicit FakeMainProgram(Journal *journal)
        : m_journal(journal)
    {
    }

    // The main program receives its events through this call and is journaled as "main".
    void processMainEvent(BaseEvent *event) override { record(m_journal, QStringLiteral("main"), event); }
    // Counted so featureSwitches can tell when a fetched list was announced to the main program.
    void applyFeatureSwitches() override { ++featureSwitchesApplied; }

    int featureSwitchesApplied = 0;

private:
    Journal *m_journal;
};

// init returns this object from the receiver function, so events addressed to PLUGIN_ID_LIBCTRLS
// are journaled as "libctrls".
class FakeLibCtrls : public QObject
{
public:
    explicit FakeLibCtrls(Journal *journal)
        : m_journal(journal)
    {
    }

protected:
    void customEvent(QEvent *event) override
    {
        record(m_journal, QStringLiteral("libctrls"), static_cast<BaseEvent *>(event));
    }

private:
    Journal *m_journal;
};

// Counts its own destructions, to see who frees what and how often.
struct Tracked
{
    explicit Tracked(int *deaths)
        : deaths(deaths)
    {
    }
    ~Tracked() { ++*deaths; }
    int *deaths;
};

// A type-1000 event that is not a bus event.
class ImpostorEvent : public QEvent
{
public:
    // Carries BaseEvent's type number but is a plain QEvent. It checks that the bus ignores events
    // that are not real bus events.
    ImpostorEvent()
        : QEvent(BaseEvent::EventType)
    {
    }
    QString unrelated = QStringLiteral("not a bus event");
};

class NullEntrySource : public PluginListSource
{
public:
    explicit NullEntrySource(PluginInterface *plugin)
        : m_plugin(plugin)
    {
    }
    // A null entry comes ahead of a real plug-in, so routing must skip it and still reach the
    // second.
    QList<PluginInterface *> getPluginList() const override { return {nullptr, m_plugin}; }

private:
    PluginInterface *m_plugin;
};

// Each round delivers what was posted before it started. Three rounds leave one to spare, so
// nothing is still queued when the journal is read.
void drainPostedEvents()
{
    // The bus posts clones while it handles a posted event: two rounds.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

} // namespace

class TstEventBus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void routesByTarget_data();
    void routesByTarget();
    void synchronousEventIsOneObjectInGuidOrder();
    void postedEventIsClonedPerPlugin();
    void laterReceiverSeesEarlierReply();
    void answerObjectsAreFreedOnceWithTheEvent();
    void nestedSendsAndLateLoadedPlugins();
    void foreignEventsAreIgnored();
    void nullPluginEntryIsLoggedAndSkipped();
    void featureSwitches();
    void payloadAddresses_data();
    void payloadAddresses();

private:
    FakePlugin *addPlugin(const QString &id);
    // Hands one event from source to target to the bus and lets it finish;
    // answers the event's address.
    const BaseEvent *dispatch(const QString &target, const QString &source, bool async);

    Journal m_journal;
    FakeMainProgram m_main{&m_journal};
    FakeLibCtrls m_libCtrls{&m_journal};
};

FakePlugin *TstEventBus::addPlugin(const QString &id)
{
    // Registered with the manager, which init installs as the bus's plug-in source.
    auto *plugin = new FakePlugin(id, &m_journal);
    PluginManager::instance()->addPlugin(plugin);
    return plugin;
}

const BaseEvent *TstEventBus::dispatch(const QString &target, const QString &source, bool async)
{
    // Uses flag 1 and an empty object list, with a fixed payload for every dispatch.
    auto *event = new BaseEvent(kMessageId, QByteArray("args"), target, source, {}, 1, async);
    EventManager::instance()->sendEvent(event);
    // A posted event is left to the bus and the event loop to free. A synchronous one stays with
    // the caller and is deleted here, so the returned address is used only for comparison.
    if (async)
        drainPostedEvents();
    else
        delete event;
    return event;
}

void TstEventBus::init()
{
    m_journal.clear();
    m_main.featureSwitchesApplied = 0;
    EventManager *bus = EventManager::instance();
    bus->setMainProgram(&m_main);
    // The controls receiver is supplied through a function; cleanup clears it with an empty one.
    bus->setLibCtrlsReceiver([this] { return &m_libCtrls; });
    bus->setPluginSource(PluginManager::instance());
}

void TstEventBus::cleanup()
{
    drainPostedEvents();
    PluginManager::instance()->unloadPlugin();
    EventManager::instance()->setMainProgram(nullptr);
    EventManager::instance()->setLibCtrlsReceiver({});
    // featureSwitches installs global data that lives on its own stack, so the instance must be
    // cleared before that object goes away.
    CGlobalData::setInstance(nullptr);
}

void TstEventBus::routesByTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("async");
    QTest::addColumn<QStringList>("expected");

    const struct
    {
        const char *name;
        QString target;
        QString source;
        QStringList expected;
    } rows[] = {
        {"empty target skips the source", QString(), kIdA, {QStringLiteral("E"), kIdB, kIdC}},
        {"empty source skips the empty GUID", QString(), QString(), {kIdA, kIdB, kIdC}},
        {"one plug-in", kIdB, kIdA, {kIdB}},
        {"never back to the source", kIdB, kIdB, {}},
        {"main program", kMain, kIdA, {QStringLiteral("main")}},
        {"main program to itself", kMain, kMain, {QStringLiteral("main")}},
        {"main GUID in lower case", kMain.toLower(), kIdA, {}},
        {"plug-in GUID in lower case", kIdB.toLower(), kIdA, {}},
        {"UI controls", kLibCtrls, kIdA, {QStringLiteral("libctrls")}},
        {"unknown GUID", QStringLiteral("{00000000-0000-0000-0000-000000000000}"), kIdA, {}},
    };
    // Every row runs once synchronously and once posted, expecting the same receivers.
    for (const auto &row : rows) {
        for (const bool async : {false, true}) {
            QTest::addRow("%s, %s", row.name, async ? "posted" : "sync")
                << row.target << row.source << async << row.expected;
        }
    }
}

void TstEventBus::routesByTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(bool, async);
    QFETCH(QStringList, expected);

    // Added out of GUID order; the empty GUID sorts first.
    addPlugin(kIdC);
    addPlugin(kIdA);
    addPlugin(QString());
    addPlugin(kIdB);
    const BaseEvent *sent = dispatch(target, source, async);

    QCOMPARE(receiverNames(m_journal), expected);
    for (const Delivery &delivery : qAsConst(m_journal)) {
        // Only the main program handles a posted event as the object itself.
        const bool sameObject = !async || delivery.receiver == QLatin1String("main");
        // A synchronous event reaches every receiver as the sent object. A posted one reaches
        // plug-ins as clones and the main program as the original.
        QCOMPARE(delivery.event == sent, sameObject);
    }
}

void TstEventBus::synchronousEventIsOneObjectInGuidOrder()
{
    addPlugin(kIdC);
    addPlugin(kIdB);
    addPlugin(kIdA);
    // Sent from B with an empty target: A and C get the same object in GUID order, though the
    // plug-ins were added as C, B, A.
    auto event = std::make_unique<BaseEvent>(kMessageId, QByteArray("q"), QString(), kIdB, QList<qint64>(), 1, false);
    EventManager::instance()->sendEvent(event.get());

    QCOMPARE(receiverNames(m_journal), QStringList({kIdA, kIdC}));
    QCOMPARE(m_journal.at(0).event, event.get());
    QCOMPARE(m_journal.at(1).event, event.get());
}

void TstEventBus::postedEventIsClonedPerPlugin()
{
    addPlugin(kIdA);
    addPlugin(kIdB);
    addPlugin(kIdC);
    int deaths = 0;
    // Posted with flag 7 and one Tracked object in its list.
    auto *event = new BaseEvent(kMessageId, QByteArray("notice"), QString(), kIdA, {}, 7, true);
    event->addListObject(new Tracked(&deaths));
    EventManager::instance()->sendEvent(event);
    // Nothing is delivered until the event loop runs.
    QVERIFY(m_journal.isEmpty());
    drainPostedEvents();

    QCOMPARE(receiverNames(m_journal), QStringList({kIdB, kIdC}));
    // Each plug-in gets a clone of its own.
    QVERIFY(m_journal.at(0).event != m_journal.at(1).event);
    for (const Delivery &delivery : qAsConst(m_journal)) {
        QCOMPARE(delivery.messageId, kMessageId);
        QCOMPARE(delivery.payload, QByteArray("notice"));
        QCOMPARE(delivery.source, kIdA);
        QCOMPARE(delivery.target, QString());
        QCOMPARE(delivery.flag, quint8(7));
        QVERIFY(delivery.async);
        // Clones copy the other fields but arrive with an empty object list, so only the original
        // holds the Tracked object.
        QCOMPARE(delivery.listSize, 0);
    }
    // Qt deleted the posted event after routing, and with it its object.
    QCOMPARE(deaths, 1);
}

void TstEventBus::laterReceiverSeesEarlierReply()
{
    FakePlugin *first = addPlugin(kIdA);
    FakePlugin *second = addPlugin(kIdB);
    QByteArray seenBySecond;
    // Both plug-ins answer by rewriting the payload. Because one object passes through them in
    // GUID order, B reads A's answer and the caller reads B's.
    first->onEvent = [](BaseEvent *event) { event->setPayload(QByteArray("from A")); };
    second->onEvent = [&seenBySecond](BaseEvent *event) {
        seenBySecond = event->getPayload();
        event->setPayload(QByteArray("from B"));
    };
    auto query = std::make_unique<BaseEvent>(kMessageId, QByteArray(), QString(), kMain, QList<qint64>(), 1, false);
    EventManager::instance()->sendEvent(query.get());

    QCOMPARE(seenBySecond, QByteArray("from A"));
    QCOMPARE(query->getPayload(), QByteArray("from B"));
}

void TstEventBus::answerObjectsAreFreedOnceWithTheEvent()
{
    int deaths = 0;
    FakePlugin *answerer = addPlugin(kIdB);
    // Adds one object twice, then a second object and a null. The list then holds two entries, and
    // each object is freed once.
    answerer->onEvent = [&deaths](BaseEvent *event) {
        auto *first = new Tracked(&deaths);
        event->addListObject(first);
        event->addListObject(first);
        event->addListObject(new Tracked(&deaths));
        event->addListObject(static_cast<Tracked *>(nullptr));
    };
    auto *query = new BaseEvent(kMessageId, QByteArray(), kIdB, kMain, {123}, 1, false);
    // A list given to the constructor does not show in getList.
    QVERIFY(query->getList().isEmpty());
    EventManager::instance()->sendEvent(query);

    const QList<qint64> list = query->getList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(query->listObject<Tracked>(1)->deaths, &deaths);
    QCOMPARE(query->listObject<Tracked>(2), static_cast<Tracked *>(nullptr));
    // Replacing the visible list hands nothing back: the event still owns both.
    query->setList({});
    QCOMPARE(deaths, 0);
    delete query;
    QCOMPARE(deaths, 2);
}

void TstEventBus::nestedSendsAndLateLoadedPlugins()
{
    FakePlugin *first = addPlugin(kIdA);
    addPlugin(kIdB);
    // On the first event, A adds C and synchronously sends a nested event to B from inside its own
    // handler.
    first->onEvent = [this](BaseEvent *event) {
        if (event->getMessageId() != kMessageId)
            return;
        addPlugin(kIdC);
        BaseEvent nested(kMessageId + 1, QByteArray(), kIdB, kIdA, {}, 1, false);
        EventManager::instance()->sendEvent(&nested);
    };
    dispatch(QString(), kMain, false);
    // C joined while the first event was being routed: only the next one reaches it.
    QCOMPARE(receiverNames(m_journal), QStringList({kIdA, kIdB, kIdB}));
    // The nested event reaches B before the outer one, because it is delivered inside A's handler.
    QCOMPARE(m_journal.at(1).messageId, kMessageId + 1);
    QCOMPARE(m_journal.at(2).messageId, kMessageId);

    m_journal.clear();
    // Cleared so the second dispatch adds no further plug-in.
    first->onEvent = nullptr;
    dispatch(QString(), kMain, false);
    QCOMPARE(receiverNames(m_journal), QStringList({kIdA, kIdB, kIdC}));
}

void TstEventBus::foreignEventsAreIgnored()
{
    addPlugin(kIdA);
    ImpostorEvent impostor;
    // One impostor event is sent synchronously and one foreign-type event is posted; neither may
    // reach a plug-in.
    QCoreApplication::sendEvent(EventManager::instance(), &impostor);
    QCoreApplication::postEvent(EventManager::instance(), new QEvent(QEvent::Type(QEvent::User + 1)));
    drainPostedEvents();
    QVERIFY(m_journal.isEmpty());
}

void TstEventBus::nullPluginEntryIsLoggedAndSkipped()
{
    CTestLog log;
    FakePlugin plugin(kIdA, &m_journal);
    NullEntrySource source(&plugin);
    // Swapped in for one send and restored straight after, so cleanup uses the manager's list
    // again.
    EventManager::instance()->setPluginSource(&source);
    dispatch(QString(), kMain, false);
    EventManager::instance()->setPluginSource(PluginManager::instance());

    QCOMPARE(receiverNames(m_journal), QStringList({kIdA}));
    const QStringList lines = log.finishLines();
    QCOMPARE(lines.size(), 1);
    // Exactly one warning line, ending with the shown text, is logged for the null entry.
    QVERIFY2(lines.at(0).contains(QLatin1String("[WARN]")) && lines.at(0).endsWith(QLatin1String("lists.at(i) is null")),
             qPrintable(lines.at(0)));
}

void TstEventBus::featureSwitches()
{
    EventManager *bus = EventManager::instance();
    CFeatureControl *control = bus->featureControl();
    // Nothing stored yet, not even global data: every switch is on.
    QVERIFY(bus->isFeatureEnabled(FEATURE_VOIP));

    CGlobalData data;
    CGlobalData::setInstance(&data);
    int requests = 0;
    QObject *requestParent = nullptr;
    // The factory records the parent it is given, which must be the feature control, and counts
    // how many requests are made.
    control->setRequestFactory([&requests, &requestParent](QObject *parent) {
        requestParent = parent;
        ++requests;
        return new CFeatureListRequest(parent);
    });
    bus->requestFeatureList();
    QCOMPARE(requests, 1);
    QCOMPARE(requestParent, control);

    // A failed fetch and an empty successful list change nothing: nothing is announced and switch
    // 8 stays on.
    control->slot_getFeatureListDone(false, {{QStringLiteral("VNC"), QString()}});
    control->slot_getFeatureListDone(true, {});
    QCOMPARE(m_main.featureSwitchesApplied, 0);
    QVERIFY(bus->isFeatureEnabled(8));

    // A successful list with entries is announced once. Afterwards FEATURE_VOIP reads off while
    // switch 8 stays on.
    control->slot_getFeatureListDone(true, {{QStringLiteral("VNC"), QStringLiteral("0")}});
    QCOMPARE(m_main.featureSwitchesApplied, 1);
    QVERIFY(bus->isFeatureEnabled(8));
    QVERIFY(!bus->isFeatureEnabled(FEATURE_VOIP));

    // A list from a plug-in is stored without the announcement.
    control->setFeatureList({{QStringLiteral("VOIP"), QString()}});
    QCOMPARE(m_main.featureSwitchesApplied, 1);
    // A VOIP entry with an empty value reads as on again.
    QVERIFY(bus->isFeatureEnabled(FEATURE_VOIP));
    // Removes the factory, whose lambda refers to this test's local variables.
    control->setRequestFactory(nullptr);
}

void TstEventBus::payloadAddresses_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<qint64>("expected");

    // QDataStream writes a qint64 as eight bytes, big-endian by default, which is the form the
    // payload reader is given.
    auto written = [](qint64 value) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << value;
        return bytes;
    };
    // The value uses more than 32 bits, so any reading that cuts it to 32 bits would fail the last
    // row.
    const qint64 high = Q_INT64_C(0x00007f1234567890);
    QTest::newRow("empty payload") << QByteArray() << qint64(0);
    // Four bytes are too short for a 64-bit value and must give zero.
    QTest::newRow("four bytes") << written(high).left(4) << qint64(0);
    QTest::newRow("zero address") << written(0) << qint64(0);
    QTest::newRow("address above 4 GiB") << written(high) << high;
}

void TstEventBus::payloadAddresses()
{
    QFETCH(QByteArray, payload);
    QFETCH(qint64, expected);
    QDataStream stream(payload);
    QCOMPARE(EventAddress::toValue(EventAddress::read<const char>(stream)), expected);
}

ORVANE_TEST_GUILESS_MAIN(TstEventBus)
#include "tst_eventbus.moc"
