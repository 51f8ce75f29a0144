/*
 * Decides whether the local database file can be used. A quick check only asks CDBFileCheck about
 * the file; a full check opens it and writes and then deletes one probe row in the message table,
 * creating that table first from the schema when it is missing. Each step ends as passed, as
 * damage (an error CDBFileCheck counts as damage, which is also logged) or as undecided for any
 * other error. Only an undecided probe falls back to the quick check of the opened file.
 */
#include "DBHealthProbe.h"

#include "CDBFileCheck.h"
#include "DBSchema.h"
#include "DBSchemaTables.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// Undecided covers failures that say nothing about the file itself, so the caller settles them
// another way.
enum class EDBHealthProbeStep { Passed, Damaged, Undecided };

// The same id is inserted and then deleted, so a completed probe leaves no row behind.
const QString dbHealthProbeRowId = QStringLiteral("checkid");

EDBHealthProbeStep dbHealthProbeFailure(const CDBFileCheck &check, const QSqlError &error)
{
    // Errors that are not damage are neither logged nor counted against the file.
    if (!CDBFileCheck::isDamageError(error)) {
        return EDBHealthProbeStep::Undecided;
    }
    check.logDamage(error.text());
    return EDBHealthProbeStep::Damaged;
}

// One statement with its values bound. A constraint failure passes where the
// caller says so: the insert meets a probe row that an interrupted probe left.
EDBHealthProbeStep dbHealthProbeRun(const CDBFileCheck &check, const QString &statement,
                                    const QVariantList &values = {}, bool constraintPasses = false)
{
    QSqlQuery query(check.database());
    bool done = query.prepare(statement);
    if (done) {
        for (const QVariant &value : values) {
            query.addBindValue(value);
        }
        done = query.exec();
    }
    const QSqlError error = query.lastError();
    // A failed prepare skips exec, and its error is judged the same way as an exec error.
    if (done || (constraintPasses && CDBFileCheck::sqliteCode(error) == CDBFileCheck::SqliteConstraint)) {
        return EDBHealthProbeStep::Passed;
    }
    return dbHealthProbeFailure(check, error);
}

EDBHealthProbeStep dbHealthProbeEnsureMessageTable(const CDBFileCheck &check)
{
    QSqlDatabase database = check.database();
    {
        QSqlQuery query(database);
        const bool prepared =
            query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        // The table name is bound as a value, not put into the statement text.
        query.addBindValue(QLatin1String(DBSchemaTables::msgRecordTableName()));
        if (!prepared || !query.exec()) {
            return dbHealthProbeFailure(check, query.lastError());
        }
        if (query.next()) {
            return EDBHealthProbeStep::Passed;
        }
    }
    // The table and its indexes appear together or not at all.
    if (!database.transaction()) {
        return dbHealthProbeFailure(check, database.lastError());
    }
    // The table and its indexes as the schema makes them, so the schema step
    // later finds the table as its own.
    const QStringList statements =
        DB::createTableStatements(QLatin1String(DBSchemaTables::msgRecordTableName()));
    for (const QString &statement : statements) {
        const EDBHealthProbeStep step = dbHealthProbeRun(check, statement);
        if (step != EDBHealthProbeStep::Passed) {
            // Rolled back so a table without its indexes is never left behind.
            database.rollback();
            return step;
        }
    }
    // A failed commit is judged like any other step's error.
    return database.commit() ? EDBHealthProbeStep::Passed : dbHealthProbeFailure(check, database.lastError());
}

EDBHealthProbeStep dbHealthProbeWriteRow(const CDBFileCheck &check)
{
    EDBHealthProbeStep step = dbHealthProbeEnsureMessageTable(check);
    if (step == EDBHealthProbeStep::Passed) {
        step = dbHealthProbeRun(check, QStringLiteral("INSERT INTO msgrecord (id) VALUES (?)"),
                                {dbHealthProbeRowId}, true);
    }
    if (step == EDBHealthProbeStep::Passed) {
        // Runs after a passed insert or an insert that met a leftover row, so a row from an
        // interrupted probe is removed as well.
        step = dbHealthProbeRun(check, QStringLiteral("DELETE FROM msgrecord WHERE id = ?"),
                                {dbHealthProbeRowId});
    }
    return step;
}

} // namespace

bool DB::checkLocalDataBase(const QString &folder, bool quickCheck)
{
    const QString prefix = QStringLiteral("my_sql_db");
    // The database file always sits in the given folder under this fixed name.
    const QString path = QFileInfo(folder + QStringLiteral("/localDataNew.db")).absoluteFilePath();
    if (quickCheck) {
        return CDBFileCheck::isFileSound(prefix, path);
    }
    if (!QFileInfo::exists(path)) {
        // A missing file passes the full check; only an existing file is probed.
        return true;
    }
    CDBFileCheck check(prefix, path);
    if (!check.open()) {
        // A file that cannot be opened fails without any probe.
        return false;
    }
    switch (dbHealthProbeWriteRow(check)) {
    case EDBHealthProbeStep::Passed:
        return true;
    case EDBHealthProbeStep::Damaged:
        return false;
    case EDBHealthProbeStep::Undecided:
        break;
    }
    // Only an undecided probe gets here; the quick check of the opened file then decides.
    return check.passesQuickCheck();
}
