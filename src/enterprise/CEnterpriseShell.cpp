/*
 * Connects the main window's services to the sign-up window: one static shell is registered, and
 * each request opens a new window whose relogin signal the shell re-emits.
 */
#include "CEnterpriseShell.h"

#include "CShellServices.h"
#include "EnterpriseRegister.h"

void CEnterpriseShell::registerWithShell()
{
    // A function-local static lives until the process exits, so the pointer handed to the services
    // stays valid.
    static CEnterpriseShell shell;
    CShellServices::instance().enterprise.setObject(&shell);
}

void CEnterpriseShell::showEnterpriseRegister(QWidget *parent)
{
    auto *window = new EnterpriseRegister(parent);
    // A signal-to-signal connection: the window's relogin request, carrying its text, is
    // re-emitted by the shell.
    connect(window, &EnterpriseRegister::signal_loginAgain, this, &EnterpriseRegisterServices::signal_loginAgain);
    window->showNormal();
    window->activateWindow();
}
