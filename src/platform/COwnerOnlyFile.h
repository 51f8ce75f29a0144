#pragma once

#include <QIODevice>

class QFile;

// Files that only their owner may read. The debug log tells what the user did
// and with whom; on a shared machine no other account may read it, not even
// for the moment between creating a file and narrowing its rights.
class COwnerOnlyFile
{
public:
    COwnerOnlyFile() = delete;

    // Opens file's path for writing, creating it with owner-only rights when
    // it is missing and narrowing an existing file that grants more. mode must
    // hold WriteOnly; Append or Truncate choose where writing starts, and
    // Text and Unbuffered pass on to the QFile.
    static bool openForWriting(QFile &file, QIODevice::OpenMode mode);

    // Narrows an existing file to owner-only rights; false when it cannot.
    static bool narrow(const QString &path);
};
