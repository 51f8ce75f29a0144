#pragma once

#include "CMonitorUploadItem.h"

#include <QList>
#include <QString>

class QDomDocument;

// failMonitorLog.xml: the monitor uploads that failed, kept so a later
// success (in this run or the next) can send them again. It lies in
// "FailMonitorLog" (plus the logger's queue folder name) under the
// application's data location.
//
// Two client processes with the same data location share the file, so every
// read-modify-write happens under a lock file and a write replaces the file
// only once it is complete.
class CMonitorFailedUploadFile
{
public:
    // The file accepts no further entry once it holds this many.
    static constexpr int MaxEntries = 1000;

    explicit CMonitorFailedUploadFile(const QString &queueFolderName = QString());

    QString folderPath() const;
    QString filePath() const;

    // Appends the item unless the file is full, cannot be read or already
    // holds the same upload. A file that does not parse is started afresh.
    // True when the item is in the file afterwards.
    bool append(const CMonitorUploadItem &item);
    // Removes every entry of the same upload (same sign and body). A file
    // that cannot be read or parsed is left as it is.
    bool remove(const CMonitorUploadItem &item);
    // The entries in file order; empty when there is no readable file.
    QList<CMonitorUploadItem> load() const;

private:
    enum class ReadResult { Missing, Unreadable, Unparsable, Parsed };

    ReadResult read(QDomDocument &document) const;
    bool write(QDomDocument &document) const;

    QString m_queueFolderName;
};
