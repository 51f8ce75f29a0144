#pragma once

#include "RecordMember.h"
#include "UserBaseData.h"

#include <QString>

// The signed-in user's own profile, kept by the global data object.
// Copying keeps only the base part (by its copy rule); assignment copies all.
class LoginUserData : public UserBaseData
{
public:
    LoginUserData() = default;
    LoginUserData(const LoginUserData &other);
    LoginUserData &operator=(const LoginUserData &other) = default;
    ~LoginUserData() = default;

    RECORD_MEMBER(QString, loginText1, LoginText1)
    RECORD_MEMBER(QString, loginText2, LoginText2)
};
