#pragma once

#include <QSqlDatabase>
#include <QString>

// The signed-in user's localDataNew.db and the connections that reach it.
// Every thread works on a connection of its own: the thread that opened the
// user's file uses "OrvaneIM", a worker thread the one it opened by name, and
// any other thread gets one made for it on first use and removed when the
// thread ends.
namespace DB {

// Opens <dataRoot>/<userName>/localDataNew.db (the default data root when
// dataRoot is empty), closing whatever was open before. Without create the
// file has to exist already and only the saved-logins table is ensured.
bool initByUserName(const QString &userName, const QString &dataRoot, bool create);
// Opens one of the two worker connections for the calling thread.
bool initThreadDataBase(const QString &userName, const QString &dataRoot, const QString &connectionName);
// The calling thread's connection, or an invalid one while no user is open.
QSqlDatabase getDataBase();
// Closes every connection to the user's file. Callers close when no other
// thread is working on the file any more: at exit, before a repair, or when
// another user signs in.
void closeAllDataBase();
void closeThreadDataBase();

bool isAgentTableCreated(const QString &name);
void addCreatedAgentTable(const QString &name);

// The two files of a user folder.
QString userDataBasePath(const QString &userName, const QString &dataRoot);
QString userOldDataBasePath(const QString &userName, const QString &dataRoot);

} // namespace DB
