#pragma once

#include "CDiskSpace.h"
#include "CFullScreenCheck.h"
#include "CIdleTime.h"
#include "CScreenDpi.h"
#include "CTaskbarAlert.h"

#include <optional>

// Test doubles for the platform probes: each answers whatever the test sets.
// Install one with the probe's setBackend(&fake); setBackend(nullptr) restores
// the system's answer.

class FakeIdleTime final : public CIdleTime::Backend
{
public:
    int idleSeconds() override { return seconds; }
    int seconds = 125;
};

class FakeFullScreenCheck final : public CFullScreenCheck::Backend
{
public:
    bool isFullScreenAppActive() override { return fullScreen; }
    bool fullScreen = true;
};

class FakeDiskSpace final : public CDiskSpace::Backend
{
public:
    std::optional<qint64> freeBytes(const QString &) override { return bytes; }
    std::optional<qint64> bytes;
};

class FakeScreenDpi final : public CScreenDpi::Backend
{
public:
    int logicalDpi() override { return dpi; }
    int dpi = 96;
};

// Counts the flashes and keeps the window of the last one.
class FakeTaskbarAlert final : public CTaskbarAlert::Backend
{
public:
    void alert(QWindow *window) override
    {
        ++alerts;
        lastWindow = window;
    }
    int alerts = 0;
    QWindow *lastWindow = nullptr;
};
