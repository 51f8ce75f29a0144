#pragma once

#include <QString>

// The agent sessions whose evaluation has been saved (table "cs_comment").
// Marks are only ever added. Every call works on the calling thread's
// connection.
namespace DBCommentAgent {

// Marking a marked session again changes nothing and is no failure; an
// empty id is refused.
bool saveCommentAgentSession(const QString &agentSessionId);
bool isCommentAgentSessionExist(const QString &agentSessionId);

} // namespace DBCommentAgent
