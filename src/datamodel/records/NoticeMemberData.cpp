/*
 * Reads notice members from JSON. Each member takes its id, n and p as text and its s number, and
 * spareNumber is reset to 0. A list is built from an array, and entries with an empty id are
 * dropped.
 */
#include "NoticeMemberData.h"

#include "CJsonField.h"

void NoticeMemberData::parseJson(const Json::Value &json)
{
    id = CJsonField::text(json, "id");
    n = CJsonField::text(json, "n");
    p = CJsonField::text(json, "p");
    const Json::Value &sValue = CJsonField::member(json, "s");
    // s is set only for an integral or boolean value. For any other kind it keeps what it held
    // before, which is 0 on a fresh record.
    if (sValue.isIntegral() || sValue.isBool())
        s = CJsonField::asInt(sValue);
    spareNumber = 0;
}

QList<NoticeMemberData> NoticeMemberData::parseList(const Json::Value &array)
{
    QList<NoticeMemberData> members;
    if (!array.isArray())
        return members;
    for (const Json::Value &element : array) {
        NoticeMemberData member;
        member.parseJson(element);
        if (!member.id.isEmpty())
            members.append(member);
    }
    return members;
}
