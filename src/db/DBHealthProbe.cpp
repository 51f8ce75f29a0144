#include "DBHealthProbe.h"

#include "CDBFileCheck.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

enum class EDBHealthProbeStep { Passed, Damaged, Undecided };

const QString dbHealthProbeRowId = QStringLiteral("checkid");

// The message table as the per-user schema defines it, with its indexes: a
// file without it gets it here, so the probe has a table to write to and the
// schema step later finds the table complete.
const QStringList dbHealthProbeMessageTable = {
    QStringLiteral("CREATE TABLE msgrecord (id VARCHAR(20) PRIMARY KEY, jid VARCHAR(100), "
                   "unique_jid VARCHAR(100), sender VARCHAR(100), time VARCHAR(100), content TEXT, "
                   "true_content TEXT, message_flag VARCHAR(20), title_color VARCHAR(20), "
                   "message_type INT, receivetime VARCHAR(100), readed INT, senderJid VARCHAR(100), "
                   "ztime VARCHAR(100), msgStatus VARCHAR(20), burnFlag VARCHAR(10), "
                   "messageid VARCHAR(100), videoRotate VARCHAR(5), extension1 VARCHAR(100), "
                   "extension2 VARCHAR(100), extension3 VARCHAR(20), atlist TEXT, sequenceId INT64, "
                   "picSubDir VARCHAR(10), bIsSecurity INT)"),
    QStringLiteral("CREATE INDEX msgrecord_index1 on msgrecord(unique_jid)"),
    QStringLiteral("CREATE INDEX msgrecord_index3 on msgrecord(messageid)"),
    QStringLiteral("CREATE INDEX msgrecord_index_uniquejid_time on msgrecord(unique_jid,ztime)"),
    QStringLiteral("CREATE INDEX msgrecord_index_uniquejid_sequenceId on msgrecord(unique_jid,sequenceId)"),
};

EDBHealthProbeStep dbHealthProbeFailure(const CDBFileCheck &check, const QSqlError &error)
{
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
        query.addBindValue(QStringLiteral("msgrecord"));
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
    for (const QString &statement : dbHealthProbeMessageTable) {
        const EDBHealthProbeStep step = dbHealthProbeRun(check, statement);
        if (step != EDBHealthProbeStep::Passed) {
            database.rollback();
            return step;
        }
    }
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
        step = dbHealthProbeRun(check, QStringLiteral("DELETE FROM msgrecord WHERE id = ?"),
                                {dbHealthProbeRowId});
    }
    return step;
}

} // namespace

bool DB::checkLocalDataBase(const QString &folder, bool quickCheck)
{
    const QString prefix = QStringLiteral("my_sql_db");
    const QString path = QFileInfo(folder + QStringLiteral("/localDataNew.db")).absoluteFilePath();
    if (quickCheck) {
        return CDBFileCheck::isFileSound(prefix, path);
    }
    if (!QFileInfo::exists(path)) {
        return true;
    }
    CDBFileCheck check(prefix, path);
    if (!check.open()) {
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
    return check.passesQuickCheck();
}
