#pragma once

class QThread;

// The skin subsystem's parts that the main window starts or shows. Until the
// subsystem registers with CShellServices, no loader runs (the built-in
// green skin stays the only one) and no skin window opens.
class SkinServices
{
public:
    virtual ~SkinServices() = default;

    // A new loader of the built-in and packed themes and bubble sets, not
    // started; the caller starts it and lets it delete itself when finished.
    virtual QThread *createDefaultDataThread() { return nullptr; }
    // The skin window, created on first use: brought up normal and active.
    virtual void showSkinChangeWidget() {}
};
