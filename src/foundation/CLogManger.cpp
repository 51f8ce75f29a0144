/*
 * Routes log lines from callers to the log thread and file writer, both found through the global
 * data on each call. Whole lines go straight to the thread through log() or logUtf8(). Streamed
 * pieces gather in a per-thread line until a lone "\n" sends it with the level and source set
 * before. Flush and reset go to the writer directly. While no global data or thread exists, lines
 * are dropped without notice.
 */
#include "CLogManger.h"

#include "CGlobalData.h"
#include "CLogFileWriter.h"
#include "CLogThread.h"

#include <cstring>

namespace {

// The line a thread is streaming through the manager's own operators.
struct StreamedLine
{
    int level = 0;
    QString source;
    QString text;
};

// Each thread has its own line. After a "\n" only the text is cleared, so the level and source
// carry over to the next streamed line until they are set again.
StreamedLine &streamedLine()
{
    thread_local StreamedLine line;
    return line;
}

} // namespace

CLogManger::CLogManger() = default;

CLogManger *CLogManger::instance()
{
    // Deliberately never deleted: lines may still be logged while statics of
    // other libraries are being destroyed.
    static CLogManger *manager = new CLogManger;
    return manager;
}

QString CLogManger::sourceText(const char *filePath, int line)
{
    return QString::fromUtf8(sourceUtf8(filePath, line));
}

QByteArray CLogManger::sourceUtf8(const char *filePath, int line)
{
    const char *name = filePath ? std::strrchr(filePath, '/') : nullptr;
    name = name ? name + 1 : (filePath ? filePath : "");
    return QByteArray(name) + ':' + QByteArray::number(line);
}

CLogThread *CLogManger::logThread()
{
    CGlobalData *data = CGlobalData::instance();
    CLogThread *thread = data ? data->getLogThread() : nullptr;
    // Looked up per line rather than once: lines may be logged before
    // start-up has published the writer and the thread.
    if (thread && !thread->writer())
        thread->setWriter(data->getLogFileWriter());
    return thread;
}

CLogFileWriter *CLogManger::logFileWriter() const
{
    CGlobalData *data = CGlobalData::instance();
    return data ? data->getLogFileWriter() : nullptr;
}

void CLogManger::log(int level, const QString &source, const QString &text)
{
    if (CLogThread *thread = logThread())
        thread->appendLog(level, source, text);
}

void CLogManger::logUtf8(int level, const char *source, int sourceSize, const char *text, int textSize)
{
    if (CLogThread *thread = logThread())
        thread->appendUtf8Line(level, source, sourceSize, text, textSize);
}

// Goes to the writer directly rather than through the log thread, so lines still waiting in the
// thread's queue are not part of it.
void CLogManger::flushLogFile()
{
    if (CLogFileWriter *writer = logFileWriter())
        writer->flush();
}

void CLogManger::resetLogFile()
{
    if (CLogFileWriter *writer = logFileWriter())
        writer->reset();
}

CLogManger &CLogManger::setLevel(int level)
{
    streamedLine().level = level;
    return *this;
}

CLogManger &CLogManger::setSource(const QString &source)
{
    streamedLine().source = source;
    return *this;
}

CLogManger &CLogManger::operator<<(const char *text)
{
    StreamedLine &line = streamedLine();
    // Only a text equal to "\n" ends the line. "done\n" is appended with its newline and the line
    // goes on. A null pointer adds nothing.
    if (text && std::strcmp(text, "\n") == 0) {
        log(line.level, line.source, line.text);
        line.text.clear();
    } else if (text) {
        line.text += QString::fromUtf8(text);
    }
    return *this;
}

// Unlike the const char* overload, a QString "\n" never ends the line; it is appended as text.
CLogManger &CLogManger::operator<<(const QString &text)
{
    streamedLine().text += text;
    return *this;
}

CLogManger &CLogManger::operator<<(int value)
{
    streamedLine().text += QString::number(value);
    return *this;
}

CLogManger &CLogManger::operator<<(qint64 value)
{
    streamedLine().text += QString::number(value);
    return *this;
}

CLogManger &CLogManger::operator<<(bool value)
{
    // A bool is written as '1' or '0', not "true" or "false".
    streamedLine().text += value ? QLatin1Char('1') : QLatin1Char('0');
    return *this;
}
