#include "DBConnection.h"

#include "CAllUserInfoDB.h"
#include "CDbThreadConnections.h"
#include "CGlobalData.h"
#include "COldFileCopy.h"
#include "CommonFun.h"
#include "DBSchema.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

const QString dbConnectionMainName = QStringLiteral("OrvaneIM");
const QString dbConnectionWorkerNames[] = {QStringLiteral("OrvaneIMThread_ChatMsgMgr"),
                                           QStringLiteral("OrvaneIMThread_Protobuffer")};
// Tables whose rows the schema writes by itself or that the older file also
// carries: rows there do not make a fresh file worth keeping over the copy.
const COldFileCopy dbConnectionOldFileCopy("DB::initByUserName",
                                           {QStringLiteral("loginInfo"), QStringLiteral("last_time"),
                                            QStringLiteral("dingmsglasttime")});

CGlobalData *dbConnectionGlobal()
{
    return CommonFun::getGlobalData();
}

// Every connection to the user's file is in the global data's registry of
// thread connections while it is open.
CDbThreadConnections &dbConnections()
{
    static CDbThreadConnections *connections = new CDbThreadConnections(
        dbConnectionMainName,
        {[](QSqlDatabase *connection) {
             if (CGlobalData *global = dbConnectionGlobal())
                 global->addThreadDatabase(connection);
         },
         [](const QString &name) {
             if (CGlobalData *global = dbConnectionGlobal())
                 global->takeThreadDatabase(name);
         }});
    return *connections;
}

bool dbConnectionIsWorkerName(const QString &connectionName)
{
    return std::find(std::begin(dbConnectionWorkerNames), std::end(dbConnectionWorkerNames), connectionName)
        != std::end(dbConnectionWorkerNames);
}

} // namespace

namespace DB {

QString userDataBasePath(const QString &userName, const QString &dataRoot)
{
    return QFileInfo(CDbThreadConnections::userFolder(userName, dataRoot) + QStringLiteral("/localDataNew.db"))
        .absoluteFilePath();
}

QString userOldDataBasePath(const QString &userName, const QString &dataRoot)
{
    return QFileInfo(CDbThreadConnections::userFolder(userName, dataRoot) + QStringLiteral("/localData.db"))
        .absoluteFilePath();
}

bool initByUserName(const QString &userName, const QString &dataRoot, bool create)
{
    CGlobalData *global = dbConnectionGlobal();
    if (!global)
        return false;
    CDbThreadConnections &connections = dbConnections();
    // A new user closes everything of the one before; a first opening leaves
    // the other files (the account index) alone.
    if (connections.isMainOpen())
        closeAllDataBase();
    QSqlDatabase &main = connections.addMain();
    global->setLocalDatabase(&main);

    const QString userFolder = CDbThreadConnections::userFolder(userName, dataRoot);
    const QString filePath = userDataBasePath(userName, dataRoot);
    const bool copied = dbConnectionOldFileCopy.copy(userOldDataBasePath(userName, dataRoot), filePath);
    const bool fileReady = create ? CDbThreadConnections::prepareFile(userFolder, filePath)
                                  : QFileInfo::exists(userFolder) && QFileInfo::exists(filePath);
    if (!fileReady || !connections.openMain(filePath))
        return false;

    if (copied)
        updateOldDBData(main);
    if (create)
        createTables(main);
    else
        createLoginInfoTable(main);
    return true;
}

bool initThreadDataBase(const QString &userName, const QString &dataRoot, const QString &connectionName)
{
    if (!dbConnectionIsWorkerName(connectionName) || !dbConnectionGlobal())
        return false;
    return dbConnections().openNamed(connectionName, userDataBasePath(userName, dataRoot));
}

QSqlDatabase getDataBase()
{
    CGlobalData *global = dbConnectionGlobal();
    if (!global)
        return QSqlDatabase();
    QSqlDatabase *registered = global->getThreadDatabase();
    QSqlDatabase *main = global->getLocalDatabase();
    // The main connection belongs to the thread that opened it; any other
    // thread that the global data sends there gets its own instead.
    if (registered && (registered != main || dbConnections().isMainThread()))
        return *registered;
    return dbConnections().connection();
}

void closeAllDataBase()
{
    CAllUserInfoDB::closeDataBase();
    if (CGlobalData *global = dbConnectionGlobal())
        global->setLocalDatabase(nullptr);
    dbConnections().closeAll();
}

void closeThreadDataBase()
{
    dbConnections().closeNamed();
}

bool isAgentTableCreated(const QString &name)
{
    CGlobalData *global = dbConnectionGlobal();
    return global && global->isAgentTableCreated(name);
}

void addCreatedAgentTable(const QString &name)
{
    if (CGlobalData *global = dbConnectionGlobal())
        global->addCreatedAgentTable(name);
}

} // namespace DB
