#include "StartupMetaTypes.h"

#include "CSChannelData.h"
#include "ChatSummaryData.h"
#include "FriendData.h"
#include "SessionData.h"
#include "SessionSettingData.h"

#include <QList>
#include <QMetaType>

void registerStartupMetaTypes()
{
    qRegisterMetaType<CSChannelData>("CSChannelData");
    qRegisterMetaType<ChatSummaryData>("ChatSummaryData");
    qRegisterMetaType<FriendData>("FriendData");
    qRegisterMetaType<QList<FriendData>>("QList<FriendData>");
    qRegisterMetaType<SessionData>("SessionData");
    qRegisterMetaType<QList<SessionData>>("QList<SessionData>");
    qRegisterMetaType<SessionSettingData>("SessionSettingData");
}

namespace {

// Before main, as every plug-in that links the library expects the names to
// be known as soon as it is loaded.
const bool kRegisteredAtLoad = (registerStartupMetaTypes(), true);

} // namespace
