/*
 * Passes the bus's record and removal calls, and the menu-name query, straight through to one
 * application manager.
 */
#include "CApplicationServicesAdapter.h"

#include "CApplicationManager.h"
#include "CHostServices.h"

CApplicationServicesAdapter::CApplicationServicesAdapter(CApplicationManager *manager)
    : m_manager(manager)
{
}

void CApplicationServicesAdapter::install()
{
    CHostServices::instance().applications.set([]() -> ApplicationServices * {
        // This function-local static is built on the factory's first call only, so the manager is
        // made then, and every later call returns the same adapter.
        static CApplicationServicesAdapter adapter(CApplicationManager::instance());
        return &adapter;
    });
}

void CApplicationServicesAdapter::applyApplication(const CApplicationData &app)
{
    m_manager->updateApplicationSilent(app);
}

void CApplicationServicesAdapter::removeApplication(const QString &appCode)
{
    m_manager->deleteApplication(appCode);
}

QMap<QString, QString> CApplicationServicesAdapter::getAppValueMap() const
{
    return m_manager->getMenuNameMap();
}
