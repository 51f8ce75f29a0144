#pragma once

#include "MainWindowServices.h"

// What the main window's library answers for the main program's event
// handler and start-up. It has the side windows that need no main window:
// the first-run guide and the departed-colleague notice. Every other request
// still reaches the inert base.
class CShellWindowServices : public MainWindowServices
{
public:
    // Registers the one instance with the host's services.
    static void install();

    void showGuidePage() override;
    void showContactWarning(const QString &contactId, bool flag) override;
};
