#pragma once

#include <QString>

// One running download of a favourite file, as the file manager tracks it.
struct FavoriteFileDownloadInfo
{
    QString fileId;
    QString fileId2;
    // Where the finished file goes; the bytes arrive beside it first.
    QString filePath;
    // Bytes done and the time (ms since the epoch) of the last speed
    // measurement.
    qint64 lastBytes = 0;
    qint64 lastTime = 0;
    int percent = 0;
    QString speedText;
};
