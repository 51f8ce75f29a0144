#pragma once

// The window that offers the mobile client for download, created on first
// use by its subsystem. Until it registers with CShellServices, asking for
// it shows nothing.
class MobileDownloadServices
{
public:
    virtual ~MobileDownloadServices() = default;

    // Brings the window up, normal and active.
    virtual void showMobileDownUrl() {}
};
