/*
 * Runs the branch registered for an event's id and records branches, one per id.
 */
#include "CMainEventTable.h"

#include "CLogManger.h"

bool CMainEventTable::dispatch(BaseEvent &event) const
{
    const auto route = m_routes.constFind(event.getMessageId());
    if (route == m_routes.cend())
        return false;
    (*route)(event);
    return true;
}

void CMainEventTable::insert(int messageId, Route route)
{
    // With assertions off, a second branch for the same id replaces the first, since QHash::insert
    // overwrites.
    Q_ASSERT_X(!m_routes.contains(messageId), "CMainEventTable", "one branch per event id");
    m_routes.insert(messageId, std::move(route));
}

void CMainEventTable::warnMissingAddress(int messageId)
{
    LOG_WARN << "event" << messageId << "ignored: its payload holds no object address";
}
