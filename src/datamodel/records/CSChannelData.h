#pragma once

#include <QString>

// One customer-service channel of a service account.
class CSChannelData
{
public:
    QString channelId;
};
