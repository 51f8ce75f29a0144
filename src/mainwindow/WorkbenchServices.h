#pragma once

#include <QString>

class QWidget;

// The applications workbench as the main window embeds and drives it. Until
// the workbench registers with CShellServices, its page stays empty.
class WorkbenchServices
{
public:
    virtual ~WorkbenchServices() = default;

    // The workbench panel, created on first use; null when there is none.
    virtual QWidget *applicationMainWidget() { return nullptr; }
    // The application centre dialog, brought up normal and active.
    virtual void showApplicationCenter() {}
    // Sets or clears the new-application mark of one application.
    virtual void updateAppTip(const QString &, bool) {}
};
