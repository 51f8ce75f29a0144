#pragma once

#include "CServiceNumData.h"

#include <QObject>
#include <QString>

class QWidget;

// The applications workbench as the main window embeds and drives it. Until
// the workbench registers with CShellServices, its page stays empty, no
// application is ever new and no service account is found.
class WorkbenchServices : public QObject
{
    Q_OBJECT

public:
    ~WorkbenchServices() override = default;

    // The workbench panel, created on first use; null when there is none.
    virtual QWidget *applicationMainWidget() { return nullptr; }
    // The application centre dialog, brought up normal and active.
    virtual void showApplicationCenter() {}
    // Sets or clears the new-application mark of one application.
    virtual void updateAppTip(const QString &, bool) {}
    // The application whose mark waits to be seen (empty when none) and
    // whether its mark shows.
    virtual void getRootTip(QString &code, bool &tip)
    {
        code.clear();
        tip = false;
    }
    // Loads the stored applications; each service account among them is
    // announced as signal_subServiceNum.
    virtual void loadApplicationFromDB() {}

signals:
    void signal_subServiceNum(const CServiceNumData &serviceData);
};
