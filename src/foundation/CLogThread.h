#pragma once

#include "LogLineData.h"
#include "LogRecordBuffer.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class CLogFileWriter;

// Takes finished lines from any thread and hands them to the file writer on
// its own thread, so callers never wait for the disk.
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
    std::atomic<CLogFileWriter *> m_writer { nullptr };
};
