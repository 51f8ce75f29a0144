#include "CDesktopOpener.h"

#include "CBackendSlot.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class SystemDesktopOpener final : public CDesktopOpener::Backend
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

using Slot = CBackendSlot<CDesktopOpener::Backend>;

} // namespace

bool CDesktopOpener::openUrl(const QUrl &url)
{
    return Slot::of<SystemDesktopOpener>().get().openUrl(url);
}

void CDesktopOpener::setBackend(Backend *backend)
{
    Slot::of<SystemDesktopOpener>().set(backend);
}
