#pragma once

// Registers the shared records that cross queued connections with Qt's
// meta-type system, under the names the whole program uses: "CSChannelData",
// "ChatSummaryData", "FriendData", "QList<FriendData>", "SessionData",
// "QList<SessionData>" and "SessionSettingData".
//
// The library does this by itself when it is loaded; calling it again is
// harmless, as registering a name twice gives back the same type id.
void registerStartupMetaTypes();
