#pragma once

#include "CLogStatement.h"

#include <QObject>
#include <QString>

class CLogFileWriter;
class CLogThread;

// The process-wide logging front end. Callers either use the LOG_* macros
// (one statement, one line) or the streaming form
//     CLogManger::instance()->setLevel(3).setSource(src) << "text" << 5 << "\n";
// where a lone "\n" ends the line. The level, source and line being built are
// kept per thread, so lines streamed from several threads never mix.
class CLogManger : public QObject
{
    Q_OBJECT

public:
    static CLogManger *instance();

    CLogManger &setLevel(int level);
    CLogManger &setSource(const QString &source);

    CLogManger &operator<<(const char *text);
    CLogManger &operator<<(const QString &text);
    CLogManger &operator<<(int value);
    CLogManger &operator<<(qint64 value);
    CLogManger &operator<<(bool value);

    // Queues one whole line, bypassing the streaming state; safe from any thread.
    void log(int level, const QString &source, const QString &text);
    void logUtf8(int level, const char *source, int sourceSize, const char *text, int textSize);

    void flushLogFile();
    void resetLogFile();
    CLogFileWriter *logFileWriter() const;

    // "file.cpp:123" from a __FILE__ path and a line number.
    static QString sourceText(const char *filePath, int line);
    static QByteArray sourceUtf8(const char *filePath, int line);

private:
    CLogManger();
    CLogThread *logThread();
};

// The source text of a call site is built once, on its first line.
#define ORVANE_LOG_AT(level)                                                                   \
    CLogStatement((level), []() -> const QByteArray & {                                        \
        static const QByteArray orvaneLogSource = CLogManger::sourceUtf8(__FILE__, __LINE__);  \
        return orvaneLogSource;                                                                \
    }())
#define LOG_TRACE ORVANE_LOG_AT(1)
#define LOG_DEBUG ORVANE_LOG_AT(2)
#define LOG_INFO ORVANE_LOG_AT(3)
#define LOG_WARN ORVANE_LOG_AT(4)
#define LOG_ERROR ORVANE_LOG_AT(5)
#define LOG_FATAL ORVANE_LOG_AT(6)
