#pragma once

#include <QString>

// One service account.
class CServiceNumData
{
public:
    // The account's code, the key under which accounts are cached.
    QString iServiceCode;
};
