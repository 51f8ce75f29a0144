/*
 * Checks the session senders of MainEventProcess against a recording bus. Each test calls a sender
 * and compares the journal of recorded events, turned into text lines, with the expected message
 * id, receiver, payload bytes and posted flag. init installs a CBusRecorder for each target
 * plug-in plus a recorder for the main program, and cleanup resets them, so every test starts with
 * an empty journal and no scripted answers. Recorders can be scripted to answer a message id,
 * which tests how replies are decoded and what the query senders return when nobody answers.
 * onEvent hooks check order at delivery time.
 */
#include "BaseEvent.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CMainProgramRecorder.h"
#include "CTestRunner.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QNetworkProxy>
#include <QtTest>

#include <memory>

namespace {

// Every plug-in the senders of these tests address.
const QStringList &allTargets()
{
    // Built on the first call and then kept. init installs a recorder for each entry, so a sender
    // aimed at a plug-in missing from this list would find no receiver.
    static const QStringList targets{
        PLUGIN_ID_LOGIN,   PLUGIN_ID_ACCOUNT,   PLUGIN_ID_USERDATA,   PLUGIN_ID_CONTACTS,
        PLUGIN_ID_CHAT,    PLUGIN_ID_KESTOVIEW, PLUGIN_ID_PELLITVIEW, PLUGIN_ID_TABREL,
        PLUGIN_ID_MOSTRAK, PLUGIN_ID_QUELLIN,   PLUGIN_ID_672DE83E,
    };
    return targets;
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
    // Recorders keyed by plug-in id, filled in init. cleanup only clears the hash after
    // CBusRecorder::reset and never deletes the pointers.
    QHash<QString, CBusRecorder *> m_recorders;
    // Receiver that stands for the main program, for events such as 4207 that the program sends to
    // itself. It is rebuilt for each test.
    std::unique_ptr<CMainProgramRecorder> m_main;
};

void TstSessionevents::init()
{
    // Plug-in recorders are installed before the main-program recorder, and cleanup tears them
    // down in the same order.
    m_recorders = CBusRecorder::installEach(allTargets());
    m_main = std::make_unique<CMainProgramRecorder>();
}

void TstSessionevents::cleanup()
{
    // The bus is reset before the hash is cleared, so no test can reach a recorder that belongs to
    // an earlier test.
    CBusRecorder::reset();
    m_recorders.clear();
    m_main.reset();
}

void TstSessionevents::eachSenderSendsOneEvent_data()
{
    // Adds the send and expected columns that eachSenderSendsOneEvent fetches.
    addSenderColumns();
    const QString ann = QStringLiteral("ann@x");
    const QString secret = QStringLiteral("s3cret");
    // Fills the fourth ExpectedEvent field. Rows that pass it expect the event to be posted; the
    // other rows keep that field's default.
    const bool posted = true;
    using M = MainEventProcess;
    using P = CEventPayload;

    // Each row holds a name, the sender to call, and the single event it must produce. The payload
    // is written by CEventPayload from the sender's arguments in call order, so here all four
    // login-command arguments appear, in order.
    addSenderRow("4179 login command",
                 [=] { M::sendLoginCommand(QStringLiteral("relogin"), ann, true, QStringLiteral("e")); },
                 {4179, PLUGIN_ID_LOGIN, P::write(QStringLiteral("relogin"), ann, true, QStringLiteral("e"))});
    addSenderRow("4206 relogin after register", [=] { M::sendReloginAfterRegister(QStringLiteral("138"), secret); },
                 {4206, PLUGIN_ID_LOGIN, P::write(QStringLiteral("138"), secret)});
    // Braces stand for an empty payload, followed by the posted mark.
    addSenderRow("4230 show login window", [] { M::showLoginWindow(); }, {4230, PLUGIN_ID_LOGIN, {}, posted});
    addSenderRow("4231 quit login window", [] { M::quitLoginWindow(); }, {4231, PLUGIN_ID_LOGIN});
    addSenderRow("4100 upgrade state to login", [] { M::sendUpgradeStateToLogin(true); },
                 {4100, PLUGIN_ID_LOGIN, P::write(true)});
    addSenderRow("4200 query", [] { M::query4200(); }, {4200, PLUGIN_ID_LOGIN});
    addSenderRow("4611 post", [] { M::post4611(); }, {4611, PLUGIN_ID_LOGIN, {}, posted});
    addSenderRow("4340 account data", [] { M::getAccountData(); }, {4340, PLUGIN_ID_ACCOUNT});
    addSenderRow("4245 password changed", [=] { M::notifyPasswordChanged(QStringLiteral("Ann"), secret); },
                 {4245, PLUGIN_ID_ACCOUNT, P::write(QStringLiteral("Ann"), secret)});
    addSenderRow("4583 relogin after register", [] { M::notifyReloginAfterRegister(); }, {4583, PLUGIN_ID_ACCOUNT});
    addSenderRow("4911 refresh login data",
                 [] { M::refreshLoginData(QStringLiteral("Acme"), QStringLiteral("C1")); },
                 {4911, PLUGIN_ID_ACCOUNT, P::write(QStringLiteral("Acme"), QStringLiteral("C1")), posted});
    addSenderRow("4946", [] { M::send4946(); }, {4946, PLUGIN_ID_672DE83E});
    addSenderRow("4906", [] { M::send4906(); }, {4906, PLUGIN_ID_672DE83E});
    addSenderRow("4934 exit to chat", [] { M::notifyExitToChat(); }, {4934, PLUGIN_ID_KESTOVIEW});
    addSenderRow("4870 multimedia exit", [] { M::notifyMultimediaExit(); }, {4870, PLUGIN_ID_MOSTRAK});
    addSenderRow("4604 chat exit", [] { M::notifyChatExit(); }, {4604, PLUGIN_ID_KESTOVIEW});
    addSenderRow("4777 call plug-in exit", [] { M::notifyCallPluginExit(); }, {4777, PLUGIN_ID_QUELLIN});
    addSenderRow("4605", [] { M::send4605(); }, {4605, PLUGIN_ID_KESTOVIEW});

    addSenderRow("4279 set presence", [] { M::setPresence(2, 7); }, {4279, PLUGIN_ID_USERDATA, P::write(2, 7)});
    addSenderRow("4401 presence state", [] { M::sendPresenceState(4); }, {4401, PLUGIN_ID_USERDATA, P::write(4)});
    // With false as the last argument, only the contacts plug-in is expected. The 3 is written as
    // a qint64, so it takes eight bytes.
    addSenderRow("4235 presence changed, contacts only",
                 [=] { M::notifyPresenceChanged(ann, QStringLiteral("b"), 3, false); },
                 {4235, PLUGIN_ID_CONTACTS, P::write(ann, QStringLiteral("b"), qint64(3))});
    // The sender takes no argument, but its payload still carries a zero qint64.
    addSenderRow("4326 logger changed", [] { M::notifyLoggerChanged(); },
                 {4326, PLUGIN_ID_CONTACTS, P::write(qint64(0))});
    addSenderRow("4299 connection state", [] { M::notifyConnectionState(false); },
                 {4299, PLUGIN_ID_CHAT, P::write(false)});
    addSenderRow("4298 query", [] { M::query4298(); }, {4298, PLUGIN_ID_CHAT});
}

void TstSessionevents::eachSenderSendsOneEvent()
{
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    // journalAfter runs the sender and returns the described journal lines. Comparing lines shows
    // any wrong id, receiver or byte as readable text.
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

void TstSessionevents::upgradeStateGoesToTheProgramItself()
{
    // This event goes to PLUGIN_ID_MAIN rather than to a plug-in, with an empty payload and the
    // posted mark.
    QCOMPARE(CBusRecorder::journalAfter([] { MainEventProcess::sendUpgradeState(); }),
             describe({4207, PLUGIN_ID_MAIN, {}, true}));
}

void TstSessionevents::stringsKeepTheirNullForm()
{
    // A null QString and an empty QLatin1String are passed so the two can be told apart in the
    // bytes.
    MainEventProcess::sendLoginCommand(QString(), QLatin1String(""), false, QStringLiteral("x"));

    // events() filters the journal by message id. Exactly one 4179 must appear.
    QCOMPARE(CBusRecorder::events(4179).size(), 1);
    // null: length all ones; empty: length 0; false; "x" as UTF-16.
    QCOMPARE(CBusRecorder::events(4179).first().payload.toHex(),
             QByteArray("ffffffff" "00000000" "00" "00000002" "0078"));
}

void TstSessionevents::repliesAreDecoded()
{
    // 0x123456789 needs 33 bits, so a reply decoded from only four bytes would not compare equal.
    const qint64 wide = Q_INT64_C(0x123456789);
    // answer() scripts what the recorder sends back for that message id.
    m_recorders.value(PLUGIN_ID_LOGIN)->answer(4200, CEventPayload::write(wide));
    m_recorders.value(PLUGIN_ID_KESTOVIEW)->answer(4934, CEventPayload::write(-3));
    m_recorders.value(PLUGIN_ID_CHAT)->answer(4298, CEventPayload::write(true));

    QCOMPARE(MainEventProcess::query4200(), wide);
    // The reply to notifyExitToChat is decoded as an int; -3 checks that the sign survives.
    QCOMPARE(MainEventProcess::notifyExitToChat(), -3);
    QCOMPARE(MainEventProcess::query4298(), true);
}

void TstSessionevents::queriesWithoutReceiverGiveDefaults()
{
    // After the reset no receiver is installed for any target.
    CBusRecorder::reset();

    // With nobody to answer, the queries return the zero or false value of their type.
    QCOMPARE(MainEventProcess::query4200(), qint64(0));
    QCOMPARE(MainEventProcess::notifyExitToChat(), 0);
    QCOMPARE(MainEventProcess::query4298(), false);
    // A send with no receiver records nothing at all, so the journal stays empty.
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
    // The reply carries the address of the local account. getAccountData must read through that
    // address and return a heap copy that the caller owns.
    m_recorders.value(PLUGIN_ID_ACCOUNT)->answer(4340, addressPayload(&account));

    const std::unique_ptr<ProxyConfig> first = MainEventProcess::getAccountData();
    const std::unique_ptr<ProxyConfig> second = MainEventProcess::getAccountData();

    QVERIFY(first && second);
    // Two calls give two distinct objects, and neither of them is the source.
    QVERIFY(first.get() != second.get());
    QVERIFY(first.get() != &account);
    QCOMPARE(first->getJid(), QStringLiteral("ann"));
    QVERIFY(first->getIsAgent());
    QCOMPARE(first->getProxy().password(), QStringLiteral("pw"));
    // Changing one copy leaves the other copy and the source unchanged, so each copy is separate.
    first->setJid(QStringLiteral("changed"));
    QCOMPARE(second->getJid(), QStringLiteral("ann"));
    QCOMPARE(account.getJid(), QStringLiteral("ann"));
    // Each call sends its own 4340 request; no result is reused from an earlier call.
    QCOMPARE(CBusRecorder::events(4340).size(), 2);
}

void TstSessionevents::accountDataWithoutAddressIsEmpty_data()
{
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<QByteArray>("answer"); // null: the receiver leaves the request as it is

    // Four ways to get no record: no receiver, no answer, a zero address, and an answer with no
    // bytes. Each must still yield a default ProxyConfig.
    QTest::newRow("no receiver") << false << QByteArray();
    QTest::newRow("receiver does not answer") << true << QByteArray();
    QTest::newRow("zero address") << true << CEventPayload::write(qint64(0));
    QTest::newRow("empty answer") << true << QByteArray("");
}

void TstSessionevents::accountDataWithoutAddressIsEmpty()
{
    QFETCH(bool, receiver);
    QFETCH(QByteArray, answer);
    // No receiver: the bus is reset. A non-null answer: it is scripted. A null answer: the
    // recorder stays installed but leaves the request unanswered.
    if (!receiver)
        CBusRecorder::reset();
    else if (!answer.isNull())
        m_recorders.value(PLUGIN_ID_ACCOUNT)->answer(4340, answer);

    const std::unique_ptr<ProxyConfig> account = MainEventProcess::getAccountData();

    // In every row the result is non-null and equal to a default-constructed ProxyConfig in jid
    // and presence.
    QVERIFY(account);
    QVERIFY(account->getJid().isEmpty());
    QCOMPARE(account->getPresence(), ProxyConfig().getPresence());
}

void TstSessionevents::presenceChangeReachesOneOrTwoServices_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("toAccount");
    QTest::addColumn<QStringList>("receivers");

    // The order is checked: the account service must receive before contacts.
    const QStringList contactsOnly{PLUGIN_ID_CONTACTS};
    const QStringList accountFirst{PLUGIN_ID_ACCOUNT, PLUGIN_ID_CONTACTS};
    QTest::newRow("contacts only") << qint64(1) << false << contactsOnly;
    QTest::newRow("account service first") << qint64(2) << true << accountFirst;
    QTest::newRow("-1 keeps its sign") << qint64(-1) << true << accountFirst;
    // The lowest int, widened to qint64, stays -2147483648 in the payload.
    QTest::newRow("lowest int") << qint64(std::numeric_limits<int>::min()) << false << contactsOnly;
    // The main window's record goes by its address, which needs all 64 bits.
    QTest::newRow("address above 32 bits") << Q_INT64_C(0x7ffd12345678) << true << accountFirst;
}

void TstSessionevents::presenceChangeReachesOneOrTwoServices()
{
    QFETCH(qint64, value);
    QFETCH(bool, toAccount);
    QFETCH(QStringList, receivers);
    const QString first = QStringLiteral("first");
    const QString second = QStringLiteral("second");
    // The value travels as eight bytes.
    const ExpectedEvent presence{4235, {}, CEventPayload::write(first, second, value)};

    // Captures by value, so journalAfter runs a sender that owns its arguments.
    const auto notify = [=] { MainEventProcess::notifyPresenceChanged(first, second, value, toAccount); };

    // toEach makes one copy of the event for each receiver, in list order, filling in the receiver
    // field.
    QCOMPARE(CBusRecorder::journalAfter(notify), describe(presence.toEach(receivers)));
}

void TstSessionevents::connectionStateReachesFiveServicesInOrder()
{
    // The list is compared in order, so the five services must receive in exactly this sequence.
    const QStringList services{PLUGIN_ID_USERDATA, PLUGIN_ID_PELLITVIEW, PLUGIN_ID_KESTOVIEW, PLUGIN_ID_CHAT,
                               PLUGIN_ID_TABREL};
    // An ExpectedEvent built from an id alone has no payload.
    QCOMPARE(CBusRecorder::journalAfter([] { MainEventProcess::broadcastConnectionState(); }),
             describe(ExpectedEvent{4356}.toEach(services)));
}

void TstSessionevents::exitNoticesArriveInCallOrder()
{
    // Each notice is handled before the next is sent: the chat plug-in has
    // seen the account service's 4583 when its own exit notice arrives.
    QList<int> seenBeforeChatExit;
    // Runs when the chat plug-in's recorder handles an event. On 4604 it takes a snapshot of
    // everything journalled so far.
    m_recorders.value(PLUGIN_ID_KESTOVIEW)->onEvent = [&seenBeforeChatExit](BaseEvent *event) {
        if (event->getMessageId() == 4604)
            seenBeforeChatExit = CBusRecorder::idsOf(CBusRecorder::journal());
    };

    // Eight calls are made, but the expected journal below lists seven ids.
    MainEventProcess::notifyOffline();
    MainEventProcess::notifyConnectionState(true);
    MainEventProcess::notifyExitToChat();
    MainEventProcess::notifyMultimediaExit();
    MainEventProcess::notifyLoggerChanged();
    MainEventProcess::notifyReloginAfterRegister();
    MainEventProcess::notifyChatExit();
    MainEventProcess::notifyCallPluginExit();
    // Delivers any posted events before the journal is read, so those events appear in it.
    CBusRecorder::deliverPosted();

    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::journal()), (QList<int>{4299, 4934, 4870, 4326, 4583, 4604, 4777}));
    // Shows that 4583 was handled before 4604 was delivered, not only that it came earlier in the
    // final journal.
    QVERIFY(seenBeforeChatExit.contains(4583));
}

ORVANE_TEST_MAIN(TstSessionevents)
#include "tst_sessionevents.moc"
