#pragma once

#include <QString>

// One group chat as the client knows it.
class MucData
{
public:
    QString roomJid;
    QString ownerJid;
    // Reset together with noticeFlag2 by the global data's group-flag operation.
    bool ownerFlag = false;
    QString managerJid;
    // The group's member limit; a new group starts with the service's usual limit.
    int maxUsers = 1500;
    bool noticeFlag = true;
    bool noticeFlag2 = true;
};
