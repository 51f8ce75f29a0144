#pragma once

#include "SkinServices.h"

// The skins as the main window reaches them: the loader it starts while it
// is built, and the skin window behind its skin button.
class CSkinShell : public SkinServices
{
public:
    // Registers one shell with the main window's services for the rest of
    // the process.
    static void registerWithShell();

    QThread *createDefaultDataThread() override;
    void showSkinChangeWidget() override;
};
