#pragma once

#include <QString>

// The agent sessions whose chat summary has been saved (table "cs_chatsum").
// Marks are only ever added. Every call works on the calling thread's
// connection.
namespace DBChatSum {

// Marking a marked session again changes nothing and is no failure; an
// empty id is refused.
bool saveChatSumAgentSession(const QString &agentSessionId);
bool isChatSumAgentSessionExist(const QString &agentSessionId);

} // namespace DBChatSum
