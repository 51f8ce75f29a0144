#pragma once

#include <QString>

// The version of each customer-service catalogue that the client holds, per
// jid (table "cs_chatandquickversion"). A catalogue is named by its kind:
// "0" chat summaries, "1" quick replies, "2" the channels' quick replies.
// Every call works on the calling thread's connection and logs nothing.
namespace DBChatAndQuickVersion {

// "-1" when the jid has no row or the kind is none of the three.
QString getVersion(const QString &jid, const QString &kind);
// The jid's first save stores "0" for the other two kinds; later saves
// change only their own kind, whatever was stored before (an empty text
// too). False for an unknown kind, which stores nothing.
bool saveVersion(const QString &jid, const QString &kind, const QString &version);

} // namespace DBChatAndQuickVersion
