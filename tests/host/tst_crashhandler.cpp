/*
 * Tests the crash-reporting path on the host. A crashed run leaves a dump, a sign-on note and a
 * log in a scratch installation. CCrashReport must pack these into zip files, start the uploader
 * with the sign-on values as arguments, and then delete the note. CrashedInstallation builds a
 * fresh installation for each test and offers the steps in the order the tests use them: install
 * the uploader, sign in, append to the log, crash a helper process, call reportPreviousCrash, then
 * read what the uploader recorded. Archive contents, file modes and the test log's text are
 * checked afterwards, and malformed notes must give empty argument values.
 */
#include "CCrashGuard.h"
#include "CCrashReport.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "ProxyConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The test log must hold this line at ERROR level once a previous crash has been reported.
const QString kExitLine = QStringLiteral("IM异常退出-------------------------------------");

// What the signed-in user's session holds when the program crashes.
struct SignOn
{
    QString authId;
    QString tgc;
    QString rem;
    // One value feeds both the userId and the userJid uploader arguments, as the expected rows
    // show.
    QString jid;
};

// One member of an archive as read back, so tests can compare names, bytes and compression method.
struct ZipEntry
{
    QString name;
    QByteArray content;
    // The zip method number: 0 means stored, Z_DEFLATED means compressed.
    quint16 method = 0;
};

QByteArray readAll(const QString &path)
{
    return CTestEnvironment::readFile(path);
}

// If the archive cannot be opened, this gives an empty list. If an entry's data cannot be opened,
// that entry keeps empty content. Either way the caller's name or content comparison fails, rather
// than this helper.
QList<ZipEntry> zipEntries(const QString &path)
{
    QList<ZipEntry> entries;
    QuaZip zip(path);
    zip.setFileNameCodec("IBM866");
    if (!zip.open(QuaZip::mdUnzip))
        return entries;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        QuaZipFile file(&zip);
        ZipEntry entry{info.name, QByteArray(), info.method};
        if (file.open(QIODevice::ReadOnly))
            entry.content = file.readAll();
        entries << entry;
    }
    return entries;
}

QStringList entryNames(const QList<ZipEntry> &entries)
{
    QStringList names;
    for (const ZipEntry &entry : entries)
        names << entry.name;
    return names;
}

// The permission bits of a file; -1 when it cannot be read.
int modeOf(const QString &path)
{
    struct stat info;
    // Masking with 07777 drops the file-type bits. For example, a regular file with st_mode
    // 0100600 gives 0600. A failed stat gives -1, which never equals a real mode.
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Lets every file the process creates be as wide as its creator asks, and
// puts the previous mask back at the end.
class OpenUmask
{
public:
    // umask returns the mask it replaces, so the member holds the caller's mask. With a mask of 0,
    // a file that QFile creates gets 0666, which is what crashFilesAreOwnerOnly checks before the
    // crash.
    OpenUmask() : m_previous(umask(0)) {}
    ~OpenUmask() { umask(m_previous); }

private:
    mode_t m_previous;
};

// "pid: <n>" of a dump.
QByteArray dumpProcessId(const QByteArray &dump)
{
    // Given a dump containing "\npid: 4242\n", start lands just past the six characters of "\npid:
    // ", and the result runs to the next newline, giving "4242".
    const int start = dump.indexOf("\npid: ") + 6;
    return dump.mid(start, dump.indexOf('\n', start) - start);
}

// A program that crashed in a private data location: its log folder with the
// log the crashed run wrote, and a program folder with the stand-in uploader
// installed as "Stelby". The global data is the test log's.
class CrashedInstallation
{
public:
    // The initializers read earlier members: m_logFolder needs m_log and m_report needs both
    // folders. They work only because the fields are declared in that order, so reordering the
    // fields would hand uninitialized strings to CCrashReport.
    CrashedInstallation()
        : m_logFolder(QFileInfo(m_log.path()).absolutePath())
        , m_programFolder(m_env.makeFolder(QStringLiteral("program")))
        , m_uploaderRecord(m_env.rootPath() + QStringLiteral("/uploader.json"))
        , m_report(m_logFolder, m_programFolder)
    {
        // Child processes inherit this variable, and waitForUploader polls for a file at this same
        // path.
        qputenv("ORVANE_FAKE_PROGRAM_OUT", QFile::encodeName(m_uploaderRecord));
    }

    // Removing the variable keeps the next test's processes from seeing this installation's record
    // path.
    ~CrashedInstallation() { qunsetenv("ORVANE_FAKE_PROGRAM_OUT"); }

    bool installUploader() const
    {
        // Copies the helper binary next to the test under the path the report will launch. The
        // missingUploaderStillPacks test skips this step on purpose.
        return QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane_fakeprogram"),
                           m_report.uploaderPath());
    }

    void signIn(const SignOn &values)
    {
        m_passport.setImAuthId(values.authId);
        m_passport.setIMTGC(values.tgc);
        m_passport.setImIdsRMe(values.rem);
        // The passport is attached even when every value is empty. This is how the "before
        // sign-in" row differs from the row that never calls signIn.
        m_log.data().setPassportLoginServer(&m_passport);
        m_account.setJid(values.jid);
        // With no jid there is no user profile at all, rather than a profile with an empty jid.
        m_log.data().setUserProfile(values.jid.isEmpty() ? nullptr : &m_account);
    }

    // Lines of the run that is about to crash, as its log thread wrote them.
    bool appendToLog(const QByteArray &lines) const
    {
        QFile file(m_report.logPath());
        // Succeeds only if the file opens and every byte is written. A short write counts as
        // failure.
        return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(lines) == lines.size();
    }

    // Crashes the crasher program with this run's sign-on note; its process id.
    qint64 crash(const QString &how = QStringLiteral("segv")) const
    {
        QProcess process;
        process.setWorkingDirectory(m_env.rootPath());
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane_crasher"),
                      {m_report.dumpPath(), m_report.notePath(), how,
                       QString::fromLatin1(CCrashReport::signOnNote().toHex())});
        // Returns 0 if the helper does not start within 10 s.
        if (!process.waitForStarted(10000))
            return 0;
        const qint64 processId = process.processId();
        // Also returns 0 if the helper runs longer than 30 s or exits normally. Only a real crash
        // yields the process id that secondCrashReplacesFiles matches against the dump.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::CrashExit)
            return 0;
        return processId;
    }

    // The arguments the uploader was started with, once it has recorded them.
    QJsonObject waitForUploader() const
    {
        // Polls every 50 ms for at most 10 s, 200 waits. If the record never appears, the parsed
        // object is empty and the caller's comparisons fail.
        for (int waited = 0; waited < 10000 && !QFile::exists(m_uploaderRecord); waited += 50)
            QTest::qWait(50);
        const QJsonObject record = QJsonDocument::fromJson(readAll(m_uploaderRecord)).object();
        // Deleting the record lets a later call wait for the next uploader start, rather than
        // return the previous one.
        QFile::remove(m_uploaderRecord);
        return record;
    }

    // This is meaningful only before waitForUploader, which deletes the record.
    bool uploaderStarted() const { return QFile::exists(m_uploaderRecord); }

    CTestLog &log() { return m_log; }
    CCrashReport &report() { return m_report; }

private:
    CTestEnvironment m_env;
    CTestLog m_log;
    QString m_logFolder;
    QString m_programFolder;
    QString m_uploaderRecord;
    CPassportLoginServer m_passport;
    ProxyConfig m_account;
    CCrashReport m_report;
};

} // namespace

Q_DECLARE_METATYPE(SignOn)

class tst_CrashHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void crashIsReportedAtNextStart_data();
    void crashIsReportedAtNextStart();
    void armedGuardCarriesLaterSignIn();
    void secondCrashReplacesFiles();
    void healthyStartReportsNothing();
    void missingDumpPacksLogOnly();
    void missingUploaderStillPacks();
    void crashFilesAreOwnerOnly();
    void unreadableNoteGivesEmptyValues_data();
    void unreadableNoteGivesEmptyValues();

private:
    std::unique_ptr<CrashedInstallation> m_installation;
};

void tst_CrashHandler::init()
{
    // A new installation per test gives each test its own folders, log and environment variable.
    m_installation = std::make_unique<CrashedInstallation>();
}

void tst_CrashHandler::cleanup()
{
    // The guard is disarmed before the installation is destroyed, even when a test returned early.
    CCrashGuard::uninstall();
    m_installation.reset();
}

void tst_CrashHandler::crashIsReportedAtNextStart_data()
{
    // Each row has a flag for whether signIn runs at all, the values to sign in with, and the
    // exact uploader arguments expected.
    QTest::addColumn<bool>("withPassport");
    QTest::addColumn<SignOn>("signOn");
    QTest::addColumn<QStringList>("arguments");

    const SignOn signedIn{QStringLiteral("auth-7f3a9c"), QStringLiteral("TGT-41-secretTgc"),
                          QStringLiteral("rem-0bd2e1"), QStringLiteral("zhang.san")};
    QTest::newRow("signed in") << true << signedIn
                               << QStringList{"authId:auth-7f3a9c", "tgc:TGT-41-secretTgc", "rem:rem-0bd2e1",
                                              "userId:zhang.san", "userJid:zhang.san"};
    // Whether there is no passport or only empty values, every key is still passed, each with an
    // empty value.
    const QStringList empty{"authId:", "tgc:", "rem:", "userId:", "userJid:"};
    QTest::newRow("before sign-in") << true << SignOn() << empty;
    QTest::newRow("before the passport exists") << false << SignOn() << empty;
}

void tst_CrashHandler::crashIsReportedAtNextStart()
{
    QFETCH(bool, withPassport);
    QFETCH(SignOn, signOn);
    QFETCH(QStringList, arguments);

    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    QVERIFY(installation.installUploader());
    if (withPassport)
        installation.signIn(signOn);
    QVERIFY(installation.appendToLog("[crashed run][INFO][chat.cpp:12]: before the crash\n"));
    // The crashed process has written a note, and the check that follows makes sure it exists
    // before the report runs.
    QVERIFY(installation.crash() != 0);
    QVERIFY(QFile::exists(report.notePath()));

    QVERIFY(report.reportPreviousCrash());

    const QJsonObject uploader = installation.waitForUploader();
    QCOMPARE(uploader.value("program").toString(), report.uploaderPath());
    QCOMPARE(uploader.value("workingDirectory").toString(), report.programFolder());
    // The order of the arguments is part of the check, not just their presence.
    QCOMPARE(uploader.value("arguments").toVariant().toStringList(), arguments);

    // The sign-on values do not stay on disk.
    QVERIFY(!QFile::exists(report.notePath()));

    const QList<ZipEntry> entries = zipEntries(report.zipPath());
    // The log comes first and the dump second, so the index-based checks below rely on this order.
    QCOMPARE(entryNames(entries), (QStringList{"Debug_backup.log", "OrvaneIM.dmp"}));
    QVERIFY(entries.at(0).content.contains("before the crash"));
    // The dump is packed byte for byte, and it stays on disk afterwards (checked below).
    QCOMPARE(entries.at(1).content, readAll(report.dumpPath()));
    QCOMPARE(entries.at(0).method, quint16(Z_DEFLATED));
    QCOMPARE(entries.at(1).method, quint16(Z_DEFLATED));
    // The program-folder archive is an identical copy of the one in the log folder.
    QCOMPARE(readAll(report.programZipPath()), readAll(report.zipPath()));
    // After a complete pack, the temporary log copy is gone. Compare missingDumpPacksLogOnly,
    // where it remains.
    QVERIFY(!QFile::exists(report.logCopyPath()));
    QVERIFY(QFile::exists(report.dumpPath()));

    // Reported once only.
    QVERIFY(!report.reportPreviousCrash());

    const QString log = installation.log().finish();
    QVERIFY(log.contains(QStringLiteral("[ERROR][main:115]: ") + kExitLine));
    // Empty values are skipped, because an empty string is contained in any log.
    for (const QString &secret : {signOn.authId, signOn.tgc, signOn.rem}) {
        if (!secret.isEmpty())
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
}

// This process arms the guard; a forked copy of it dies of the crash.
void tst_CrashHandler::armedGuardCarriesLaterSignIn()
{
    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    QVERIFY(installation.installUploader());
    QVERIFY(report.installGuard());
    // Signed in after the guard was armed: the report notices by itself.
    installation.signIn({"auth-late", "tgc-late", "rem-late", "late.user"});
    // The forked child gets this process's memory as it stands at fork time, so the late sign-in
    // must be in place before fork. The wait lets the event loop run first.
    QTest::qWait(1500);

    const pid_t child = fork();
    if (child == 0) {
        const struct rlimit noCore = {0, 0};
        // A zero core limit keeps the raised signal from writing a core file.
        setrlimit(RLIMIT_CORE, &noCore);
        // Raised, not made: a sanitizer would stop a real fault before the
        // guard sees it, and the kind of fault is not what this test is about.
        raise(SIGSEGV);
        // This is reached only if the signal does not end the child. _exit leaves the parent's
        // exit handlers and Qt state untouched.
        _exit(0);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // The guard is disarmed before any check below can end the test early.
    CCrashGuard::uninstall();
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGSEGV);

    QVERIFY(report.reportPreviousCrash());
    QCOMPARE(installation.waitForUploader().value("arguments").toVariant().toStringList(),
             (QStringList{"authId:auth-late", "tgc:tgc-late", "rem:rem-late", "userId:late.user",
                          "userJid:late.user"}));
}

void tst_CrashHandler::secondCrashReplacesFiles()
{
    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    QVERIFY(installation.installUploader());

    installation.signIn({"auth-first", "tgc-first", "rem-first", "first.user"});
    const qint64 firstProcess = installation.crash();
    QVERIFY(firstProcess != 0);
    QVERIFY(report.reportPreviousCrash());
    // Waiting also removes the first record, so the next wait sees only the second uploader start.
    QCOMPARE(installation.waitForUploader().value("arguments").toVariant().toStringList().first(),
             QStringLiteral("authId:auth-first"));
    const QByteArray firstZip = readAll(report.zipPath());

    installation.signIn({"auth-second", "tgc-second", "rem-second", "second.user"});
    const qint64 secondProcess = installation.crash(QStringLiteral("abort"));
    QVERIFY(secondProcess != 0);
    const QByteArray secondDump = readAll(report.dumpPath());
    // Matching the process id shows that the dump was rewritten by the second crash and is not
    // left over from the first.
    QCOMPARE(dumpProcessId(secondDump), QByteArray::number(secondProcess));
    QVERIFY(secondDump.contains("SIGABRT"));
    QVERIFY(report.reportPreviousCrash());

    QCOMPARE(installation.waitForUploader().value("arguments").toVariant().toStringList(),
             (QStringList{"authId:auth-second", "tgc:tgc-second", "rem:rem-second", "userId:second.user",
                          "userJid:second.user"}));
    const QList<ZipEntry> entries = zipEntries(report.zipPath());
    QCOMPARE(entryNames(entries), (QStringList{"Debug_backup.log", "OrvaneIM.dmp"}));
    QCOMPARE(entries.at(1).content, secondDump);
    // The archives are replaced, not kept from the first report.
    QVERIFY(readAll(report.zipPath()) != firstZip);
    QCOMPARE(readAll(report.programZipPath()), readAll(report.zipPath()));
}

void tst_CrashHandler::healthyStartReportsNothing()
{
    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    QVERIFY(installation.installUploader());
    QVERIFY(installation.appendToLog("[earlier run][INFO][main.cpp:1]: fine\n"));

    // A log with no crash files is not a crash, so nothing is packed and no uploader starts.
    QVERIFY(!report.reportPreviousCrash());
    QVERIFY(!installation.uploaderStarted());
    QVERIFY(!QFile::exists(report.zipPath()));
    QVERIFY(!QFile::exists(report.programZipPath()));
}

void tst_CrashHandler::missingDumpPacksLogOnly()
{
    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    QVERIFY(installation.appendToLog("[crashed run][INFO][chat.cpp:12]: last words\n"));
    QVERIFY(!QFile::exists(report.dumpPath()));

    // Packing reports failure without a dump, yet it still writes the log-only archive checked
    // below.
    QVERIFY(!report.packCrashFiles());

    const QList<ZipEntry> entries = zipEntries(report.zipPath());
    QCOMPARE(entryNames(entries), QStringList{"Debug_backup.log"});
    QVERIFY(entries.at(0).content.contains("last words"));
    // With a failed pack, nothing is copied to the program folder and the temporary log copy is
    // left in place.
    QVERIFY(!QFile::exists(report.programZipPath()));
    QVERIFY(QFile::exists(report.logCopyPath()));
}

void tst_CrashHandler::missingUploaderStillPacks()
{
    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    installation.signIn({"auth-x", "tgc-x", "rem-x", "user.x"});
    // The uploader was never installed here, so its start must fail while packing and note removal
    // still go ahead.
    QVERIFY(installation.crash(QStringLiteral("fpe")) != 0);

    QVERIFY(report.reportPreviousCrash());

    QCOMPARE(entryNames(zipEntries(report.programZipPath())), (QStringList{"Debug_backup.log", "OrvaneIM.dmp"}));
    QVERIFY(!QFile::exists(report.notePath()));
    const QString log = installation.log().finish();
    // The start failure is logged, but the sign-on values are not.
    QVERIFY(log.contains(QStringLiteral("uploader could not be started")));
    QVERIFY(!log.contains(QStringLiteral("tgc-x")));
}

// Even where the user's mask would leave new files world-readable, and
// where earlier reports left wide files behind.
void tst_CrashHandler::crashFilesAreOwnerOnly()
{
    // The umask stays 0 for the whole test, so any file the report creates with default
    // permissions would come out world-readable.
    const OpenUmask openUmask;
    CrashedInstallation &installation = *m_installation;
    CCrashReport &report = installation.report();
    for (const QString &path : {report.zipPath(), report.programZipPath()}) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old report") > 0);
        old.close();
        // Stale archives are made world-readable first, so the check below shows that the report
        // narrows existing files as well as new ones.
        QCOMPARE(modeOf(path), 0666);
    }
    installation.signIn({"auth-m", "tgc-m", "rem-m", "user.m"});
    QVERIFY(installation.crash() != 0);

    QVERIFY(report.reportPreviousCrash());

    QCOMPARE(entryNames(zipEntries(report.programZipPath())), (QStringList{"Debug_backup.log", "OrvaneIM.dmp"}));
    for (const QString &path : {report.dumpPath(), report.zipPath(), report.programZipPath()})
        QVERIFY2(modeOf(path) == 0600, qPrintable(path + QStringLiteral(": ") + QString::number(modeOf(path), 8)));
}

void tst_CrashHandler::unreadableNoteGivesEmptyValues_data()
{
    QTest::addColumn<QByteArray>("note");

    // Builds one well-formed note from a temporary global data instance, then clears the instance
    // so later tests do not see this stack object.
    const QByteArray good = [] {
        CGlobalData data;
        CPassportLoginServer passport;
        passport.setIMTGC(QStringLiteral("tgc"));
        data.setPassportLoginServer(&passport);
        CGlobalData::setInstance(&data);
        const QByteArray note = CCrashReport::signOnNote();
        CGlobalData::setInstance(nullptr);
        return note;
    }();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a note") << QByteArray("authId:abc\ntgc:def\n");
    // The "cut short", "other version" and "trailing bytes" rows each alter that well-formed note
    // in one way.
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QByteArray otherVersion = good;
    otherVersion[3] = char(2);
    QTest::newRow("other version") << otherVersion;
    QTest::newRow("trailing bytes") << good + QByteArray("x");
    QTest::newRow("damaged text length") << QByteArray::fromHex("000000017ffffffe") + QByteArray("abcd");
}

void tst_CrashHandler::unreadableNoteGivesEmptyValues()
{
    QFETCH(QByteArray, note);
    // Every malformed note must still produce all five keys, each with an empty value.
    QCOMPARE(CCrashReport::uploaderArguments(note),
             (QStringList{"authId:", "tgc:", "rem:", "userId:", "userJid:"}));
}

ORVANE_TEST_GUILESS_MAIN(tst_CrashHandler)
#include "tst_crashhandler.moc"
