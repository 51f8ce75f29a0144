/*
 * Tests the crash guard in two ways. Most cases start a helper program, found next to the test
 * binary, that is expected to install the guard and then crash in a chosen way; the test then
 * checks the dump and note files left in a fresh temporary folder. init runs before each test, so
 * every case gets its own folder and its own two file paths, and runCrasher passes those paths,
 * the crash kind and, optionally, the hex-encoded note. The remaining cases call CCrashGuard in
 * this process to check its size limits and the signal handlers it installs and later restores.
 */
#include "CCrashGuard.h"
#include "CTestRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// The group and other permission bits. Masking a file's permissions with these must give an empty
// set, meaning only the owner may read, write or run the dump and the note.
constexpr QFileDevice::Permissions kOthersAndGroup =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

// One run of the crasher program in a private folder.
struct CrashRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    // Stays -1 when the crasher does not start or does not finish in time. In that case status
    // also stays NormalExit, so every crash test fails on its exit checks.
    int exitCode = -1;
    qint64 processId = 0;
};

// A missing or unreadable file gives an empty array, so a dump that was never written fails the
// startsWith checks instead of aborting the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "label: value" of the dump's header lines.
QByteArray dumpValue(const QByteArray &dump, const QByteArray &label)
{
    // Scans every line, and the first match wins. For example, the line "pid: 1234" with label
    // "pid" gives "1234", which is mid(3 + 2). When no line matches, the result is empty.
    for (const QByteArray &line : dump.split('\n')) {
        if (line.startsWith(label + ": "))
            return line.mid(label.size() + 2);
    }
    return QByteArray();
}

} // namespace

class tst_CrashGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void crashLeavesDumpAndNote_data();
    void crashLeavesDumpAndNote();
    void healthyRunLeavesNothing();
    void crashReplacesEarlierFiles();
    void crashBeforeAnyNoteLeavesEmptyNote();
    void refusesWhatDoesNotFit();
    void uninstallRestoresPreviousHandlers();

private:
    CrashRun runCrasher(const QString &how, const QByteArray &note = QByteArray(), bool withNote = true);

    // Replaced in init, which deletes the previous test's QTemporaryDir and with it that test's
    // folder.
    QScopedPointer<QTemporaryDir> m_dir;
    QString m_dumpPath;
    QString m_notePath;
};

void tst_CrashGuard::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_dumpPath = m_dir->filePath(QStringLiteral("OrvaneIM.dmp"));
    m_notePath = m_dir->filePath(QStringLiteral("crash.note"));
}

CrashRun tst_CrashGuard::runCrasher(const QString &how, const QByteArray &note, bool withNote)
{
    QProcess process;
    process.setWorkingDirectory(m_dir->path());
    QStringList arguments{m_dumpPath, m_notePath, how};
    if (withNote)
        arguments << QString::fromLatin1(note.toHex());
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane_crasher"), arguments);
    CrashRun run;
    // Waits up to 10 s to start and then 30 s to finish. On a timeout the remaining CrashRun
    // fields keep their defaults.
    if (!process.waitForStarted(10000))
        return run;
    run.processId = process.processId();
    if (!process.waitForFinished(30000))
        return run;
    run.status = process.exitStatus();
    // After a crash exit, the comparison with signalNumber relies on exitCode carrying the signal
    // that killed the process.
    run.exitCode = process.exitCode();
    return run;
}

void tst_CrashGuard::crashLeavesDumpAndNote_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QByteArray>("signalName");
    QTest::addColumn<bool>("onMainThread");

    // Each row gives the crash kind passed to the crasher, the expected signal number and name,
    // and whether the fault happens on the main thread, where tid equals pid.
    QTest::newRow("null write") << "segv" << SIGSEGV << QByteArray("SIGSEGV") << true;
    QTest::newRow("read past a mapped file") << "bus" << SIGBUS << QByteArray("SIGBUS") << true;
    QTest::newRow("illegal instruction") << "ill" << SIGILL << QByteArray("SIGILL") << true;
    QTest::newRow("integer division by zero") << "fpe" << SIGFPE << QByteArray("SIGFPE") << true;
    QTest::newRow("abort") << "abort" << SIGABRT << QByteArray("SIGABRT") << true;
    QTest::newRow("fault on a second thread") << "thread" << SIGSEGV << QByteArray("SIGSEGV") << false;
}

void tst_CrashGuard::crashLeavesDumpAndNote()
{
    QFETCH(QString, how);
    QFETCH(int, signalNumber);
    QFETCH(QByteArray, signalName);
    QFETCH(bool, onMainThread);

    // The length 19 counts the 18 written bytes plus the literal's terminating NUL. The explicit
    // length keeps the bytes after the embedded NUL, so the note must come back byte for byte,
    // zero bytes included.
    const QByteArray note("tgc=\x01secret\0value\n", 19);
    const CrashRun run = runCrasher(how, note);

    // The parent sees the process die of the signal itself.
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.exitCode, signalNumber);

    const QByteArray dump = readAll(m_dumpPath);
    QVERIFY(dump.startsWith("OrvaneIM crash dump\n"));
    QCOMPARE(dumpValue(dump, "signal"), QByteArray::number(signalNumber) + ' ' + signalName);
    QCOMPARE(dumpValue(dump, "pid"), QByteArray::number(run.processId));
    // On Linux only the main thread's tid equals the pid, so the fault on the second thread must
    // show a different tid.
    QCOMPARE(dumpValue(dump, "tid") == dumpValue(dump, "pid"), onMainThread);
    const qint64 crashTime = dumpValue(dump, "time").toLongLong();
    // The dump's time is in seconds since the epoch and must lie within two minutes of now.
    QVERIFY(qAbs(crashTime - QDateTime::currentSecsSinceEpoch()) < 120);
    // The segv case writes through a null pointer, so the fault address is zero, printed as 16 hex
    // digits.
    if (how == QLatin1String("segv"))
        QCOMPARE(dumpValue(dump, "address"), QByteArray("0x0000000000000000"));
    // The frames name the program that crashed.
    const QByteArray frames = dump.mid(dump.indexOf("backtrace:\n"));
    QVERIFY2(frames.contains("orvane_crasher"), frames.constData());

    QCOMPARE(readAll(m_notePath), note);
    // Both files must end up owner-only.
    QCOMPARE(QFile::permissions(m_notePath) & kOthersAndGroup, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(m_dumpPath) & kOthersAndGroup, QFileDevice::Permissions());
}

void tst_CrashGuard::healthyRunLeavesNothing()
{
    // With "none" the crasher exits normally, and the guard must leave neither file behind.
    const CrashRun run = runCrasher(QStringLiteral("none"), "note");
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFile::exists(m_dumpPath));
    QVERIFY(!QFile::exists(m_notePath));
}

void tst_CrashGuard::crashReplacesEarlierFiles()
{
    // Files of an earlier crash: longer than the new ones and readable by all.
    for (const QString &path : {m_dumpPath, m_notePath}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 64 KiB of 'x' is longer than any new dump or note. If the guard wrote over these files
        // without truncating them, leftover x bytes would remain, which the "xxxx" check below
        // catches.
        file.write(QByteArray(64 * 1024, 'x'));
        file.close();
        // The old files are made readable by group and others, so the test also shows that the
        // rewritten note ends up owner-only.
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    const CrashRun run = runCrasher(QStringLiteral("segv"), "second");
    QCOMPARE(run.exitCode, SIGSEGV);

    const QByteArray dump = readAll(m_dumpPath);
    QVERIFY(dump.startsWith("OrvaneIM crash dump\n"));
    QVERIFY(!dump.contains("xxxx"));
    QCOMPARE(dumpValue(dump, "pid"), QByteArray::number(run.processId));
    QCOMPARE(readAll(m_notePath), QByteArray("second"));
    QCOMPARE(QFile::permissions(m_notePath) & kOthersAndGroup, QFileDevice::Permissions());
}

void tst_CrashGuard::crashBeforeAnyNoteLeavesEmptyNote()
{
    // The note file still marks that a crash happened.
    const CrashRun run = runCrasher(QStringLiteral("abort"), QByteArray(), false);
    // No note argument is given, yet an empty note file must still appear next to the dump.
    QCOMPARE(run.exitCode, SIGABRT);
    QVERIFY(QFile::exists(m_notePath));
    QCOMPARE(QFileInfo(m_notePath).size(), 0);
    QVERIFY(QFile::exists(m_dumpPath));
}

void tst_CrashGuard::refusesWhatDoesNotFit()
{
    // A 5000-character dump path and an empty note path are both refused, and neither refused call
    // leaves the guard installed.
    QVERIFY(!CCrashGuard::install(QString(5000, QLatin1Char('a')), m_notePath));
    QVERIFY(!CCrashGuard::install(m_dumpPath, QString()));
    QVERIFY(!CCrashGuard::isInstalled());

    // Exactly maxNoteSize bytes are accepted, one byte more is refused, and an empty note is
    // accepted. All of this is done without installing the guard.
    QVERIFY(CCrashGuard::setNote(QByteArray(CCrashGuard::maxNoteSize(), 'n')));
    QVERIFY(!CCrashGuard::setNote(QByteArray(CCrashGuard::maxNoteSize() + 1, 'n')));
    QVERIFY(CCrashGuard::setNote(QByteArray()));
}

void tst_CrashGuard::uninstallRestoresPreviousHandlers()
{
    // The guarded signals, in this exact order.
    const QList<int> guarded = CCrashGuard::guardedSignals();
    QCOMPARE(guarded, (QList<int>{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}));

    // The SIGFPE disposition before install, compared after uninstall.
    struct sigaction before;
    QCOMPARE(sigaction(SIGFPE, nullptr, &before), 0);

    QVERIFY(CCrashGuard::install(m_dumpPath, m_notePath));
    QVERIFY(CCrashGuard::isInstalled());
    for (int signalNumber : guarded) {
        struct sigaction current;
        QCOMPARE(sigaction(signalNumber, nullptr, &current), 0);
        // SA_SIGINFO gives the handler the siginfo with the fault address. SA_ONSTACK runs it on
        // the alternate signal stack, so it can still run when the normal stack is exhausted.
        QVERIFY(current.sa_flags & SA_SIGINFO);
        QVERIFY(current.sa_flags & SA_ONSTACK);
    }
    // A second install only moves the files.
    QVERIFY(CCrashGuard::install(m_dumpPath + QStringLiteral(".2"), m_notePath));

    CCrashGuard::uninstall();
    QVERIFY(!CCrashGuard::isInstalled());
    struct sigaction after;
    QCOMPARE(sigaction(SIGFPE, nullptr, &after), 0);
    // After uninstall, the flags and the handler must both match what SIGFPE had before the first
    // install, even though install ran twice.
    QCOMPARE(after.sa_flags, before.sa_flags);
    QVERIFY(after.sa_handler == before.sa_handler);
}

ORVANE_TEST_GUILESS_MAIN(tst_CrashGuard)
#include "tst_crashguard.moc"
