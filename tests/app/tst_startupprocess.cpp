/*
 * Runs the real program in a temporary installation and checks what its probe plug-in records and
 * what the program writes to its log and files. initTestCase builds one CProgramInstallation, and
 * every test shares it. runProgram runs the program, requires a normal exit and valid probe flags,
 * and returns the events the probe saw. Tests compare those events with payloads built by
 * CEventPayload::write, or check log lines and files. Tests that change the installation undo the
 * change right after the run, before any check can return early, so later tests get the usual
 * setup.
 */
#include "CEventPayload.h"
#include "CLoginPluginCheck.h"
#include "CProgramInstallation.h"
#include "CRestartPassword.h"
#include "CTestRunner.h"
#include "PluginIds.h"

#include <QJsonArray>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

const QString kStartLine = QStringLiteral("IM启动-------------------------------------------------");
const QString kExitLine = QStringLiteral("IM退出-------------------------------------------------");
const QString kCrashLine = QStringLiteral("IM异常退出-------------------------------------");

// Forwards to CEventPayload::write so each data row builds its expected bytes the same way the
// program must.
QByteArray loginPayload(const QString &action, const QString &userId, bool isMobileLogin, const QString &extra)
{
    return CEventPayload::write(action, userId, isMobileLogin, extra);
}

// The lines of the newest run in the log, from its start line on.
QStringList lastRunLines(const QStringList &lines)
{
    // QStringList::lastIndexOf with a regular expression needs the whole line to match, so the
    // leading ".*" lets the log's own prefix come before the start line. Earlier runs in the
    // shared log are cut off.
    return lines.mid(lines.lastIndexOf(QRegularExpression(QStringLiteral(".*") + kStartLine)));
}

} // namespace

// The real program, run in a temporary installation whose only plug-in is
// the probe standing in for the login window.
class TstStartupProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sendsOneLoginEvent_data();
    void sendsOneLoginEvent();
    void reloginAfterRegisterTakesOneShotPassword();
    void queuedWritesKeptAtExit();
    void missingLoginPluginEndsWithError();
    void previousCrashIsReportedInTheNewLog();

private:
    // A run that must end normally after the probe has quit the program.
    void runProgram(const QStringList &arguments, QJsonArray &events);

    // Built once and kept for every test, so the log and files it holds add up across runs.
    std::unique_ptr<CProgramInstallation> m_installation;
};

void TstStartupProcess::initTestCase()
{
    m_installation = std::make_unique<CProgramInstallation>(QStringLiteral(ORVANE_PROGRAM_FILE),
                                                            QStringLiteral(ORVANE_PROBE_FILE));
    // A failure here ends initTestCase, and QtTest then runs none of the remaining tests.
    QVERIFY(m_installation->isValid());
}

void TstStartupProcess::runProgram(const QStringList &arguments, QJsonArray &events)
{
    const int exitCode = m_installation->run(arguments);
    // Standard error is printed before the compare, because a failed QCOMPARE leaves this function
    // at once.
    if (exitCode != 0)
        qWarning() << "program stderr:" << m_installation->standardError();
    // A failure here returns only from runProgram, so each caller checks
    // QTest::currentTestFailed() before using events.
    QCOMPARE(exitCode, 0);
    const QJsonObject record = m_installation->probeRecord();
    // The probe met the program's services and handler when it was loaded.
    QVERIFY(record.value(QStringLiteral("globalData")).toBool());
    QVERIFY(record.value(QStringLiteral("mainAnswered")).toBool());
    // The probe's events are handed back through the out parameter. It stays untouched if an
    // earlier check failed.
    events = record.value(QStringLiteral("events")).toArray();
}

void TstStartupProcess::sendsOneLoginEvent_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("payload");

    // With no arguments, the expected event is "newlogin" with an empty user, the mobile flag set
    // and no extra text.
    QTest::newRow("none") << QStringList() << loginPayload("newlogin", QLatin1String(""), true, QLatin1String(""));
    QTest::newRow("autorun") << QStringList{"-autorun"}
                             << loginPayload("newlogin", QLatin1String(""), false, QLatin1String(""));
    QTest::newRow("relogin") << QStringList{"/action:relogin", "/userID:zhang.san", "/IsMobileLogin:false"}
                             << loginPayload("relogin", "zhang.san", false, QLatin1String(""));
    // The /Platform value is added to the action after a slash, giving "forcelogout/android".
    QTest::newRow("forcelogout")
        << QStringList{"/action:forcelogout", "/userID:li.si", "/IsMobileLogin:true", "/Platform:android"}
        << loginPayload("forcelogout/android", "li.si", true, QLatin1String(""));
    // The /uin value becomes the user id, and the /quicklunch value becomes the extra text.
    QTest::newRow("quicklink") << QStringList{"/uin:10086", "/IsMobileLogin:true", "/quicklunch:chat"}
                               << loginPayload("quicklink", "10086", true, "chat");
    // An empty expected payload means the program must send no login event for these incomplete
    // argument sets.
    QTest::newRow("relogin, too few") << QStringList{"/action:relogin", "/userID:zhang.san"} << QByteArray();
    QTest::newRow("quicklink, too few") << QStringList{"/uin:10086", "/IsMobileLogin:true"} << QByteArray();
}

void TstStartupProcess::sendsOneLoginEvent()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, payload);

    QJsonArray events;
    runProgram(arguments, events);
    if (QTest::currentTestFailed())
        return;
    if (payload.isEmpty()) {
        QCOMPARE(events.size(), 0);
        return;
    }
    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first().toObject();
    QCOMPARE(event.value(QStringLiteral("id")).toInt(), 4179);
    // The probe stores payloads as hex text, so the expected bytes are hex-encoded before the
    // comparison.
    QCOMPARE(event.value(QStringLiteral("payload")).toString(), QString::fromLatin1(payload.toHex()));
    QCOMPARE(event.value(QStringLiteral("source")).toString(), QLatin1String(PLUGIN_ID_MAIN));
    // The event must come from the main plug-in and be sent synchronously.
    QCOMPARE(event.value(QStringLiteral("async")).toBool(), false);
}

void TstStartupProcess::reloginAfterRegisterTakesOneShotPassword()
{
    const QString password = QStringLiteral("Secret-7f3a9c");
    // The password goes into the restart store before the run, while the argument "/password:"
    // stays empty. The payload can only match if the program reads the stored value.
    QVERIFY(CRestartPassword::write(QStringLiteral("13800000000"), password));

    QJsonArray events;
    runProgram({"/action:reloginAfterEnterpriseRegister", "/userPhone:13800000000", "/password:"}, events);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first().toObject();
    QCOMPARE(event.value(QStringLiteral("id")).toInt(), 4206);
    QCOMPARE(event.value(QStringLiteral("payload")).toString(),
             QString::fromLatin1(CEventPayload::write(QStringLiteral("13800000000"), password).toHex()));
    // The stored password file must be gone after the run, so it can be used once only.
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
    // The password must not appear anywhere in the log.
    QVERIFY(!m_installation->logLines().join(QLatin1Char('\n')).contains(password));
}

void TstStartupProcess::queuedWritesKeptAtExit()
{
    // With guide pictures the guide shows, and the flag that keeps it from
    // coming back is one of the writes queued at start.
    const QString key = QStringLiteral("/ShowGuide/showGuide");
    QVERIFY(m_installation->addGuidePicture());
    m_installation->setConfigBurst(true);
    QJsonArray events;
    runProgram({}, events);
    // The burst is turned off before the failure check, so a failed run does not leave it on for
    // later tests.
    m_installation->setConfigBurst(false);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(QSettings(m_installation->versionIniPath(), QSettings::IniFormat).value(key).toString(),
             QStringLiteral("1"));
    // The writes the probe queued as it ended the loop were all carried out.
    QSettings burst(m_installation->burstIniPath(), QSettings::IniFormat);
    // Exactly 300 keys must be present. Fewer means some writes queued at the end were lost when
    // the program exited.
    QCOMPARE(burst.allKeys().size(), 300);
    const QStringList lines = m_installation->logLines();
    QVERIFY(!lines.isEmpty());
    QVERIFY(lines.last().endsWith(kExitLine));
}

void TstStartupProcess::missingLoginPluginEndsWithError()
{
    QVERIFY(m_installation->removeProbe());
    const int exitCode = m_installation->run({});
    // The probe is restored before any check, so a failed check cannot leave later tests without
    // it.
    QVERIFY(m_installation->restoreProbe());

    // The program must end with the exit code from the login-plug-in check, not with 0. This is
    // why runProgram is not used here.
    QCOMPARE(exitCode, CLoginPluginCheck::ExitCode);
    const QStringList run = lastRunLines(m_installation->logLines());
    QVERIFY(!run.isEmpty() && run.first().endsWith(kStartLine));
    // Exactly one error line is allowed in this run, and it must name the missing login plug-in.
    const QStringList errors = run.filter(QStringLiteral("][ERROR]["));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QLatin1String(PLUGIN_ID_LOGIN)));
    // The shutdown ran and its last line reached the file.
    QVERIFY(run.last().endsWith(kExitLine));
}

// The previous run died of a signal; the next start says so in its own log,
// together with what became of the report.
void TstStartupProcess::previousCrashIsReportedInTheNewLog()
{
    const QString logFolder = QFileInfo(m_installation->logPath()).path();
    QVERIFY(QDir().mkpath(logFolder));
    QProcess crasher;
    // The helper gets a dump path and a sign-on file path in the log folder, plus "segv", and it
    // must end by a crash.
    crasher.start(QStringLiteral(ORVANE_CRASHER_FILE), {logFolder + QStringLiteral("/OrvaneIM.dmp"),
                                                        logFolder + QStringLiteral("/OrvaneIM.signon"),
                                                        QStringLiteral("segv")});
    // The wait is limited to 30 seconds. A helper that does not finish in that time fails the test
    // instead of hanging.
    QVERIFY(crasher.waitForFinished(30000));
    QCOMPARE(crasher.exitStatus(), QProcess::CrashExit);

    QJsonArray events;
    runProgram({}, events);
    if (QTest::currentTestFailed())
        return;

    const QStringList run = lastRunLines(m_installation->logLines());
    QVERIFY(!run.isEmpty() && run.first().endsWith(kStartLine));
    QCOMPARE(run.filter(QStringLiteral("[ERROR][main:115]: ") + kCrashLine).size(), 1);
    // This installation has no uploader.
    QCOMPARE(run.filter(QStringLiteral("[WARN]")).filter(QStringLiteral("log uploader could not be started")).size(), 1);
    // The dump must end up zipped in the log folder, and the sign-on file left by the crashed run
    // must be removed.
    QVERIFY(QFile::exists(logFolder + QStringLiteral("/orvaneimDump.zip")));
    QVERIFY(!QFile::exists(logFolder + QStringLiteral("/OrvaneIM.signon")));
}

ORVANE_TEST_GUILESS_MAIN(TstStartupProcess)
#include "tst_startupprocess.moc"
