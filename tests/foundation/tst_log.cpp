/*
 * Qt Test suite for the logging stack: the file writer's line format, appending, numbered backups
 * on roll-over, owner-only permissions and bounded growth when a roll-over is jammed; the
 * manager's streaming and statement macros; the queue behind the log thread under many threads,
 * long lines and a stalled disk; the cached time text; and the custom-log helpers. Most queue
 * tests build a CTestLog rig, log through CLogManger::instance(), then read the file only after
 * the rig or the code has stopped the log thread and closed the writer. Helpers in the anonymous
 * namespace read files, check modes, swap the log file for a pipe and drive flooding threads.
 */
#include "CGlobalData.h"
#include "CLogFileWriter.h"
#include "CLogManger.h"
#include "CLogThread.h"
#include "CLogTimeText.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CustomLogHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives an empty list when the file cannot be opened. The trailing empty piece left by a final
// newline is dropped, so "a\nb\n" gives two lines and an empty file gives none.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[2026-12-13 10:11:12.345][INFO][a.cpp:1]: text"
const QRegularExpression kLinePattern(
    QStringLiteral("^\\[(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3})\\]\\[([A-Z]*)\\]\\[([^\\]]*)\\]: (.*)$"));

// The permission bits of a file, -1 when it is missing.
int fileMode(const QString &path)
{
    struct stat info {};
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits, so a regular file with mode 0100600 gives 0600.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The mode is set with chmod after writing so the process umask cannot change it. A failed QVERIFY
// here returns from this helper only, and the calling test goes on.
void writeFileWithMode(const QString &path, const QByteArray &content, int mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
}

// Makes a folder read-only for the test's life. Root renames in it all the
// same, so whether it really refuses is asked of the file system.
class CReadOnlyFolder
{
public:
    // The chmod result is not checked; the probe file decides instead. If it can be created, as
    // for root, m_refuses stays false and the probe is removed again.
    explicit CReadOnlyFolder(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        ::chmod(m_path.constData(), 0555);
        const QString probe = path + QStringLiteral("/probe");
        QFile file(probe);
        m_refuses = !file.open(QIODevice::WriteOnly);
        file.close();
        QFile::remove(probe);
    }
    // Restores write access so the enclosing QTemporaryDir can delete its contents. This only
    // works if the guard is destroyed before that directory, as happens when it is declared after
    // it.
    ~CReadOnlyFolder() { ::chmod(m_path.constData(), 0755); }
    bool refusesChanges() const { return m_refuses; }

private:
    QByteArray m_path;
    bool m_refuses = false;
};

// Which of the numbered lines "n filler" a log file holds, in file order.
QVector<int> lineNumbers(const QStringList &lines)
{
    // Only a text of digits, one space and a run of y's matches, so "[..][INFO][a.cpp:1]: 12 yyyy"
    // gives 12 and the writer's own notices are skipped.
    static const QRegularExpression numbered(QStringLiteral("\\]: (\\d+) y+$"));
    QVector<int> numbers;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = numbered.match(line);
        if (match.hasMatch())
            numbers.append(match.captured(1).toInt());
    }
    return numbers;
}

// The log file's descriptor taken over by a pipe that nobody reads until
// startReading(): a disk that takes nothing for a while, so that a flood of
// lines certainly leaves the log thread a full queue behind.
class CLogPipe
{
public:
    // dup2 makes the log file's descriptor number refer to the pipe's write end, so the writer's
    // later writes go into the pipe. The separate write end is then closed, which leaves the dup
    // as the only writer and lets the reader see end of file once the log writer closes. If no
    // descriptor is found or pipe2 fails, m_readEnd stays -1 and the object is invalid.
    explicit CLogPipe(CTestLog &rig)
        : m_rig(rig)
    {
        int ends[2];
        const int logFd = descriptorOf(rig.path());
        if (logFd < 0 || ::pipe2(ends, O_CLOEXEC) != 0)
            return;
        m_readEnd = ends[0];
        m_valid = ::dup2(ends[1], logFd) == logFd;
        ::close(ends[1]);
    }
    ~CLogPipe() { finish(); }

    bool isValid() const { return m_valid; }
    // Calling it again, or after finish() has closed the read end, does nothing. The reader
    // appends until read() returns 0 at end of file or fails with anything but EINTR. m_bytes is
    // touched by that thread alone until finish() has waited for it.
    void startReading()
    {
        if (m_reader || m_readEnd < 0)
            return;
        m_reader.reset(QThread::create([this] {
            char buffer[64 * 1024];
            for (;;) {
                const ssize_t count = ::read(m_readEnd, buffer, sizeof buffer);
                if (count > 0)
                    m_bytes.append(buffer, int(count));
                else if (count == 0 || errno != EINTR)
                    return;
            }
        }));
        m_reader->start();
    }
    // Everything the log wrote, once its thread has ended and the file is closed.
    QByteArray finish()
    {
        // Reading starts first so that a writer blocked on the full pipe can drain before the log
        // thread is asked to stop. Closing the writer closes the last write end, which ends the
        // reader's loop so that the wait returns.
        startReading();
        m_rig.thread().stopAndWait(10000);
        m_rig.writer().close();
        if (m_reader) {
            m_reader->wait();
            m_reader.reset();
        }
        if (m_readEnd >= 0)
            ::close(m_readEnd);
        m_readEnd = -1;
        return m_bytes;
    }

private:
    static int descriptorOf(const QString &path)
    {
        // The canonical path is compared with each /proc/self/fd link target. The entry's name is
        // the descriptor number, and the first match in listing order wins.
        const QString file = QFileInfo(path).canonicalFilePath();
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo &entry : descriptors.entryInfoList(QDir::Files | QDir::System)) {
            if (entry.symLinkTarget() == file)
                return entry.fileName().toInt();
        }
        return -1;
    }

    CTestLog &m_rig;
    int m_readEnd = -1;
    bool m_valid = false;
    std::unique_ptr<QThread> m_reader;
    QByteArray m_bytes;
};

// Threads that write numbered lines through the log front end. However a
// test ends, they are joined: stopping the log thread lets go of any caller
// it still holds back, so a failed wait fails the test instead of aborting
// the program.
class CLogFlood
{
public:
    // m_written is sized before any address is taken and is never resized, so the pointers handed
    // to the threads stay valid. Each thread logs "flood t i " plus the filler at level 3. It
    // stores i + 1 with release order only after log() has returned, so written(t) counts lines
    // handed over, not lines on disk. All threads are created before any is started.
    CLogFlood(CLogThread &log, int threads, int linesPerThread, int fillerSize)
        : m_log(log)
        , m_written(threads)
    {
        const QString filler(fillerSize, QLatin1Char('x'));
        for (int t = 0; t < threads; ++t) {
            QAtomicInt *written = &m_written[t];
            m_threads.emplace_back(QThread::create([written, t, linesPerThread, filler] {
                for (int i = 0; i < linesPerThread; ++i) {
                    CLogManger::instance()->log(3, QStringLiteral("flood.cpp:1"),
                                                QStringLiteral("flood %1 %2 ").arg(t).arg(i) + filler);
                    written->storeRelease(i + 1);
                }
            }));
        }
        for (const std::unique_ptr<QThread> &thread : m_threads)
            thread->start();
    }
    ~CLogFlood()
    {
        // Stopping comes before the joins, since a thread still held back inside log() would
        // otherwise never return from wait().
        m_log.stop();
        for (const std::unique_ptr<QThread> &thread : m_threads)
            thread->wait();
    }

    // The tests pass one deadline to every call, so all the waits together stay within a single
    // time limit.
    bool waitFor(int thread, QDeadlineTimer deadline) { return m_threads.at(thread)->wait(deadline); }
    int written(int thread) const { return m_written.at(thread).loadAcquire(); }
    // Each thread's count is read separately, so the sum is a snapshot that may be mid-update
    // while threads still run.
    int written() const
    {
        int sum = 0;
        for (int t = 0; t < m_written.size(); ++t)
            sum += written(t);
        return sum;
    }

private:
    CLogThread &m_log;
    std::vector<std::unique_ptr<QThread>> m_threads;
    QVector<QAtomicInt> m_written;
};

// Both ends are inclusive: range(3, 5) gives 3, 4, 5, and first > last gives an empty vector.
QVector<int> range(int first, int last)
{
    QVector<int> numbers;
    for (int i = first; i <= last; ++i)
        numbers.append(i);
    return numbers;
}

} // namespace

// Each private slot is a test case, and a slot ending in _data supplies the rows for the test of
// the same name.
class TstLog : public QObject
{
    Q_OBJECT

private slots:
    void lineFormat_data();
    void lineFormat();
    void messageWithMarkersIsKept();
    void appendsToExistingFile();
    void writeAfterCloseIsDropped();
    void rollOverKeepsTenBackups();
    void rollOverSkipsGapsInTheChain();
    void rollOverWithoutBackupsStartsAnew();
    void logFilesAreOwnerOnly_data();
    void logFilesAreOwnerOnly();
    void jammedRollOverStaysBounded_data();
    void jammedRollOverStaysBounded();
    void jammedRollOverRetriesAfterBackingOff();

    void streamedLine_data();
    void streamedLine();
    void levelAndSourceCarryOver();
    void statementMacros();
    void linesFromFourThreadsArriveWhole();
    void queuedLinesAreWrittenOnStop();
    void longLinesArriveWholeAndInOrder();
    void floodPastTheHoldBackArrivesWhole();
    void queuedLinesKeepTheirBytes();
    void timeTextIsTheFormattedLocalTime();

    void customLogLine();
    void customLogNumber_data();
    void customLogNumber();
};

// Levels 1 to 6 have names. Levels 0, 7 and -3 fall outside that range and give an empty name, so
// the level brackets are empty, which kLinePattern allows with [A-Z]*.
void TstLog::lineFormat_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::newRow("trace") << 1 << "TRACE";
    QTest::newRow("debug") << 2 << "DEBUG";
    QTest::newRow("info") << 3 << "INFO";
    QTest::newRow("warn") << 4 << "WARN";
    QTest::newRow("error") << 5 << "ERROR";
    QTest::newRow("fatal") << 6 << "FATAL";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("seven") << 7 << "";
    QTest::newRow("negative") << -3 << "";
}

void TstLog::lineFormat()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    {
        CLogFileWriter writer(path);
        // The lower bound is moved back one millisecond, and the parsed stamp must fall between it
        // and the time read after the flush.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        writer.write(level, QStringLiteral("CMainWindow.cpp:42"), QStringLiteral("entry fun 中文"));
        writer.flush();
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 1);
        const QRegularExpressionMatch match = kLinePattern.match(lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
        const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        QVERIFY(stamp >= before && stamp <= QDateTime::currentDateTime());
        QCOMPARE(match.captured(2), name);
        QCOMPARE(match.captured(3), QStringLiteral("CMainWindow.cpp:42"));
        QCOMPARE(match.captured(4), QStringLiteral("entry fun 中文"));
    }
    // The static levelName() must agree with the bracketed field the writer produced for the same
    // level.
    QCOMPARE(CLogFileWriter::levelName(level), name);
}

void TstLog::messageWithMarkersIsKept()
{
    // The fields contain %1, %2 and %3, and they must come out verbatim. A formatter that
    // substituted them in turn would change the text, and the line ends with a newline.
    QCOMPARE(formatLogLine(QStringLiteral("T"), QStringLiteral("INFO"), QStringLiteral("%2"), QStringLiteral("%1 and %3")),
             QStringLiteral("[T][INFO][%2]: %1 and %3\n"));
}

void TstLog::appendsToExistingFile()
{
    // A file left by an earlier run keeps its content, and the writer's line is added after it
    // rather than replacing it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier run\n");
    }
    CLogFileWriter writer(path);
    writer.write(3, QStringLiteral("a.cpp:1"), QStringLiteral("this run"));
    writer.close();
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("earlier run"));
    QVERIFY(lines.at(1).endsWith(QLatin1String("]: this run")));
}

void TstLog::writeAfterCloseIsDropped()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    CLogFileWriter writer(path);
    writer.write(3, QStringLiteral("a.cpp:1"), QStringLiteral("kept"));
    // Closing twice is harmless. Both the write and the flush after close leave the file as it
    // was, with one line.
    writer.close();
    writer.close();
    writer.write(3, QStringLiteral("a.cpp:2"), QStringLiteral("dropped"));
    writer.flush();
    QCOMPARE(readLines(path).size(), 1);
    QVERIFY(!writer.isOpen());
}

void TstLog::rollOverKeepsTenBackups()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    CLogFileWriter writer(path);
    // The size is given in KiB, as the jammed tests also show with kLimit / 1024.
    writer.setMaxFileSize(1); // 1 KiB
    // Each line is over 512 bytes, so every second line fills a file.
    const QString filler(600, QLatin1Char('x'));
    for (int i = 0; i < 30; ++i)
        writer.write(3, QStringLiteral("a.cpp:1"), QString::number(i) + QLatin1Char(' ') + filler);
    writer.close();

    for (int k = 1; k <= 10; ++k)
        QVERIFY2(QFile::exists(path + QLatin1Char('.') + QString::number(k)), qPrintable(QString::number(k)));
    QVERIFY(!QFile::exists(path + QLatin1String(".11")));
    // Line 29 reached the limit of the fifteenth file, so it lands in .1 and
    // the live file is empty; .1 holds the newest lines, .10 the oldest kept.
    QCOMPARE(readLines(path).size(), 0);
    const QStringList newest = readLines(path + QLatin1String(".1"));
    QCOMPARE(newest.size(), 2);
    QVERIFY(newest.at(1).contains(QLatin1String("]: 29 ")));
    QVERIFY(readLines(path + QLatin1String(".10")).at(0).contains(QLatin1String("]: 10 ")));
}

void TstLog::rollOverSkipsGapsInTheChain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    // Backups exist only as .1, .3 and .10. A roll-over moves each existing one up by one: .1 to
    // .2 and .3 to .4. It deletes .10, which is already at the default count, rather than making
    // .11, and then moves the live file to .1 and starts an empty one.
    for (int k : { 1, 3, 10 }) {
        QFile backup(path + QLatin1Char('.') + QString::number(k));
        QVERIFY(backup.open(QIODevice::WriteOnly));
        backup.write(QByteArray::number(k) + '\n');
    }
    CLogFileWriter writer(path);
    writer.write(3, QStringLiteral("a.cpp:1"), QStringLiteral("current"));
    writer.rollOver();
    writer.close();

    QCOMPARE(readLines(path + QLatin1String(".2")), QStringList { QStringLiteral("1") });
    QCOMPARE(readLines(path + QLatin1String(".4")), QStringList { QStringLiteral("3") });
    QVERIFY(!QFile::exists(path + QLatin1String(".3")));
    QVERIFY(!QFile::exists(path + QLatin1String(".10"))); // the oldest is gone
    QVERIFY(readLines(path + QLatin1String(".1")).at(0).endsWith(QLatin1String("current")));
    QVERIFY(QFile::exists(path));
    QCOMPARE(readLines(path).size(), 0);
}

void TstLog::rollOverWithoutBackupsStartsAnew()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    CLogFileWriter writer(path);
    // With zero backups a roll-over throws the current content away instead of keeping a .1.
    writer.setMaxBackupCount(0);
    writer.write(3, QStringLiteral("a.cpp:1"), QStringLiteral("gone"));
    writer.rollOver();
    writer.write(3, QStringLiteral("a.cpp:2"), QStringLiteral("new"));
    writer.close();
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).endsWith(QLatin1String("new")));
    QVERIFY(!QFile::exists(path + QLatin1String(".1")));
}

void TstLog::logFilesAreOwnerOnly_data()
{
    QTest::addColumn<int>("earlierMode");
    // -1 means no earlier files. The other rows create the live file and .1 with a looser or equal
    // mode before the writer opens them.
    QTest::newRow("fresh start") << -1;
    QTest::newRow("earlier files readable by all") << 0644;
    QTest::newRow("earlier files writable by all") << 0666;
    QTest::newRow("earlier files owner-only") << 0600;
}

void TstLog::logFilesAreOwnerOnly()
{
    QFETCH(int, earlierMode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    if (earlierMode >= 0) {
        writeFileWithMode(path, "earlier run\n", earlierMode);
        writeFileWithMode(path + QLatin1String(".1"), "older run\n", earlierMode);
    }
    // With no umask at all a file created the ordinary way would be 0666.
    const mode_t previousMask = ::umask(0);
    CLogFileWriter writer(path);
    ::umask(previousMask);
    QCOMPARE(fileMode(path), 0600);

    writer.write(3, QStringLiteral("a.cpp:1"), QStringLiteral("this run"));
    writer.rollOver();
    writer.write(3, QStringLiteral("a.cpp:2"), QStringLiteral("next file"));
    writer.close();
    QCOMPARE(fileMode(path), 0600);
    QCOMPARE(fileMode(path + QLatin1String(".1")), 0600);
    // With earlier files the roll-over moves the old .1 to .2, and its loose mode must also end up
    // 0600. A fresh start never had a .1, so there is no .2.
    QCOMPARE(fileMode(path + QLatin1String(".2")), earlierMode >= 0 ? 0600 : -1);
    QVERIFY(readLines(path + QLatin1String(".1")).last().endsWith(QLatin1String("this run")));
}

void TstLog::jammedRollOverStaysBounded_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    // Two ways to make the move of the live file to .1 fail: .1 is a directory that is not empty,
    // or the folder refuses changes.
    QTest::newRow("backup name is a non-empty folder") << false;
    QTest::newRow("read-only log folder") << true;
}

void TstLog::jammedRollOverStaysBounded()
{
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    if (!readOnlyFolder)
        QVERIFY(QDir().mkpath(path + QLatin1String(".1/blocker")));
    else
        writeFileWithMode(path, QByteArray(), 0600);
    std::unique_ptr<CReadOnlyFolder> guard;
    if (readOnlyFolder) {
        guard = std::make_unique<CReadOnlyFolder>(dir.path());
        if (!guard->refusesChanges())
            QSKIP("this user may change a read-only folder");
    }

    constexpr qint64 kLimit = 1024;
    CLogFileWriter writer(path);
    writer.setMaxBackupCount(1);
    writer.setMaxFileSize(kLimit / 1024);
    const QString filler(60, QLatin1Char('y'));
    // Each line is about 106 bytes: a 42-byte prefix, the number, a space, 60 y's and a newline.
    // 200 lines come to about 21 KB.
    constexpr int kLines = 200; // about twenty times the limit
    for (int i = 0; i < kLines; ++i) {
        writer.write(3, QStringLiteral("a.cpp:1"), QString::number(i) + QLatin1Char(' ') + filler);
        // Twice the limit, plus the line that crossed it and the notice.
        QVERIFY2(QFileInfo(path).size() <= 2 * kLimit + 400, qPrintable(QString::number(i)));
    }
    writer.close();
    QVERIFY(QFileInfo(path + QLatin1String(".1")).isDir() || !QFileInfo::exists(path + QLatin1String(".1")));

    // The file was emptied at the bound, and says so before anything else;
    // every line since is there, and the jam is told once per file.
    const QStringList lines = readLines(path);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.first().contains(QLatin1String("[WARN][CLogFileWriter.cpp:")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QLatin1String("cannot move Debug.log to Debug.log.1")), qPrintable(lines.first()));
    QVERIFY(lines.first().contains(QLatin1String("bytes were discarded")));
    const QVector<int> kept = lineNumbers(lines);
    QVERIFY(!kept.isEmpty());
    // Line numbers must run without a gap from the first kept line to the last one written, so
    // after the file was emptied nothing was dropped or reordered.
    QCOMPARE(kept, range(kept.first(), kLines - 1));
    // The notice that the file grows to twice the limit may appear at most once in the file.
    QVERIFY(lines.filter(QLatin1String("goes on up to 2048 bytes")).size() <= 1);
}

void TstLog::jammedRollOverRetriesAfterBackingOff()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    const QString backup = path + QLatin1String(".1");
    QVERIFY(QDir().mkpath(backup + QLatin1String("/blocker")));
    constexpr qint64 kLimit = 1024;
    CLogFileWriter writer(path);
    writer.setMaxBackupCount(1);
    writer.setMaxFileSize(kLimit / 1024);
    const QString filler(60, QLatin1Char('y'));
    int next = 0;
    const auto writeLine = [&] {
        writer.write(3, QStringLiteral("a.cpp:1"), QString::number(next++) + QLatin1Char(' ') + filler);
    };
    // The loop relies on each write reaching the file, since its size is read from disk. It ends
    // once the file reaches the 1024-byte limit and the move to the blocked .1 has failed.
    while (QFileInfo(path).size() < kLimit)
        writeLine();
    const QStringList jammed = readLines(path);
    QVERIFY(!jammed.isEmpty());
    // A jammed move raises the file's bound to twice the limit, 2048 bytes, and the writer says so
    // in the last line.
    QVERIFY2(jammed.last().contains(QLatin1String("this file goes on up to 2048 bytes")), qPrintable(jammed.last()));

    // Once the way is free the move waits for the next half of the limit
    // rather than being tried again at the very next line.
    QVERIFY(QDir(backup).removeRecursively());
    writeLine();
    QVERIFY(!QFileInfo::exists(backup));
    while (!QFileInfo::exists(backup))
        writeLine();
    writer.close();

    const qint64 moved = QFileInfo(backup).size();
    // With a 1024-byte limit the retry comes at 1536 bytes, so the moved file holds at least 1536
    // and fewer than 2048 bytes.
    QVERIFY2(moved >= kLimit + kLimit / 2 && moved < 2 * kLimit, qPrintable(QString::number(moved)));
    // Nothing was lost on the way: the backup and the new file hold every line.
    QCOMPARE(lineNumbers(readLines(backup) + readLines(path)), range(0, next - 1));
    QCOMPARE(readLines(path).filter(QLatin1String("cannot move")).size(), 0);
}

void TstLog::streamedLine_data()
{
    QTest::addColumn<QString>("expected");
    // The shape column picks a stream sequence in the switch of streamedLine(). The expected value
    // is the text after the first prefix once the file's lines are joined with '\n'. A second log
    // record would bring its own prefix into that text.
    QTest::addColumn<int>("shape");
    QTest::newRow("text, int, bool") << "a51" << 0;
    QTest::newRow("line end alone") << "" << 1;
    QTest::newRow("line feed inside text") << "x\ny" << 2;
    QTest::newRow("QString line feed does not end") << "p\nq" << 3;
    QTest::newRow("64-bit number") << "9000000000" << 4;
}

void TstLog::streamedLine()
{
    QFETCH(QString, expected);
    QFETCH(int, shape);
    CTestLog rig;
    // setLevel() and setSource() return the manager, so the stream items go to the same line with
    // that level and source.
    CLogManger &log = CLogManger::instance()->setLevel(3).setSource(QStringLiteral("s.cpp:7"));
    switch (shape) {
    // In these rows a "\n" given as its own string literal ends the line. A line feed inside
    // longer text, or given as a QString, stays in the text. true is written as 1.
    case 0: log << "a" << 5 << true << "\n"; break;
    case 1: log << "\n"; break;
    case 2: log << "x\n" << "y" << "\n"; break;
    case 3: log << "p" << QStringLiteral("\n") << "q" << "\n"; break;
    case 4: log << qint64(9000000000) << "\n"; break;
    }
    const QStringList lines = rig.finishLines();
    QCOMPARE(lines.join(QLatin1Char('\n')).section(QLatin1String("[INFO][s.cpp:7]: "), 1), expected);
}

void TstLog::levelAndSourceCarryOver()
{
    CTestLog rig;
    // The level and source set here stay for the next streamed line, which does not set them
    // again. log() is given its own level and source and writes DEBUG with c.cpp:1.
    CLogManger::instance()->setLevel(5).setSource(QStringLiteral("b.cpp:9")) << "first" << "\n";
    *CLogManger::instance() << "second" << "\n";
    CLogManger::instance()->log(2, QStringLiteral("c.cpp:1"), QStringLiteral("direct"));
    const QStringList lines = rig.finishLines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).endsWith(QLatin1String("[ERROR][b.cpp:9]: first")));
    QVERIFY(lines.at(1).endsWith(QLatin1String("[ERROR][b.cpp:9]: second")));
    QVERIFY(lines.at(2).endsWith(QLatin1String("[DEBUG][c.cpp:1]: direct")));
}

void TstLog::statementMacros()
{
    CTestLog rig;
    // The macro is on the next line, and its source field is the bare file name with that line.
    // Although the statement ends with "\n", it gives exactly one line; false is written as 0 and
    // 'c' as a character.
    const int line = __LINE__ + 1;
    LOG_WARN << "value=" << 42 << ",ok=" << false << ",name=" << QStringLiteral("张三") << 'c' << "\n";
    const QStringList lines = rig.finishLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).endsWith(QStringLiteral("[WARN][tst_log.cpp:%1]: value=42,ok=0,name=张三c").arg(line)),
             qPrintable(lines.at(0)));
}

void TstLog::linesFromFourThreadsArriveWhole()
{
    CTestLog rig;
    constexpr int kLinesPerThread = 2000;
    QVector<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads.append(QThread::create([t] {
            const QString source = QStringLiteral("t%1.cpp:1").arg(t);
            for (int i = 0; i < kLinesPerThread; ++i) {
                // Both forms: the streaming manager and the statement macro.
                if (i % 2) {
                    CLogManger::instance()->setLevel(3).setSource(source)
                        << "thread " << t << " line " << i << " end" << "\n";
                } else {
                    LOG_INFO << "thread " << t << " line " << i << " end";
                }
            }
        }));
        threads.last()->start();
    }
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }
    const QStringList lines = rig.finishLines();
    // 4 threads times 2000 lines gives 8000. Lines of different threads may interleave freely, but
    // next[t] requires each thread's own numbers to come in order.
    QCOMPARE(lines.size(), 4 * kLinesPerThread);
    const QRegularExpression whole(QStringLiteral("\\]: thread (\\d) line (\\d+) end$"));
    QVector<int> next(4, 0);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = whole.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const int t = match.captured(1).toInt();
        // Each thread's lines arrive in the order they were ended.
        QCOMPARE(match.captured(2).toInt(), next[t]++);
    }
}

void TstLog::queuedLinesAreWrittenOnStop()
{
    CTestLog rig;
    for (int i = 0; i < 5000; ++i)
        CLogManger::instance()->log(3, QStringLiteral("q.cpp:1"), QString::number(i));
    // 5000 lines are queued without any wait, and stopping must write every queued one before the
    // file is read.
    QVERIFY(rig.thread().stopAndWait(10000));
    rig.writer().close();
    const QStringList lines = readLines(rig.path());
    QCOMPARE(lines.size(), 5000);
    QVERIFY(lines.last().endsWith(QLatin1String("]: 4999")));
}

// Lines are queued in blocks of a fixed size; a line longer than a block,
// and lines around it, still arrive whole and in order.
void TstLog::longLinesArriveWholeAndInOrder()
{
    CTestLog rig;
    const QString longText = QString(100 * 1024, QLatin1Char('x'));
    for (int round = 0; round < 3; ++round) {
        LOG_INFO << "before " << round;
        LOG_INFO << longText;
        for (int i = 0; i < 1000; ++i)
            LOG_INFO << "filler " << round << ' ' << i;
    }
    const QStringList lines = rig.finishLines();
    // Each round gives 1002 lines: "before", the 100 KiB line and 1000 fillers.
    QCOMPARE(lines.size(), 3 * 1002);
    for (int round = 0; round < 3; ++round) {
        const int first = round * 1002;
        QVERIFY(lines.at(first).endsWith(QStringLiteral("]: before %1").arg(round)));
        QVERIFY(lines.at(first + 1).endsWith(QLatin1String("]: ") + longText));
        QVERIFY(lines.at(first + 1001).endsWith(QStringLiteral("]: filler %1 999").arg(round)));
    }
}

// The log thread holds callers back once about a megabyte of lines waits,
// and lets them go each time it takes the queue. A flood from several
// threads, each well past that, while the disk takes nothing: the callers
// are held back; once the disk takes lines again every caller finishes, and
// every line arrives whole and in its thread's order.
void TstLog::floodPastTheHoldBackArrivesWhole()
{
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 400;
    constexpr int kFillerSize = 8 * 1024;
    constexpr int kTotal = kThreads * kLinesPerThread;
    CTestLog rig;
    // No roll-over, which would open the file again: the whole flood goes
    // down the pipe.
    rig.writer().setMaxFileSize(64 * 1024);
    CLogPipe disk(rig);
    QVERIFY2(disk.isValid(), "the log file could not be taken over by a pipe");
    {
        CLogFlood flood(rig.thread(), kThreads, kLinesPerThread, kFillerSize);
        // Held back: the count of lines handed over stops growing.
        int handed = -1;
        // Samples the count every 200 ms until two samples agree or 10 s pass.
        for (const QDeadlineTimer deadline(10000); !deadline.hasExpired() && handed != flood.written();) {
            handed = flood.written();
            QThread::msleep(200);
        }
        QVERIFY2(handed < kTotal, "a flood past the limit was never held back");
        // 3 MiB is 384 lines of 8 KiB, a bound on what was queued or in flight while nothing was
        // read.
        QVERIFY2(qint64(handed) * kFillerSize < 3 * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 lines of 8 KiB were queued for a disk that took nothing").arg(handed)));

        // Once the pipe drains, every thread must finish within the same 10-second deadline.
        disk.startReading();
        const QDeadlineTimer deadline(10000);
        for (int t = 0; t < kThreads; ++t) {
            QVERIFY2(flood.waitFor(t, deadline),
                     qPrintable(QStringLiteral("thread %1 wrote %2 of %3 lines; the log thread never let it go on")
                                    .arg(t)
                                    .arg(flood.written(t))
                                    .arg(kLinesPerThread)));
        }
    }
    // finish() is called after the flood's scope has joined all threads, so the bytes hold the
    // complete output.
    const QStringList lines = QString::fromUtf8(disk.finish()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kTotal);
    const QRegularExpression whole(
        QStringLiteral("^\\[[-0-9 :.]{23}\\]\\[INFO\\]\\[flood\\.cpp:1\\]: flood (\\d) (\\d+) (x*)$"));
    QVector<int> next(kThreads, 0);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = whole.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line.left(80)));
        // The filler must come through at its full 8192 characters, so no line was cut or merged.
        QCOMPARE(match.capturedLength(3), kFillerSize);
        const int t = match.captured(1).toInt();
        QCOMPARE(match.captured(2).toInt(), next[t]++);
    }
}

// Every line that goes through the queue is, byte for byte, the line
// formatLogLine() makes of its time, level, source and text, whatever the
// text holds, and the times of a file never go back.
void TstLog::queuedLinesKeepTheirBytes()
{
    struct Line
    {
        int level;
        QString source;
        QString text;
    };
    const QString asciiThenWide = QString(256, QLatin1Char('a')) + QStringLiteral(u"é");
    // The cases cover empty source and text, levels without a name, arg markers and brackets,
    // control characters with NUL, unpaired surrogate halves, ASCII followed by a wide character,
    // and a 70 KiB text.
    const QList<Line> kinds {
        { 3, QStringLiteral("CMainWindow.cpp:42"), QStringLiteral(u"entry fun 中文 😀") },
        { 1, QString(), QString() },
        { 0, QStringLiteral("odd.cpp:1"), QStringLiteral("no level name") },
        { 7, QStringLiteral(u"文件.cpp:9"), QStringLiteral("%1 [x][y]: %2") },
        { 6, QStringLiteral("a.cpp:2"), QStringLiteral("cr\r lf\n tab\t nul") + QChar(0) + QStringLiteral("end") },
        { 2, QStringLiteral("b.cpp:3"), QStringLiteral("halves ") + QChar(0xd800) + QLatin1Char('x') + QChar(0xdc00)
                                            + QChar(0xd83d) },
        { 4, QStringLiteral("c.cpp:4"), asciiThenWide },
        { 5, QStringLiteral("d.cpp:5"), QString(70 * 1024, QLatin1Char('z')) },
    };
    CTestLog rig;
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        for (const Line &line : kinds)
            CLogManger::instance()->log(line.level, line.source, line.text);
    }
    rig.finish();
    const QDateTime after = QDateTime::currentDateTime();
    QFile file(rig.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // The file is walked record by record rather than split on newlines, since several texts hold
    // "\n" themselves. Each record starts with '[' and a 23-character time. The expected bytes are
    // built from that time, and at advances by their length.
    constexpr int kTimeSize = 23;
    int at = 0;
    QString previousTime;
    for (int round = 0; round < kRounds; ++round) {
        for (const Line &line : kinds) {
            QVERIFY2(at + 1 + kTimeSize <= bytes.size(), "the file ends early");
            const QString time = QString::fromLatin1(bytes.mid(at + 1, kTimeSize));
            const QDateTime stamp = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            QVERIFY2(stamp >= before && stamp <= after, qPrintable(time));
            // In this fixed-width format a string comparison orders times the same way as the
            // clock.
            QVERIFY2(time >= previousTime, qPrintable(previousTime + QLatin1String(" before ") + time));
            previousTime = time;
            const QByteArray expected =
                formatLogLine(time, CLogFileWriter::levelName(line.level), line.source, line.text).toUtf8();
            QCOMPARE(bytes.mid(at, expected.size()), expected);
            at += expected.size();
        }
    }
    // at must reach the end, so there are no extra bytes after the last expected line.
    QCOMPARE(at, bytes.size());
}

// The cached text of the second and the digits of the milliseconds give
// the same characters as formatting the local time whole.
void TstLog::timeTextIsTheFormattedLocalTime()
{
    const qint64 start = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)).toMSecsSinceEpoch();
    // The inputs cross second boundaries at start + 999 and start + 1000. start + 2001 is
    // 00:00:00.001 on the first day of the next year. Times 0 and 999 test the epoch in local
    // time.
    for (const qint64 msecs : { start, start + 7, start + 999, start + 1000, start + 2001, qint64(0), qint64(999) }) {
        QByteArray text("kept");
        // appendTime() appends; the "kept" prefix must survive in front of the time.
        CLogTimeText::appendTime(text, msecs);
        QCOMPARE(QString::fromLatin1(text),
                 QLatin1String("kept")
                     + QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    }
}

void TstLog::customLogLine()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Resources/CustomLog")));
    QFile tmpl(dir.filePath(QStringLiteral("Resources/CustomLog/LogTemplate.txt")));
    QVERIFY(tmpl.open(QIODevice::WriteOnly));
    tmpl.write("%1,%2,%3,%4,%5,%6,%7,\"%8\",%9");
    tmpl.close();
    const QString previous = QDir::currentPath();
    // The template is read from a path relative to the current directory, so the test switches
    // there and back.
    QDir::setCurrent(dir.path());
    const QString line = formatCustomLogLine(QStringLiteral("%2"), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                                             QStringLiteral("g"), QStringLiteral("a\"b\nc"), QStringLiteral("i"));
    QDir::setCurrent(previous);
    // The %2 in the first argument stays literal. In the eighth field the quote is doubled and the
    // line feed is written as a backslash and n.
    QCOMPARE(line, QStringLiteral("%2,b,c,d,e,f,g,\"a\"\"b\\nc\",i"));
}

void TstLog::customLogNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<quint64>("number");
    // The number is taken from the digits after the dash in the first quoted field. No digits,
    // letters, or an empty line all give 1, and the largest quint64 is read in full.
    QTest::newRow("digits after dash") << "\"abc-17\",x,y" << quint64(17);
    QTest::newRow("no digits") << "\"abc-\",x" << quint64(1);
    QTest::newRow("letters after dash") << "\"abc-xy\"" << quint64(1);
    QTest::newRow("large") << "\"id-18446744073709551615\"" << quint64(18446744073709551615ULL);
    QTest::newRow("empty line") << "" << quint64(1);
}

void TstLog::customLogNumber()
{
    QFETCH(QString, line);
    QFETCH(quint64, number);
    QCOMPARE(parseCustomLogNumber(line), number);
}

ORVANE_TEST_GUILESS_MAIN(TstLog)
#include "tst_log.moc"
