#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Files that may hold private data (the debug log, crash dumps, sign-on
// values, zipped logs): mode 0600 from their first moment, so another user
// never finds one readable, not even briefly. The debug log tells what the
// user did and with whom; the others carry session values.
class CPrivateFile
{
public:
    CPrivateFile() = delete;

    // A descriptor open for writing on the new file, or -1. Only
    // async-signal-safe calls, so a signal handler may use it.
    static int createFresh(const char *path);
    // The same, with file opened write-only on the new file; file closes the
    // descriptor. False when the file could not be created.
    // create() and createFresh() remove whatever was at the path first and
    // never write through it: an older file keeps its wider mode when it is
    // merely truncated, and a link could point anywhere.
    static bool create(QFile &file, const QString &path);

    // Opens file's path for writing, creating it owner-only when it is
    // missing and narrowing an existing file that grants more, so a file
    // that is appended to keeps what it holds. mode must hold WriteOnly;
    // Append or Truncate choose where writing starts, and Text and
    // Unbuffered pass on to the QFile.
    static bool openForWriting(QFile &file, QIODevice::OpenMode mode);

    // Narrows an existing file to owner-only rights; false when it cannot.
    static bool narrow(const QString &path);
};
