/*
 * Maps between the window's presence scale and the status code scale, and moves the four kept
 * numbers as logins, choices and connection changes arrive. choose() sets wanted, chosen and code
 * together. change() also moves the shown presence, while wish() leaves it as it is until
 * connect() restores the wanted value.
 */
#include "CPresenceState.h"

int CPresenceState::codeOf(int presence)
{
    switch (presence) {
    case Online:
        return 1;
    case Away:
        return 2;
    case Busy:
        return 4;
    default:
        // Offline and any unknown value land here; for example, codeOf(5) and codeOf(7) both give
        // 0.
        return kOfflineCode;
    }
}

int CPresenceState::presenceOfLoginStatus(int status)
{
    switch (status) {
    case 0:
        return Offline;
    case 2:
    case 3:
        return Away;
    case 4:
        return Busy;
    default:
        return Online;
    }
}

int CPresenceState::loginStatus(int requested, int announced)
{
    // Announced 3 gives 4 whatever was requested, while announced 0 keeps the requested value
    // unchanged.
    switch (announced) {
    case 1:
    case 5:
        return 1;
    case 2:
        return 2;
    case 3:
    case 4:
        return 4;
    default:
        return requested;
    }
}

QString CPresenceState::iconFileOf(int presence)
{
    switch (presence) {
    case Online:
        return QStringLiteral("zqOnline_%1.png");
    case Away:
        return QStringLiteral("zqAway_%1.png");
    case Busy:
        return QStringLiteral("zqBusy_%1.png");
    default:
        return QStringLiteral("zqOffline_%1.png");
    }
}

CPresenceState::Route CPresenceState::routeOf(bool relogin) const
{
    if (relogin)
        return Route::Relogin;
    return m_statusNow == Offline ? Route::Wish : Route::Change;
}

void CPresenceState::applyLogin(int status)
{
    m_statusNow = presenceOfLoginStatus(status);
    m_statusWanted = m_statusNow;
    m_statusChosen = m_statusNow;
    m_statusCode = codeOf(m_statusNow);
}

void CPresenceState::wish(int presence)
{
    choose(presence);
}

void CPresenceState::change(int presence)
{
    // Kept as the wanted presence too, so a dropped connection comes back
    // with what the user shows now, not with what the login chose.
    choose(presence);
    m_statusNow = presence;
}

int CPresenceState::relogin(int presence, bool socketError, int recordStatus)
{
    // Away or busy is sent as its own code; for example, Busy sends 4.
    if (presence != Online) {
        m_statusChosen = presence;
        m_statusCode = codeOf(presence);
        return m_statusCode;
    }
    m_statusCode = codeOf(Online);
    if (!socketError)
        return m_statusCode;
    // A broken socket logs in again with what the user chose before.
    const int chosenCode = codeOf(m_statusChosen);
    // If nothing usable was chosen (m_statusChosen still 0 or Offline, code 0), the record's own
    // status is sent instead.
    return chosenCode != kOfflineCode ? chosenCode : recordStatus;
}

void CPresenceState::chooseOffline()
{
    m_statusNow = Offline;
    m_statusCode = kOfflineCode;
}

int CPresenceState::connect()
{
    const bool known = m_statusWanted == Online || m_statusWanted == Away || m_statusWanted == Busy;
    // A wanted value of 0 (never chosen) or Offline leaves the window offline.
    m_statusNow = known ? m_statusWanted : int(Offline);
    return m_statusNow;
}

void CPresenceState::disconnect()
{
    m_statusNow = Offline;
}

void CPresenceState::choose(int presence)
{
    m_statusWanted = presence;
    m_statusChosen = presence;
    m_statusCode = codeOf(presence);
}
