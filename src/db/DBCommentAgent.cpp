#include "DBCommentAgent.h"

#include "CCsKeyedTable.h"

namespace {

const CCsKeyedTable &dbCommentAgentTable()
{
    // A session is marked once; marking it again keeps the stored mark.
    static const CCsKeyedTable table(QStringLiteral("cs_comment"), {QStringLiteral("agentSessionId")}, false);
    return table;
}

} // namespace

namespace DBCommentAgent {

bool saveCommentAgentSession(const QString &agentSessionId)
{
    return dbCommentAgentTable().save(
        {agentSessionId},
        DB_FAILURE("DBCommentAgent::saveCommentAgentSession(),ERROR:保存评价的客服会话失败.agentSessionId="));
}

bool isCommentAgentSessionExist(const QString &agentSessionId)
{
    return dbCommentAgentTable().contains(agentSessionId);
}

} // namespace DBCommentAgent
