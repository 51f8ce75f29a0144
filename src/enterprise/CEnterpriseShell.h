#pragma once

#include "EnterpriseRegisterServices.h"

// The enterprise registration as the main window reaches it: a new sign-up
// window each time it is asked, whose relogin request it passes on.
class CEnterpriseShell : public EnterpriseRegisterServices
{
    Q_OBJECT

public:
    // Registers one shell with the main window's services for the rest of
    // the process.
    static void registerWithShell();

    void showEnterpriseRegister(QWidget *parent) override;
};
