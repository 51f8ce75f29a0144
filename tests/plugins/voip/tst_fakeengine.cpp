/*
 * Runs the fake engine program as a child process and holds one scripted conversation with it over
 * a local socket. The script and the log path reach the program through two environment variables,
 * and the socket path is its only argument. The test waits for "listening" on the program's
 * standard output, connects, writes commands built by the link writer and reads the answers back
 * through one link reader. The last check is on the log, which must hold the exact bytes sent, in
 * order, up to "quit".
 */
#include "CQuellinLinkReader.h"
#include "CQuellinLinkWriter.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

namespace {

// Upper bound in milliseconds for every wait on the process or the socket, so a silent engine
// fails the test instead of hanging it.
constexpr int fakeEngineWaitMsecs = 10000;

// Reads from the socket until the reader has passed on count results (or
// the engine stays silent); their codes and contents as "code|content".
QStringList fakeEngineResults(QLocalSocket &socket, CQuellinLinkReader &reader, int count)
{
    QStringList texts;
    // Buffered bytes are read before any wait, because waitForReadyRead would block on data that
    // has already arrived. One feed can return several results, so the list can end up longer than
    // count, and the comparison then fails.
    while (texts.size() < count && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(fakeEngineWaitMsecs))) {
        // The caller passes in one reader for the whole test, so whatever it keeps between feeds
        // carries over, and droppedLines can be checked at the end.
        for (const QuellinLinkResultData &result : reader.feed(socket.readAll()))
            texts << QString::number(result.getCode()) + QLatin1Char('|') + result.getContent();
    }
    return texts;
}

} // namespace

// The stand-in engine program that the engine client's tests run in place
// of the real one, spoken to through the link's writer and reader: it
// records the command lines as they arrive, answers from its script and
// ends on "quit".
class TstFakeEngine : public QObject
{
    Q_OBJECT

private slots:
    void scriptedConversation();

private:
    // Gives the test its folder, script file and log path.
    CTestEnvironment m_env;
};

void TstFakeEngine::scriptedConversation()
{
    QVERIFY(m_env.isValid());
    // The socket is placed in a "run" folder of the test environment.
    const QString socketPath = m_env.makeFolder(QStringLiteral("run")) + QStringLiteral("/engine");
    const QString logPath = m_env.rootPath() + QStringLiteral("/received.txt");
    // The first line has no "on" rule, and the test expects it as the first answer after
    // connecting. The two CallUser rules answer that one command with two lines, and RegeditUser
    // has no rule.
    const QString scriptPath = m_env.writeFile(QStringLiteral("script.txt"),
                                               QStringLiteral("{\"resultCode\":999,\"content\":\"ready\"}\n"
                                                              "on CallUser: {\"resultCode\":18}\n"
                                                              "on CallUser: {\"resultCode\":5,\"content\":\"张三\"}\n"
                                                              "on HangUpCall: {\"resultCode\":8}\n")
                                                   .toUtf8());

    QProcess engine;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVANE_FAKEENGINE_LOG"), logPath);
    environment.insert(QStringLiteral("ORVANE_FAKEENGINE_SCRIPT"), scriptPath);
    engine.setProcessEnvironment(environment);
    engine.start(QStringLiteral(FAKE_ENGINE_PATH), {socketPath});
    QVERIFY(engine.waitForStarted(fakeEngineWaitMsecs));
    // Connecting only after "listening" is printed keeps the client from racing the engine's
    // server start.
    QVERIFY(engine.waitForReadyRead(fakeEngineWaitMsecs));
    QCOMPARE(engine.readAllStandardOutput().trimmed(), QByteArray("listening"));

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    QVERIFY(socket.waitForConnected(fakeEngineWaitMsecs));
    CQuellinLinkReader reader;
    QCOMPARE(fakeEngineResults(socket, reader, 1), QStringList{"999|ready"});

    const QList<QByteArray> written{
        CQuellinLinkWriter::regeditUser(QStringLiteral("u1"), QStringLiteral("安"), QStringLiteral("extra")),
        CQuellinLinkWriter::callUser(QStringLiteral("u2"), false),
    };
    // Both commands go in one write, so the engine must split them into lines itself.
    socket.write(written[0] + written[1]);
    // Only CallUser's two answers come back; the non-ASCII content must survive the round trip.
    QCOMPARE(fakeEngineResults(socket, reader, 2), (QStringList{"18|", QStringLiteral("5|张三")}));

    const QByteArray hangUp = CQuellinLinkWriter::bare(CQuellinLinkWriter::HangUpCall);
    socket.write(hangUp);
    QCOMPARE(fakeEngineResults(socket, reader, 1), QStringList{"8|"});

    socket.write(CQuellinLinkWriter::quit());
    // The quit line is flushed before the test waits for the engine to end.
    QVERIFY(socket.waitForBytesWritten(fakeEngineWaitMsecs));
    QVERIFY(engine.waitForFinished(fakeEngineWaitMsecs));
    QCOMPARE(engine.exitStatus(), QProcess::NormalExit);
    QCOMPARE(engine.exitCode(), 0);
    // The reader discarded no line in the whole conversation.
    QCOMPARE(reader.droppedLines(), 0);

    // The log must hold every command byte for byte, in the order sent, quit included.
    QCOMPARE(CTestEnvironment::readFile(logPath), written[0] + written[1] + hangUp + CQuellinLinkWriter::quit());
}

ORVANE_TEST_GUILESS_MAIN(TstFakeEngine)
#include "tst_fakeengine.moc"
