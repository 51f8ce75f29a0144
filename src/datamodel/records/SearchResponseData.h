#pragma once

#include "RecordMember.h"
#include "SearchUserData.h"

#include <QDate>
#include <QList>
#include <QString>

// What the directory search found of people: the users of a text search,
// and the photo and birthday rules that the search clients and the plug-ins
// apply to a person found.
class SearchResponseData
{
public:
    // Appends a user found and counts it.
    void addUser(const SearchUserData &user);

    // Keeps the photo name and derives the local head picture from it.
    void setHeadImage(const QString &name);
    // "yyyy-M-d"; stored in that form again, without leading zeros, with the
    // age on the given day (today by default).
    void setBirthday(const QString &text);
    void setBirthday(const QString &text, const QDate &today);

    RECORD_MEMBER_GETTER(QString, photoName, PhotoName)
    RECORD_MEMBER_GETTER(QString, localHeadPath, LocalHeadPath)
    RECORD_MEMBER_GETTER(QString, birthday, Birthday)
    RECORD_MEMBER_GETTER(QString, age, Age)
    // The users added so far; the count follows the list.
    RECORD_MEMBER_GETTER(int, userCount, UserCount, 0)
    RECORD_MEMBER_GETTER(QList<SearchUserData>, users, Users)
};
