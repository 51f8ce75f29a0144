/*
 * Maps AgentData records to and from rows of cs_agentInfo through one shared keyed-table
 * description. Writes go through dbAgentInfoValues, whose order must follow the table's columns
 * after the key. Reads pick columns by position from the row found for a jid. Work-group ids
 * travel as one comma-joined text.
 */
#include "DBAgentInfo.h"

#include "CCsKeyedTable.h"

#include <QSqlRecord>

namespace {

// The key first, then the columns in the order of the values below.
const CCsKeyedTable &dbAgentInfoTable()
{
    // Built once, on first use. This column order fixes the positions getAgentInfo reads (1 name
    // through 8 version), so a new column means changing the values and the positional reads
    // together.
    static const CCsKeyedTable table(QStringLiteral("cs_agentInfo"),
                                     {QStringLiteral("agentJid"), QStringLiteral("name"), QStringLiteral("userName"),
                                      QStringLiteral("workGroupId"), QStringLiteral("channelId"),
                                      QStringLiteral("iconName"), QStringLiteral("status"), QStringLiteral("maxChats"),
                                      QStringLiteral("version")});
    return table;
}

// Empty ids are dropped before joining: {"a", "", "b"} stores "a,b", and an empty or all-empty
// list stores "".
QString dbAgentInfoWorkGroups(const QStringList &ids)
{
    QStringList kept;
    for (const QString &id : ids) {
        if (!id.isEmpty())
            kept << id;
    }
    return kept.join(QLatin1Char(','));
}

// The version is wrapped as qlonglong so the 64-bit value binds whole; the order here must match
// the table's columns after the jid.
QVariantList dbAgentInfoValues(const AgentData &agent)
{
    return {agent.agentJid,
            agent.name,
            agent.userName,
            dbAgentInfoWorkGroups(agent.workGroupId),
            agent.channelId,
            agent.iconName,
            agent.status,
            agent.maxChats,
            QVariant::fromValue<qlonglong>(agent.version)};
}

} // namespace

namespace DBAgentInfo {

bool saveChannel(const AgentData &agent)
{
    return dbAgentInfoTable().save(dbAgentInfoValues(agent),
                                   DB_FAILURE("DBAgentInfo::saveChannel（）,ERROR:保存客服信息失败.getAgentJid="));
}

bool updateAgentInfo(const AgentData &agent)
{
    return dbAgentInfoTable().update(dbAgentInfoValues(agent),
                                     DB_FAILURE("DBAgentInfo::updateAgentInfo(),ERROR:更新客服信息失败.agentJid="));
}

bool deleteAgent(const QString &agentJid)
{
    return dbAgentInfoTable().remove(agentJid,
                                     DB_FAILURE("DBAgentInfo::deleteAgent(),ERROR:删除客服信息失败.agentJid="));
}

AgentData getAgentInfo(const QString &agentJid)
{
    AgentData agent;
    // An empty record, one with no fields, is taken to mean the jid has no row.
    const QSqlRecord row = dbAgentInfoTable().row(agentJid);
    if (row.isEmpty())
        return agent;
    // The jid comes from the argument, not from column 0 of the row.
    agent.agentJid = agentJid;
    agent.name = row.value(1).toString();
    agent.userName = row.value(2).toString();
    agent.workGroupId = row.value(3).toString().split(QLatin1Char(','), Qt::KeepEmptyParts);
    agent.channelId = row.value(4).toString();
    agent.setIconName(row.value(5).toString());
    agent.status = row.value(6).toInt();
    agent.maxChats = row.value(7).toInt();
    agent.version = row.value(8).toLongLong();
    return agent;
}

qint64 getAgentVersion(const QString &agentJid)
{
    return dbAgentInfoTable().value(QStringLiteral("version"), agentJid, 0).toLongLong();
}

bool isAgentExist(const QString &agentJid)
{
    return dbAgentInfoTable().contains(agentJid);
}

} // namespace DBAgentInfo
