#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// A file received or sent and kept on disk; one row of the local file table.
class LocalFileData
{
public:
    // The row's key.
    RECORD_MEMBER(QString, filepath, Filepath)
    RECORD_MEMBER(QString, fromJid, FromJid)
    RECORD_MEMBER(QString, filetime, Filetime)
    RECORD_MEMBER(QString, fileId, FileId)
    RECORD_MEMBER(QString, fileSize, FileSize)
    // Both start at 0, as the table's columns do.
    RECORD_MEMBER(int, type, Type, 0)
    RECORD_MEMBER(int, sendType, SendType, 0)
};

Q_DECLARE_METATYPE(LocalFileData)
