#include "BaseEvent.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "EventManager.h"
#include "MainEventProcess.h"
#include "MainProgramReceiver.h"
#include "PluginIds.h"

#include <QNetworkProxy>
#include <QtTest>

#include <functional>

using Sender = std::function<void()>;
Q_DECLARE_METATYPE(Sender)

namespace {

QString guid(const char *id)
{
    return QLatin1String(id);
}

// Every plug-in the senders of these tests address.
const QStringList &allTargets()
{
    static const QStringList targets{
        guid(PLUGIN_ID_LOGIN),     guid(PLUGIN_ID_ACCOUNT),   guid(PLUGIN_ID_USERDATA), guid(PLUGIN_ID_CONTACTS),
        guid(PLUGIN_ID_CHAT),      guid(PLUGIN_ID_KESTOVIEW), guid(PLUGIN_ID_PELLITVIEW), guid(PLUGIN_ID_TABREL),
        guid(PLUGIN_ID_MOSTRAK),   guid(PLUGIN_ID_QUELLIN),   guid(PLUGIN_ID_672DE83E),
    };
    return targets;
}

// What the bus hands to the main program itself.
class MainProgramJournal : public MainProgramReceiver
{
public:
    void processMainEvent(BaseEvent *event) override
    {
        events.append({guid(PLUGIN_ID_MAIN), event->getMessageId(), event->getPayload(), event->getSourceId(),
                       event->getTargetId(), event->getFlag(), event->isAsync(), event->getList().size()});
    }
    void applyFeatureSwitches() override {}

    QVector<RecordedEvent> events;
};

QList<int> journalIds()
{
    QList<int> ids;
    for (const RecordedEvent &event : CBusRecorder::journal())
        ids.append(event.messageId);
    return ids;
}

QStringList journalReceivers()
{
    QStringList receivers;
    for (const RecordedEvent &event : CBusRecorder::journal())
        receivers.append(event.receiver);
    return receivers;
}

QByteArray addressPayload(const void *object)
{
    return CEventPayload::write(EventAddress::toValue(object));
}

} // namespace

class TstSessionevents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachSenderSendsOneEvent_data();
    void eachSenderSendsOneEvent();
    void upgradeStateGoesToTheProgramItself();
    void stringsKeepTheirNullForm();

    void repliesAreDecoded();
    void queriesWithoutReceiverGiveDefaults();
    void accountDataIsAFreshCopyPerCall();
    void accountDataWithoutAddressIsEmpty_data();
    void accountDataWithoutAddressIsEmpty();

    void presenceChangeReachesOneOrTwoServices_data();
    void presenceChangeReachesOneOrTwoServices();
    void connectionStateReachesFiveServicesInOrder();
    void exitNoticesArriveInCallOrder();

private:
    QHash<QString, CBusRecorder *> m_recorders;
    MainProgramJournal m_main;
};

void TstSessionevents::init()
{
    for (const QString &target : allTargets())
        m_recorders.insert(target, CBusRecorder::install(target));
    EventManager::instance()->setMainProgram(&m_main);
}

void TstSessionevents::cleanup()
{
    CBusRecorder::reset();
    m_recorders.clear();
    EventManager::instance()->setMainProgram(nullptr);
    m_main.events.clear();
}

void TstSessionevents::eachSenderSendsOneEvent_data()
{
    QTest::addColumn<Sender>("sender");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("async");
    QTest::addColumn<QByteArray>("payload");

    const QString ann = QStringLiteral("ann@x");
    const QString secret = QStringLiteral("s3cret");
    auto row = [](const char *name, Sender sender, int id, const char *target, bool async,
                  const QByteArray &payload = {}) {
        QTest::newRow(name) << sender << id << guid(target) << async << payload;
    };
    using M = MainEventProcess;

    row("4179 login command", [=] { M::sendLoginCommand(QStringLiteral("relogin"), ann, true, QStringLiteral("e")); },
        4179, PLUGIN_ID_LOGIN, false, CEventPayload::write(QStringLiteral("relogin"), ann, true, QStringLiteral("e")));
    row("4206 relogin after register", [=] { M::sendReloginAfterRegister(QStringLiteral("138"), secret); }, 4206,
        PLUGIN_ID_LOGIN, false, CEventPayload::write(QStringLiteral("138"), secret));
    row("4230 show login window", [] { M::showLoginWindow(); }, 4230, PLUGIN_ID_LOGIN, true);
    row("4231 quit login window", [] { M::quitLoginWindow(); }, 4231, PLUGIN_ID_LOGIN, false);
    row("4100 upgrade state to login", [] { M::sendUpgradeStateToLogin(true); }, 4100, PLUGIN_ID_LOGIN, false,
        CEventPayload::write(true));
    row("4200 query", [] { M::query4200(); }, 4200, PLUGIN_ID_LOGIN, false);
    row("4611 post", [] { M::post4611(); }, 4611, PLUGIN_ID_LOGIN, true);
    row("4340 account data", [] { M::getAccountData(); }, 4340, PLUGIN_ID_ACCOUNT, false);
    row("4245 password changed", [=] { M::notifyPasswordChanged(QStringLiteral("Ann"), secret); }, 4245,
        PLUGIN_ID_ACCOUNT, false, CEventPayload::write(QStringLiteral("Ann"), secret));
    row("4583 relogin after register", [] { M::notifyReloginAfterRegister(); }, 4583, PLUGIN_ID_ACCOUNT, false);
    row("4911 refresh login data",
        [] { M::refreshLoginData(QStringLiteral("Acme"), QStringLiteral("C1")); }, 4911, PLUGIN_ID_ACCOUNT, true,
        CEventPayload::write(QStringLiteral("Acme"), QStringLiteral("C1")));
    row("4946", [] { M::send4946(); }, 4946, PLUGIN_ID_672DE83E, false);
    row("4906", [] { M::send4906(); }, 4906, PLUGIN_ID_672DE83E, false);
    row("4934 exit to chat", [] { M::notifyExitToChat(); }, 4934, PLUGIN_ID_KESTOVIEW, false);
    row("4870 multimedia exit", [] { M::notifyMultimediaExit(); }, 4870, PLUGIN_ID_MOSTRAK, false);
    row("4604 chat exit", [] { M::notifyChatExit(); }, 4604, PLUGIN_ID_KESTOVIEW, false);
    row("4777 call plug-in exit", [] { M::notifyCallPluginExit(); }, 4777, PLUGIN_ID_QUELLIN, false);
    row("4605", [] { M::send4605(); }, 4605, PLUGIN_ID_KESTOVIEW, false);

    row("4279 set presence", [] { M::setPresence(2, 7); }, 4279, PLUGIN_ID_USERDATA, false,
        CEventPayload::write(2, 7));
    row("4401 presence state", [] { M::sendPresenceState(4); }, 4401, PLUGIN_ID_USERDATA, false,
        CEventPayload::write(4));
    row("4235 presence changed, contacts only", [=] { M::notifyPresenceChanged(ann, QStringLiteral("b"), 3, false); },
        4235, PLUGIN_ID_CONTACTS, false, CEventPayload::write(ann, QStringLiteral("b"), qint64(3)));
    row("4326 logger changed", [] { M::notifyLoggerChanged(); }, 4326, PLUGIN_ID_CONTACTS, false,
        CEventPayload::write(qint64(0)));
    row("4299 connection state", [] { M::notifyConnectionState(false); }, 4299, PLUGIN_ID_CHAT, false,
        CEventPayload::write(false));
    row("4298 query", [] { M::query4298(); }, 4298, PLUGIN_ID_CHAT, false);
}

void TstSessionevents::eachSenderSendsOneEvent()
{
    QFETCH(Sender, sender);
    QFETCH(int, messageId);
    QFETCH(QString, target);
    QFETCH(bool, async);
    QFETCH(QByteArray, payload);

    sender();
    CBusRecorder::deliverPosted();

    QCOMPARE(CBusRecorder::journal().size(), 1);
    const RecordedEvent event = CBusRecorder::journal().first();
    QCOMPARE(event.messageId, messageId);
    QCOMPARE(event.receiver, target);
    QCOMPARE(event.targetId, target);
    QCOMPARE(event.sourceId, guid(PLUGIN_ID_MAIN));
    QCOMPARE(int(event.flag), 1);
    QCOMPARE(event.async, async);
    QCOMPARE(event.listSize, 0);
    QCOMPARE(event.payload, payload);
    QVERIFY(m_main.events.isEmpty());
}

void TstSessionevents::upgradeStateGoesToTheProgramItself()
{
    MainEventProcess::sendUpgradeState();
    QVERIFY(m_main.events.isEmpty());

    CBusRecorder::deliverPosted();
    QCOMPARE(m_main.events.size(), 1);
    const RecordedEvent event = m_main.events.first();
    QCOMPARE(event.messageId, 4207);
    QCOMPARE(event.targetId, guid(PLUGIN_ID_MAIN));
    QCOMPARE(event.sourceId, guid(PLUGIN_ID_MAIN));
    QVERIFY(event.async);
    QVERIFY(event.payload.isEmpty());
    QVERIFY(CBusRecorder::journal().isEmpty());
}

void TstSessionevents::stringsKeepTheirNullForm()
{
    MainEventProcess::sendLoginCommand(QString(), QLatin1String(""), false, QStringLiteral("x"));

    QCOMPARE(CBusRecorder::events(4179).size(), 1);
    // null: length all ones; empty: length 0; false; "x" as UTF-16.
    QCOMPARE(CBusRecorder::events(4179).first().payload.toHex(),
             QByteArray("ffffffff" "00000000" "00" "00000002" "0078"));
}

void TstSessionevents::repliesAreDecoded()
{
    const qint64 wide = Q_INT64_C(0x123456789);
    m_recorders.value(guid(PLUGIN_ID_LOGIN))->answer(4200, CEventPayload::write(wide));
    m_recorders.value(guid(PLUGIN_ID_KESTOVIEW))->answer(4934, CEventPayload::write(-3));
    m_recorders.value(guid(PLUGIN_ID_CHAT))->answer(4298, CEventPayload::write(true));

    QCOMPARE(MainEventProcess::query4200(), wide);
    QCOMPARE(MainEventProcess::notifyExitToChat(), -3);
    QCOMPARE(MainEventProcess::query4298(), true);
}

void TstSessionevents::queriesWithoutReceiverGiveDefaults()
{
    CBusRecorder::reset();

    QCOMPARE(MainEventProcess::query4200(), qint64(0));
    QCOMPARE(MainEventProcess::notifyExitToChat(), 0);
    QCOMPARE(MainEventProcess::query4298(), false);
    MainEventProcess::sendLoginCommand(QStringLiteral("newlogin"), QString(), false, QString());
    QVERIFY(CBusRecorder::journal().isEmpty());
}

void TstSessionevents::accountDataIsAFreshCopyPerCall()
{
    ProxyConfig account;
    account.setJid(QStringLiteral("ann"));
    account.setIsAgent(true);
    account.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 8080,
                                   QStringLiteral("user"), QStringLiteral("pw")));
    m_recorders.value(guid(PLUGIN_ID_ACCOUNT))->answer(4340, addressPayload(&account));

    const std::unique_ptr<ProxyConfig> first = MainEventProcess::getAccountData();
    const std::unique_ptr<ProxyConfig> second = MainEventProcess::getAccountData();

    QVERIFY(first && second);
    QVERIFY(first.get() != second.get());
    QVERIFY(first.get() != &account);
    QCOMPARE(first->getJid(), QStringLiteral("ann"));
    QVERIFY(first->getIsAgent());
    QCOMPARE(first->getProxy().password(), QStringLiteral("pw"));
    first->setJid(QStringLiteral("changed"));
    QCOMPARE(second->getJid(), QStringLiteral("ann"));
    QCOMPARE(account.getJid(), QStringLiteral("ann"));
    QCOMPARE(CBusRecorder::events(4340).size(), 2);
}

void TstSessionevents::accountDataWithoutAddressIsEmpty_data()
{
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<QByteArray>("answer"); // null: the receiver leaves the request as it is

    QTest::newRow("no receiver") << false << QByteArray();
    QTest::newRow("receiver does not answer") << true << QByteArray();
    QTest::newRow("zero address") << true << CEventPayload::write(qint64(0));
    QTest::newRow("empty answer") << true << QByteArray("");
}

void TstSessionevents::accountDataWithoutAddressIsEmpty()
{
    QFETCH(bool, receiver);
    QFETCH(QByteArray, answer);
    if (!receiver)
        CBusRecorder::reset();
    else if (!answer.isNull())
        m_recorders.value(guid(PLUGIN_ID_ACCOUNT))->answer(4340, answer);

    const std::unique_ptr<ProxyConfig> account = MainEventProcess::getAccountData();

    QVERIFY(account);
    QVERIFY(account->getJid().isEmpty());
    QCOMPARE(account->getPresence(), ProxyConfig().getPresence());
}

void TstSessionevents::presenceChangeReachesOneOrTwoServices_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("toAccount");
    QTest::addColumn<QStringList>("receivers");

    const QStringList contactsOnly{guid(PLUGIN_ID_CONTACTS)};
    const QStringList accountFirst{guid(PLUGIN_ID_ACCOUNT), guid(PLUGIN_ID_CONTACTS)};
    QTest::newRow("contacts only") << 1 << false << contactsOnly;
    QTest::newRow("account service first") << 2 << true << accountFirst;
    QTest::newRow("-1 keeps its sign") << -1 << true << accountFirst;
    QTest::newRow("lowest int") << std::numeric_limits<int>::min() << false << contactsOnly;
}

void TstSessionevents::presenceChangeReachesOneOrTwoServices()
{
    QFETCH(int, value);
    QFETCH(bool, toAccount);
    QFETCH(QStringList, receivers);

    MainEventProcess::notifyPresenceChanged(QStringLiteral("first"), QStringLiteral("second"), value, toAccount);

    QCOMPARE(journalReceivers(), receivers);
    for (const RecordedEvent &event : CBusRecorder::journal()) {
        QCOMPARE(event.messageId, 4235);
        QVERIFY(!event.async);
        // "first" and "second" as QStrings, then eight bytes of value.
        QCOMPARE(event.payload.size(), (4 + 10) + (4 + 12) + 8);
        const auto [first, second, wide] = CEventPayload::read<QString, QString, qint64>(event.payload);
        QCOMPARE(first, QStringLiteral("first"));
        QCOMPARE(second, QStringLiteral("second"));
        QCOMPARE(wide, qint64(value));
    }
}

void TstSessionevents::connectionStateReachesFiveServicesInOrder()
{
    MainEventProcess::broadcastConnectionState();

    QCOMPARE(journalReceivers(),
             (QStringList{guid(PLUGIN_ID_USERDATA), guid(PLUGIN_ID_PELLITVIEW), guid(PLUGIN_ID_KESTOVIEW),
                          guid(PLUGIN_ID_CHAT), guid(PLUGIN_ID_TABREL)}));
    for (const RecordedEvent &event : CBusRecorder::journal()) {
        QCOMPARE(event.messageId, 4356);
        QCOMPARE(event.targetId, event.receiver);
        QCOMPARE(event.sourceId, guid(PLUGIN_ID_MAIN));
        QVERIFY(!event.async);
        QVERIFY(event.payload.isEmpty());
    }
}

void TstSessionevents::exitNoticesArriveInCallOrder()
{
    // Each notice is handled before the next is sent: the chat plug-in has
    // seen the account service's 4583 when its own exit notice arrives.
    QList<int> seenBeforeChatExit;
    m_recorders.value(guid(PLUGIN_ID_KESTOVIEW))->onEvent = [&seenBeforeChatExit](BaseEvent *event) {
        if (event->getMessageId() == 4604)
            seenBeforeChatExit = journalIds();
    };

    MainEventProcess::notifyOffline();
    MainEventProcess::notifyConnectionState(true);
    MainEventProcess::notifyExitToChat();
    MainEventProcess::notifyMultimediaExit();
    MainEventProcess::notifyLoggerChanged();
    MainEventProcess::notifyReloginAfterRegister();
    MainEventProcess::notifyChatExit();
    MainEventProcess::notifyCallPluginExit();
    CBusRecorder::deliverPosted();

    QCOMPARE(journalIds(), (QList<int>{4299, 4934, 4870, 4326, 4583, 4604, 4777}));
    QVERIFY(seenBeforeChatExit.contains(4583));
}

QTEST_MAIN(TstSessionevents)
#include "tst_sessionevents.moc"
