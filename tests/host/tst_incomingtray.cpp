/*
 * Checks how the handler routes tray-related message ids to TrayServices and the main window,
 * using one journal shared by FakeTray and FakeMainWindow so each expected list covers calls to
 * both, in order. Global operator new and delete are replaced so that a test can count the frees
 * of one watched object and check that a remote-control notice passed by address is freed by the
 * handler exactly once. init wires the fakes into the fixture, starts it, and installs global data
 * whose user profile has jid kMe, which the urgent-message rows compare against. Objects passed by
 * address come from keptObjects, so they outlive the data functions that write their addresses.
 */
#include "BusTestHelpers.h"
#include "CCallJournal.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHandlerFixture.h"
#include "CServiceNumData.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "FakeMainWindow.h"
#include "ProxyConfig.h"

#include <QtTest>

#include <cstdlib>
#include <new>

// Counts how often one watched object is freed. Its memory is then kept
// rather than released, so no later allocation can take the address and be
// counted by mistake, and a second free is counted instead of corrupting the
// heap.
namespace {
// Null means nothing is watched. The test sets it just before handling and clears it before
// releasing the object itself.
void *watchedObject = nullptr;
int watchedFrees = 0;
} // namespace

// Uses malloc so that the replaced delete can always hand memory back with free. A zero-byte
// request is raised to one byte so each call still gets its own non-null block, and failure throws
// std::bad_alloc as operator new must.
void *operator new(std::size_t size)
{
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// A free of the watched pointer is counted and its block kept, so the memory stays readable and a
// second free only raises the count. Every other pointer, including null, goes to free.
void operator delete(void *memory) noexcept
{
    if (memory && memory == watchedObject) {
        ++watchedFrees;
        return;
    }
    std::free(memory);
}

// Forwards sized deallocation so that deletes the compiler routes here are counted as well.
void operator delete(void *memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace {

// Every call of the handler on the tray, in the journal it shares with the main window.
class FakeTray : public TrayServices
{
public:
    explicit FakeTray(CCallJournal &journal)
        : m_journal(journal)
    {
    }

    // Returned by isCallInvitationShown; rows set it to check that 4345 closes an invitation only
    // while one is shown.
    bool callInvitationShown = false;

    void showMobileLoginNotice(bool loggedIn) override { m_journal.record("showMobileLoginNotice", loggedIn); }
    void setLoginMenu() override { m_journal.record("setLoginMenu"); }
    void hideTrayIcon() override { m_journal.record("hideTrayIcon"); }
    void hide() override { m_journal.record("hide"); }
    void startLoginIconTimer() override { m_journal.record("startLoginIconTimer"); }
    void loginFinished(int status) override { m_journal.record("loginFinished", status); }
    void showTimeOutErrorMsg() override { m_journal.record("showTimeOutErrorMsg"); }
    void slot_showMainwindow() override { m_journal.record("slot_showMainwindow"); }
    void clearCallingState() override { m_journal.record("clearCallingState"); }
    void slot_removeActJid(const QString &jid) override { m_journal.record("slot_removeActJid", jid); }
    void addUnreadMessage(const QString &jid, const MessageData &message) override
    {
        m_journal.record("addUnreadMessage", jid, message);
    }
    void delfrdMsgById(const QString &jid, const QString &id) override { m_journal.record("delfrdMsgById", jid, id); }
    void updateGroupEntry(const QString &jid, const QString &name) override
    {
        m_journal.record("updateGroupEntry", jid, name);
    }
    void updateServiceEntry(const QString &jid, const QString &a, const QString &b) override
    {
        m_journal.record("updateServiceEntry", jid, a, b);
    }
    void addControlRequest(const QString &jid, const TrayNoticeData &notice) override
    {
        m_journal.record("addControlRequest", jid, notice);
    }
    void showUrgentMessage(const DingMsgData &message) override { m_journal.record("showUrgentMessage", message); }
    void showUrgentReply(const DingReplyData &reply) override { m_journal.record("showUrgentReply", reply); }
    bool isCallInvitationShown() const override { return callInvitationShown; }
    void closeCallInvitation(const QString &callId) override { m_journal.record("closeCallInvitation", callId); }
    void showConferenceInvitation(const QString &a, const QString &b, const QString &c, const QString &d,
                                  int e) override
    {
        m_journal.record("showConferenceInvitation", a, b, c, d, e);
    }
    void showCallInvitation(const QString &a, const QString &b, int c, const QString &d, const QString &e) override
    {
        m_journal.record("showCallInvitation", a, b, c, d, e);
    }
    void closeSipPhoneBox(const QString &jid) override { m_journal.record("closeSipPhoneBox", jid); }
    void closeFileMsgBox(const QString &jid) override { m_journal.record("closeFileMsgBox", jid); }
    void closeRemoteControlBox(const QString &jid) override { m_journal.record("closeRemoteControlBox", jid); }
    void closeRemoteControlBoxAlways() override { m_journal.record("closeRemoteControlBoxAlways"); }

private:
    CCallJournal &m_journal;
};

// Installed as the account jid in init; the urgent-message rows test whether this jid is in a
// message's list of users who have not acknowledged it.
const QString kMe = QStringLiteral("me@im.example");

DingMsgData urgent(const QString &sessionId, const QString &unacknowledged)
{
    DingMsgData message;
    message.setSessionId(sessionId);
    message.userListFromString(unacknowledged);
    return message;
}

DingReplyData reply(const QString &jid, const QString &content)
{
    DingReplyData record;
    record.setReplierJid(jid);
    record.setContent(content);
    return record;
}

// Records the payloads point at.
struct Objects
{
    MessageData message;
    MucData group;
    CServiceNumData account;
    DingMsgData forMe = urgent(QStringLiteral("s1"), QStringLiteral("ann@x,") + kMe);
    DingMsgData forOthers = urgent(QStringLiteral("s2"), QStringLiteral("ann@x,bob@x"));
    // Holds the own jid in upper case; its row expects nothing shown, so the handler matches the
    // jid case-sensitively.
    DingMsgData forMeInOtherCase = urgent(QStringLiteral("s3"), kMe.toUpper());
    QList<DingReplyData> replies{reply(QStringLiteral("ann@x"), QStringLiteral("ok")),
                                 reply(QStringLiteral("bob@x"), QStringLiteral("later"))};
    // Empty list, for the row that expects no reply to be shown.
    QList<DingReplyData> noReplies;

    // These values reappear in the expected journal lines. The service account row builds its
    // expectation from getIconPath rather than a literal, so it holds however the icon path is
    // derived from "sun.png".
    Objects()
    {
        message.setFromJid(QStringLiteral("ann@x"));
        message.setShowKind(0);
        message.setContent(QStringLiteral("hi"));
        group.setRoomName(QStringLiteral("Team"));
        group.setRoomJid(QStringLiteral("team@muc"));
        account.setName(QStringLiteral("Weather"));
        account.setIcon(QStringLiteral("sun.png"));
    }
};

} // namespace

class TstIncomingtray : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void routes_data();
    void routes();
    void remoteControlNoticeIsFreedOnce_data();
    void remoteControlNoticeIsFreedOnce();
    void missingAddressCallsNothing_data();
    void missingAddressCallsNothing();

private:
    // Declared before the two fakes, which keep a reference to it.
    CCallJournal m_journal;
    FakeTray m_tray{m_journal};
    FakeMainWindow m_window{m_journal};
    CHandlerFixture m_fixture;
    // m_account's address becomes the profile of m_data, and both live as long as the test object.
    CGlobalData m_data;
    ProxyConfig m_account;
};

void TstIncomingtray::init()
{
    m_journal.lines.clear();
    m_tray.callInvitationShown = false;
    m_window.reset();
    m_fixture.services.tray.setObject(&m_tray);
    m_fixture.services.mainWindow.setObject(&m_window);
    m_fixture.start();
    // Set on every init, so rows that compare jids see kMe even if an earlier test changed the
    // account.
    m_account.jid = kMe;
    m_data.setUserProfile(&m_account);
    CommonFun::setGlobalData(&m_data);
}

void TstIncomingtray::cleanup()
{
    // Clears the global pointer so nothing reaches m_data between tests.
    CommonFun::setGlobalData(nullptr);
}

// Columns are the id, the payload, whether a call invitation is shown, and the full ordered list
// of journal lines expected from both fakes. An empty list means no call at all.
void TstIncomingtray::routes_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("callInvitationShown");
    QTest::addColumn<QStringList>("expected");

    Objects &kept = keptObjects<Objects>();
    const QString jid = QStringLiteral("ann@x");
    auto row = [](const char *name, int id, const QByteArray &payload, const QStringList &expected,
                  bool callShown = false) { QTest::newRow(name) << id << payload << callShown << expected; };

    // The payload says true, yet the notice reported is false, so this id ignores its payload.
    row("4098 mobile offline ignores its payload", 4098, CEventPayload::write(true), {"showMobileLoginNotice false"});
    row("4099 mobile logged in", 4099, {}, {"showMobileLoginNotice true"});
    row("4173 login menu", 4173, {}, {"setLoginMenu"});
    row("4388 hide icon", 4388, {}, {"hideTrayIcon"});
    row("4199 hide tray", 4199, {}, {"hide"});
    row("4243 login animation", 4243, {}, {"startLoginIconTimer"});
    row("4185 login animation, second id", 4185, {}, {"startLoginIconTimer"});
    row("4244 offline", 4244, {}, {"loginFinished 0"});
    row("4186 offline, second id", 4186, {}, {"loginFinished 0"});
    row("4184 reconnect timed out", 4184, {}, {"showTimeOutErrorMsg"});
    row("4205 main window from the tray", 4205, {}, {"slot_showMainwindow"});

    row("4442 conversation read", 4442, CEventPayload::write(jid), {"slot_removeActJid ann@x"});
    row("4699 conversation read, second id", 4699, CEventPayload::write(jid), {"slot_removeActJid ann@x"});
    row("4563 message filed under its sender", 4563, CEventPayload::write(address(&kept.message)),
        {"addUnreadMessage ann@x {from ann@x id \"\" kind 0 notice \"\"}"});
    // No message object is sent. The expected line shows a message with an empty sender, kind 12
    // and the sent text as its notice, filed under the given jid.
    row("4490 text notice", 4490, CEventPayload::write(jid, QStringLiteral("call me")),
        {"addUnreadMessage ann@x {from \"\" id \"\" kind 12 notice call me}"});
    row("4149 group renamed", 4149,
        CEventPayload::write(QStringLiteral("team@muc"), QStringLiteral("Team 2"), QStringLiteral("unused")),
        {"updateGroupEntry team@muc Team 2"});
    row("4432 group record", 4432, CEventPayload::write(address(&kept.group), true),
        {"updateGroupEntry team@muc Team"});
    row("4170 service account", 4170, CEventPayload::write(QStringLiteral("svc@x"), address(&kept.account)),
        {"updateServiceEntry svc@x " + kept.account.getIconPath() + " Weather"});
    row("4524 one message", 4524, CEventPayload::write(jid, QStringLiteral("m7")), {"delfrdMsgById ann@x m7"});
    row("4524 a contact's messages", 4524, CEventPayload::write(jid, QString()), {"delfrdMsgById ann@x \"\""});
    row("4524 id without jid", 4524, CEventPayload::write(QString(), QStringLiteral("m7")),
        {"delfrdMsgById \"\" m7"});
    // Only when both jid and id are empty does the handler also close the remote-control box, and
    // an empty payload reads the same way.
    row("4524 nothing named closes the remote-control box", 4524, CEventPayload::write(QString(), QString()),
        {"delfrdMsgById \"\" \"\"", "closeRemoteControlBoxAlways"});
    row("4524 empty payload reads as nothing named", 4524, {},
        {"delfrdMsgById \"\" \"\"", "closeRemoteControlBoxAlways"});

    // Fields are the fresh flag, the state, a flag, a number and the message address. Only fresh
    // with state 0 and kMe in the list shows the message.
    auto urgentPayload = [](bool fresh, int state, const DingMsgData &message) {
        return CEventPayload::write(fresh, state, true, 5, address(&message));
    };
    row("4824 urgent message for me", 4824, urgentPayload(true, 0, kept.forMe), {"showUrgentMessage {session s1}"});
    row("4824 not fresh", 4824, urgentPayload(false, 0, kept.forMe), {});
    row("4824 other state", 4824, urgentPayload(true, 1, kept.forMe), {});
    row("4824 not waiting for me", 4824, urgentPayload(true, 0, kept.forOthers), {});
    row("4824 my jid in other case", 4824, urgentPayload(true, 0, kept.forMeInOtherCase), {});
    // Only the first reply in the list is shown, and an empty list shows nothing.
    auto replyPayload = [](const QList<DingReplyData> &replies) {
        return CEventPayload::write(true, 1, 2, 3, 4, address(&replies));
    };
    row("4826 first reply shown", 4826, replyPayload(kept.replies), {"showUrgentReply {reply ann@x ok}"});
    row("4826 empty list", 4826, replyPayload(kept.noReplies), {});

    row("4345 shown invitation", 4345, CEventPayload::write(QStringLiteral("call9")), {"closeCallInvitation call9"},
        true);
    row("4345 no invitation shown", 4345, CEventPayload::write(QStringLiteral("call9")), {});
    row("4868 conference invitation", 4868,
        CEventPayload::write(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), 5),
        {"showConferenceInvitation a b c d 5"});
    row("4961 call invitation", 4961,
        CEventPayload::write(QStringLiteral("a"), QStringLiteral("b"), 3, QStringLiteral("d"), QStringLiteral("e")),
        {"showCallInvitation a b 3 d e"});
    row("4346 SIP call ended", 4346, CEventPayload::write(jid), {"closeSipPhoneBox ann@x"});
    row("4347 file offer withdrawn", 4347, CEventPayload::write(jid), {"closeFileMsgBox ann@x"});
    // FakeTray has no showContactWarning, so this line comes from the main-window fake writing
    // into the same journal.
    row("4204 contact warning", 4204, CEventPayload::write(jid, true), {"showContactWarning ann@x true"});
}

void TstIncomingtray::routes()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(bool, callInvitationShown);
    QFETCH(QStringList, expected);
    m_tray.callInvitationShown = callInvitationShown;

    m_fixture.handle(messageId, payload);

    QCOMPARE(m_journal.lines, expected);
}

void TstIncomingtray::remoteControlNoticeIsFreedOnce_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4624 request") << 4624 << "addControlRequest bob@x {contact bob@x kind 1}";
    QTest::newRow("4580 withdrawn") << 4580 << "closeRemoteControlBox bob@x";
}

// The handler must delete the notice it receives. The count is read, watching is stopped, and only
// then is the block really freed through the replaced operator delete. If the order were reversed,
// the release would be counted and the block never freed. Calling raw operator delete frees the
// memory without running the destructor a second time.
void TstIncomingtray::remoteControlNoticeIsFreedOnce()
{
    QFETCH(int, messageId);
    QFETCH(QString, expected);
    // As the sending plug-in does: allocated for the receiver, never freed by the sender.
    auto *sent = new TrayNoticeData;
    sent->setKind(1);
    sent->setContactJid(QStringLiteral("bob@x"));
    watchedObject = sent;
    watchedFrees = 0;

    m_fixture.handle(messageId, addressPayload(sent));

    const int frees = watchedFrees;
    watchedObject = nullptr;
    ::operator delete(static_cast<void *>(sent));
    QCOMPARE(frees, 1);
    QCOMPARE(m_journal.lines, QStringList{expected});
}

// Each row sends a zero address, an empty payload or one that ends before the address.
void TstIncomingtray::missingAddressCallsNothing_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("4563 zero") << 4563 << CEventPayload::write(qint64(0));
    QTest::newRow("4432 zero") << 4432 << CEventPayload::write(qint64(0), true);
    QTest::newRow("4170 payload ends early") << 4170 << CEventPayload::write(QStringLiteral("svc@x"));
    QTest::newRow("4624 zero") << 4624 << CEventPayload::write(qint64(0));
    QTest::newRow("4580 empty payload") << 4580 << QByteArray();
    QTest::newRow("4824 zero") << 4824 << CEventPayload::write(true, 0, true, 0, qint64(0));
    QTest::newRow("4826 zero") << 4826 << CEventPayload::write(true, 0, 0, 0, 0, qint64(0));
}

// The handler must log exactly one message, at WARN level, and call no service.
void TstIncomingtray::missingAddressCallsNothing()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QCOMPARE(m_fixture.logLevelsOfHandling(messageId, payload), QStringList{QStringLiteral("WARN")});
    QVERIFY(m_journal.lines.isEmpty());
}

ORVANE_TEST_MAIN(TstIncomingtray)
#include "tst_incomingtray.moc"
