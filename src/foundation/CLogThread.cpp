#include "CLogThread.h"

#include "CLogFileWriter.h"

#include <QMutexLocker>
#include <QVarLengthArray>

namespace {

// A megabyte of queued lines: far more than the thread is ever behind
// unless a flood of lines outruns the disk.
constexpr int kFullQueueBlocks = 16;

// The queue lock is held only for a copy of one line or a swap of buffers,
// so a thread that finds it taken does better to retry for a moment than to
// sleep in the kernel: with several threads logging at once, sleeping and
// waking cost more than the lines themselves.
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
    // Nothing waits before the thread runs, once it is asked to stop, or on
    // the thread itself.
    while (m_queue.blockCount() >= kFullQueueBlocks && m_draining && !m_stop && currentThread() != this) {
        ++m_waitingForRoom;
        m_roomMade.wait(&m_mutex);
        --m_waitingForRoom;
    }
    m_queue.append(level, source, sourceSize, text, textSize);
    // Only a thread asleep needs waking; a busy one finds the line itself.
    const bool wake = m_sleeping;
    m_sleeping = false;
    m_mutex.unlock();
    if (wake)
        m_wakeUp.wakeOne();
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
    m_roomMade.wakeAll();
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
    bool flushed = true;
    {
        QMutexLocker lock(&m_mutex);
        m_draining = true;
    }
    for (;;) {
        lockBriefly(m_mutex);
        if (m_queue.isEmpty() && !flushed) {
            // Each run of lines reaches the disk once the queue runs dry, so
            // the file is readable as it grows without a flush per line.
            m_mutex.unlock();
            if (CLogFileWriter *writer = m_writer)
                writer->flush();
            flushed = true;
            continue;
        }
        while (m_queue.isEmpty() && !m_stop) {
            m_sleeping = true;
            m_wakeUp.wait(&m_mutex);
        }
        m_sleeping = false;
        if (m_queue.isEmpty()) {
            m_draining = false;
            m_mutex.unlock();
            return; // stopped and drained
        }
        batch.swap(m_queue);
        if (m_waitingForRoom > 0)
            m_roomMade.wakeAll();
        m_mutex.unlock();
        // Lines that arrive before a writer is known are dropped.
        if (CLogFileWriter *writer = m_writer) {
            writer->write(batch);
            flushed = false;
        }
        batch.clear();
    }
}
