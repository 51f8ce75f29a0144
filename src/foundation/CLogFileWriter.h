#pragma once

#include "LogRecordBuffer.h"

#include <QFile>
#include <QMutex>
#include <QString>

// The one writer of the rolling debug log. Only the log thread calls write();
// flush() and close() may come from any thread (crash path, exit).
class CLogFileWriter
{
public:
    explicit CLogFileWriter(const QString &path);
    ~CLogFileWriter();

    CLogFileWriter(const CLogFileWriter &) = delete;
    CLogFileWriter &operator=(const CLogFileWriter &) = delete;

    void write(int level, const QString &source, const QString &text);
    // Writes a run of queued lines, rolling over wherever one reaches the limit.
    void write(const LogRecordBuffer &lines);
    void flush();
    void close();
    bool open();
    void reset();
    void rollOver();

    void setMaxFileSize(qint64 kibibytes);
    void setMaxBackupCount(int count);
    void setMinimumLevel(int level);

    bool isOpen() const;
    bool isLevelEnabled(int level) const;
    QString fileName() const;
    QString path() const { return m_path; }

    static QString levelName(int level);

private:
    bool isLevelEnabledLocked(int level) const;
    void writeChunk(const QByteArray &chunk);
    QString backupPath(int number) const;
    void rotateBackups(int count);
    bool openLocked();
    void closeLocked();

    const QString m_path;
    int m_minimumLevel = 0;
    qint64 m_maxFileSize = 10 * 1024 * 1024;
    int m_maxBackupCount = 10;
    QFile *m_file = nullptr;
    // Bytes in the file including what QFile still buffers, so the roll-over
    // happens on the very line that reaches the limit.
    qint64 m_size = 0;
    bool m_open = false;
    mutable QMutex m_mutex;
};

// "[time][level][source]: text\n"
QString formatLogLine(const QString &time, const QString &levelName,
                      const QString &source, const QString &text);
