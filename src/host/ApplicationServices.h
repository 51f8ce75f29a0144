#pragma once

#include "CApplicationData.h"

#include <QMap>
#include <QString>

// What the main program's event handler asks of the applications workbench.
// The workbench implements it and registers with CHostServices; until it
// does, this base does nothing and answers an empty table.
class ApplicationServices
{
public:
    virtual ~ApplicationServices() = default;

    virtual void applyApplication(const CApplicationData &) {}
    virtual void removeApplication(const QString &) {}
    virtual QMap<QString, QString> getAppValueMap() const { return {}; }
};
