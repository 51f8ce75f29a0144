#pragma once

#include "DBSchemaTables.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QString>

#include <functional>

// The schema of the signed-in user's localDataNew.db. The steps work on the
// connection they are given; the opening hands them the user's main
// connection.
namespace DB {

// Creates every table, index and seed row the file lacks and evolves the
// tables an older file has (added columns, message shards). An old-id
// migration that failed on an earlier opening is retried first.
void createTables(QSqlDatabase database);
// Only the saved-logins table: what an opening without "create" needs.
void createLoginInfoTable(QSqlDatabase database);
// Migrates the ids of the data copied from the older localData.db: the
// domain suffixes are removed in one transaction. Until it has succeeded the
// file stays marked, and createTables() runs it again.
void updateOldDBData(QSqlDatabase database);
// True while a copied file still waits for a successful id migration.
bool isOldDataMigrationPending(QSqlDatabase database);

// Names compare as SQLite compares identifiers: without regard to ASCII case.
// The statements that make one table of the schema with its indexes, each
// harmless where the file has it already; empty for an unknown table.
QStringList createTableStatements(const QString &table);

bool isTableExist(QSqlDatabase database, const QString &table);
// The index named table + suffix, on that table.
bool isIndexExist(QSqlDatabase database, const QString &table, const QString &suffix);
// Whether the table has a column of exactly that name (ASCII case ignored).
bool isColumnExist(QSqlDatabase database, const QString &table, const QString &column);
// Registers the message shard tables ("msgrecord" + anything) as created and
// gives the ones without it the column bIsSecurity, in one transaction.
void updateMsgRecordShards(QSqlDatabase database);
// The same for the shards of any message table: each shard's name goes to
// registerShard in the form the plug-ins look it up in.
void updateShardTables(QSqlDatabase database, const QString &baseTable, const char *operation,
                       const std::function<void(const QString &)> &registerShard);
// Creates what a file lacks of a table list, its indexes and the columns
// later versions added; every statement is harmless where the file has it,
// so this runs on every opening. A failed statement is logged under the
// operation's name and the others still run.
void ensureTables(QSqlDatabase database, const std::vector<DBSchemaTables::TableData> &tables,
                  const std::vector<DBSchemaTables::IndexData> &indexes,
                  const std::vector<DBSchemaTables::AddedColumnData> &addedColumns, const char *operation);
// True when the folder holds localData.db but no localDataNew.db yet.
bool needCopyOldData(const QString &folder);
// Replaces every occurrence of from by to in one column of a table. Only the
// tables of this schema (message shards included) and their real columns are
// accepted; anything else is refused and logged.
bool replaceColumnText(QSqlDatabase database, const QString &table, const QString &column,
                       const QString &from, const QString &to);

} // namespace DB
