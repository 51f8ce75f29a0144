#pragma once

#include <QString>

// The signed-in user's presence as the main window keeps it, and the rules
// that change it. Two scales are in use:
//
//   presence   the window's own    the status code (tray, events, account
//              scale               record, the user's status value)
//   online     1                   1
//   away       2                   2
//   busy       3                   4
//   offline    5                   0
//
// Four numbers are kept: the presence shown now, the one to restore when the
// connection comes back (wanted), the one the user chose last, all on the
// window's scale, and the code last announced. The code is always on the
// code scale, since the plug-ins read it back through the user's status value
// and the presence query and compare it with the codes they know.
//
// A value type without side effects: the window announces what it changes.
class CPresenceState
{
public:
    enum Presence {
        Online = 1,
        Away = 2,
        Busy = 3,
        Offline = 5,
    };

    // How a choice of online, away or busy is carried out.
    enum class Route {
        Relogin,  // the account was taken over or the socket broke: log in again
        Wish,     // offline: the choice waits for the connection
        Change,   // connected: the presence changes at once
    };

    static constexpr int kOfflineCode = 0;

    // 1 → 1, 2 → 2, 3 → 4; any other presence has no code of its own (0).
    static int codeOf(int presence);
    // The presence a login's status code asks for: 0 offline, 1 online,
    // 2 and 3 away, 4 busy, anything else online.
    static int presenceOfLoginStatus(int status);
    // The status a login applies: the code already announced when there is
    // one, else the status the login window asked for. The announced code is
    // read tolerantly: 3 and 5, busy and offline on the window's own scale,
    // read as busy and online.
    static int loginStatus(int requested, int announced);
    // The status icon's file name pattern for a presence; %1 is the theme.
    static QString iconFileOf(int presence);

    int statusNow() const { return m_statusNow; }
    int statusWanted() const { return m_statusWanted; }
    int statusChosen() const { return m_statusChosen; }
    int statusCode() const { return m_statusCode; }

    Route routeOf(bool relogin) const;

    // The login's status (on the code scale) becomes the presence shown,
    // wanted and chosen.
    void applyLogin(int status);
    // A choice while offline: remembered for the connection's return.
    void wish(int presence);
    // A choice while connected: shown at once and kept for a reconnection.
    void change(int presence);
    // A choice that logs in again with the account record whose status is
    // recordStatus; returns the status the record is sent with. Online keeps
    // the chosen presence when the socket broke (the record's own status when
    // nothing was chosen yet).
    int relogin(int presence, bool socketError, int recordStatus);
    // The user chose offline.
    void chooseOffline();
    // The connection is back: the wanted presence is shown again, offline
    // when none was wanted. Returns the presence now shown.
    int connect();
    // The connection dropped.
    void disconnect();

private:
    void choose(int presence);

    int m_statusNow = Online;
    int m_statusWanted = 0;
    int m_statusChosen = 0;
    int m_statusCode = 0;
};
