#pragma once

#include "LauncherServices.h"

// Starts nothing and ends nothing, so that a window test which leads to a
// sign-out or an exit goes on running; it only counts.
class CQuietLauncher : public LauncherServices
{
public:
    bool startDetached(const QString &, const QStringList &) override
    {
        ++starts;
        return true;
    }
    void quit() override { ++quits; }

    int starts = 0;
    int quits = 0;
};
