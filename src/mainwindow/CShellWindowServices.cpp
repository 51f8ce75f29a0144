/*
 * Registers one static instance with the host services and forwards two requests to singleton side
 * windows.
 */
#include "CShellWindowServices.h"

#include "CHostServices.h"
#include "GuidePage.h"
#include "MainWindowWarn.h"

void CShellWindowServices::install()
{
    // Static, so the pointer handed to the host stays valid for the whole process.
    static CShellWindowServices services;
    CHostServices::instance().mainWindow.setObject(&services);
}

void CShellWindowServices::showGuidePage()
{
    GuidePage *guide = GuidePage::instance();
    // A guide without pictures has already closed itself.
    if (guide->getPageCount() > 0)
        guide->show();
}

void CShellWindowServices::showContactWarning(const QString &contactId, bool flag)
{
    MainWindowWarn::instance()->showFiredPage(contactId, flag);
}
