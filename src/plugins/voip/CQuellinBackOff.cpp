/*
 * Squares a running failure count into waits, capping and restarting at LongestDelay.
 */
#include "CQuellinBackOff.h"

int CQuellinBackOff::nextDelay()
{
    ++m_count;
    const qint64 delay = m_count * m_count;
    if (delay > LongestDelay) {
        m_count = 0;
        return LongestDelay;
    }
    return static_cast<int>(delay);
}
