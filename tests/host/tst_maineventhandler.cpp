/*
 * Tests the main program's event handler, reached through CHandlerFixture, which is restarted
 * before each test function. Each test feeds the handler BaseEvents that carry a message id, a
 * target and a payload built with CEventPayload. It then checks which MainSignalSender signals
 * fired, what was logged, and whether the payload was replaced by an answer. A SignalJournal only
 * records signals emitted after it is built, so every test builds one before handling the event.
 * The last two tests drive CMainEventTable directly: it turns a payload into handler arguments and
 * writes the handler's result back into the payload.
 */
#include "BaseEvent.h"
#include "BusTestHelpers.h"
#include "CEventPayload.h"
#include "CHandlerFixture.h"
#include "CMainEventTable.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "EventManager.h"
#include "MainSignalSender.h"
#include "PluginIds.h"

#include <QMetaMethod>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Every signal of the hub with a spy, so a test sees which ones fired.
class SignalJournal
{
public:
    // Starts at methodOffset, so only signals declared by the hub's own class are watched, not
    // those inherited from QObject. Each spy records from this point on, so an emission made
    // before the journal exists is never seen.
    explicit SignalJournal(MainSignalSender *hub)
    {
        const QMetaObject *meta = hub->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            m_spies.push_back({method.name(), std::make_unique<QSignalSpy>(hub, method)});
        }
    }

    // The names of the signals that fired, with their arguments as text.
    QStringList fired() const
    {
        // Lines are grouped by signal in declaration order, not in emission order. Since
        // signal_isConnected is declared before signal_LoginTip, an isConnected emitted after
        // LoginTip is still listed first. A signal emitted twice adds two lines.
        QStringList lines;
        for (const auto &entry : m_spies) {
            for (const QList<QVariant> &arguments : *entry.spy)
                lines.append(describe(entry.name, arguments));
        }
        return lines;
    }

    // The first argument of the first emission of a signal.
    QVariant firstArgument(const QByteArray &name) const
    {
        // Returns an invalid QVariant when no watched signal has that name or the signal has not
        // fired yet.
        for (const auto &entry : m_spies) {
            if (entry.name == name && !entry.spy->isEmpty())
                return entry.spy->first().value(0);
        }
        return {};
    }

private:
    // Each record is reduced to the one member the tests set: a card prints as its nickname, a
    // request list as its length, a skin as its pack id and a pixmap as its width. Everything else
    // goes through QVariant::toString, so a bool prints as true or false. For example,
    // signal_friendInfo with "ann@x" and a card nicknamed Mei becomes "signal_friendInfo ann@x
    // Mei".
    static QString describe(const QByteArray &name, const QList<QVariant> &arguments)
    {
        QStringList parts{QString::fromLatin1(name)};
        for (const QVariant &argument : arguments) {
            if (argument.userType() == qMetaTypeId<VcardInfo>())
                parts.append(argument.value<VcardInfo>().getNickName());
            else if (argument.userType() == qMetaTypeId<QList<RequestData>>())
                parts.append(QString::number(argument.value<QList<RequestData>>().size()));
            else if (argument.userType() == qMetaTypeId<SysUIData>())
                parts.append(argument.value<SysUIData>().getPackId());
            else if (argument.userType() == qMetaTypeId<QPixmap>())
                parts.append(QString::number(argument.value<QPixmap>().width()));
            else
                parts.append(argument.toString());
        }
        return parts.join(QLatin1Char(' '));
    }

    struct Entry
    {
        QByteArray name;
        std::unique_ptr<QSignalSpy> spy;
    };
    std::vector<Entry> m_spies;
};

// Sets only the nickname, which is the one field describe prints for a card.
VcardInfo card(const QString &nickName)
{
    VcardInfo vcard;
    vcard.setNickName(nickName);
    return vcard;
}

// Records the payloads point at.
struct Objects
{
    // These values fix the expected texts in fanOut: nickname Mei, a list of three requests, pack
    // id ocean and a photo 7 pixels wide.
    VcardInfo card = ::card(QStringLiteral("Mei"));
    QList<RequestData> requests{RequestData(), RequestData(), RequestData()};
    SysUIData skin;
    QPixmap photo{QPixmap(7, 2)};

    Objects() { skin.setPackId(QStringLiteral("ocean")); }
};

// The 143 ids the main program answers, as the plug-ins know them.
QList<int> idsThePluginsUse()
{
    // Order does not matter, because the test sorts both this list and the handler's before
    // comparing. Adding or removing an id also means changing the count asserted there.
    return {
        // fanned out as signals
        4101, 4105, 4106, 4107, 4122, 4135, 4171, 4175, 4194, 4210, 4212, 4215, 4219, 4280, 4309, 4379,
        4400, 4408, 4526, 4565, 4566, 4570, 4571, 4625, 4631, 4726, 4727, 4811, 4864,
        // tray and pop-up boxes
        4098, 4099, 4149, 4170, 4173, 4184, 4185, 4186, 4199, 4204, 4205, 4243, 4244, 4345, 4346, 4347,
        4388, 4432, 4442, 4490, 4524, 4563, 4580, 4624, 4699, 4824, 4826, 4868, 4961,
        // main window
        4174, 4177, 4188, 4198, 4207, 4224, 4226, 4242, 4251, 4252, 4310, 4326, 4382, 4383, 4390, 4420,
        4505, 4527, 4539, 4584, 4589, 4610, 4622, 4665, 4666, 4667, 4668, 4669, 4670, 4671, 4672, 4677,
        4691, 4695, 4696, 4697, 4713, 4723, 4802, 4804, 4814, 4817, 4905, 4906, 4909, 4933, 4935, 4941,
        // queries, registries and the rest
        4176, 4183, 4187, 4193, 4195, 4196, 4222, 4223, 4233, 4262, 4281, 4344, 4386, 4387, 4405, 4406,
        4407, 4464, 4465, 4493, 4506, 4606, 4607, 4651, 4657, 4663, 4664, 4692, 4716, 4717, 4720, 4721,
        4820, 4915, 4922, 4923, 4988,
    };
}

} // namespace

class TstMaineventhandler : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void answersEveryIdThePluginsUse();
    void ignoresWhatIsNotForIt_data();
    void ignoresWhatIsNotForIt();
    void emptyTargetCountsAsTheMainProgram();
    void nullEventIsLoggedAndDropped();
    void eventsThroughTheBusReachTheHandler();

    void fanOut_data();
    void fanOut();
    void missingAddressIsNeverFollowed_data();
    void missingAddressIsNeverFollowed();
    void sameNoticeTwiceEmitsTwice();

    void queryAlwaysAnswers();
    void queryAnswersSeveralFields();

private:
    // Gives access to the handler under test, plus helpers that build an event from an id and
    // payload and hand it over.
    CHandlerFixture m_fixture;
};

void TstMaineventhandler::init()
{
    // QtTest calls init before each test function, so every test gets a freshly started fixture
    // instead of the handler state left by the previous one.
    m_fixture.start();
}

void TstMaineventhandler::answersEveryIdThePluginsUse()
{
    QList<int> handled = m_fixture.handler().handledIds();
    QList<int> expected = idsThePluginsUse();
    std::sort(handled.begin(), handled.end());
    std::sort(expected.begin(), expected.end());
    // Checks the expected list itself first, so an edit to idsThePluginsUse that drops or adds an
    // id fails here, not as a long list difference.
    QCOMPARE(expected.size(), 143);
    // Both sides are sorted, so this compares which ids are handled whatever order the handler
    // reports them in. A duplicate on either side still makes it fail.
    QCOMPARE(handled, expected);
}

void TstMaineventhandler::ignoresWhatIsNotForIt_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("target");
    // The rows cover both ways an event is refused: an unhandled id with the main GUID, or a
    // handled id (4176 is in the list) with another target. The lower-case row shows the GUID is
    // matched with its case.
    QTest::newRow("id between listed ones") << 4100 << QString::fromLatin1(PLUGIN_ID_MAIN);
    QTest::newRow("another unlisted id") << 4380 << QString::fromLatin1(PLUGIN_ID_MAIN);
    QTest::newRow("a plug-in's GUID") << 4176 << QString::fromLatin1(PLUGIN_ID_KESTOVIEW);
    QTest::newRow("main GUID in other case") << 4176 << QString::fromLatin1(PLUGIN_ID_MAIN).toLower();
}

void TstMaineventhandler::ignoresWhatIsNotForIt()
{
    QFETCH(int, messageId);
    QFETCH(QString, target);
    SignalJournal journal(MainSignalSender::instance());
    const QByteArray request = CEventPayload::write(QStringLiteral("untouched"));
    BaseEvent event(messageId, request, target, QString(), {}, 1, false);

    m_fixture.handler().processMainEvent(&event);

    // A refused event has no effect at all: the payload keeps the exact bytes sent, no list is
    // attached and no hub signal fires.
    QCOMPARE(event.getPayload(), request);
    QVERIFY(event.getList().isEmpty());
    QVERIFY(journal.fired().isEmpty());
}

void TstMaineventhandler::emptyTargetCountsAsTheMainProgram()
{
    SignalJournal journal(MainSignalSender::instance());
    // An empty target takes the same path as the main GUID: 4101 with "bob@x" fires
    // signal_delFriend.
    m_fixture.handle(4101, CEventPayload::write(QStringLiteral("bob@x")), QString());
    QCOMPARE(journal.fired(), QStringList{QStringLiteral("signal_delFriend bob@x")});
}

void TstMaineventhandler::nullEventIsLoggedAndDropped()
{
    CTestLog log;
    m_fixture.handler().processMainEvent(nullptr);
    const QStringList lines = log.finishLines();
    // Exactly one log line must contain "temp is null". The lines are read first so that all of
    // them can be printed if the check fails.
    QVERIFY2(lines.filter(QStringLiteral("temp is null")).size() == 1, qPrintable(lines.join('\n')));
}

void TstMaineventhandler::eventsThroughTheBusReachTheHandler()
{
    // The call at the end sets the bus's main program back to null, so later tests do not deliver
    // to the handler installed here.
    CMainEventHandler *installed = CMainEventHandler::install();
    QVERIFY(installed);
    SignalJournal journal(MainSignalSender::instance());

    BaseEvent sent(4175, CEventPayload::write(QStringLiteral("tip")), QLatin1String(PLUGIN_ID_MAIN),
                   QString(), {}, 1, false);
    // The event whose last argument is false is delivered before sendEvent returns, so only
    // LoginTip shows in the first check.
    EventManager::instance()->sendEvent(&sent);
    // The event whose last argument is true is posted and reaches the handler only when
    // sendPostedEvents runs. It is allocated with new because it must outlive this statement.
    EventManager::instance()->sendEvent(new BaseEvent(4135, CEventPayload::write(true),
                                                      QLatin1String(PLUGIN_ID_MAIN), QString(), {}, 1, true));
    QCOMPARE(journal.fired(), QStringList{QStringLiteral("signal_LoginTip tip")});
    QCoreApplication::sendPostedEvents();
    // isConnected is listed before LoginTip even though it fired later, because SignalJournal
    // orders lines by signal declaration.
    QCOMPARE(journal.fired(),
             (QStringList{QStringLiteral("signal_isConnected true"), QStringLiteral("signal_LoginTip tip")}));
    EventManager::instance()->setMainProgram(nullptr);
}

void TstMaineventhandler::fanOut_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    const QString jid = QStringLiteral("ann@x");
    // The rows are run after this function returns and their payloads carry raw addresses, so the
    // records they point at come from keptObjects instead of local variables.
    Objects &kept = keptObjects<Objects>();
    auto row = [](const char *name, int id, const QByteArray &payload, const QStringList &expected) {
        QTest::newRow(name) << id << payload << expected;
    };
    row("4101 contact deleted", 4101, CEventPayload::write(jid), {"signal_delFriend ann@x"});
    // For the card, request-list and skin ids, the payload carries a record's address and the
    // signal carries the record read from it. Here 4105 with kept.card yields the card nicknamed
    // Mei.
    row("4105 card copied", 4105, CEventPayload::write(jid, address(&kept.card)), {"signal_friendInfo ann@x Mei"});
    row("4106 full card", 4106, CEventPayload::write(jid, address(&kept.card)),
        {"signal_friendFullVcardInfo ann@x Mei"});
    row("4107 head image", 4107, CEventPayload::write(jid, QStringLiteral("/h.png")),
        {"signal_UpdateFrdHead ann@x /h.png"});
    row("4122 profile", 4122, {}, {"signal_myProfileReceived"});
    row("4135 connected", 4135, CEventPayload::write(true), {"signal_isConnected true"});
    row("4171 application", 4171, CEventPayload::write(QStringLiteral("app7"), 3), {"signal_appInfoChange app7 3"});
    row("4175 login tip", 4175, CEventPayload::write(QStringLiteral("wait")), {"signal_LoginTip wait"});
    // Some rows pin a fixed result whatever the payload holds: 4194 always reports false and 4566
    // always reports zero.
    row("4194 connection lost ignores its payload", 4194, CEventPayload::write(true), {"signal_isConnected false"});
    row("4210 socket error", 4210, {}, {"signal_changeSocketError"});
    row("4212 login with empty payload", 4212, {}, {"signal_login"});
    // 4215 is the one row that expects two signals: the flag goes to signal_disConnectNet, and
    // signal_disConnectNetForSys fires with no argument.
    row("4215 false also tells the tray", 4215, CEventPayload::write(false),
        {"signal_disConnectNet false", "signal_disConnectNetForSys"});
    row("4219 other device", 4219, CEventPayload::write(QStringLiteral("pc-2")), {"signal_loggerChanged pc-2"});
    row("4280 photo", 4280, CEventPayload::write(address(&kept.photo)), {"signal_setphoto 7"});
    // A zero address counts as absent, so no signal fires at all.
    row("4280 zero address", 4280, CEventPayload::write(qint64(0)), {});
    row("4309 keep shown", 4309, {}, {"signal_noHide"});
    row("4379 logged out", 4379, {}, {"signal_logout"});
    row("4400 request list copied", 4400, CEventPayload::write(address(&kept.requests)), {"signal_reqlist 3"});
    row("4408 handled elsewhere", 4408, CEventPayload::write(jid), {"signal_StrToBlock ann@x"});
    row("4526 skin", 4526, CEventPayload::write(address(&kept.skin)), {"signal_skinChange ocean"});
    row("4565 missed calls", 4565, CEventPayload::write(5), {"signal_notifyMissingCallCount 5"});
    row("4566 cleared whatever it holds", 4566, CEventPayload::write(9), {"signal_notifyMissingCallCount 0"});
    row("4570 registration state", 4570, CEventPayload::write(2), {"signal_notifyRegisterState 2"});
    row("4571 user id available", 4571, CEventPayload::write(true), {"signal_notifyRegisterUserIDAvailable true"});
    row("4625 app icon", 4625, CEventPayload::write(QStringLiteral("a1"), QStringLiteral("/i.png")),
        {"signal_notifyDownloadAppIconResult a1 /i.png"});
    row("4631 service icon", 4631, CEventPayload::write(QStringLiteral("s1"), QStringLiteral("/s.png")),
        {"signal_notifyDownloadServiceIconResult s1 /s.png"});
    // Values above 4294967296 check that 64-bit sizes are read and emitted without truncation.
    row("4726 progress", 4726, CEventPayload::write(QStringLiteral("f1"), qint64(5000000000), qint64(6000000000)),
        {"signal_favoriteFileDownloadProgress f1 5000000000 6000000000"});
    row("4727 finished", 4727, CEventPayload::write(QStringLiteral("f1"), false, QStringLiteral("E42")),
        {"signal_favoriteFileDownloadFinished f1 false E42"});
    row("4811 forced logout", 4811, CEventPayload::write(QStringLiteral("ios")), {"signal_forceLogoutByMobile ios"});
    row("4864 locked", 4864, {}, {"signal_accountHasLocked"});
}

void TstMaineventhandler::fanOut()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    SignalJournal journal(MainSignalSender::instance());

    m_fixture.handle(messageId, payload);

    QStringList fired = journal.fired();
    // Both lists are sorted so that a row with several signals passes whatever order the journal
    // lists them in.
    fired.sort();
    expected.sort();
    QCOMPARE(fired, expected);
}

void TstMaineventhandler::missingAddressIsNeverFollowed_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    const QString jid = QStringLiteral("ann@x");
    // Each row gives an id that takes an address a payload whose address is zero, missing or cut
    // short, or an empty payload. Three bytes are fewer than the eight a qint64 needs.
    QTest::newRow("card: zero address") << 4105 << CEventPayload::write(jid, qint64(0));
    QTest::newRow("card: payload ends before it") << 4106 << CEventPayload::write(jid);
    QTest::newRow("card: half an address") << 4105 << CEventPayload::write(jid).append("\x01\x02\x03", 3);
    QTest::newRow("request list: empty payload") << 4400 << QByteArray();
    QTest::newRow("skin: zero address") << 4526 << CEventPayload::write(qint64(0));
}

void TstMaineventhandler::missingAddressIsNeverFollowed()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    SignalJournal journal(MainSignalSender::instance());

    // Handling must log exactly one entry, at WARN level, and must emit nothing.
    QCOMPARE(m_fixture.logLevelsOfHandling(messageId, payload), QStringList{QStringLiteral("WARN")});
    QVERIFY(journal.fired().isEmpty());
}

void TstMaineventhandler::sameNoticeTwiceEmitsTwice()
{
    SignalJournal journal(MainSignalSender::instance());
    // The handler keeps no memory of what it already sent, so a repeated 4309 fires signal_noHide
    // a second time.
    m_fixture.handle(4309, {});
    m_fixture.handle(4309, {});
    QCOMPARE(journal.fired().size(), 2);
}

void TstMaineventhandler::queryAlwaysAnswers()
{
    CMainEventTable table;
    int calls = 0;
    // AddressOf<QSize> makes the handler receive a pointer rebuilt from an address in the payload,
    // while the QString is read by value. calls counts how often the lambda actually runs.
    table.answer<QString, AddressOf<QSize>>(1, [&calls](const QString &name, const QSize *size) {
        ++calls;
        return QString(name + QString::number(size->width()));
    });
    QSize size(12, 3);

    BaseEvent good(1, CEventPayload::write(QStringLiteral("w"), address(&size)), {}, {}, {}, 1, false);
    // dispatch returns true for a registered id and replaces the payload with the handler's
    // result: "w" followed by width 12 gives "w12".
    QVERIFY(table.dispatch(good));
    QCOMPARE(std::get<0>(CEventPayload::read<QString>(good.getPayload())), QStringLiteral("w12"));

    // Without the address the handler is not called, yet the asker gets an
    // answer it can read: the empty text, not its own request back.
    BaseEvent shortOne(1, CEventPayload::write(QStringLiteral("w")), {}, {}, {}, 1, false);
    QVERIFY(table.dispatch(shortOne));
    // The count is still 1 from the good event, so the short request never reached the lambda.
    QCOMPARE(calls, 1);
    QCOMPARE(shortOne.getPayload(), CEventPayload::write(QString()));
}

void TstMaineventhandler::queryAnswersSeveralFields()
{
    CMainEventTable table;
    // A tuple result is written as consecutive fields, in order. The empty request still reaches
    // the handler with feature read as 0, so the answer is 0 + 1 = 1, "v" and true. This differs
    // from the missing address above, which kept the handler from running.
    table.answer<int>(2, [](int feature) { return std::make_tuple(feature + 1, QStringLiteral("v"), true); });
    BaseEvent event(2, {}, {}, {}, {}, 1, false);
    QVERIFY(table.dispatch(event));
    QCOMPARE(event.getPayload(), CEventPayload::write(1, QStringLiteral("v"), true));
    BaseEvent unknown(3, {}, {}, {}, {}, 1, false);
    // An id with nothing registered makes dispatch report false instead of answering.
    QVERIFY(!table.dispatch(unknown));
}

ORVANE_TEST_MAIN(TstMaineventhandler)
#include "tst_maineventhandler.moc"
