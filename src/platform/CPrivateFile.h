#pragma once

#include <QString>

class QFile;

// Files that may hold private data (crash dumps, sign-on values, zipped
// logs): created with mode 0600 from their first moment, so another user
// never finds one readable, not even briefly. Whatever was at the path is
// removed first and never written through: an older file keeps its wider
// mode when it is merely truncated, and a link could point anywhere.
class CPrivateFile
{
public:
    CPrivateFile() = delete;

    // A descriptor open for writing on the new file, or -1. Only
    // async-signal-safe calls, so a signal handler may use it.
    static int createFresh(const char *path);
    // The same, with file opened write-only on the new file; file closes the
    // descriptor. False when the file could not be created.
    static bool create(QFile &file, const QString &path);
};
