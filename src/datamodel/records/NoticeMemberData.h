#pragma once

#include "RecordMember.h"

#include <QList>
#include <QString>

#include <json/value.h>

// One member named in a group system notice.
class NoticeMemberData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, n, N)
    RECORD_MEMBER(QString, p, P)
    RECORD_MEMBER(QString, spareText, SpareText)
    RECORD_MEMBER(int, s, S)
    RECORD_MEMBER(int, spareNumber, SpareNumber)
    RECORD_MEMBER(QString, extraText, ExtraText)

public:
    void parseJson(const Json::Value &json);
    // The members of a JSON array, in order, without those lacking an id.
    static QList<NoticeMemberData> parseList(const Json::Value &array);
};
