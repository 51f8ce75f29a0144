/*
 * Adapts the workbench to the main window's services. Each override forwards to the application
 * panel's singleton or to the application manager, and the manager's sub-service count signal is
 * re-emitted as the services' own.
 */
#include "CWorkbenchShell.h"

#include "ApplicationMainWidget.h"
#include "CApplicationManager.h"
#include "CShellServices.h"

CWorkbenchShell::CWorkbenchShell()
{
    connect(CApplicationManager::instance(), &CApplicationManager::signal_subServiceNum, this,
            &WorkbenchServices::signal_subServiceNum);
}

void CWorkbenchShell::registerWithShell()
{
    // A function-local static: the shell is built on the first call and kept to process exit, and
    // later calls register the same object again.
    static CWorkbenchShell shell;
    CShellServices::instance().workbench.setObject(&shell);
}

QWidget *CWorkbenchShell::applicationMainWidget()
{
    return ApplicationMainWidget::instance();
}

void CWorkbenchShell::showApplicationCenter()
{
    ApplicationMainWidget::openApplicationCenter();
}

void CWorkbenchShell::updateAppTip(const QString &code, bool tip)
{
    CApplicationManager::instance()->updateAppTip(code, tip);
}

void CWorkbenchShell::getRootTip(QString &code, bool &tip)
{
    CApplicationManager::instance()->getRootApplication(code, tip);
}

void CWorkbenchShell::loadApplicationFromDB()
{
    CApplicationManager::instance()->loadApplicationFromDB();
}
