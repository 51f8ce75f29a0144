#include "CLogTimeText.h"

#include <QDateTime>

#include <cstring>

namespace {

struct SecondCache
{
    qint64 second = -1;
    QByteArray prefix; // "yyyy-MM-dd hh:mm:ss."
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
        cache.second = second;
        cache.prefix = QDateTime::fromMSecsSinceEpoch(second * 1000)
                           .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss."))
                           .toLatin1();
    }
    const int millis = int(msecsSinceEpoch - second * 1000);
    std::memcpy(out, cache.prefix.constData(), kSize - 3);
    out[kSize - 3] = char('0' + millis / 100);
    out[kSize - 2] = char('0' + millis / 10 % 10);
    out[kSize - 1] = char('0' + millis % 10);
}
