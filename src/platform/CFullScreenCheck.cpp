/*
 * Decides full-screen state through a backend slot. The system backend needs both an X11 session
 * and a primary screen; it converts the screen's geometry to device pixels and asks the session
 * whether the active window fills it.
 */
#include "CFullScreenCheck.h"

#include "CBackendSlot.h"
#include "CX11Session.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class SystemFullScreenCheck final : public CFullScreenCheck::Backend
{
public:
    bool isFullScreenAppActive() override
    {
        const CX11Session *session = CX11Session::forApplication();
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!session || !screen)
            return false;
        // X11 speaks in device pixels, Qt's screen geometry in scaled ones.
        const QRect geometry = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        // E.g. a 1920x1080 screen at (1920,0) with ratio 2 becomes 3840x2160 at (3840,0).
        const QRect nativeGeometry(geometry.topLeft() * ratio, geometry.size() * ratio);
        return session->isActiveWindowFullScreen(nativeGeometry);
    }
};

using FullScreenSlot = CBackendSlot<CFullScreenCheck::Backend>;

} // namespace

bool CFullScreenCheck::isFullScreenAppActive()
{
    return FullScreenSlot::of<SystemFullScreenCheck>().get().isFullScreenAppActive();
}

void CFullScreenCheck::setBackend(Backend *backend)
{
    FullScreenSlot::of<SystemFullScreenCheck>().set(backend);
}
