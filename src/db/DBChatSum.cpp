#include "DBChatSum.h"

#include "CCsKeyedTable.h"

namespace {

const CCsKeyedTable &dbChatSumTable()
{
    // A session is marked once; marking it again keeps the stored mark.
    static const CCsKeyedTable table(QStringLiteral("cs_chatsum"), {QStringLiteral("agentSessionId")}, false);
    return table;
}

} // namespace

namespace DBChatSum {

bool saveChatSumAgentSession(const QString &agentSessionId)
{
    return dbChatSumTable().save(
        {agentSessionId},
        DB_FAILURE("DBChatSum::saveChatSumAgentSession(),ERROR:保存小结的客服会话失败.agentSessionId="));
}

bool isChatSumAgentSessionExist(const QString &agentSessionId)
{
    return dbChatSumTable().contains(agentSessionId);
}

} // namespace DBChatSum
