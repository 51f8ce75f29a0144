#include "CLogTimeText.h"

#include <QDateTime>

#include <cstdio>
#include <cstring>

namespace {

struct SecondCache
{
    qint64 second = -1;
    char prefix[CLogTimeText::kSize - 2] = {}; // "yyyy-MM-dd hh:mm:ss." and its NUL
};

} // namespace

QString CLogTimeText::now()
{
    QByteArray text;
    appendNow(text);
    return QString::fromLatin1(text);
}

void CLogTimeText::appendNow(QByteArray &out)
{
    appendTime(out, QDateTime::currentMSecsSinceEpoch());
}

void CLogTimeText::appendTime(QByteArray &out, qint64 msecsSinceEpoch)
{
    char text[kSize];
    writeTime(text, msecsSinceEpoch);
    out.append(text, kSize);
}

void CLogTimeText::writeNow(char *out)
{
    writeTime(out, QDateTime::currentMSecsSinceEpoch());
}

void CLogTimeText::writeTime(char *out, qint64 msecsSinceEpoch)
{
    thread_local SecondCache cache;
    const qint64 second = msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : (msecsSinceEpoch - 999) / 1000;
    if (second != cache.second) {
        // Written field by field: the same text as the format
        // "yyyy-MM-dd hh:mm:ss.", always of this length, without going
        // through the locale, which another thread may be changing.
        cache.second = second;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(second * 1000);
        const QDate date = local.date();
        const QTime time = local.time();
        std::snprintf(cache.prefix, sizeof cache.prefix, "%04d-%02d-%02d %02d:%02d:%02d.", qBound(0, date.year(), 9999),
                      date.month(), date.day(), time.hour(), time.minute(), time.second());
    }
    const int millis = int(msecsSinceEpoch - second * 1000);
    std::memcpy(out, cache.prefix, kSize - 3);
    out[kSize - 3] = char('0' + millis / 100);
    out[kSize - 2] = char('0' + millis / 10 % 10);
    out[kSize - 1] = char('0' + millis % 10);
}
