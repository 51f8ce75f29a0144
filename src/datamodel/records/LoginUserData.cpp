/*
 * Copy construction passes on only the UserBaseData part, so both login texts of a copy keep their
 * defaults.
 */
#include "LoginUserData.h"

LoginUserData::LoginUserData(const LoginUserData &other)
    : UserBaseData(other)
{
}
