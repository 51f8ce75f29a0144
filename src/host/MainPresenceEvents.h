#pragma once

#include <QString>

// The user's presence, the one-second clock and the connection state, as
// the main window tells them to the plug-ins. Presence codes: 1 online,
// 2 away, 4 busy, 0 offline.
class MainPresenceEvents
{
public:
    static void setPresence(int presence, int value);
    static void sendPresenceState(int presence);
    // To the account service too when toAccount is set, before the contacts
    // service. The value is the address of the main window's account record,
    // whole, or a plain number widened with its sign.
    static void notifyPresenceChanged(const QString &first, const QString &second, qint64 value, bool toAccount);
    static void notifyLoggerChanged();
    static void broadcastConnectionState();
    static void notifyConnectionState(bool state);
    static bool query4298();
};
