/*
 * Builds a log on a temporary Debug.log. It either publishes its own global data or attaches the
 * writer and log thread to one the test owns, then starts the thread. finish drains the thread and
 * reads the file back.
 */
#include "CTestLog.h"

#include <QFile>

namespace {

constexpr int kDrainTimeoutMs = 10000;

} // namespace

CTestLog::CTestLog()
    : m_path(m_dir.filePath(QStringLiteral("Debug.log")))
    , m_writer(m_path)
{
    m_data.setLogFileWriter(&m_writer);
    m_data.setLogThread(&m_thread);
    CGlobalData::setInstance(&m_data);
    m_thread.start();
}

CTestLog::CTestLog(CGlobalData &target)
    : m_path(m_dir.filePath(QStringLiteral("Debug.log")))
    , m_writer(m_path)
    , m_target(&target)
{
    target.setLogFileWriter(&m_writer);
    target.setLogThread(&m_thread);
    m_thread.start();
}

CTestLog::~CTestLog()
{
    // The thread is stopped first, so it has finished with the writer and log thread before they
    // are detached from the global data.
    m_thread.stopAndWait(kDrainTimeoutMs);
    if (m_target) {
        m_target->setLogThread(nullptr);
        m_target->setLogFileWriter(nullptr);
        return;
    }
    CGlobalData::setInstance(nullptr);
}

QString CTestLog::finish()
{
    m_thread.stopAndWait(kDrainTimeoutMs);
    m_writer.flush();
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList CTestLog::finishLines()
{
    QStringList lines = finish().split(QLatin1Char('\n'));
    // A file ending in a newline splits into a trailing empty string, which is dropped; "a\nb\n"
    // gives two lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
