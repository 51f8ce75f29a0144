/*
 * Keeps each session id's agent-session id in cs_agent_session through a two-column keyed table
 * whose first column is the key. Every function forwards to that table with the session id as key,
 * and save and update pass their values in column order.
 */
#include "DBAgentSession.h"

#include "CCsKeyedTable.h"

namespace {

const CCsKeyedTable &dbAgentSessionTable()
{
    static const CCsKeyedTable table(QStringLiteral("cs_agent_session"),
                                     {QStringLiteral("sessionId"), QStringLiteral("agentSessionId")});
    return table;
}

} // namespace

namespace DBAgentSession {

bool saveAgentSessionId(const QString &sessionId, const QString &agentSessionId)
{
    return dbAgentSessionTable().save(
        {sessionId, agentSessionId},
        DB_FAILURE("DBAgentSession::saveAgentSessionId(),ERROR:保存agentSessionId信息失败.strSessionId="));
}

bool updateAgentSessionId(const QString &sessionId, const QString &agentSessionId)
{
    return dbAgentSessionTable().update(
        {sessionId, agentSessionId},
        DB_FAILURE("DBAgentSession::updateAgentSessionId(),ERROR:更新客服会话信息失败.sessionId="));
}

bool deleteAgentSessionId(const QString &sessionId)
{
    return dbAgentSessionTable().remove(
        sessionId, DB_FAILURE("DBAgentSession::deleteAgentSessionId(),ERROR:删除分组信息失败.strSessionId="));
}

QString getAgentSessionId(const QString &sessionId)
{
    // The default is an empty QString, so a missing row and a stored empty id read alike.
    return dbAgentSessionTable().value(QStringLiteral("agentSessionId"), sessionId, QString()).toString();
}

bool isSessionIdExist(const QString &sessionId)
{
    return dbAgentSessionTable().contains(sessionId);
}

} // namespace DBAgentSession
