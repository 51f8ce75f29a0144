#pragma once

#include "RecordMember.h"

#include <QString>

// The content records of the favourite kinds other than feed posts.

// A service-account article.
class FavoriteServiceContent
{
public:
    RECORD_MEMBER(QString, iServiceCode, IServiceCode)
    RECORD_MEMBER(QString, serviceName, ServiceName)
    RECORD_MEMBER(QString, serviceIcon, ServiceIcon)
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QString, content, Content)
    RECORD_MEMBER(QString, img, Img)
    // The hyperlink, the PC link and the mobile link.
    RECORD_MEMBER(QString, hlink, Hlink)
    RECORD_MEMBER(QString, plink, Plink)
    RECORD_MEMBER(QString, mlink, Mlink)
    RECORD_MEMBER(bool, se, Se)
};

// A chat message.
class FavoriteChatContent
{
public:
    // The message type; the body is in that type's format.
    RECORD_MEMBER(int, subType, SubType)
    RECORD_MEMBER(QString, body, Body)
    RECORD_MEMBER(QString, requestId, RequestId)
    // The sender.
    RECORD_MEMBER(QString, creater, Creater)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)
    RECORD_MEMBER(QString, nickName, NickName)
    RECORD_MEMBER(QString, photoName, PhotoName)
};

// A web link.
class FavoriteWebContent
{
public:
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QString, img, Img)
    RECORD_MEMBER(QString, hlk, Hlk)
    RECORD_MEMBER(QString, creater, Creater)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)
    RECORD_MEMBER(QString, nickName, NickName)
    RECORD_MEMBER(QString, photoName, PhotoName)
};
