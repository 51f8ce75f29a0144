#include "CTaskbarAlert.h"

#include "CBackendSlot.h"

#include <QWindow>

namespace {

class SystemTaskbarAlert final : public CTaskbarAlert::Backend
{
public:
    // A duration of 0 keeps the entry flashing until the window is active.
    void alert(QWindow *window) override
    {
        if (window)
            window->alert(0);
    }
};

using TaskbarAlertSlot = CBackendSlot<CTaskbarAlert::Backend>;

} // namespace

void CTaskbarAlert::alert(QWindow *window)
{
    TaskbarAlertSlot::of<SystemTaskbarAlert>().get().alert(window);
}

void CTaskbarAlert::setBackend(Backend *backend)
{
    TaskbarAlertSlot::of<SystemTaskbarAlert>().set(backend);
}
