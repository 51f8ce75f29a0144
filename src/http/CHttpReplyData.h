#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What a worker may still want to know of the reply it is judging: the
// status, the network layer's error and the service's own headers. Filled
// before the reply table runs and valid while it runs.
class CHttpReplyData
{
public:
    // 0 when no status came back (a drop, an abort, a time-out).
    int status = 0;
    int networkError = 0;
    QString errorString;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The raw header of that name (matched case-insensitively), or empty.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &pair : headers) {
            if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    }
};
