#pragma once

#include <QSqlDatabase>

// The schema of the signed-in user's localDataNew.db. The steps work on the
// connection they are given; the opening hands them the user's main
// connection.
namespace DB {

// Creates every table, index and seed row the file lacks and evolves the
// tables an older file has (added columns, message shards).
void createTables(QSqlDatabase database);
// Only the saved-logins table: what an opening without "create" needs.
void createLoginInfoTable(QSqlDatabase database);
// Migrates the ids of the data copied from the older localData.db.
void updateOldDBData(QSqlDatabase database);

} // namespace DB
