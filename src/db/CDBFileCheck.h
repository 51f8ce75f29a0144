#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// A private connection on one database file, for the health checks. It never
// shares a connection with the table operations, its name is unique in the
// process (checks on several threads at once do not replace each other's
// connection), and it leaves the driver's registry together with the object.
// Queries made on it must end before the object does.
class CDBFileCheck
{
public:
    // The primary SQLite result codes the checks tell apart. SQLite's own
    // header is not a build dependency; these values are part of its ABI.
    enum ESqliteCode {
        SqliteCorrupt = 11,
        SqliteConstraint = 19,
        SqliteNotADatabase = 26,
    };

    CDBFileCheck(const QString &connectionPrefix, const QString &filePath);
    ~CDBFileCheck();
    CDBFileCheck(const CDBFileCheck &) = delete;
    CDBFileCheck &operator=(const CDBFileCheck &) = delete;

    // False when the file cannot be opened, which the checks take as damage.
    bool open();
    QSqlDatabase database() const;
    // True when "PRAGMA quick_check" answers "ok" in its first row; a check
    // that cannot run at all counts as failed.
    bool passesQuickCheck();

    // A missing file is sound; an existing one must open and pass the quick
    // check.
    static bool isFileSound(const QString &connectionPrefix, const QString &filePath);
    // SQLite's primary code of an error; extended codes keep it in their low
    // byte. 0 when the error carries no code.
    static int sqliteCode(const QSqlError &error);
    // The error says the file's content is broken, not that the statement
    // could not run for another reason (a lock, a read-only file, a full disk).
    static bool isDamageError(const QSqlError &error);

    void logDamage(const QString &reason) const;

private:
    QString m_filePath;
    QString m_connectionName;
    bool m_added = false;
};
