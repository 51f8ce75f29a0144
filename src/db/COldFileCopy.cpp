/*
 * Copies an older database file over its replacement, at most once. It copies to a temporary name
 * and renames that into place. A ".copypending" mark next to the new file records a failed copy.
 * While the mark exists, a later call may overwrite the new file, but only when holdsUserData
 * finds no rows outside the schema's seeded tables.
 */
#include "COldFileCopy.h"

#include "CLogManger.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <cstdio>

namespace {

// Numbers the check connections so that concurrent checks get distinct names in Qt's connection
// registry.
std::atomic<quint64> oldFileCopyConnectionCount{0};

} // namespace

COldFileCopy::COldFileCopy(const char *operation, const QSet<QString> &schemaTables)
    : m_operation(operation)
    , m_schemaTables(schemaTables)
{
}

bool COldFileCopy::copy(const QString &oldPath, const QString &newPath) const
{
    const QString pendingMark = newPath + QStringLiteral(".copypending");
    if (!QFileInfo::exists(oldPath))
        return false;
    // An existing new file is overwritten only while the mark of an earlier failed copy is
    // present.
    if (QFileInfo::exists(newPath)) {
        if (!QFileInfo::exists(pendingMark))
            return false;
        if (holdsUserData(newPath)) {
            LOG_ERROR << " fun " << m_operation << " data copy given up, the new file holds data: " << newPath << "\n";
            QFile::remove(pendingMark);
            return false;
        }
    }
    const QString copyPath = newPath + QStringLiteral(".copying");
    // A temporary file left by an interrupted attempt is cleared, because QFile::copy does not
    // overwrite.
    QFile::remove(copyPath);
    if (!QFile::copy(oldPath, copyPath) || !replaceFile(copyPath, newPath)) {
        LOG_ERROR << " fun " << m_operation << " data copy failed: " << oldPath << "\n";
        QFile::remove(copyPath);
        QFile mark(pendingMark);
        // The mark is written even when the new file did not exist yet, so the next opening tries
        // again.
        mark.open(QIODevice::WriteOnly);
        return false;
    }
    QFile::remove(pendingMark);
    return true;
}

bool COldFileCopy::holdsUserData(const QString &filePath) const
{
    const QString name = QStringLiteral("OrvaneIM_copycheck_%1").arg(++oldFileCopyConnectionCount);
    bool holdsData = true; // a file we cannot read is never overwritten
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(filePath);
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        // If the file opens but its table list cannot be read, holdsData stays true.
        if (connection.open()) {
            QSqlQuery tables(connection);
            if (tables.exec(QStringLiteral(
                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite/_%' ESCAPE '/'")))
                holdsData = false;
            while (!holdsData && tables.next()) {
                const QString table = tables.value(0).toString();
                if (m_schemaTables.contains(table))
                    continue;
                // Double quotes in the name are doubled, so it stays one quoted identifier.
                const QString quoted =
                    QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
                QSqlQuery rows(connection);
                // A table whose rows cannot be read counts as holding data.
                holdsData = !rows.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted)) || rows.next();
            }
        }
        connection.close();
    }
    // The connection handle left scope above, so none remains when the name is removed.
    QSqlDatabase::removeDatabase(name);
    return holdsData;
}

bool COldFileCopy::replaceFile(const QString &source, const QString &target)
{
    // A journal left by the file being replaced must not be played back
    // into the copy.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target + QLatin1String(suffix));
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}
