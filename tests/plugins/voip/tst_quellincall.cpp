/*
 * Drives the call control of CQuellin in two ways. Some tests use the fake engine process
 * (CEngineWorld with scripted answers), and others feed engine results straight into
 * handleEngineMessage. Bus recorders stand for the chat window, the main program and the contact
 * plug-ins, and the helpers turn their recorded payloads into short texts to compare. Every test
 * shares one signed-in user "me" and one fake microphone backend. The database, the recorders and
 * the ring counts are rebuilt around each test. Each client reads the clock through m_now, so a
 * test sets a call's duration by advancing m_now before ending the call.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEngineWorld.h"
#include "CEventPayload.h"
#include "CMainProgramRecorder.h"
#include "CConferenceListView.h"
#include "CModalDialogDriver.h"
#include "CQuellin.h"
#include "CQuellinDevices.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUserSetting.h"
#include "CVoiceConferenceWidget.h"
#include "CVoipWidget.h"
#include "DBConferenceInfo.h"
#include "DBConnection.h"
#include "EventManager.h"
#include "QuellinMessageProcess.h"
#include "SharedVocabulary.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace BusGuids;

namespace {

// Returns the first top-level CVoiceConferenceWidget, or null if none is open. conferenceFlow uses
// the result directly, so it depends on showVoiceConference having opened the window.
CVoiceConferenceWidget *openRecordWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *records = qobject_cast<CVoiceConferenceWidget *>(window))
            return records;
    }
    return nullptr;
}

// The chat window's news of one ended one-to-one call, as one text.
QString finishText(const QByteArray &payload)
{
    // The fields are read in this type order. QString::arg prints the bools as 0 or 1, which is
    // why the expected texts say "video=0". Durations come out in whole seconds: 42 500 ms on the
    // clock gives "seconds=42".
    const auto [video, peer, reason, mine, connected, duration] =
        CEventPayload::read<bool, QString, int, bool, bool, qint64>(payload);
    return QStringLiteral("peer=%1 reason=%2 video=%3 mine=%4 connected=%5 seconds=%6")
        .arg(peer)
        .arg(reason)
        .arg(video)
        .arg(mine)
        .arg(connected)
        .arg(duration);
}

QStringList finishTexts()
{
    QStringList texts;
    // Each recorded event of this id becomes one text, so a call that ended twice would show up as
    // two entries.
    for (const RecordedEvent &event : CBusRecorder::events(4478))
        texts << finishText(event.payload);
    return texts;
}

// The peers the main program heard of as ended.
QStringList mainProgramFinished()
{
    QStringList peers;
    // The ended peer is the only value in the payload.
    for (const RecordedEvent &event : CBusRecorder::events(4345))
        peers << std::get<0>(CEventPayload::read<QString>(event.payload));
    return peers;
}

// The offers the chat window got: "caller conf video".
QStringList offers()
{
    QStringList texts;
    for (const RecordedEvent &event : CBusRecorder::events(4643)) {
        // Prints conf and video as 0 or 1. An incoming audio call therefore reads "peer 0 0", and
        // a conference invitation from boss reads "boss 1 0".
        const auto [user, conf, video] = CEventPayload::read<QString, bool, bool>(event.payload);
        texts << QStringLiteral("%1 %2 %3").arg(user).arg(conf).arg(video);
    }
    return texts;
}

// A result line of the engine.
QByteArray result(int code, const QByteArray &content = {})
{
    // QJsonObject keeps its keys sorted, so result(18) gives {"content":"","resultCode":18}. An
    // omitted content becomes an empty string, not a missing key.
    QJsonObject line{{"resultCode", code}, {"content", QString::fromUtf8(content)}};
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

// The content of a conference invitation, member or status update.
QByteArray conference(const QString &from, const QStringList &members, const QString &confId = "c1")
{
    // The members become a compact JSON array, for example {"boss","me"} gives ["boss","me"]. The
    // conference id defaults to "c1".
    const QByteArray ids = QJsonDocument(QJsonArray::fromStringList(members)).toJson(QJsonDocument::Compact);
    // Milliseconds as the engine writes them: a whole number.
    return QStringLiteral(R"({"from":"%1","conventioneer":%2,"confId":"%3","createTime":1700000000000})")
        .arg(from, QString::fromUtf8(ids), confId)
        .toUtf8();
}

bool waitForResult(const QSignalSpy &results, int code)
{
    // Scans the whole spy on every poll, so a result that arrived before the call counts at once.
    return QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &arguments : results) {
                if (arguments.at(0).toInt() == code)
                    return true;
            }
            return false;
        },
        engineWaitMsecs);
}

// What the client leaves the engine with: the ends of calls, the
// unregistration and "quit", in the order they arrived.
QStringList leavingCommands(const CEngineWorld &world)
{
    // Every other command is filtered out, so the checks see only how the client left the call and
    // the engine, in arrival order.
    static const QStringList leaving{"HangUpCall", "RejectCall", "HangupConf", "RejectConf", "UnReg", "quit"};
    QStringList commands = world.commands();
    // remove_if keeps the kept commands in their order, and erase then trims the tail.
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [](const QString &command) { return !leaving.contains(command); }),
                   commands.end());
    return commands;
}

// A call brought to some state on a linked client.
using CallSetUp = std::function<void(CQuellin &client)>;

} // namespace

// Without this declaration the std::function could not be a QTest data column in
// leavingDuringACall_data.
Q_DECLARE_METATYPE(CallSetUp)

// The call control of the engine client: one-to-one calls and conferences
// run against the stand-in engine, with recorders in place of the chat
// window, the main program and the contact plug-ins.
class TstQuellinCall : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole case, while init and cleanup wrap each test function and each data
    // row.
    void initTestCase();
    void init();
    void cleanup();

    void incomingCallAnsweredAndHungUp();
    void hangingUpWhileRingingRefuses();
    void unansweredOutgoingCallTimesOut();
    void conferenceFlow();

    void resultEndsCallWithReason_data();
    void resultEndsCallWithReason();
    void busyIgnoresNewOffers_data();
    void busyIgnoresNewOffers();
    void incomingCallTimesOut();
    void connectedStopsTimeouts();
    void strayResultsWithoutCall();
    void placingRefused_data();
    void placingRefused();
    void acceptingWithoutMicrophoneRefuses();
    void conferenceWithoutIdIsNotStored();
    void memberStatesFollowResults_data();
    void memberStatesFollowResults();
    void addingOnlyNewMembers_data();
    void addingOnlyNewMembers();
    void cardsAskedOnlyForStrangers();
    void cardUpdatesReachCallWindow();
    void deletingStoredConference();
    void leavingDuringACall_data();
    void leavingDuringACall();

private:
    // A client of its own, its ring and microphone doubles, its clock.
    std::unique_ptr<CQuellin> makeClient();
    // An incoming call from peer, accepted and, when asked, connected.
    void ringFrom(CQuellin &client, const QString &peer, bool accept, bool connect);

    // Must be valid before the signed-in user is made in initTestCase.
    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    // Rebuilt in init and destroyed in cleanup, so each test hears only its own main-program
    // events.
    std::unique_ptr<CMainProgramRecorder> m_mainProgram;
    // The recorders installed for kestoview, userData and contacts, keyed by bus id. Tests set
    // their onEvent hooks and canned answers.
    QHash<QString, CBusRecorder *> m_partners;
    FakeRing m_ring;
    // Installed as the microphone backend for the whole case; tests flip available to simulate a
    // missing microphone.
    FakeMicrophone m_microphone;
    // The client's clock in milliseconds. init sets it to 1000, and tests add the call length they
    // want before ending a call.
    qint64 m_now = 0;
};

void TstQuellinCall::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("me"));
    // Installed once and left in place, so every client made later probes this same object.
    CQuellinMicrophone::setBackend(&m_microphone);
}

void TstQuellinCall::init()
{
    const CUserSetting *setting = m_user->userSetting();
    // The user's database is opened again for every test; cleanup deletes its file, so the
    // conference table starts empty each time.
    QVERIFY(DB::initByUserName(setting->getUserName(), setting->getDataRootPath(), true));
    m_mainProgram = std::make_unique<CMainProgramRecorder>();
    // The hooks and answers of the previous test are gone, because cleanup reset the recorders.
    m_partners = CBusRecorder::installEach({kestoview, userData, contacts});
    QuellinMessageProcess::instance()->setEventManager(EventManager::instance());
    m_microphone.available = true;
    // Clears the play and stop counts that tests compare.
    m_ring = FakeRing();
    m_now = 1000;
}

void TstQuellinCall::cleanup()
{
    // Recorders are reset and the databases are closed before the database file is removed, so the
    // file is no longer in use when it goes.
    CBusRecorder::reset();
    m_mainProgram.reset();
    DB::closeAllDataBase();
    QFile::remove(m_user->userSetting()->getLocalDbPath());
}

std::unique_ptr<CQuellin> TstQuellinCall::makeClient()
{
    auto client = std::make_unique<CQuellin>();
    client->setRing(&m_ring);
    // The lambda captures this, so every later change to m_now is seen by the client at once.
    client->setClock([this] { return m_now; });
    client->setBackOffUnit(10);
    // Registers "me" ahead of linking; the engine's first command line in the tests is
    // "RegeditUser me Me extra false".
    client->registerUser(QStringLiteral("me"), QStringLiteral("Me"), QStringLiteral("extra"));
    return client;
}

void TstQuellinCall::ringFrom(CQuellin &client, const QString &peer, bool accept, bool connect)
{
    // Result 0 with the peer's id starts an offer; offers() afterwards reads "peer 0 0".
    client.handleEngineMessage(0, peer);
    if (accept)
        client.answerCallRequest(true);
    // Result 18 is the one that stops the call timeouts while the call stays busy (see
    // connectedStopsTimeouts).
    if (connect)
        client.handleEngineMessage(18, QString());
}

// The road of an incoming call: the engine offers it, the chat window asks
// the user, the answer is accepted, the engine connects, the user hangs up
// after 42 seconds: the chat window hears reason 24 and the duration.
void TstQuellinCall::incomingCallAnsweredAndHungUp()
{
    // The chain runs from linking to RegeditUser, then to the scripted offer from peer. The chat
    // window's hook answers with AcceptCall, and the script replies to that with 18.
    CEngineWorld world(true, {"on RegeditUser: " + result(0, "peer"), "on AcceptCall: " + result(18)});
    QVERIFY(world.isValid());
    const auto client = makeClient();
    QSignalSpy results(client.get(), &CQuellin::signal_EngineResult);
    QSignalSpy linked(client.get(), &CQuellin::signal_EngineLinked);
    // The chat window's answer comes back once the offer is out.
    CQuellin *target = client.get();
    // The answer is queued on the client's event loop, so answerCallRequest does not run inside
    // the delivery of the offer event itself.
    m_partners.value(kestoview)->onEvent = [target](BaseEvent *event) {
        if (event->getMessageId() == 4643)
            QTimer::singleShot(0, target, [target] { target->answerCallRequest(true); });
    };
    client->initEngine();
    QVERIFY(QTest::qWaitFor([&] { return linked.count() == 1; }, engineWaitMsecs));
    QVERIFY(waitForResult(results, 18));
    QCOMPARE(offers(), QStringList{"peer 0 0"});
    QVERIFY(client->isBusy());
    // The ring played once for the one offer, and was stopped at least once by the time the call
    // connected.
    QCOMPARE(m_ring.plays, 1);
    QVERIFY(m_ring.stops >= 1);
    QVERIFY(client->callWindow()->isVisible());

    // 42 500 ms later the hang-up reports 42 whole seconds with reason 24.
    m_now += 42500;
    emit client->callWindow()->signal_HangupCurrentCall();
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=24 video=0 mine=0 connected=1 seconds=42"});
    QCOMPARE(mainProgramFinished(), QStringList{"peer"});
    QVERIFY(!client->isBusy());
    QVERIFY(!client->callWindow()->isVisible());
    // Closing the window gives the devices back; nothing more is hung up.
    QTRY_COMPARE_WITH_TIMEOUT(world.commandLines(),
                              (QStringList{"RegeditUser me Me extra false", "AcceptCall", "HangUpCall",
                                           "SetMicEnable true", "SetSpeakerEnble true"}),
                              engineWaitMsecs);
}

// An offer still ringing is refused by a hang-up, not hung up.
void TstQuellinCall::hangingUpWhileRingingRefuses()
{
    // Only the offer is scripted; there is no answer to accepting, so the call stays ringing.
    CEngineWorld world(true, {"on RegeditUser: " + result(0, "peer")});
    QVERIFY(world.isValid());
    const auto client = makeClient();
    QSignalSpy results(client.get(), &CQuellin::signal_EngineResult);
    client->initEngine();
    QVERIFY(waitForResult(results, 0));

    // While the call is still ringing the hang-up becomes a refusal: the engine gets RejectCall
    // and the chat window hears reason 26 with connected=0.
    client->hangupCall();
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=26 video=0 mine=0 connected=0 seconds=0"});
    QCOMPARE(mainProgramFinished(), QStringList{"peer"});
    QTRY_COMPARE_WITH_TIMEOUT(world.commands().mid(0, 2), (QStringList{"RegeditUser", "RejectCall"}),
                              engineWaitMsecs);
    // Checked over every command, not just the first two, so no later HangUpCall is allowed
    // either.
    QVERIFY(!world.commands().contains("HangUpCall"));
}

// A placed call nobody answers is hung up when its time runs out.
void TstQuellinCall::unansweredOutgoingCallTimesOut()
{
    CEngineWorld world(true);
    QVERIFY(world.isValid());
    const auto client = makeClient();
    QSignalSpy linked(client.get(), &CQuellin::signal_EngineLinked);
    client->initEngine();
    QVERIFY(QTest::qWaitFor([&] { return linked.count() == 1; }, engineWaitMsecs));
    // With a zero timeout the timer fires as soon as the event loop runs, so the QTRY below waits
    // only briefly.
    client->setCallTimeout(0);

    // Video true shows in the command "CallUser peer true" and in the finish text as video=1, with
    // mine=1 for a placed call.
    client->callUser(QStringLiteral("peer"), true);
    QVERIFY(client->isBusy());
    QVERIFY(client->isCallTimeoutRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!client->isBusy(), engineWaitMsecs);
    // The timeout ends the placed call with reason 21 and sends HangUpCall, not RejectCall.
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=21 video=1 mine=1 connected=0 seconds=0"});
    QTRY_COMPARE_WITH_TIMEOUT(world.commandLines().mid(0, 3),
                              (QStringList{"RegeditUser me Me extra false", "CallUser peer true", "HangUpCall"}),
                              engineWaitMsecs);
}

// An invitation accepted, members reported, one added through the chat
// window, all muted, two removed of whom only the connected one is kicked;
// leaving stores the conference once and tells the chat window nothing.
void TstQuellinCall::conferenceFlow()
{
    // The scripted chain: the invitation from boss arrives on registering. Accepting is answered
    // with members boss, me and ann, then with 18. Adding a member is answered with result 13 from
    // ann.
    CEngineWorld world(true, {"on RegeditUser: " + result(2, conference("boss", {"boss", "me"})),
                              "on AcceptConf: " + result(12, conference("boss", {"boss", "me", "ann"})),
                              "on AcceptConf: " + result(18),
                              "on Add2Conference: " + result(13, conference("ann", {"boss", "me", "bob"}))});
    QVERIFY(world.isValid());
    CQuellin *target = nullptr;
    // target is captured by reference because the client does not exist yet. It is set before
    // initEngine, so the queued answer finds it.
    m_partners.value(kestoview)->onEvent = [&target](BaseEvent *event) {
        if (event->getMessageId() == 4643)
            QTimer::singleShot(0, target, [&target] { target->answerCallRequest(true); });
    };
    // The user picks a member already in and a new one.
    m_partners.value(kestoview)->answer(4749, CEventPayload::write(QStringList{"ann", "bob"}));
    const auto client = makeClient();
    target = client.get();
    QSignalSpy results(client.get(), &CQuellin::signal_EngineResult);
    QSignalSpy stored(client.get(), &CQuellin::signal_ConfInfoStored);
    client->initEngine();
    QVERIFY(waitForResult(results, 18));
    // The one offer is a conference (1) without video (0).
    QCOMPARE(offers(), QStringList{"boss 1 0"});

    CVoipWidget *window = client->callWindow();
    emit window->signal_AddConferenceMember();
    // The picker was sent boss and ann, which leaves out "me", the signed-in user.
    QCOMPARE(std::get<0>(CEventPayload::read<QStringList>(CBusRecorder::events(4749).value(0).payload)),
             (QStringList{"boss", "ann"}));
    // After result 13 from ann, removing ann sends no kick, while removing bob sends "ControlConf
    // kick bob".
    QVERIFY(waitForResult(results, 13));
    // Muting everybody becomes "ControlConf mute non_moderator".
    emit window->signal_MuteAll(true);
    emit window->signal_RemoveUser(QStringLiteral("ann"));
    emit window->signal_RemoveUser(QStringLiteral("bob"));
    // The record window is open while the conference ends.
    client->showVoiceConference();
    // 90 000 ms gives the stored call time "90".
    m_now += 90000;
    emit window->signal_HangupCurrentCall();

    QTRY_COMPARE_WITH_TIMEOUT(world.commandLines().mid(0, 6),
                              (QStringList{"RegeditUser me Me extra false", "AcceptConf",
                                           "Add2Conference bob me me false boss,me,ann",
                                           "ControlConf mute non_moderator", "ControlConf kick bob", "HangupConf"}),
                              engineWaitMsecs);
    // Conferences give the chat window no finish news; only one-to-one calls do.
    QVERIFY(finishTexts().isEmpty());
    QCOMPARE(mainProgramFinished(), QStringList{"boss"});

    const QList<ConfInfoData> rows = DBConferenceInfo::getAllConfInfo();
    QCOMPARE(rows.size(), 1);
    const ConfInfoData &row = rows.first();
    QCOMPARE(row.getConfID(), QStringLiteral("c1"));
    QCOMPARE(row.getCreatUserID(), QStringLiteral("boss"));
    // createTime is milliseconds since the epoch, taken as UTC. The expected text is that instant
    // in local time, so the check holds in any time zone.
    QCOMPARE(row.getCreatTime(), QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC)
                                     .toLocalTime()
                                     .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(row.getCallTime(), QStringLiteral("90"));
    // Only boss and me are expected in the stored member list, although ann and bob took part.
    QCOMPARE(row.getMemberList(), (QStringList{"boss", "me"}));
    QVERIFY(row.getIsConnect());
    // The store signal fired once, matching the one row.
    QCOMPARE(stored.count(), 1);
    QCOMPARE(openRecordWindow()->confIds(), QStringList{"c1"});

    // The engine's late word on the ended conference changes nothing.
    client->handleEngineMessage(8, QString());
    QCOMPARE(DBConferenceInfo::getAllConfInfo().size(), 1);
    QCOMPARE(mainProgramFinished(), QStringList{"boss"});
}

void TstQuellinCall::resultEndsCallWithReason_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("content");
    // The expected finish reason for each result. Some codes depend on the state or the content: 5
    // gives 21 with the own id and 26 with the peer's, 7 gives 21 unanswered and 24 answered, and
    // 20 gives 22 when empty but keeps the call when the content names a conference.
    QTest::addColumn<int>("reason");  // 0: the call goes on

    QTest::newRow("3 refused") << false << 3 << "" << 26;
    QTest::newRow("4") << false << 4 << "" << 21;
    QTest::newRow("5 own id") << true << 5 << "me" << 21;
    QTest::newRow("5 peer's id") << true << 5 << "peer" << 26;
    QTest::newRow("7 not answered") << false << 7 << "" << 21;
    QTest::newRow("7 answered") << true << 7 << "" << 24;
    QTest::newRow("8") << true << 8 << "" << 24;
    QTest::newRow("9") << true << 9 << "" << 24;
    QTest::newRow("10") << false << 10 << "" << 26;
    QTest::newRow("19") << true << 19 << "" << 22;
    QTest::newRow("20 empty") << true << 20 << "" << 22;
    QTest::newRow("20 with conference") << true << 20 << R"({"result":{"confId":"c9"}})" << 0;
    QTest::newRow("22") << true << 22 << "" << 25;
    QTest::newRow("23") << true << 23 << "" << 22;
    QTest::newRow("24") << true << 24 << "" << 22;
    QTest::newRow("17") << true << 17 << "true" << 0;
    QTest::newRow("999 engine log") << true << 999 << "hello" << 0;
    QTest::newRow("unknown 6") << true << 6 << "" << 0;
}

// Each finishing result ends a one-to-one call with its reason; the others
// leave it running.
void TstQuellinCall::resultEndsCallWithReason()
{
    QFETCH(bool, connected);
    QFETCH(int, code);
    QFETCH(QString, content);
    QFETCH(int, reason);

    const auto client = makeClient();
    // Connected rows are accepted and given result 18; the others stay ringing.
    ringFrom(*client, QStringLiteral("peer"), connected, connected);
    // 3000 ms appear as seconds=3 only for connected calls; unconnected ones report 0.
    m_now += 3000;
    client->handleEngineMessage(code, content);

    // Reason 0 marks the rows where the result must leave the call running and busy.
    if (reason == 0) {
        QVERIFY(finishTexts().isEmpty());
        QVERIFY(client->isBusy());
        return;
    }
    QCOMPARE(finishTexts(), QStringList{QStringLiteral("peer=peer reason=%1 video=0 mine=0 connected=%2 seconds=%3")
                                            .arg(reason)
                                            .arg(connected)
                                            .arg(connected ? 3 : 0)});
    QCOMPARE(mainProgramFinished(), QStringList{"peer"});
    QVERIFY(!client->isBusy());
}

void TstQuellinCall::busyIgnoresNewOffers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("content");

    QTest::newRow("0") << 0 << "intruder";
    QTest::newRow("1") << 1 << "intruder";
    // The three ways an offer can arrive: codes 0 and 1 with a caller id, and 2 with a conference
    // invitation for another conference, c2.
    QTest::newRow("2 invitation") << 2 << QString::fromUtf8(conference("intruder", {"intruder", "me"}, "c2"));
}

// An offer that comes during a call is logged and left alone: the running
// call keeps its peer, and its end names that peer.
void TstQuellinCall::busyIgnoresNewOffers()
{
    QFETCH(int, code);
    QFETCH(QString, content);

    // Made before the client, so the ignored-offer line is captured.
    CTestLog log(*m_user->globalData());
    const auto client = makeClient();
    ringFrom(*client, QStringLiteral("peer"), true, true);
    client->handleEngineMessage(code, content);
    // Still only the first offer, and the ring did not play again.
    QCOMPARE(offers(), QStringList{"peer 0 0"});
    QCOMPARE(m_ring.plays, 1);

    client->hangupCall();
    // The end names the first peer; the clock was not advanced, so the duration is 0.
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=24 video=0 mine=0 connected=1 seconds=0"});
    QCOMPARE(log.finishLines().filter(QStringLiteral("ignored: a call is running with peer")).size(), 1);
}

// A ringing offer nobody answers is refused when its time runs out.
void TstQuellinCall::incomingCallTimesOut()
{
    const auto client = makeClient();
    // A zero timeout fires on the next event loop turn; the unanswered offer is then refused with
    // reason 26.
    client->setCallTimeout(0);
    ringFrom(*client, QStringLiteral("peer"), false, false);
    QVERIFY(client->isCallTimeoutRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!client->isBusy(), engineWaitMsecs);
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=26 video=0 mine=0 connected=0 seconds=0"});
}

void TstQuellinCall::connectedStopsTimeouts()
{
    const auto client = makeClient();
    ringFrom(*client, QStringLiteral("peer"), true, false);
    // Accepted but not connected, the timeout still runs; result 18 stops it and the call stays
    // busy.
    QVERIFY(client->isCallTimeoutRunning());
    client->handleEngineMessage(18, QString());
    QVERIFY(!client->isCallTimeoutRunning());
    QVERIFY(client->isBusy());
}

// Results and answers that find no call start none: a later call starts
// unanswered, so hanging it up before the engine connects refuses it.
void TstQuellinCall::strayResultsWithoutCall()
{
    const auto client = makeClient();
    // A connect, an answer and an end with no call running must start nothing and show no window.
    client->handleEngineMessage(18, QString());
    client->answerCallRequest(true);
    client->handleEngineMessage(8, QString());
    QVERIFY(!client->isBusy());
    QVERIFY(!client->callWindow()->isVisible());
    QVERIFY(finishTexts().isEmpty());

    ringFrom(*client, QStringLiteral("peer"), true, false);
    // Hung up before any 18, the new call is refused with reason 26 and connected=0, so the stray
    // 18 earlier marked nothing as connected.
    client->hangupCall();
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=26 video=0 mine=0 connected=0 seconds=0"});
}

void TstQuellinCall::placingRefused_data()
{
    QTest::addColumn<bool>("microphone");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("notice");

    // The engine is never linked in any row, so the notice shows which check comes first. The
    // microphone row, not busy, gets the microphone notice, and the busy row gets the busy notice.
    // Both checks therefore come before the link check.
    QTest::newRow("no microphone") << false << false << QStringLiteral("未检测到麦克风，无法发起呼叫");
    QTest::newRow("busy") << true << true << QStringLiteral("You are already in a call");
    QTest::newRow("engine not linked") << true << false << QStringLiteral("音频通话初始化失败，请尝试重启客户端解决");
}

// A call that cannot be placed is explained in a box and nothing changes.
void TstQuellinCall::placingRefused()
{
    QFETCH(bool, microphone);
    QFETCH(bool, busy);
    QFETCH(QString, notice);

    CTestTranslation translator;
    // Installed so the "Notice" title and the busy text come out in English.
    QVERIFY(translator.install(QStringLiteral("en")));
    const auto client = makeClient();
    if (busy)
        ringFrom(*client, QStringLiteral("peer"), true, true);
    m_microphone.available = microphone;
    QString shown;
    // Collects every non-empty label of the modal box, joined with '|', then closes it; without
    // closing, the modal box would block the test.
    CModalDialogDriver::whenModal([&shown](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                shown += label->text() + QLatin1Char('|');
        }
        dialog->close();
    });
    client->callUser(QStringLiteral("other"), false);
    // Removed before the checks, because a failing QVERIFY returns early and would leave the
    // translator installed.
    translator.remove();

    QVERIFY2(shown.contains(notice), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Notice")), qPrintable(shown));
    QCOMPARE(client->isBusy(), busy);
    // In the busy row the only offer is the earlier ring; a refused placing adds none.
    QCOMPARE(offers().size(), busy ? 1 : 0);
}

// Without a microphone an accepted offer is refused after the box.
void TstQuellinCall::acceptingWithoutMicrophoneRefuses()
{
    CTestLog log(*m_user->globalData());
    const auto client = makeClient();
    ringFrom(*client, QStringLiteral("peer"), false, false);
    m_microphone.available = false;
    // The microphone box is closed at once; the offer is then refused with reason 26 and the
    // refusal is logged once.
    CModalDialogDriver::whenModal([](QWidget *dialog) { dialog->close(); });
    client->answerCallRequest(true);
    QCOMPARE(finishTexts(), QStringList{"peer=peer reason=26 video=0 mine=0 connected=0 seconds=0"});
    QCOMPARE(log.finishLines().filter(QStringLiteral("未检测到麦克风，无法接受呼叫")).size(), 1);
}

// A conference the engine never named is not stored; members and updates
// of another conference, or of none, are not taken.
void TstQuellinCall::conferenceWithoutIdIsNotStored()
{
    const auto client = makeClient();
    // A content that is not JSON starts no conference and shows no offer.
    client->handleEngineMessage(2, QStringLiteral("not json"));
    QVERIFY(!client->isBusy());
    QVERIFY(offers().isEmpty());

    client->handleEngineMessage(2, QString::fromUtf8(conference("boss", {"boss", "me"})));
    client->answerCallRequest(true);
    client->handleEngineMessage(12, QString::fromUtf8(conference("boss", {"boss", "me"})));
    // Result 12 for conference "other" must not change the members.
    client->handleEngineMessage(12, QString::fromUtf8(conference("x", {"x", "y"}, "other")));
    client->handleEngineMessage(18, QString());
    // The engine's answer to a new conference without an id clears it.
    client->handleEngineMessage(20, QStringLiteral("{}"));
    CTestLog log(*m_user->globalData());
    client->hangupCall();
    QVERIFY(DBConferenceInfo::getAllConfInfo().isEmpty());
    // The main program still hears that the conference with boss ended.
    QCOMPARE(mainProgramFinished(), QStringList{"boss"});
    QCOMPARE(log.finishLines().filter(QStringLiteral("not stored, members=boss,me")).size(), 1);
}

void TstQuellinCall::memberStatesFollowResults_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("states");  // ann and bob after the result

    using S = CConferenceListView;
    // Builds the expected text in the same "ann=… bob=…" form that the test function builds from
    // the view.
    const auto both = [](int ann, int bob) { return QStringLiteral("ann=%1 bob=%2").arg(ann).arg(bob); };
    QTest::newRow("reported members") << 17 << "" << both(S::Connected, S::Calling);
    QTest::newRow("5 another member left") << 5 << "bob" << both(S::Connected, S::Refused);
    QTest::newRow("25 refused") << 25 << "ann" << both(S::Refused, S::Calling);
    // Result 21 with bob in failedNums marks bob as failed and leaves ann untouched.
    QTest::newRow("21 not added") << 21 << R"({"status":1,"result":{"failedNums":["bob"]}})"
                                  << both(S::Connected, S::CallFailed);
    QTest::newRow("13 hung up") << 13 << QString::fromUtf8(conference("ann", {"boss", "me"}))
                                << both(S::HungUp, S::Calling);
    // Result 13 for c2 must leave ann connected, because the running conference is c1.
    QTest::newRow("13 of another conference")
        << 13 << QString::fromUtf8(conference("ann", {"boss", "me"}, "c2")) << both(S::Connected, S::Calling);
}

// The call window's member rows take the states the engine reports.
void TstQuellinCall::memberStatesFollowResults()
{
    QFETCH(int, code);
    QFETCH(QString, content);
    QFETCH(QString, states);

    const auto client = makeClient();
    // The set-up is an invitation without members, then accepting, then result 12 with ann among
    // the members, then 18. The picker adds bob afterwards, so ann and bob reach the view by
    // different paths.
    client->handleEngineMessage(2, QString::fromUtf8(conference("boss", {})));
    client->answerCallRequest(true);
    client->handleEngineMessage(12, QString::fromUtf8(conference("boss", {"boss", "me", "ann"})));
    client->handleEngineMessage(18, QString());
    m_partners.value(kestoview)->answer(4749, CEventPayload::write(QStringList{"bob"}));
    emit client->callWindow()->signal_AddConferenceMember();
    client->handleEngineMessage(code, content);

    const auto *view = client->callWindow()->findChild<CConferenceListView *>();
    QVERIFY(view);
    QMap<QString, int> state;
    // Reads each row's user id and state through the view's roles; a member missing from the view
    // shows as -1.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        state.insert(index.data(CConferenceListView::UserIdRole).toString(),
                     index.data(CConferenceListView::StateRole).toInt());
    }
    QCOMPARE(QStringLiteral("ann=%1 bob=%2").arg(state.value("ann", -1)).arg(state.value("bob", -1)), states);
    // None of these results ends the conference.
    QVERIFY(client->isBusy());
}

void TstQuellinCall::addingOnlyNewMembers_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("added");

    // Unanswered, the picker's list comes back as it was sent.
    QTest::newRow("nobody answers") << false << QStringList() << QStringList();
    // An answer with nobody chosen adds nobody.
    QTest::newRow("nobody chosen") << true << QStringList() << QStringList();
    // ann is already in and "me" is the user, so nothing reaches the engine.
    QTest::newRow("only present members") << true << QStringList{"ann", "me"} << QStringList();
    QTest::newRow("one new") << true << QStringList{"ann", "bob"} << QStringList{"add conf member = bob"};
}

// Only members not in the conference yet are added; with none, nothing is
// asked of the engine.
void TstQuellinCall::addingOnlyNewMembers()
{
    QFETCH(bool, answered);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, added);

    if (answered)
        m_partners.value(kestoview)->answer(4749, CEventPayload::write(chosen));
    const auto client = makeClient();
    client->handleEngineMessage(2, QString::fromUtf8(conference("boss", {})));
    client->answerCallRequest(true);
    client->handleEngineMessage(12, QString::fromUtf8(conference("boss", {"boss", "me", "ann"})));
    // Made after the set-up, so only the adding is looked at.
    CTestLog log(*m_user->globalData());
    emit client->callWindow()->signal_AddConferenceMember();

    QStringList lines;
    for (const QString &line : log.finishLines().filter(QStringLiteral("add conf member = "))) {
        // Cuts everything before the marker, so the comparison ignores the log line's prefix.
        lines << line.mid(line.indexOf(QLatin1String("add conf member = ")));
    }
    QCOMPARE(lines, added);
    // The picker is sent the same members in every row, with "me" left out.
    QCOMPARE(std::get<0>(CEventPayload::read<QStringList>(CBusRecorder::events(4749).value(0).payload)),
             (QStringList{"boss", "ann"}));
}

// Card requests leave out friends and the product team's account.
void TstQuellinCall::cardsAskedOnlyForStrangers()
{
    FriendData &buddy = keptObjects<FriendData>();
    // The userData recorder hands this object back for "buddy" below, marked as a friend.
    buddy.setIsMyFriend(true);
    m_partners.value(userData)->onEvent = [](BaseEvent *event) {
        if (event->getMessageId() != 4157)
            return;
        const QString id = std::get<0>(CEventPayload::read<QString>(event->getPayload()));
        if (id == QLatin1String("buddy"))
            event->setPayload(addressPayload(&keptObjects<FriendData>()));
    };
    const auto client = makeClient();
    client->handleEngineMessage(2, QString::fromUtf8(conference("boss", {})));
    client->answerCallRequest(true);
    client->handleEngineMessage(12, QString::fromUtf8(conference("boss", {"boss", "me", "buddy", TEAM_ACCOUNT_ID})));
    // Delivers the posted events, so the card requests are recorded before they are read.
    CBusRecorder::deliverPosted();

    QStringList asked;
    for (const RecordedEvent &event : CBusRecorder::events(4159)) {
        const auto [ids, versions, flag] = CEventPayload::read<QStringList, QStringList, bool>(event.payload);
        asked << ids.join(QLatin1Char(',')) + QLatin1Char('/') + versions.join(QLatin1Char(','));
    }
    // One request follows the invitation and one follows result 12. Each id is asked with version
    // -1, and buddy and the team account are left out of both.
    QCOMPARE(asked, (QStringList{"boss/-1", "boss,me/-1,-1"}));
}

// A card that arrives during a call names the peer in the call window.
void TstQuellinCall::cardUpdatesReachCallWindow()
{
    const auto client = makeClient();
    ringFrom(*client, QStringLiteral("peer"), true, false);
    VcardInfo card;
    card.setNickName(QStringLiteral("<b>Peer</b>"));
    card.setEmployeeCode(QStringLiteral("007"));
    client->updateUserInfo(QStringLiteral("peer"), card);
    QStringList names;
    for (const QLabel *label : client->callWindow()->findChildren<QLabel *>())
        names << label->text();
    // The label shows the nickname as given, with the employee code in parentheses.
    QVERIFY2(names.contains(QStringLiteral("<b>Peer</b>(007)")), qPrintable(names.join('|')));
}

void TstQuellinCall::deletingStoredConference()
{
    const auto client = makeClient();
    ConfInfoData info;
    // The id contains a single quote, and deleting by that exact id must still remove the row.
    info.setConfID(QStringLiteral("c'1"));
    QVERIFY(DBConferenceInfo::saveConfInfo(info));
    client->slot_DeleteConfInfoData(QString());
    // An empty id deletes nothing.
    QCOMPARE(DBConferenceInfo::getAllConfInfo().size(), 1);
    client->slot_DeleteConfInfoData(QStringLiteral("c'1"));
    QVERIFY(DBConferenceInfo::getAllConfInfo().isEmpty());
}

void TstQuellinCall::leavingDuringACall_data()
{
    QTest::addColumn<CallSetUp>("setUp");
    QTest::addColumn<bool>("exiting");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("chatWindowHears");
    QTest::addColumn<QString>("mainProgramHears");
    QTest::addColumn<int>("storedConferences");

    // One scenario of a call when the user leaves: its set-up, the engine command that ends it,
    // what the chat window and main program hear, and how many conferences get stored.
    struct Call
    {
        const char *name;
        CallSetUp setUp;
        const char *ending;
        QStringList chatWindowHears;
        const char *peer;
        int storedConferences;
    };
    // An invitation from boss with boss and me in conference c1.
    const QString invitation = QString::fromUtf8(conference("boss", {"boss", "me"}));
    const QList<Call> calls{
        {"answered call",
         [](CQuellin &client) {
             client.handleEngineMessage(0, QStringLiteral("peer"));
             client.answerCallRequest(true);
             client.handleEngineMessage(18, QString());
         },
         "HangUpCall", {"peer=peer reason=24 video=0 mine=0 connected=1 seconds=5"}, "peer", 0},
        {"call still ringing", [](CQuellin &client) { client.handleEngineMessage(0, QStringLiteral("peer")); },
         "RejectCall", {"peer=peer reason=26 video=0 mine=0 connected=0 seconds=0"}, "peer", 0},
        {"placed call not answered yet", [](CQuellin &client) { client.callUser(QStringLiteral("peer"), true); },
         "HangUpCall", {"peer=peer reason=21 video=1 mine=1 connected=0 seconds=0"}, "peer", 0},
        {"conference joined",
         [invitation](CQuellin &client) {
             client.handleEngineMessage(2, invitation);
             client.answerCallRequest(true);
             client.handleEngineMessage(18, QString());
         },
         "HangupConf", {}, "boss", 1},
        {"conference invitation ringing", [invitation](CQuellin &client) { client.handleEngineMessage(2, invitation); },
         "RejectConf", {}, "boss", 1},
    };
    for (const Call &call : calls) {
        // Each scenario runs twice, once on exit and once on sign-out, giving ten rows.
        for (const bool exiting : {true, false}) {
            QTest::addRow("%s, %s", call.name, exiting ? "exit" : "sign-out")
                << call.setUp << exiting << QString::fromLatin1(call.ending) << call.chatWindowHears
                << QString::fromLatin1(call.peer) << call.storedConferences;
        }
    }
}

// Exit and sign-out end a running call the way the user's hang-up would:
// the engine gets the hang-up or the refusal before "quit" or the
// unregistration, the chat window and the main program hear the end, and
// a conference is filed.
void TstQuellinCall::leavingDuringACall()
{
    QFETCH(CallSetUp, setUp);
    QFETCH(bool, exiting);
    QFETCH(QString, ending);
    QFETCH(QStringList, chatWindowHears);
    QFETCH(QString, mainProgramHears);
    QFETCH(int, storedConferences);

    CEngineWorld world(true);
    QVERIFY(world.isValid());
    const auto client = makeClient();
    QSignalSpy linked(client.get(), &CQuellin::signal_EngineLinked);
    client->initEngine();
    // setUp runs only after linking, so its commands reach the engine and show in the record.
    QVERIFY2(QTest::qWaitFor([&] { return linked.count() == 1; }, engineWaitMsecs), "the engine never linked");
    setUp(*client);
    QVERIFY(client->isBusy());
    // 5000 ms appear as seconds=5 in the answered call only; calls that never connected report 0.
    m_now += 5000;

    if (exiting)
        client->exitClient();
    else
        client->onLoginStateChanged(false);

    // The call's ending must come first, then "quit" on exit or "UnReg" on sign-out.
    const QStringList expected{ending, exiting ? QStringLiteral("quit") : QStringLiteral("UnReg")};
    QTRY_COMPARE_WITH_TIMEOUT(leavingCommands(world), expected, engineWaitMsecs);
    QVERIFY(!client->isBusy());
    QCOMPARE(finishTexts(), chatWindowHears);
    QCOMPARE(mainProgramFinished(), QStringList{mainProgramHears});
    QCOMPARE(DBConferenceInfo::getAllConfInfo().size(), storedConferences);
    // A stored conference names the inviter, boss, as its creator, the same peer the main program
    // heard.
    if (storedConferences)
        QCOMPARE(DBConferenceInfo::getAllConfInfo().first().getCreatUserID(), mainProgramHears);
}

ORVANE_TEST_MAIN(TstQuellinCall)
#include "tst_quellincall.moc"
