/*
 * Connects the main window's services to the skin loader thread and the single skin window.
 */
#include "CSkinShell.h"

#include "CLoadDefaultDataThread.h"
#include "CShellServices.h"
#include "CSkinChangeWidget.h"

void CSkinShell::registerWithShell()
{
    // A function-local static is built on the first call and lives until exit, so the registered
    // pointer stays valid for the process.
    static CSkinShell shell;
    CShellServices::instance().skins.setObject(&shell);
}

QThread *CSkinShell::createDefaultDataThread()
{
    return new CLoadDefaultDataThread;
}

void CSkinShell::showSkinChangeWidget()
{
    CSkinChangeWidget *window = CSkinChangeWidget::instance();
    window->activateWindow();
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
}
