#pragma once

#include "LogLineData.h"
#include "LogRecordBuffer.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class CLogFileWriter;

// Takes finished lines from any thread and hands them to the file writer on
// its own thread, so callers do not wait for the disk. Only a flood of lines
// that leaves the thread a full queue behind makes its callers wait until
// the thread takes the queue, which keeps the memory the lines hold bounded.
class CLogThread : public QThread
{
    Q_OBJECT

public:
    CLogThread();
    ~CLogThread() override;

    void appendLog(int level, const QString &source, const QString &text);
    void appendEntry(const LogLineData &entry);
    // The same for a line already encoded as UTF-8.
    void appendUtf8Line(int level, const char *source, int sourceSize, const char *text, int textSize);

    void setWriter(CLogFileWriter *writer);
    CLogFileWriter *writer() const;

    // Asks the thread to end once the queue is drained; returns at once.
    void stop();
    // stop(), then waits at most timeoutMs for the queued lines to be written.
    // Returns whether the thread ended in time.
    bool stopAndWait(int timeoutMs);

protected:
    void run() override;

private:
    std::atomic_bool m_stop { false };
    mutable QMutex m_mutex;
    QWaitCondition m_wakeUp;
    LogRecordBuffer m_queue;
    // Guarded by m_mutex: whether run() waits for lines, whether it is
    // taking lines at all, and how many callers wait for room.
    bool m_sleeping = false;
    bool m_draining = false;
    int m_waitingForRoom = 0;
    QWaitCondition m_roomMade;
    std::atomic<CLogFileWriter *> m_writer { nullptr };
};
