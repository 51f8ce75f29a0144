/*
 * Routes openUrl through a replaceable backend slot whose default forwards to QDesktopServices.
 * setBackend swaps or restores it, and each call uses the slot's current backend.
 */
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

using DesktopOpenerSlot = CBackendSlot<CDesktopOpener::Backend>;

} // namespace

bool CDesktopOpener::openUrl(const QUrl &url)
{
    return DesktopOpenerSlot::of<SystemDesktopOpener>().get().openUrl(url);
}

void CDesktopOpener::setBackend(Backend *backend)
{
    DesktopOpenerSlot::of<SystemDesktopOpener>().set(backend);
}
