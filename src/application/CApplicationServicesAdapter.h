#pragma once

#include "ApplicationServices.h"

class CApplicationManager;

// The application manager as the main program's event handler reaches it:
// records and removals announced over the bus, and the menu names a
// plug-in asks for.
class CApplicationServicesAdapter : public ApplicationServices
{
public:
    explicit CApplicationServicesAdapter(CApplicationManager *manager);

    // Registers the program's manager with CHostServices; the manager, and
    // its thread, are made on the first event that needs them.
    static void install();

    void applyApplication(const CApplicationData &app) override;
    void removeApplication(const QString &appCode) override;
    QMap<QString, QString> getAppValueMap() const override;

private:
    CApplicationManager *m_manager;
};
