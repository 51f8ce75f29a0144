#pragma once

#include "WorkbenchServices.h"

// The workbench as the main window reaches it: the panel it embeds, the
// application centre, the tips and the stored applications, all answered by
// the workbench's panel and its application manager.
class CWorkbenchShell : public WorkbenchServices
{
    Q_OBJECT

public:
    CWorkbenchShell();

    // Registers one shell with the main window's services for the rest of
    // the process.
    static void registerWithShell();

    QWidget *applicationMainWidget() override;
    void showApplicationCenter() override;
    void updateAppTip(const QString &code, bool tip) override;
    void getRootTip(QString &code, bool &tip) override;
    void loadApplicationFromDB() override;
};
