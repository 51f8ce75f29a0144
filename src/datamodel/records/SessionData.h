#pragma once

#include <QString>

// The synchronisation state of one chat session.
class SessionData
{
public:
    QString sessionId;
};
