#pragma once

#include <QSqlDatabase>
#include <QString>

// agentDataNew.db, the agent conversations' database beside the user's
// localDataNew.db: messages (agentMessage and its shards), open sessions,
// recent partners and the local state of files and videos. It opens the way
// the user's file does: every thread works on a connection of its own, and
// every opening ensures the tables, indexes and columns the file lacks.
namespace DBAgent {

// Opens <dataFolder>/<userName>/agentDataNew.db (the default data root when
// dataFolder is empty), closing the file opened before. An agentData.db in
// the same folder is copied in once, while the new file does not exist; a
// copy that failed is tried again while the new file holds no rows.
bool initByUserName(const QString &userName, const QString &dataFolder);
// Closes every connection to the file; the global data's pointer is null
// afterwards.
void closeDataBase();
// The calling thread's connection to the file, or an invalid one while the
// file is closed.
QSqlDatabase getDataBase();
// Creates and evolves the tables and registers the message shards, on the
// calling thread's connection.
void createTables();

QString dataBasePath(const QString &userName, const QString &dataFolder);
QString oldDataBasePath(const QString &userName, const QString &dataFolder);

} // namespace DBAgent

// The registry of the user's localDataNew.db tables that plug-ins create
// themselves (message shards): names compare exactly.
namespace DB {

bool isTableCreated(const QString &name);
void addCreatedTable(const QString &name);

} // namespace DB
