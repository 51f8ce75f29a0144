#pragma once

#include "UserBaseData.h"

// One contact of the friend list.
class FriendData : public UserBaseData
{
};
