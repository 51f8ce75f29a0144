#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// Where and how a user is signed in.
class UserResourceData
{
public:
    // Taken by the profile client from its own request.
    RECORD_MEMBER(QString, requestValue, RequestValue)
    RECORD_MEMBER(QString, userIp, UserIp)
    RECORD_MEMBER(QString, userAddress, UserAddress)
    RECORD_MEMBER(QString, systemName, SystemName)
    RECORD_MEMBER(QString, fromUrl, FromUrl)
    RECORD_MEMBER(QString, workGroupName, WorkGroupName)
};

Q_DECLARE_METATYPE(UserResourceData)
