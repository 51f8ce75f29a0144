#include "CLogFileWriter.h"

#include "CLogManger.h"
#include "CLogTimeText.h"
#include "CPrivateFile.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cstring>

namespace {

constexpr QLatin1String kLevelNames[] = { QLatin1String("TRACE", 5), QLatin1String("DEBUG", 5),
                                          QLatin1String("INFO", 4),  QLatin1String("WARN", 4),
                                          QLatin1String("ERROR", 5), QLatin1String("FATAL", 5) };

// Lines are encoded into chunks of about this size before they go to the file.
constexpr int kChunkBytes = 64 * 1024;

constexpr int kWarnLevel = 4;

QLatin1String levelNameBytes(int level)
{
    return level >= 1 && level <= 6 ? kLevelNames[level - 1] : QLatin1String();
}

// Lines formatted one after another share a reading of the clock, which
// costs more than formatting a line; a run this short is formatted within
// microseconds, far below the milliseconds a line shows.
constexpr int kLinesPerClockReading = 64;

// The same bytes as formatLogLine(...).toUtf8(), without the intermediate
// text, copied straight into place; time holds CLogTimeText::kSize characters.
void appendLine(QByteArray &out, const char *time, const LogRecordBuffer::Record &line)
{
    const QLatin1String level = levelNameBytes(line.level);
    const int size = 1 + CLogTimeText::kSize + 2 + level.size() + 2 + line.sourceSize + 3 + line.textSize + 1;
    const int start = out.size();
    out.resize(start + size);
    char *cursor = out.data() + start;
    // An empty part may come as a null pointer, which memcpy must not be
    // given even for no bytes.
    auto put = [&cursor](const char *bytes, int count) {
        if (count <= 0)
            return;
        std::memcpy(cursor, bytes, std::size_t(count));
        cursor += count;
    };
    *cursor++ = '[';
    put(time, CLogTimeText::kSize);
    put("][", 2);
    put(level.data(), level.size());
    put("][", 2);
    put(line.source, line.sourceSize);
    put("]: ", 3);
    put(line.text, line.textSize);
    *cursor = '\n';
}

} // namespace

QString formatLogLine(const QString &time, const QString &levelName,
                      const QString &source, const QString &text)
{
    // Built by concatenation rather than QString::arg so that a "%1" inside the
    // message is never taken for a marker.
    return QLatin1Char('[') + time + QLatin1String("][") + levelName + QLatin1String("][")
           + source + QLatin1String("]: ") + text + QLatin1Char('\n');
}

CLogFileWriter::CLogFileWriter(const QString &path)
    : m_path(path)
{
    open();
}

CLogFileWriter::~CLogFileWriter()
{
    close();
    delete m_file;
}

QString CLogFileWriter::levelName(int level)
{
    if (level < 1 || level > 6)
        return QString();
    return kLevelNames[level - 1];
}

bool CLogFileWriter::isLevelEnabled(int level) const
{
    QMutexLocker lock(&m_mutex);
    return isLevelEnabledLocked(level);
}

bool CLogFileWriter::isLevelEnabledLocked(int level) const
{
    // A minimum of 0 (the default) filters nothing, not even odd levels.
    return m_minimumLevel <= 0 || level >= m_minimumLevel;
}

bool CLogFileWriter::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

QString CLogFileWriter::fileName() const
{
    return QFileInfo(m_path).fileName();
}

void CLogFileWriter::setMaxFileSize(qint64 kibibytes)
{
    QMutexLocker lock(&m_mutex);
    m_maxFileSize = kibibytes * 1024;
    m_rollOverAt = m_maxFileSize;
}

void CLogFileWriter::setMaxBackupCount(int count)
{
    QMutexLocker lock(&m_mutex);
    m_maxBackupCount = qMax(0, count);
}

void CLogFileWriter::setMinimumLevel(int level)
{
    QMutexLocker lock(&m_mutex);
    m_minimumLevel = level;
}

bool CLogFileWriter::open()
{
    QMutexLocker lock(&m_mutex);
    return openLocked();
}

bool CLogFileWriter::openLocked(QIODevice::OpenMode start)
{
    if (m_open)
        return true;
    if (!m_file)
        m_file = new QFile(m_path);
    // Append: lines of earlier runs are kept and new ones follow them.
    // Unbuffered, because write() already hands over whole chunks of lines.
    m_open = CPrivateFile::openForWriting(
        *m_file, QIODevice::WriteOnly | start | QIODevice::Text | QIODevice::Unbuffered);
    m_size = m_open ? m_file->size() : 0;
    return m_open;
}

void CLogFileWriter::startNewFileLocked()
{
    QFile::remove(m_path);
    // Truncating as well: where the folder forbids the delete, the full file
    // would otherwise be appended to for ever.
    openLocked(QIODevice::Truncate);
    m_rollOverAt = m_maxFileSize;
    m_rollOverFailing = false;
}

void CLogFileWriter::close()
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
}

void CLogFileWriter::closeLocked()
{
    if (!m_open)
        return;
    m_open = false;
    m_file->close();
    delete m_file;
    m_file = nullptr;
}

void CLogFileWriter::flush()
{
    QMutexLocker lock(&m_mutex);
    if (m_open)
        m_file->flush();
}

void CLogFileWriter::write(int level, const QString &source, const QString &text)
{
    LogRecordBuffer line;
    line.append(level, source, text);
    write(line);
}

void CLogFileWriter::write(const LogRecordBuffer &lines)
{
    LogRecordBuffer::Cursor next;
    LogRecordBuffer::Record record;
    bool more = lines.read(next, record);
    while (more) {
        bool full = false;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_open)
                return;
            // Kept between calls: the log thread writes many short runs.
            m_chunk.reserve(kChunkBytes + 1024);
            char time[CLogTimeText::kSize];
            // Read afresh after each write, which may have taken a while.
            int linesOnTime = 0;
            for (; more && !full; more = lines.read(next, record)) {
                if (!isLevelEnabledLocked(record.level))
                    continue;
                if (linesOnTime-- == 0) {
                    CLogTimeText::writeNow(time);
                    linesOnTime = kLinesPerClockReading - 1;
                }
                appendLine(m_chunk, time, record);
                // The line that reaches the limit is the last of this file.
                full = m_size + m_chunk.size() >= m_rollOverAt;
                if (m_chunk.size() >= kChunkBytes) {
                    writeChunk();
                    linesOnTime = 0;
                }
            }
            writeChunk();
        }
        if (full)
            rollOver();
    }
}

void CLogFileWriter::writeChunk()
{
    if (!m_chunk.isEmpty() && m_file->write(m_chunk) == m_chunk.size())
        m_size += m_chunk.size();
    m_chunk.resize(0); // keeps the reserved capacity
}

// The writer is the end of the log thread's road, so its own warning goes
// straight into the file rather than through the queue.
void CLogFileWriter::writeMoveFailureLocked(int sourceLine, const QString &failure, const QString &outcome)
{
    if (!m_open || !isLevelEnabledLocked(kWarnLevel))
        return;
    const QString text = QStringLiteral("CLogFileWriter::rollOver ERROR,cannot move %1 to %2,%3,%4")
                             .arg(fileName(), QFileInfo(backupPath(1)).fileName(), failure, outcome);
    const QString source = CLogManger::sourceText(__FILE__, sourceLine);
    m_chunk.append(formatLogLine(CLogTimeText::now(), levelName(kWarnLevel), source, text).toUtf8());
    writeChunk();
}

QString CLogFileWriter::backupPath(int number) const
{
    return m_path + QLatin1Char('.') + QString::number(number);
}

void CLogFileWriter::rotateBackups(int count)
{
    QFile::remove(backupPath(count));
    // Gaps in the chain are skipped: the target moves down whether or not a
    // file was there to move. Backups left by versions that wrote them
    // world-readable are narrowed on their way down the chain.
    for (int i = count; i >= 2; --i) {
        const QString source = backupPath(i - 1);
        if (QFile::exists(source) && QFile::rename(source, backupPath(i)))
            CPrivateFile::narrow(backupPath(i));
    }
}

bool CLogFileWriter::moveToFirstBackup(QString &failure) const
{
    QFile current(m_path);
    // A file deleted from outside leaves nothing to keep.
    if (!current.exists() || current.rename(backupPath(1)))
        return true;
    failure = current.errorString();
    return false;
}

void CLogFileWriter::keepJammedFileLocked(qint64 size, const QString &failure)
{
    openLocked();
    // Tried again only after each further half of the limit, not at every
    // line: each try walks the whole backup chain.
    const qint64 bound = 2 * m_maxFileSize;
    m_rollOverAt = qMin(qMax(size, m_maxFileSize) + m_maxFileSize / 2, bound);
    if (!m_rollOverFailing) {
        m_rollOverFailing = true;
        writeMoveFailureLocked(__LINE__, failure,
                               QStringLiteral("this file goes on up to %1 bytes").arg(bound));
    }
}

void CLogFileWriter::rollOver()
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
    const qint64 size = QFileInfo(m_path).size();
    QString failure;
    if (m_maxBackupCount > 0) {
        rotateBackups(m_maxBackupCount);
        if (!moveToFirstBackup(failure) && size < 2 * m_maxFileSize) {
            // Dropping the file now would lose its lines: it is kept until
            // the bound forces the choice.
            keepJammedFileLocked(size, failure);
            return;
        }
    }
    startNewFileLocked();
    if (!failure.isEmpty()) {
        writeMoveFailureLocked(__LINE__, failure,
                               QStringLiteral("its %1 bytes were discarded to keep the log bounded").arg(size));
    }
}

void CLogFileWriter::reset()
{
    QMutexLocker lock(&m_mutex);
    closeLocked();
    startNewFileLocked();
}
