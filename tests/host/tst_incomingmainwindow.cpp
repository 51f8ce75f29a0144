/*
 * Checks how the main-window handler routes each bus message id: a payload is handed to the
 * handler fixture, and the lines that FakeMainWindow writes to the call journal must match the
 * expected lines exactly. Object-pointer payloads carry addresses of an Objects instance, and bad
 * or missing addresses must log a single WARN and call nothing. init resets the journal and the
 * window and restarts the fixture before each row, so no row sees another's calls.
 */
#include "BusTestHelpers.h"
#include "CCallJournal.h"
#include "CEventPayload.h"
#include "CHandlerFixture.h"
#include "CTestRunner.h"
#include "FakeMainWindow.h"

#include <QtTest>

namespace {

// Records the payloads point at.
struct Objects
{
    ProxyConfig account;
    MessageData message;
    MucData group;

    // These values show up in the journal text, for example "{presence 4}" and "{group team@muc
    // Team}", so the expected strings depend on them.
    Objects()
    {
        account.setPresence(4);
        message.setFromJid(QStringLiteral("ann@x"));
        message.setMessageId(QStringLiteral("m1"));
        group.setRoomJid(QStringLiteral("team@muc"));
        group.setRoomName(QStringLiteral("Team"));
    }
};

} // namespace

class TstIncomingmainwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void routes_data();
    void routes();
    void missingAddressCallsNothing_data();
    void missingAddressCallsNothing();

private:
    CCallJournal m_calls;
    FakeMainWindow m_window{m_calls};
    CHandlerFixture m_fixture;
};

void TstIncomingmainwindow::init()
{
    m_calls.lines.clear();
    // The window is reset along with the journal, so the visibility set by one row cannot carry
    // over.
    m_window.reset();
    // The fixture is pointed at the window before it starts.
    m_fixture.services.mainWindow.setObject(&m_window);
    m_fixture.start();
}

void TstIncomingmainwindow::routes_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("windowVisible");
    QTest::addColumn<QStringList>("expected");

    // Rows carry addresses of these members, and the handler reads them later in routes, so the
    // objects must outlive this data function.
    Objects &kept = keptObjects<Objects>();
    const QString jid = QStringLiteral("ann@x");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    auto row = [](const char *name, int id, const QByteArray &payload, const QStringList &expected,
                  bool visible = true) { QTest::newRow(name) << id << payload << visible << expected; };
    // A payload no field reader could make sense of.
    const QByteArray raw("\x01\x02\x03", 3);

    // Window state and pages.
    row("4665 close button", 4665, {}, {"closeMainWindow"});
    row("4666 minimise", 4666, {}, {"minMainWindow"});
    row("4667 maximise", 4667, {}, {"maxMainWindow"});
    row("4668 show", 4668, {}, {"slot_showMainWindow"});
    row("4326 close a visible window", 4326, {}, {"closeWindow"});
    // The same 4326 message with a hidden window must produce no call at all.
    row("4326 hidden window stays", 4326, {}, {}, false);
    // The payload's 7 is ignored, and the contacts page is always button 1, after the window is
    // shown.
    row("4935 contacts page, payload not read", 4935, CEventPayload::write(7), {"slot_showMainWindow",
                                                                               "slot_buttonClicked 1"});
    row("4933 page width", 4933, CEventPayload::write(1, 640), {"adjustPageWidth 1 640"});
    row("4198 skin", 4198, CEventPayload::write(QStringLiteral("ocean")), {"applySkinByName ocean"});
    row("4242 text", 4242, CEventPayload::write(QStringLiteral("t")), {"setMainWindowText t"});
    row("4697 feed flag", 4697, CEventPayload::write(true), {"setFeedFlag true"});

    // Session.
    row("4174 account copied", 4174, CEventPayload::write(address(&kept.account)), {"setProxyConfig {presence 4}"});
    row("4177 login finished", 4177, CEventPayload::write(2), {"onLoginFinished 2"});
    row("4610 web sign-on failed", 4610, CEventPayload::write(a, b), {"onHttpLoginFailed a b"});
    row("4589 presence again", 4589, {}, {"republishPresence"});
    row("4691 post-login timers", 4691, {}, {"startPostLoginTimers"});
    row("4713 databases", 4713, {}, {"checkDB"});

    // Actions.
    row("4207 gray release", 4207, {}, {"slot_checkGrayVersion"});
    row("4224 received messages", 4224, {}, {"slot_showReceiveMessage"});
    row("4226 screenshot", 4226, {}, {"slot_showScreenshot"});
    row("4527 skin window", 4527, {}, {"slot_skinChangeWidgetShow"});
    row("4669 update only", 4669, {}, {"slot_checkUpdate"});
    // The name in the payload is not passed on, so the window gets an empty name.
    row("4670 change user without a name", 4670, CEventPayload::write(QStringLiteral("bob")),
        {"slot_changeUser \"\""});
    row("4671 exit only", 4671, {}, {"slot_exitWithoutNotice"});
    row("4909 enterprise registration", 4909, {}, {"slot_openEnterpriseRegisterWidget"});

    // Relays.
    row("4188 open a chat", 4188, CEventPayload::write(jid, true), {"openChatDialog ann@x true"});
    row("4252 remote desktop", 4252, CEventPayload::write(a, b, QStringLiteral("c"), QStringLiteral("d"), true),
        {"acceptRemoteDesktop a b c d true"});
    row("4382 chat request", 4382, CEventPayload::write(a, false), {"relayChat4382 a false"});
    row("4383 group chat", 4383, CEventPayload::write(address(&kept.group)), {"relayGroupChat {group team@muc Team}"});
    row("4390 nudge", 4390, CEventPayload::write(jid), {"openChatDialog ann@x false", "shakeWindow"});
    row("4420 chat session", 4420, CEventPayload::write(a, b, QStringList{"x", "y"}), {"openChatSession a b [x,y]"});
    row("4584 file manager", 4584, CEventPayload::write(a, b), {"openFileManager a b"});
    row("4672 contacts request", 4672, CEventPayload::write(a), {"relayContacts4672 a"});
    row("4677 contacts request", 4677, CEventPayload::write(a, true), {"relayContacts4677 a true"});
    row("4804 chat request", 4804, CEventPayload::write(a), {"relayChat4804 a"});
    row("4905 add contact", 4905, {}, {"openAddContact"});
    row("4906 application centre", 4906, {}, {"openApplicationCenter"});

    // Counters, badges and the feed.
    row("4251 alert", 4251, CEventPayload::write(jid, address(&kept.message)),
        {"alertNewMessage ann@x {from ann@x id m1 kind 0 notice \"\"}"});
    // An empty jid stops the alert even though the message address is valid.
    row("4251 empty jid", 4251, CEventPayload::write(QString(), address(&kept.message)), {});
    row("4622 unread count", 4622, CEventPayload::write(9), {"slot_showMessageCount 9"});
    row("4802 agent count", 4802, CEventPayload::write(3, true), {"setAgentUnreadMessageCount 3 true"});
    // The handler adds a false third argument that the payload does not carry.
    row("4505 feed notices", 4505, CEventPayload::write(7, QStringLiteral("new")),
        {"setDynamicNoticeCount 7 new false"});
    // The detail mode is reset before the page is shown, and the order is checked.
    row("4310 feed page forgets the detail mode", 4310, CEventPayload::write(QStringLiteral("home")),
        {"resetDynamicDetailMode", "showDynamicWidget home"});
    row("4695 detail mode 0", 4695, CEventPayload::write(qint64(0x1234)),
        {"showDynamicDetail " + CCallJournal::text(CEventPayload::write(qint64(0x1234))) + " 0"});
    // Bytes that no field reader can parse are still forwarded unchanged, printed as hex.
    row("4723 detail mode 1, bytes unchanged", 4723, raw, {"showDynamicDetail hex:010203 1"});
    row("4696 detail mode 2, empty payload", 4696, {}, {"showDynamicDetail hex: 2"});

    // Secondary windows.
    row("4539 hot key conflict", 4539, CEventPayload::write(1), {"showHotKeyConflict 1"});
    // The value 3 is forwarded like any other, and it is up to the window to ignore it.
    row("4539 value 3 is the window's to ignore", 4539, CEventPayload::write(3), {"showHotKeyConflict 3"});
    row("4814 emoticon picker", 4814, CEventPayload::write(a, QPoint(10, 20), 2, true),
        {"showEmoticonPicker a (10,20) 2 true"});
    row("4817 add emoticons", 4817, CEventPayload::write(QStringList{"/a.png", "/b.png"}),
        {"showAddEmoticonDialog [/a.png,/b.png]"});
    row("4941 inner browser", 4941, CEventPayload::write(800, 600, QStringLiteral("https://x")),
        {"showInnerBrowser 800 600 https://x"});
}

void TstIncomingmainwindow::routes()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(bool, windowVisible);
    QFETCH(QStringList, expected);
    // This must be set before handling, because the 4326 rows depend on it.
    m_window.state.windowVisible = windowVisible;

    m_fixture.handle(messageId, payload);

    QCOMPARE(m_calls.lines, expected);
}

void TstIncomingmainwindow::missingAddressCallsNothing_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("4174 zero") << 4174 << CEventPayload::write(qint64(0));
    QTest::newRow("4251 zero") << 4251 << CEventPayload::write(QStringLiteral("ann@x"), qint64(0));
    QTest::newRow("4251 payload ends early") << 4251 << CEventPayload::write(QStringLiteral("ann@x"));
    QTest::newRow("4383 empty payload") << 4383 << QByteArray();
}

void TstIncomingmainwindow::missingAddressCallsNothing()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    // Each bad address must log exactly one WARN and nothing at other levels.
    QCOMPARE(m_fixture.logLevelsOfHandling(messageId, payload), QStringList{QStringLiteral("WARN")});
    QVERIFY(m_calls.lines.isEmpty());
}

ORVANE_TEST_MAIN(TstIncomingmainwindow)
#include "tst_incomingmainwindow.moc"
