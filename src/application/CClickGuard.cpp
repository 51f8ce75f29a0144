/*
 * A single-shot timer of GuardMs is the guard: admit starts it when idle, and release stops it.
 */
#include "CClickGuard.h"

CClickGuard::CClickGuard()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(GuardMs);
}

bool CClickGuard::admit()
{
    if (m_timer.isActive())
        return false;
    m_timer.start();
    return true;
}

void CClickGuard::release()
{
    m_timer.stop();
}
