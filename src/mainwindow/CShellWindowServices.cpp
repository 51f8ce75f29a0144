#include "CShellWindowServices.h"

#include "CHostServices.h"
#include "GuidePage.h"

void CShellWindowServices::install()
{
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
