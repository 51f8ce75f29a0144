#pragma once

#include "LoginUserData.h"
#include "MainCallEvents.h"
#include "MainChatEvents.h"
#include "MainContactQueries.h"
#include "MainLoginEvents.h"
#include "MainPageEvents.h"
#include "MainPresenceEvents.h"
#include "MainShareEvents.h"
#include "PresenceData.h"

#include <QObject>

// Every event the main program itself sends to its plug-ins, as
// MainEventProcess::name. Windows call these and never build events
// themselves. The senders are many, so each concern is a class of its own
// and this one gathers them, with the few getters of process-wide state that
// send nothing. Nothing here keeps state; no instance is ever made.
class MainEventProcess : public QObject,
                         public MainLoginEvents,
                         public MainPresenceEvents,
                         public MainContactQueries,
                         public MainChatEvents,
                         public MainCallEvents,
                         public MainPageEvents,
                         public MainShareEvents
{
    Q_OBJECT

public:
    MainEventProcess() = delete;

    // A copy of the signed-in user's record.
    static LoginUserData getMyFriendData();
    // Whether the connection is up; actions that need the server wait for it.
    static bool isMyDataRefreshed();
    // The presence kept under the key; an empty one when there is none.
    static PresenceData getGlobalRecord(const QString &key);
    static bool isFeatureEnabled(int featureId);

    // Stand where SIP calls would be sent; this program has none.
    static void lookupSipCall(const QString &first, const QString &second);
    static void acceptSipCall(const QString &first, const QString &second);
    static void refuseSipCall(const QString &first, const QString &second);
    // Called on exit, on going offline and on losing the network; the
    // plug-ins hear of it through their own notices.
    static void notifyOffline();
};
