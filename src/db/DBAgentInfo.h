#pragma once

#include "AgentData.h"

#include <QString>

// The customer-service agents (table "cs_agentInfo"), one row per agent jid.
// Every call works on the calling thread's connection; writes report a
// failed statement through their result and the log.
namespace DBAgentInfo {

// Stores the agent, or every column of the one stored under its jid (the
// plug-in knows this save under this name). Work-group ids are stored
// joined by ",", empty ones left out. An agent without a jid is refused.
bool saveChannel(const AgentData &agent);
// Changes a stored agent; one without a row is left alone.
bool updateAgentInfo(const AgentData &agent);
bool deleteAgent(const QString &agentJid);
// A default record (empty jid, version -1) when the jid has no row. The
// stored work-group text is split at "," with empty parts kept, so an empty
// text reads as one empty id.
AgentData getAgentInfo(const QString &agentJid);
// 0 when the jid has no row.
qint64 getAgentVersion(const QString &agentJid);
bool isAgentExist(const QString &agentJid);

} // namespace DBAgentInfo
