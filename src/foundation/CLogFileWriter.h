#pragma once

#include "LogRecordBuffer.h"

#include <QFile>
#include <QMutex>
#include <QString>

// The one writer of the rolling debug log. Only the log thread calls write();
// flush() and close() may come from any thread (crash path, exit).
//
// The log and its backups are readable by their owner only. When the full
// file cannot be moved aside (a backup name taken by a folder, a read-only
// log folder), writing goes on in the same file and the move is tried again
// only after each further half of the size limit; at twice the limit the
// file is emptied, and its first line says how much was discarded and why.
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
    // Writes out and empties m_chunk.
    void writeChunk();
    void writeMoveFailureLocked(int sourceLine, const QString &failure, const QString &outcome);
    QString backupPath(int number) const;
    void rotateBackups(int count);
    bool moveToFirstBackup(QString &failure) const;
    void keepJammedFileLocked(qint64 size, const QString &failure);
    bool openLocked(QIODevice::OpenMode start = QIODevice::Append);
    void startNewFileLocked();
    void closeLocked();

    const QString m_path;
    int m_minimumLevel = 0;
    qint64 m_maxFileSize = 10 * 1024 * 1024;
    int m_maxBackupCount = 10;
    QFile *m_file = nullptr;
    // Bytes in the file including what QFile still buffers, so the roll-over
    // happens on the very line that reaches the limit.
    qint64 m_size = 0;
    // The size at which write() next rolls over: the limit, or later while
    // the current file cannot be moved aside.
    qint64 m_rollOverAt = m_maxFileSize;
    bool m_rollOverFailing = false;
    bool m_open = false;
    // The lines on their way to the file.
    QByteArray m_chunk;
    mutable QMutex m_mutex;
};

// "[time][level][source]: text\n"
QString formatLogLine(const QString &time, const QString &levelName,
                      const QString &source, const QString &text);
