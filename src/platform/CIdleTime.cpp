/*
 * Reports idle time through a backend slot. The system backend asks the X11 session for
 * milliseconds and truncates to whole seconds, so 1999 ms gives 1, while a missing session or zero
 * gives 0.
 */
#include "CIdleTime.h"

#include "CBackendSlot.h"
#include "CX11Session.h"

namespace {

class SystemIdleTime final : public CIdleTime::Backend
{
public:
    int idleSeconds() override
    {
        const CX11Session *session = CX11Session::forApplication();
        const qint64 idle = session ? session->idleMilliseconds() : -1;
        return idle > 0 ? int(idle / 1000) : 0;
    }
};

using IdleTimeSlot = CBackendSlot<CIdleTime::Backend>;

} // namespace

int CIdleTime::idleSeconds()
{
    return IdleTimeSlot::of<SystemIdleTime>().get().idleSeconds();
}

void CIdleTime::setBackend(Backend *backend)
{
    IdleTimeSlot::of<SystemIdleTime>().set(backend);
}
