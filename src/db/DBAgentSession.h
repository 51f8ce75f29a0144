#pragma once

#include <QString>

// The agent-session id kept for each customer-service session (table
// "cs_agent_session"). Every call works on the calling thread's connection;
// writes report a failed statement through their result and the log.
namespace DBAgentSession {

// Stores the pair, or replaces the agent-session id of a stored session. A
// session without an id is refused.
bool saveAgentSessionId(const QString &sessionId, const QString &agentSessionId);
// Changes a stored session's agent-session id; one without a row is left
// alone.
bool updateAgentSessionId(const QString &sessionId, const QString &agentSessionId);
bool deleteAgentSessionId(const QString &sessionId);
// Empty when the session has no row.
QString getAgentSessionId(const QString &sessionId);
bool isSessionIdExist(const QString &sessionId);

} // namespace DBAgentSession
