#pragma once

#include "RecordMember.h"

#include <QDate>
#include <QString>

// A person found by the directory search: the photo and birthday rules that
// the search clients and the plug-ins apply to it.
class SearchResponseData
{
public:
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
};
