#pragma once

#include <QtGlobal>

// The waits between attempts to reach the engine: 1, 4, 9, 16, 25, 36, 49
// and 60 units, then the series begins again, so a lost engine is tried
// often at first and at most once a minute later on without giving up.
class CQuellinBackOff
{
public:
    // Units to wait before the next attempt; each call is one failure more.
    int nextDelay();
    // A success: the next failure waits the shortest time again.
    void reset() { m_count = 0; }

    static constexpr int LongestDelay = 60;

private:
    qint64 m_count = 0;
};
