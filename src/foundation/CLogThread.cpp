#include "CLogThread.h"

#include "CLogFileWriter.h"

#include <QMutexLocker>
#include <QVarLengthArray>

namespace {

// Producers hold the queue lock only for a copy of one line, so a producer
// that finds it taken does better to retry for a moment than to sleep in the
// kernel: with several threads logging at once, sleeping and waking cost
// more than the lines themselves.
void lockBriefly(QMutex &mutex)
{
    // Backing off between attempts keeps the waiting threads from fighting
    // over the lock's cache line while its holder works.
    for (int pauses = 1; pauses <= 256; pauses *= 2) {
        if (mutex.tryLock())
            return;
        for (int i = 0; i < pauses; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }
    mutex.lock();
}

} // namespace

CLogThread::CLogThread() = default;

CLogThread::~CLogThread()
{
    stopAndWait(2000);
}

void CLogThread::appendLog(int level, const QString &source, const QString &text)
{
    // Encoded before the lock is taken, so producers hold it only for a copy.
    QVarLengthArray<char, 512> bytes;
    LogRecordBuffer::appendUtf8(bytes, source);
    const int sourceSize = bytes.size();
    LogRecordBuffer::appendUtf8(bytes, text);
    appendUtf8Line(level, bytes.constData(), sourceSize, bytes.constData() + sourceSize,
                   bytes.size() - sourceSize);
}

void CLogThread::appendEntry(const LogLineData &entry)
{
    appendLog(entry.level, entry.source, entry.text);
}

void CLogThread::appendUtf8Line(int level, const char *source, int sourceSize, const char *text, int textSize)
{
    lockBriefly(m_mutex);
    // The thread only ever waits on an empty queue, so only the first line
    // of a burst needs to wake it.
    const bool wasEmpty = m_queue.isEmpty();
    m_queue.append(level, source, sourceSize, text, textSize);
    if (wasEmpty)
        m_wakeUp.wakeAll();
    m_mutex.unlock();
}

void CLogThread::setWriter(CLogFileWriter *writer)
{
    m_writer = writer;
}

CLogFileWriter *CLogThread::writer() const
{
    return m_writer;
}

void CLogThread::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stop = true;
    m_wakeUp.wakeAll();
}

bool CLogThread::stopAndWait(int timeoutMs)
{
    stop();
    if (!isRunning())
        return true;
    return wait(QDeadlineTimer(timeoutMs));
}

void CLogThread::run()
{
    LogRecordBuffer batch;
    for (;;) {
        CLogFileWriter *writer = nullptr;
        {
            QMutexLocker lock(&m_mutex);
            while (m_queue.isEmpty() && !m_stop)
                m_wakeUp.wait(&m_mutex);
            if (m_queue.isEmpty())
                return; // stopped and drained
            batch.swap(m_queue);
            writer = m_writer;
        }
        // Lines that arrive before a writer is known are dropped.
        if (writer) {
            writer->write(batch);
            // Each batch reaches the disk once the queue runs dry, so the
            // file is readable as it grows without a flush per line.
            QMutexLocker lock(&m_mutex);
            const bool idle = m_queue.isEmpty();
            lock.unlock();
            if (idle)
                writer->flush();
        }
        batch.clear();
    }
}
