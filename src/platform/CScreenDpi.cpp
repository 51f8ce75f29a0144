#include "CScreenDpi.h"

#include "CBackendSlot.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class SystemScreenDpi final : public CScreenDpi::Backend
{
public:
    int logicalDpi() override
    {
        // Screens exist only once a QGuiApplication does; a QCoreApplication
        // (or none at all) means there is nothing to measure.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return CScreenDpi::kReferenceDpi;
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return CScreenDpi::kReferenceDpi;
        const int dpi = qRound(screen->logicalDotsPerInchX());
        return dpi > 0 ? dpi : CScreenDpi::kReferenceDpi;
    }
};

using ScreenDpiSlot = CBackendSlot<CScreenDpi::Backend>;

} // namespace

int CScreenDpi::logicalDpi()
{
    return ScreenDpiSlot::of<SystemScreenDpi>().get().logicalDpi();
}

void CScreenDpi::setBackend(Backend *backend)
{
    ScreenDpiSlot::of<SystemScreenDpi>().set(backend);
}
