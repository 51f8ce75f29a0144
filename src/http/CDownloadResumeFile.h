#pragma once

#include <QString>

// The small ini file kept beside the partial file of a resumable download
// (path + ".tmp" + ".cfg", group FileInfo). It is read back as outside
// input: it may be damaged, hand-edited or left by another build, so a
// reader that finds anything it cannot trust answers "start again".
class CDownloadResumeFile
{
public:
    struct Data
    {
        // The final path of the download, without ".tmp".
        QString file;
        QString fileName;
        // The whole file's size as the caller gave it; -1 when unknown.
        qint64 size = -1;
        // Bytes already held in the partial file.
        qint64 transferedSize = 0;
    };

    static QString partialPath(const QString &path);
    static QString infoPath(const QString &path);

    static bool write(const QString &path, const Data &data);
    // False when the file is missing, unreadable or holds values that do not
    // make sense for a download of path (sizes negative or beyond the
    // whole, another target).
    static bool read(const QString &path, Data *data);
    // Where a broken download of path may go on: the recorded count when the
    // ini file is sound and the partial file holds at least that many
    // bytes; 0 (start again) otherwise.
    static qint64 resumableOffset(const QString &path);
    static void remove(const QString &path);

private:
    static bool readSize(const QString &text, bool emptyAllowed, qint64 *size);
};
