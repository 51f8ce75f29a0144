#include "CEngineWorld.h"
#include "CGlobalData.h"
#include "CQuellin.h"
#include "CQuellinBackOff.h"
#include "CQuellinDevices.h"
#include "CQuellinLinkWriter.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "ProxyConfig.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <signal.h>

namespace {

bool waitLinked(QSignalSpy &linked, int count)
{
    return QTest::qWaitFor([&] { return linked.count() >= count; }, engineWaitMsecs);
}

} // namespace

// The engine client against the stand-in engine program, run from a
// temporary program folder the way the program runs the real one.
class TstQuellin : public QObject
{
    Q_OBJECT

private slots:
    void backOffSeries();
    void engineMissingBacksOffAndRetriesStart();
    void reRegistersAfterReconnectOnlyWhileSignedIn();
    void linesReachTheClientWhole();
    void lineCutByLostLinkIsDropped();
    void exitQuitsTheEngine();
    void ringFollowsUserSetting_data();
    void ringFollowsUserSetting();
    void microphoneComesFromProbe();
};

// Waits grow as squares up to a minute, then start over; a success resets.
void TstQuellin::backOffSeries()
{
    CQuellinBackOff backOff;
    QList<int> delays;
    for (int i = 0; i < 10; ++i)
        delays << backOff.nextDelay();
    QCOMPARE(delays, (QList<int>{1, 4, 9, 16, 25, 36, 49, 60, 1, 4}));

    backOff.reset();
    QCOMPARE(backOff.nextDelay(), 1);
}

// No engine in the program folder: the failed start is logged, and every
// attempt of the back-off tries the start again.
void TstQuellin::engineMissingBacksOffAndRetriesStart()
{
    CEngineWorld world(false);
    QVERIFY(world.isValid(false));
    CTestLog log;
    {
        CQuellin client;
        client.setBackOffUnit(1);
        QSignalSpy scheduled(&client, &CQuellin::signal_ReconnectScheduled);
        client.initEngine();
        QVERIFY(QTest::qWaitFor([&] { return scheduled.count() >= 10; }, engineWaitMsecs));
        QList<int> waits;
        for (int i = 0; i < 10; ++i)
            waits << scheduled.at(i).at(0).toInt();
        QCOMPARE(waits, (QList<int>{1, 4, 9, 16, 25, 36, 49, 60, 1, 4}));
        QVERIFY(!client.isEngineLinked());
        QVERIFY(!client.sendMessage(CQuellinLinkWriter::bare(CQuellinLinkWriter::HangUpCall)));
    }
    const QStringList lines = log.finishLines();
    QVERIFY(lines.filter(QStringLiteral("[ERROR]")).filter(QStringLiteral("engine program error")).size() >= 2);
    QVERIFY(lines.filter(QStringLiteral("start engine program")).size() >= 2);
}

// The registered user is sent again to every new engine, also to one that
// was restarted after it died; after sign-out nobody is. The registration
// text never reaches the log.
void TstQuellin::reRegistersAfterReconnectOnlyWhileSignedIn()
{
    CEngineWorld world(true);
    QVERIFY(world.isValid());
    CTestSignedInUser user(QStringLiteral("u1"));
    ProxyConfig account;
    account.setJid(QStringLiteral("u1"));
    account.setAccountText(QStringLiteral("reg-secret"));
    user.globalData()->setUserProfile(&account);
    CTestLog log(*user.globalData());
    {
        CQuellin client;
        client.setBackOffUnit(10);
        QSignalSpy linked(&client, &CQuellin::signal_EngineLinked);
        client.initEngine();
        QVERIFY(waitLinked(linked, 1));
        QVERIFY(client.engineSocketPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/')));

        client.onLoginStateChanged(true);
        QTRY_COMPARE_WITH_TIMEOUT(world.commands(), QStringList{"RegeditUser"}, engineWaitMsecs);
        QCOMPARE(world.fields(QStringLiteral("param1")), QStringList{"u1"});
        QCOMPARE(world.fields(QStringLiteral("param3")), QStringList{"reg-secret"});

        const qint64 firstEngine = client.engineProcessId();
        QVERIFY(firstEngine > 0);
        QCOMPARE(::kill(pid_t(firstEngine), SIGKILL), 0);
        QVERIFY(waitLinked(linked, 2));
        QVERIFY(client.engineProcessId() != firstEngine);
        QTRY_COMPARE_WITH_TIMEOUT(world.commands(), (QStringList{"RegeditUser", "RegeditUser"}), engineWaitMsecs);

        client.onLoginStateChanged(false);
        QTRY_COMPARE_WITH_TIMEOUT(world.commands(), (QStringList{"RegeditUser", "RegeditUser", "UnReg"}), engineWaitMsecs);
        QCOMPARE(::kill(pid_t(client.engineProcessId()), SIGKILL), 0);
        QVERIFY(waitLinked(linked, 3));
        // A command of its own after the reconnection: whatever the client
        // sent on connecting is in the record before it.
        QVERIFY(client.sendMessage(CQuellinLinkWriter::bare(CQuellinLinkWriter::HangUpCall)));
        QTRY_COMPARE_WITH_TIMEOUT(world.commands(), (QStringList{"RegeditUser", "RegeditUser", "UnReg", "HangUpCall"}),
                                  engineWaitMsecs);
        QCOMPARE(world.fields(QStringLiteral("param1")).at(2), QStringLiteral("u1"));
    }
    const QStringList lines = log.finishLines();
    QVERIFY(lines.filter(QStringLiteral("sendVoipMsg")).size() >= 4);
    QVERIFY(lines.filter(QStringLiteral("reg-secret")).isEmpty());
}

namespace {

// A listener at the client's socket path in place of the engine, which
// the client's program folder lacks; the client links to it on its next
// attempt.
std::unique_ptr<QLocalSocket> acceptClient(QLocalServer &server, const CQuellin &client)
{
    if (!server.isListening() && !server.listen(client.engineSocketPath()))
        return nullptr;
    // The client's attempts need the event loop to run.
    if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, engineWaitMsecs))
        return nullptr;
    return std::unique_ptr<QLocalSocket>(server.nextPendingConnection());
}

QStringList resultTexts(const QSignalSpy &results)
{
    QStringList texts;
    for (const QList<QVariant> &result : results)
        texts << result.at(0).toString() + QLatin1Char('|') + result.at(1).toString();
    return texts;
}

} // namespace

// A line, and a character in it, split between two reads arrives whole;
// two equal lines in one read both arrive.
void TstQuellin::linesReachTheClientWhole()
{
    CEngineWorld world(false);
    QVERIFY(world.isValid(false));
    CQuellin client;
    client.setBackOffUnit(1);
    QSignalSpy results(&client, &CQuellin::signal_EngineResult);
    client.initEngine();
    QLocalServer server;
    const std::unique_ptr<QLocalSocket> engine = acceptClient(server, client);
    QVERIFY(engine);
    QTRY_VERIFY_WITH_TIMEOUT(client.isEngineLinked(), engineWaitMsecs);

    const QByteArray line = QStringLiteral("{\"resultCode\":5,\"content\":\"张三\"}\n").toUtf8();
    const int cut = line.indexOf("\"}") - 2;  // inside the last character
    engine->write(line.left(cut));
    QTRY_COMPARE_WITH_TIMEOUT(client.pendingLineBytes(), cut, engineWaitMsecs);
    QCOMPARE(results.count(), 0);

    engine->write(line.mid(cut) + line);
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, engineWaitMsecs);
    QCOMPARE(resultTexts(results), (QStringList{QStringLiteral("5|张三"), QStringLiteral("5|张三")}));
}

// The start of a line from a link that was lost is not glued to the first
// line of the next link.
void TstQuellin::lineCutByLostLinkIsDropped()
{
    CEngineWorld world(false);
    QVERIFY(world.isValid(false));
    CQuellin client;
    client.setBackOffUnit(1);
    QSignalSpy results(&client, &CQuellin::signal_EngineResult);
    QSignalSpy linked(&client, &CQuellin::signal_EngineLinked);
    client.initEngine();
    QLocalServer server;
    std::unique_ptr<QLocalSocket> engine = acceptClient(server, client);
    QVERIFY(engine);
    QVERIFY(waitLinked(linked, 1));

    engine->write("{\"resultCode\":7,\"con");
    QTRY_VERIFY_WITH_TIMEOUT(client.pendingLineBytes() > 0, engineWaitMsecs);
    engine->disconnectFromServer();
    engine = acceptClient(server, client);
    QVERIFY(engine);
    QVERIFY(waitLinked(linked, 2));

    engine->write("{\"resultCode\":8,\"content\":\"\"}\n");
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, engineWaitMsecs);
    QCOMPARE(resultTexts(results), QStringList{"8|"});
}

// At exit the engine gets "quit" as its last line and ends by itself;
// nothing reconnects or restarts it afterwards.
void TstQuellin::exitQuitsTheEngine()
{
    CEngineWorld world(true);
    QVERIFY(world.isValid());
    CTestLog log;
    CQuellin client;
    client.setBackOffUnit(10);
    QSignalSpy linked(&client, &CQuellin::signal_EngineLinked);
    client.initEngine();
    QVERIFY(waitLinked(linked, 1));
    const qint64 engine = client.engineProcessId();
    QSignalSpy scheduled(&client, &CQuellin::signal_ReconnectScheduled);

    client.exitClient();
    QCOMPARE(world.commands(), QStringList{"quit"});
    QVERIFY(!client.isEngineLinked());
    QCOMPARE(client.engineProcessId(), qint64(0));
    QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(engine)));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(scheduled.count(), 0);
    QVERIFY(!client.sendMessage(CQuellinLinkWriter::bare(CQuellinLinkWriter::HangUpCall)));
    QVERIFY(log.finishLines().filter(QStringLiteral("killing")).isEmpty());
}

void TstQuellin::ringFollowsUserSetting_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("closeVoice");  // empty: not in the user's settings
    QTest::addColumn<int>("plays");

    QTest::newRow("nobody signed in") << false << QString() << 1;
    QTest::newRow("no such setting") << true << QString() << 1;
    QTest::newRow("sound on") << true << QStringLiteral("0") << 1;
    QTest::newRow("sound off") << true << QStringLiteral("1") << 0;
}

// "Sound off" silences the ring only; stopping always reaches it.
void TstQuellin::ringFollowsUserSetting()
{
    QFETCH(bool, signedIn);
    QFETCH(QString, closeVoice);
    QFETCH(int, plays);

    CTestEnvironment env;
    std::unique_ptr<CTestSignedInUser> user;
    if (signedIn) {
        user = std::make_unique<CTestSignedInUser>(QStringLiteral("u1"));
        if (!closeVoice.isEmpty())
            user->setUserValue(QStringLiteral("basicSetting/closeVoice"), closeVoice);
    }
    FakeRing ring;
    CQuellin client;
    client.setRing(&ring);
    client.playRing();
    client.stopRing();
    QCOMPARE(ring.plays, plays);
    QCOMPARE(ring.stops, 1);
}

void TstQuellin::microphoneComesFromProbe()
{
    FakeMicrophone microphone;
    microphone.available = false;
    CQuellinMicrophone::setBackend(&microphone);
    CQuellin client;
    QVERIFY(!client.isMicrophoneAvailable());
    microphone.available = true;
    QVERIFY(client.isMicrophoneAvailable());
    CQuellinMicrophone::setBackend(nullptr);
}

ORVANE_TEST_GUILESS_MAIN(TstQuellin)
#include "tst_quellin.moc"
