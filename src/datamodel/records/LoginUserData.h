#pragma once

#include "UserBaseData.h"

// The signed-in user's own contact record.
class LoginUserData : public UserBaseData
{
};
