#pragma once

#include <QString>
#include <QtGlobal>

// One monitor upload: what the logger sends, queues, retries and stores in
// the failed-upload file. The sign names the payload for the monitoring host,
// but several uploads can share a sign (every batch without run records
// signs the same empty text), so the logger tells its items apart by id.
struct CMonitorUploadItem
{
    QString url;
    QString body;
    bool asynchronous = true;
    QString sign;

    // Bookkeeping of the logger, not stored in the file.
    quint64 id = 0;
    bool inFlight = false;
    int failures = 0;

    // The same upload: same sign and same body.
    bool isSameUpload(const CMonitorUploadItem &other) const
    {
        return sign == other.sign && body == other.body;
    }
};
