#pragma once

#include <QString>

// Size, speed and file information texts.
// Reached as CommonFun::name; see CommonFun.h.
//
// Units are powers of two (1 KB = 1024 bytes) written straight after the
// number: "1.5KB", "123MB".
class CommonSizeTexts
{
public:
    CommonSizeTexts() = delete;

    // Three significant digits and "B", "KB", "MB" or "GB".
    static QString getFileSizeText(qint64 bytes);
    // The size text of bytes per second followed by "/s"; empty for 0 seconds.
    static QString getSpeedText(const quint32 &bytes, const quint32 &seconds);
    // Bytes per second of a transfer from its start and current times in
    // milliseconds, capped at 15 MB/s; 0 before any time has passed.
    static qint64 getTransferSpeed(qint64 startMsecs, qint64 currentMsecs, qint64 bytesDone);
    // "512B/S", "1.5KB/S", "15.0MB/S".
    static QString getTransferSpeedText(qint64 startMsecs, qint64 currentMsecs, qint64 bytesDone);

    // The file's size in bytes as decimal text; "0" for a missing file.
    static QString getFileSizeNumberText(const QString &path);
    static QString getFileName(const QString &path);
    // The last-modified time in Qt's text date format.
    static QString getFileModifiedText(const QString &path);
};
