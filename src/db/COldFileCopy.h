#pragma once

#include <QSet>
#include <QString>

// The one-time copy of a user's older database file into the file that
// replaced it. The copy is written under a temporary name first, so that a
// broken copy never looks like a database. A failed copy leaves a mark and
// is tried again at the next opening, as long as the new file holds nothing
// of the user's own.
class COldFileCopy
{
public:
    // operation names the opening in the log lines; rows in the tables of
    // schemaTables are the schema's own (seeded marks) and do not make a
    // fresh file worth keeping over the copy.
    COldFileCopy(const char *operation, const QSet<QString> &schemaTables);

    // True when the older file was copied to newPath just now.
    bool copy(const QString &oldPath, const QString &newPath) const;

private:
    bool holdsUserData(const QString &filePath) const;
    static bool replaceFile(const QString &source, const QString &target);

    const char *m_operation;
    QSet<QString> m_schemaTables;
};
