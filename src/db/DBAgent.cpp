/*
 * Opens and maintains the per-user agent database file. initByUserName makes a main connection
 * owned by the calling thread and publishes its address to the global data. It then tries the
 * one-time copy of the older file, opens the file and brings its schema up to date. getDataBase
 * hands each thread its own connection while that address is set.
 */
#include "DBAgent.h"

#include "CDbThreadConnections.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "COldFileCopy.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DBSchema.h"
#include "DBSchemaTables.h"

#include <QFileInfo>
#include <QSqlError>


namespace {

const char DBAGENT_MESSAGE[] = "agentMessage";

// Each table is ensured on every opening; the message table takes its columns from the shared
// message schema.
const std::vector<DBSchemaTables::TableData> dbAgentTables = {
    {"latestFriend",
     " (uid VARCHAR(20) primary key, name VARCHAR(20), icon VARCHAR(100), endTime VARCHAR(20), "
     "startTime VARCHAR(20), msgTime VARCHAR(20), content TEXT, employeeNumber VARCHAR(20))"},
    {"uncloseSession",
     " (sessionId VARCHAR(40) primary key, uid VARCHAR(20), name VARCHAR(20), icon VARCHAR(100), "
     "startTime VARCHAR(20), msgTime VARCHAR(20), content TEXT)"},
    {DBAGENT_MESSAGE, DBSchemaTables::messageColumns()},
    {"filereceviestatus", "(fileid VARCHAR(20) PRIMARY KEY, status VARCHAR(100))"},
    {"filestatuslocalinfo",
     "(fileid VARCHAR(20) PRIMARY KEY, downloadstatus VARCHAR(256), savetocloud VARCHAR(256), "
     "transmit VARCHAR(256))"},
    {"videoinfo",
     "(msgId VARCHAR(20) PRIMARY KEY, videoUrl VARCHAR(256), picUrl VARCHAR(256), "
     "videoName VARCHAR(256), videoPicName VARCHAR(256))"},
    {"filedisplayinfo", "(msgid VARCHAR(20) PRIMARY KEY, displaystatus VARCHAR(256))"},
};

// Older files got the indexes only when the table was new; every opening
// now gives them to a file that lacks them.
const std::vector<DBSchemaTables::IndexData> dbAgentIndexes = {
    {"agentMessage_index1", DBAGENT_MESSAGE, "(unique_jid)"},
    {"agentMessage_index3", DBAGENT_MESSAGE, "(messageid)"},
    {"agentMessage_index_uniquejid_time", DBAGENT_MESSAGE, "(unique_jid,ztime)"},
    {"agentMessage_index_uniquejid_sequenceId", DBAGENT_MESSAGE, "(unique_jid,sequenceId)"},
};

const std::vector<DBSchemaTables::AddedColumnData> dbAgentAddedColumns = {
    {"latestFriend", "employeeNumber", "employeeNumber VARCHAR(20)"},
    {DBAGENT_MESSAGE, "picSubDir", "picSubDir VARCHAR(10)"},
    {DBAGENT_MESSAGE, "bIsSecurity", "bIsSecurity INT"},
};

// The agent file's schema seeds no rows, so any row is the user's own.
const COldFileCopy dbAgentOldFileCopy("DBAgent::initByUserName", {});

// The file is written by the agents' plug-in threads as well, each on a
// connection of its own.
CDbThreadConnections &dbAgentConnections()
{
    // Created once and never deleted, so the connections and the pointer kept by the global data
    // stay valid until the process exits.
    static CDbThreadConnections *connections = new CDbThreadConnections(QStringLiteral("OrvaneIMAgent"));
    return *connections;
}

void dbAgentCreateTables(QSqlDatabase database)
{
    // The invalid connection getDataBase returns for a thread with no file open ends here too.
    if (!database.isOpen()) {
        LOG_ERROR << "DBAgent::createTables(),ERROR:数据库未打开.connection=" << database.connectionName();
        return;
    }
    // One transaction: a new file is written once instead of once per table.
    const bool began = database.transaction();
    DB::ensureTables(database, dbAgentTables, dbAgentIndexes, dbAgentAddedColumns, "DBAgent::createTables");
    // If the transaction could not begin, the tables were written statement by statement and there
    // is nothing to commit.
    if (began && !database.commit()) {
        LOG_ERROR << "DBAgent::createTables(),ERROR:提交失败，数据库错误:" << database.lastError().text();
        database.rollback();
    }
    // Runs after the commit, outside the transaction; each name passed to the callback is recorded
    // as a created agent table.
    DB::updateShardTables(database, QLatin1String(DBAGENT_MESSAGE), "DBAgent::updateAgentMessageShards",
                          [](const QString &name) { DB::addCreatedAgentTable(name); });
}

} // namespace

namespace DBAgent {

QString dataBasePath(const QString &userName, const QString &dataFolder)
{
    // Example: userName "u1" with dataFolder "/d" gives "/d/u1/agentDataNew.db"; an empty
    // dataFolder uses the program's data folder root.
    return QFileInfo(CDbThreadConnections::userFolder(userName, dataFolder) + QStringLiteral("/agentDataNew.db")).absoluteFilePath();
}

QString oldDataBasePath(const QString &userName, const QString &dataFolder)
{
    return QFileInfo(CDbThreadConnections::userFolder(userName, dataFolder) + QStringLiteral("/agentData.db")).absoluteFilePath();
}

bool initByUserName(const QString &userName, const QString &dataFolder)
{
    CDbThreadConnections &connections = dbAgentConnections();
    if (connections.isMainOpen())
        closeDataBase();
    // addMain closes every connection of the set and returns the same main object, whose address
    // the global data keeps.
    QSqlDatabase &connection = connections.addMain();
    if (CGlobalData *global = CommonFun::getGlobalData())
        global->setAgentDatabase(&connection);

    const QString filePath = dataBasePath(userName, dataFolder);
    // Tried on every opening; it does nothing once the new file exists without a pending mark, and
    // its result never stops the opening.
    dbAgentOldFileCopy.copy(oldDataBasePath(userName, dataFolder), filePath);
    if (!CDbThreadConnections::prepareFile(CDbThreadConnections::userFolder(userName, dataFolder), filePath) || !connections.openMain(filePath))
        return false;
    dbAgentCreateTables(connection);
    return true;
}

void closeDataBase()
{
    CGlobalData *global = CommonFun::getGlobalData();
    // initByUserName sets the address before opening, so even a failed opening is closed here.
    if (!global || !global->getAgentDatabase())
        return;
    global->setAgentDatabase(nullptr);
    dbAgentConnections().closeAll();
}

QSqlDatabase getDataBase()
{
    CGlobalData *global = CommonFun::getGlobalData();
    // Without the global data's address the file counts as closed.
    if (!global || !global->getAgentDatabase())
        return QSqlDatabase();
    return dbAgentConnections().connection();
}

void createTables()
{
    dbAgentCreateTables(getDataBase());
}

} // namespace DBAgent

namespace DB {

bool isTableCreated(const QString &name)
{
    CGlobalData *global = CommonFun::getGlobalData();
    // False when there is no global data.
    return global && global->isTableCreated(name);
}

void addCreatedTable(const QString &name)
{
    if (CGlobalData *global = CommonFun::getGlobalData())
        global->addCreatedTable(name);
}

} // namespace DB
