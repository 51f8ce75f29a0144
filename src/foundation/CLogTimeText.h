#pragma once

#include <QByteArray>
#include <QString>

// The local time of a log line as "yyyy-MM-dd hh:mm:ss.zzz". Formatting a
// QDateTime costs more than writing the line itself, so the text up to the
// second is kept per thread and only the milliseconds are filled per call.
class CLogTimeText
{
public:
    static QString now();
    static void appendNow(QByteArray &out);
    static void appendTime(QByteArray &out, qint64 msecsSinceEpoch);
    // Writes the kSize characters of the time now to out.
    static constexpr int kSize = 23;
    static void writeNow(char *out);
    static void writeTime(char *out, qint64 msecsSinceEpoch);
};
