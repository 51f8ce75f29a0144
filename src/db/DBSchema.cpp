#include "DBSchema.h"

#include "CGlobalData.h"
#include "CLogManger.h"
#include "CommonFun.h"
#include "DBSchemaTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// PRAGMA user_version of a copied file whose ids still wait for the
// migration; 0 once it succeeded (or the file never needed it). Set before
// the migration's transaction, so an interrupted migration stays marked.
const int DBSCHEMA_MIGRATION_PENDING = 0x4f4c4444;
const char DBSCHEMA_SECURITY_COLUMN[] = "bIsSecurity";

QString dbschemaIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

bool dbschemaRun(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Runs one statement with its values bound; a failure is logged with the
// operation that ran it and the statement, and the caller goes on.
bool dbschemaExec(QSqlDatabase database, const char *operation, const QString &sql,
                  const QVariantList &values = {})
{
    QSqlQuery query(database);
    if (dbschemaRun(query, sql, values))
        return true;
    LOG_ERROR << operation << "(),ERROR:执行失败.sql=" << sql
              << "，数据库错误:" << query.lastError().text();
    return false;
}

// True when the statement returns a row.
bool dbschemaHasRow(QSqlDatabase database, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(database);
    return dbschemaRun(query, sql, values) && query.next();
}

int dbschemaUserVersion(QSqlDatabase database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool dbschemaSetUserVersion(QSqlDatabase database, int version)
{
    // A pragma takes no bound value; the number is ours, never outside input.
    return dbschemaExec(database, "DB::updateOldDBData",
                        QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QString dbschemaTableText(const DBSchemaTables::TableData &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QLatin1String(table.name) + QLatin1String(table.columns);
}

QString dbschemaIndexText(const DBSchemaTables::IndexData &index)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QLatin1String(index.name) + QStringLiteral(" ON ") +
           QLatin1String(index.table) + QLatin1String(index.columns);
}

void dbschemaCreateTable(QSqlDatabase database, const DBSchemaTables::TableData &table, const char *operation)
{
    dbschemaExec(database, operation, dbschemaTableText(table));
}

// One schema as data, the operation its failures are logged under, and
// whether only one of its tables is to be ensured.
struct DbschemaListsData
{
    const std::vector<DBSchemaTables::TableData> &tables;
    const std::vector<DBSchemaTables::IndexData> &indexes;
    const std::vector<DBSchemaTables::AddedColumnData> &addedColumns;
    const char *operation;
    const char *onlyTable;
};

// What a file has: its tables and indexes, read in one statement, so that
// opening a complete file runs none of the schema's statements. Names
// compare as SQLite compares them, without regard to ASCII case.
class DbschemaCatalog
{
public:
    void read(QSqlDatabase database)
    {
        m_tables.clear();
        m_indexes.clear();
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')")))
            return;
        while (query.next()) {
            QSet<QString> &names = query.value(0).toString() == QLatin1String("index") ? m_indexes : m_tables;
            names.insert(query.value(1).toString().toLower());
        }
    }

    bool hasTable(const char *table) const { return m_tables.contains(QString::fromLatin1(table).toLower()); }
    bool hasIndex(const char *index) const { return m_indexes.contains(QString::fromLatin1(index).toLower()); }

private:
    QSet<QString> m_tables;
    QSet<QString> m_indexes;
};

// Whether a step for the table is to run: every table, or only the one.
bool dbschemaSelected(const char *table, const char *onlyTable)
{
    return !onlyTable || qstrcmp(table, onlyTable) == 0;
}

// Creates the tables the file lacks; true when it made any.
bool dbschemaCreateMissingTables(QSqlDatabase database, const DbschemaCatalog &catalog, const DbschemaListsData &schema)
{
    bool created = false;
    for (const auto &table : schema.tables) {
        if (dbschemaSelected(table.name, schema.onlyTable) && !catalog.hasTable(table.name)) {
            dbschemaCreateTable(database, table, schema.operation);
            created = true;
        }
    }
    return created;
}

// One statement that names every added column of the tables the file has
// prepares only when none is missing: the common case costs one prepare
// instead of a column lookup per table.
bool dbschemaHasAllAddedColumns(QSqlDatabase database, const DbschemaCatalog &catalog, const DbschemaListsData &schema)
{
    QStringList probes;
    for (const auto &added : schema.addedColumns) {
        if (dbschemaSelected(added.table, schema.onlyTable) && catalog.hasTable(added.table))
            probes << QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(added.column), QLatin1String(added.table));
    }
    if (probes.isEmpty())
        return true;
    QSqlQuery query(database);
    return query.prepare(probes.join(QStringLiteral(" UNION ALL ")));
}

// Adds the columns later versions gave the tables the file has.
void dbschemaAddMissingColumns(QSqlDatabase database, const DbschemaCatalog &catalog, const DbschemaListsData &schema)
{
    if (dbschemaHasAllAddedColumns(database, catalog, schema))
        return;
    for (const auto &added : schema.addedColumns) {
        if (!dbschemaSelected(added.table, schema.onlyTable) || !catalog.hasTable(added.table) ||
            DB::isColumnExist(database, QLatin1String(added.table), QLatin1String(added.column)))
            continue;
        dbschemaExec(database, schema.operation,
                     QStringLiteral("ALTER TABLE ") + QLatin1String(added.table) + QStringLiteral(" ADD ") +
                         QLatin1String(added.definition));
    }
}

// Older files lack indexes as well.
void dbschemaCreateMissingIndexes(QSqlDatabase database, const DbschemaCatalog &catalog, const DbschemaListsData &schema)
{
    for (const auto &index : schema.indexes) {
        if (dbschemaSelected(index.table, schema.onlyTable) && !catalog.hasIndex(index.name))
            dbschemaExec(database, schema.operation, dbschemaIndexText(index));
    }
}

// A file whose catalog cannot be read gets every table and index statement,
// each harmless where the file has what it makes, and no added column.
void dbschemaEnsure(QSqlDatabase database, const DbschemaListsData &schema)
{
    DbschemaCatalog catalog;
    catalog.read(database);
    if (dbschemaCreateMissingTables(database, catalog, schema))
        catalog.read(database);
    dbschemaAddMissingColumns(database, catalog, schema);
    dbschemaCreateMissingIndexes(database, catalog, schema);
}

// The two time marks, which later writes update in place rather than insert.
// They are ensured on every opening, so a lost row comes back instead of
// every later update missing it; the urgent-message mark starts from the
// general one.
void dbschemaSeedRows(QSqlDatabase database)
{
    dbschemaExec(database, "DB::createTables",
                 QStringLiteral("INSERT OR IGNORE INTO last_time (sessionId, lastTime) VALUES (?, ?)"),
                 {QStringLiteral("all_session"), QStringLiteral("")});
    dbschemaExec(database, "DB::createTables",
                 QStringLiteral("INSERT OR IGNORE INTO dingmsglasttime (sessionId, lastTime) "
                                "VALUES (?, COALESCE(NULLIF((SELECT lastTime FROM last_time "
                                "WHERE sessionId = ?), ''), ?))"),
                 {QStringLiteral("all_dingsession"), QStringLiteral("all_session"),
                  QStringLiteral("-1")});
}

void dbschemaCommit(QSqlDatabase database, const char *operation, bool began)
{
    if (!began || database.commit())
        return;
    LOG_ERROR << operation << "(),ERROR:提交失败，数据库错误:" << database.lastError().text();
    database.rollback();
}

// The assignments and the test of one id rewrite, over the columns the table
// really has; a column that an old file lacks has nothing to rewrite.
struct DbschemaIdRewrite
{
    QStringList assignments;
    QStringList remaining;
    QVariantList assignmentValues;
    QVariantList remainingValues;
    QStringList columns;
};

DbschemaIdRewrite dbschemaIdRewrite(QSqlDatabase database, const DBSchemaTables::IdMigrationData &step)
{
    DbschemaIdRewrite rewrite;
    for (const auto &column : step.columns) {
        const QString name = QLatin1String(column.column);
        if (!DB::isColumnExist(database, QLatin1String(step.table), name))
            continue;
        const QString suffix = QLatin1String(DBSchemaTables::idSuffix(column.suffix));
        rewrite.columns << name;
        rewrite.assignments << name + QStringLiteral(" = replace(") + name + QStringLiteral(", ?, '')");
        rewrite.assignmentValues << suffix;
        rewrite.remaining << QStringLiteral("instr(") + name + QStringLiteral(", ?) > 0");
        rewrite.remainingValues << suffix;
    }
    return rewrite;
}

// Rows whose rewrite was skipped because the id without its suffix is stored
// already: that row is kept, the suffixed copy is logged and dropped.
bool dbschemaDropCollisions(QSqlDatabase database, const QString &table, const DbschemaIdRewrite &rewrite)
{
    const QString where = QStringLiteral(" WHERE ") + rewrite.remaining.join(QStringLiteral(" OR "));
    QSqlQuery query(database);
    if (!dbschemaRun(query,
                     QStringLiteral("SELECT ") + rewrite.columns.join(QLatin1Char(',')) +
                         QStringLiteral(" FROM ") + table + where,
                     rewrite.remainingValues))
        return false;
    bool any = false;
    while (query.next()) {
        any = true;
        QStringList dropped;
        for (int i = 0; i < rewrite.columns.size(); ++i)
            dropped << rewrite.columns.at(i) + QLatin1Char('=') + query.value(i).toString();
        LOG_WARN << "DB::updateOldDBData(): " << table
                 << " keeps the row stored without the suffix and drops " << dropped.join(QLatin1Char(','));
    }
    if (!any)
        return true;
    query.finish();
    return dbschemaExec(database, "DB::updateOldDBData", QStringLiteral("DELETE FROM ") + table + where,
                        rewrite.remainingValues);
}

bool dbschemaMigrateStep(QSqlDatabase database, const DBSchemaTables::IdMigrationData &step)
{
    const QString table = QLatin1String(step.table);
    if (!DB::isTableExist(database, table)) {
        // An old file without the table has no ids in it; the creation run makes it.
        LOG_DEBUG << step.failureText << "no such table: " << table;
        return true;
    }
    const DbschemaIdRewrite rewrite = dbschemaIdRewrite(database, step);
    if (rewrite.columns.isEmpty())
        return true;
    QSqlQuery query(database);
    if (!dbschemaRun(query,
                     QStringLiteral("UPDATE OR IGNORE ") + table + QStringLiteral(" SET ") +
                         rewrite.assignments.join(QLatin1Char(',')),
                     rewrite.assignmentValues)) {
        LOG_ERROR << step.failureText << query.lastError().text();
        return false;
    }
    query.finish();
    return dbschemaDropCollisions(database, table, rewrite);
}

// Without an open file every statement would fail one by one; one line says why.
bool dbschemaIsOpen(QSqlDatabase database, const char *operation)
{
    if (database.isOpen())
        return true;
    LOG_ERROR << operation << "(),ERROR:数据库未打开.connection=" << database.connectionName();
    return false;
}

} // namespace

namespace DB {

void createTables(QSqlDatabase database)
{
    if (!dbschemaIsOpen(database, "DB::createTables"))
        return;
    if (isOldDataMigrationPending(database))
        updateOldDBData(database);

    // One transaction: a new file is written once instead of once per table.
    // A failed statement undoes only itself, and the others still commit.
    const bool began = database.transaction();
    ensureTables(database, DBSchemaTables::tables(), DBSchemaTables::indexes(), DBSchemaTables::addedColumns(),
                 "DB::createTables");
    dbschemaSeedRows(database);
    dbschemaCommit(database, "DB::createTables", began);

    updateMsgRecordShards(database);
}

void createLoginInfoTable(QSqlDatabase database)
{
    if (!dbschemaIsOpen(database, "DB::createLoginInfoTable"))
        return;
    dbschemaEnsure(database, {DBSchemaTables::tables(), DBSchemaTables::indexes(), DBSchemaTables::addedColumns(),
                              "DB::createTables", DBSchemaTables::loginInfoTableName()});
}

void ensureTables(QSqlDatabase database, const std::vector<DBSchemaTables::TableData> &tables,
                  const std::vector<DBSchemaTables::IndexData> &indexes,
                  const std::vector<DBSchemaTables::AddedColumnData> &addedColumns, const char *operation)
{
    dbschemaEnsure(database, {tables, indexes, addedColumns, operation, nullptr});
}

void updateOldDBData(QSqlDatabase database)
{
    LOG_DEBUG << " enter fun DB::updateOldDBData";
    if (!dbschemaIsOpen(database, "DB::updateOldDBData"))
        return;
    // Marked outside the transaction: a migration that fails or is cut short
    // leaves the mark, and the next opening runs it again.
    if (dbschemaUserVersion(database) != DBSCHEMA_MIGRATION_PENDING &&
        !dbschemaSetUserVersion(database, DBSCHEMA_MIGRATION_PENDING)) {
        LOG_DEBUG << " exit fun DB::updateOldDBData";
        return;
    }
    if (!database.transaction()) {
        LOG_ERROR << "DB::updateOldDBData(),ERROR:事务开始失败，数据库错误:" << database.lastError().text();
        LOG_DEBUG << " exit fun DB::updateOldDBData";
        return;
    }
    bool migrated = true;
    for (const auto &step : DBSchemaTables::idMigrations()) {
        if (!dbschemaMigrateStep(database, step)) {
            migrated = false;
            break;
        }
    }
    if (migrated && dbschemaSetUserVersion(database, 0) && database.commit()) {
        LOG_DEBUG << " exit fun DB::updateOldDBData";
        return;
    }
    database.rollback();
    LOG_ERROR << "DB::updateOldDBData(),ERROR:迁移已回滚，下次打开时重试，数据库错误:"
              << database.lastError().text();
    LOG_DEBUG << " exit fun DB::updateOldDBData";
}

bool isOldDataMigrationPending(QSqlDatabase database)
{
    return dbschemaUserVersion(database) == DBSCHEMA_MIGRATION_PENDING;
}

bool isTableExist(QSqlDatabase database, const QString &table)
{
    return dbschemaHasRow(database,
                          QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                         "name = ? COLLATE NOCASE"),
                          QVariantList{table});
}

bool isIndexExist(QSqlDatabase database, const QString &table, const QString &suffix)
{
    return dbschemaHasRow(database,
                          QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                         "tbl_name = ? COLLATE NOCASE AND name = ? COLLATE NOCASE"),
                          QVariantList{table, QString(table + suffix)});
}

bool isColumnExist(QSqlDatabase database, const QString &table, const QString &column)
{
    // The declared columns, not the stored CREATE text: a name that only
    // occurs inside another column's name or a type does not count.
    return dbschemaHasRow(database,
                          QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                          QVariantList{table, column});
}

void updateMsgRecordShards(QSqlDatabase database)
{
    CGlobalData *globalData = CommonFun::getGlobalData();
    updateShardTables(database, QLatin1String(DBSchemaTables::msgRecordTableName()), "DB::updateMsgRecordShards",
                      [globalData](const QString &name) {
                          if (globalData)
                              globalData->addCreatedTable(name);
                      });
}

void updateShardTables(QSqlDatabase database, const QString &baseTable, const char *operation,
                       const std::function<void(const QString &)> &registerShard)
{
    if (!dbschemaIsOpen(database, operation))
        return;
    QSqlQuery query(database);
    if (!dbschemaRun(query,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                    "substr(name, 1, length(?)) = ? AND name != ?"),
                     QVariantList{baseTable, baseTable, baseTable}))
        return;
    QStringList shards;
    while (query.next())
        shards << query.value(0).toString();
    query.finish();

    QStringList lacking;
    for (const QString &shard : qAsConst(shards)) {
        if (shard.isEmpty())
            continue;
        // The plug-ins look a shard up in this form: quoted when its name holds "-".
        registerShard(shard.contains(QLatin1Char('-')) ? QLatin1Char('"') + shard + QLatin1Char('"') : shard);
        if (!isColumnExist(database, shard, QLatin1String(DBSCHEMA_SECURITY_COLUMN)))
            lacking << shard;
    }
    if (lacking.isEmpty())
        return;

    const bool began = database.transaction();
    for (const QString &shard : qAsConst(lacking)) {
        dbschemaExec(database, operation,
                     QStringLiteral("ALTER TABLE %1 ADD %2 INT")
                         .arg(dbschemaIdentifier(shard), QLatin1String(DBSCHEMA_SECURITY_COLUMN)));
    }
    dbschemaCommit(database, operation, began);
}

bool needCopyOldData(const QString &folder)
{
    const QString path = QDir(folder).absolutePath();
    return !QFileInfo::exists(path + QStringLiteral("/localDataNew.db")) &&
           QFileInfo::exists(path + QStringLiteral("/localData.db"));
}

bool replaceColumnText(QSqlDatabase database, const QString &table, const QString &column,
                       const QString &from, const QString &to)
{
    if (!dbschemaIsOpen(database, "DB::replaceColumnText"))
        return false;
    const QString msgRecord = QLatin1String(DBSchemaTables::msgRecordTableName());
    bool known = table.startsWith(msgRecord) && isTableExist(database, table);
    for (const auto &schemaTable : DBSchemaTables::tables())
        known = known || table == QLatin1String(schemaTable.name);
    if (!known || !isColumnExist(database, table, column)) {
        LOG_ERROR << "DB::replaceColumnText(),ERROR:未知的表或列.table=" << table << "，column=" << column;
        return false;
    }
    const QString target = dbschemaIdentifier(column);
    return dbschemaExec(database, "DB::replaceColumnText",
                        QStringLiteral("UPDATE ") + dbschemaIdentifier(table) + QStringLiteral(" SET ") +
                            target + QStringLiteral(" = REPLACE(") + target + QStringLiteral(", ?, ?)"),
                        QVariantList{from, to});
}

} // namespace DB

QStringList DB::createTableStatements(const QString &table)
{
    QStringList statements;
    for (const auto &known : DBSchemaTables::tables()) {
        if (table == QLatin1String(known.name))
            statements << dbschemaTableText(known);
    }
    for (const auto &index : DBSchemaTables::indexes()) {
        if (table == QLatin1String(index.table))
            statements << dbschemaIndexText(index);
    }
    return statements;
}
