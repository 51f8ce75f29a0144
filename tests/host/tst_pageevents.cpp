/*
 * Checks that each MainEventProcess helper puts exactly the expected bus message out: message id,
 * target plug-ins, source, sync or posted delivery, and a payload built with CEventPayload. init
 * installs a CBusRecorder on five targets before every test function and cleanup resets it. Each
 * case runs a sender inside CBusRecorder::journalAfter and compares the described journal with the
 * described expected events. Further cases fix how a null text differs from an empty one on the
 * wire, the field order of the signature editor message, and how the feed page message is chosen
 * from the stored feature list.
 */
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CFeatureControl.h"
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "EventManager.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QtTest>

#include <memory>

using namespace BusGuids;

class TstPageevents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachSender_data();
    void eachSender();
    void textsKeepTheirNullForm_data();
    void textsKeepTheirNullForm();
    void signatureEditorFieldsInOrder();
    void feedPageFollowsTheServerSwitches_data();
    void feedPageFollowsTheServerSwitches();

private:
    // Used only by the feature-switch rows; cleanup unregisters it before destroying it.
    std::unique_ptr<CGlobalData> m_data;
};

void TstPageevents::init()
{
    // Recorders are installed afresh before every test function, on the five targets that the rows
    // below address.
    CBusRecorder::installEach({kestoview, pellitview, sollenview, tabrel, settings});
}

void TstPageevents::cleanup()
{
    CBusRecorder::reset();
    // The global instance is cleared before m_data is destroyed, so the registered pointer never
    // refers to a freed object, even briefly.
    CGlobalData::setInstance(nullptr);
    m_data.reset();
}

void TstPageevents::eachSender_data()
{
    addSenderColumns();
    using P = MainEventProcess;
    // Expected payload for messages that carry no arguments.
    const QByteArray none;
    // The explicit length keeps the leading zero byte; the constructor without a length stops at
    // the first zero and would give an empty array.
    const QByteArray block("\x00\x01\xff", 3);
    auto row = [](const char *name, const BusSender &send, int messageId, const QStringList &targets,
                  const QString &source, bool async, const QByteArray &payload) {
        // toEach spreads the one expected event over the given targets, so the last row expects
        // one event for each of its three pages.
        addSenderRow(name, send, ExpectedEvent{messageId, {}, payload, async, source}.toEach(targets));
    };
    // Names for the two values of the async flag, so each row reads as its delivery mode.
    const bool sync = false;
    const bool posted = true;

    row("4305 settings page", [] { P::showSystemSettings(3); }, 4305, {settings}, mainProgram, sync,
        CEventPayload::write(3));
    row("4227 hot keys", [] { P::openHotKeySettings(); }, 4227, {settings}, mainProgram, posted, none);
    row("4540 clear files", [] { P::openClearFileWindow(); }, 4540, {settings}, mainProgram, posted, none);
    row("4755 customer service", [] { P::openCustomerServicePage(); }, 4755, {tabrel}, mainProgram, sync, none);

    row("4203 contact page", [] { P::openContactPage(true); }, 4203, {pellitview}, mainProgram, sync,
        CEventPayload::write(true));
    row("4905 add contact", [] { P::openAddContactPage(); }, 4905, {pellitview}, mainProgram, posted, none);
    row("4910 organisation", [] { P::refreshOrgWidget(); }, 4910, {pellitview}, mainProgram, posted, none);
    // This row and the next expect kestoview as the source instead of mainProgram.
    row("4278 user card in the chat window's name", [] { P::showUserCard(QStringLiteral("ann@x")); }, 4278,
        {pellitview}, kestoview, sync, CEventPayload::write(QStringLiteral("ann@x")));
    row("4689 in the chat window's name", [] { P::post4689(); }, 4689, {pellitview}, kestoview, posted, none);
    row("4672 relay", [] { P::relayToContacts4672(QStringLiteral("t")); }, 4672, {pellitview}, mainProgram, sync,
        CEventPayload::write(QStringLiteral("t")));
    row("4677 relay", [] { P::relayToContacts4677(QStringLiteral("t"), false); }, 4677, {pellitview}, mainProgram, sync,
        CEventPayload::write(QStringLiteral("t"), false));
    // Expects an empty source text.
    row("4272 without source", [] { P::post4272(); }, 4272, {pellitview}, QString(), posted, none);
    row("4907", [] { P::post4907(); }, 4907, {pellitview}, mainProgram, posted, none);
    row("4247", [] { P::send4247(); }, 4247, {pellitview}, mainProgram, sync, none);
    row("4282 profile settings", [] { P::showProfileSetting(); }, 4282, {pellitview}, mainProgram, posted, none);

    // block is captured by value because the sender runs later in eachSender, after this function
    // and its local array are gone.
    row("4310 feed page", [block] { P::openDynamicPage(true, QStringLiteral("d"), block, 2); }, 4310,
        {sollenview}, mainProgram, sync, CEventPayload::write(true, QStringLiteral("d"), block, 2));
    row("4924 feed page", [block] { P::openDynamicPage2(false, QString(), block, 5); }, 4924, {sollenview}, mainProgram,
        sync, CEventPayload::write(false, QString(), block, 5));
    row("4505 feed notices", [] { P::notifyDynamicOffline(false, 7, 1, QStringLiteral("img9")); }, 4505,
        {sollenview}, mainProgram, posted, CEventPayload::write(false, 7, 1, QStringLiteral("img9")));
    row("4314", [] { P::send4314(true); }, 4314, {sollenview}, mainProgram, sync, CEventPayload::write(true));
    row("4700", [] { P::send4700(); }, 4700, {sollenview}, mainProgram, sync, none);
    row("4701", [] { P::post4701(-4); }, 4701, {sollenview}, mainProgram, posted, CEventPayload::write(-4));
    row("4698", [] { P::post4698(); }, 4698, {sollenview}, mainProgram, posted, none);

    // One event for each of three targets; the row name says they must come in this order.
    row("4667 maximised, three pages in order", [] { P::notifyWindowMaximized(); }, 4667,
        {kestoview, pellitview, sollenview}, mainProgram, posted, none);
}

void TstPageevents::eachSender()
{
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    // Both sides go through describe, so id, targets, source, async flag and payload are compared
    // in one step.
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

void TstPageevents::textsKeepTheirNullForm_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QByteArray>("wire");
    // A null QString and an empty one must give different bytes, so a receiver can tell them
    // apart; the expected bytes are given whole.
    QTest::newRow("null") << QString() << QByteArray::fromHex("ffffffff");
    QTest::newRow("empty") << QStringLiteral("") << QByteArray::fromHex("00000000");
    QTest::newRow("two letters, UTF-16 big-endian") << QStringLiteral("a\u00e9")
                                                    << QByteArray::fromHex("00000004006100e9");
}

void TstPageevents::textsKeepTheirNullForm()
{
    QFETCH(QString, userId);
    QFETCH(QByteArray, wire);
    MainEventProcess::showUserCard(userId);
    // Only message 4278 is looked up, and exactly one must have been sent.
    const QVector<RecordedEvent> events = CBusRecorder::events(4278);
    QCOMPARE(events.size(), 1);
    // Hex forms are compared so a failure prints both byte sequences readably.
    QCOMPARE(events.first().payload.toHex(), wire.toHex());
}

void TstPageevents::signatureEditorFieldsInOrder()
{
    // Sender and expected payload use the same six arguments in the same order.
    const auto send = [] { MainEventProcess::showSignatureEditor(QStringLiteral("busy"), 1, -2, 300, false, true); };
    // The whole payload is compared, so nothing may follow the last field.
    const QByteArray fields = CEventPayload::write(QStringLiteral("busy"), 1, -2, 300, false, true);
    QCOMPARE(CBusRecorder::journalAfter(send), describe({4271, pellitview, fields}));
}

void TstPageevents::feedPageFollowsTheServerSwitches_data()
{
    QTest::addColumn<bool>("storeList");
    QTest::addColumn<QStringList>("switchedOn");
    QTest::addColumn<QList<int>>("sent");
    // With no stored feature list every switch counts as on, so the 4310 message is sent.
    QTest::newRow("no list yet: every switch on") << false << QStringList() << QList<int>{4310};
    QTest::newRow("0 on") << true << QStringList{"WEIBO_TOPIC"} << QList<int>{4310};
    QTest::newRow("0 and 13 on") << true << QStringList{"WEIBO_TOPIC", "BBS"} << QList<int>{4310};
    // 4924 is sent only when BBS is on and WEIBO_TOPIC is not; when neither is on, as with VOIP
    // and TOPIC alone, nothing is sent.
    QTest::newRow("13 on only") << true << QStringList{"BBS"} << QList<int>{4924};
    QTest::newRow("both off") << true << QStringList{"VOIP", "TOPIC"} << QList<int>();
}

void TstPageevents::feedPageFollowsTheServerSwitches()
{
    QFETCH(bool, storeList);
    QFETCH(QStringList, switchedOn);
    QFETCH(QList<int>, sent);
    // A fresh CGlobalData per row, registered as the global instance; cleanup unregisters and
    // destroys it.
    m_data = std::make_unique<CGlobalData>();
    CGlobalData::setInstance(m_data.get());
    // Rows without a list leave it unstored, which behaves unlike a stored list lacking both
    // switches.
    if (storeList) {
        QMap<QString, QString> features;
        for (const QString &name : switchedOn)
            features.insert(name, QStringLiteral("1"));
        EventManager::instance()->featureControl()->setFeatureList(features);
    }
    const QByteArray block("detail");
    QVector<ExpectedEvent> expected;
    // qAsConst keeps the range loop from detaching the shared QList.
    for (int id : qAsConst(sent))
        expected.append({id, sollenview, CEventPayload::write(true, QString(), block, 3)});

    // Captured by reference: the lambda runs inside journalAfter, while block still exists.
    const auto open = [&block] { MainEventProcess::openDynamicPageByFeature(true, QString(), block, 3); };
    QCOMPARE(CBusRecorder::journalAfter(open), describe(expected));
}

ORVANE_TEST_MAIN(TstPageevents)
#include "tst_pageevents.moc"
