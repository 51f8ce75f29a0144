#pragma once

#include <QString>

// One user's presence.
class PresenceData
{
public:
    QString userId;
};
