#pragma once

#include <QString>

// The per-session switches: pinned to the top, notifications muted.
class SessionSettingData
{
public:
    QString sessionJid;
    bool isTop = false;
    bool isNotHint = false;
};
