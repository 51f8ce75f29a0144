#pragma once

#include "RecordMember.h"

#include <QString>

#include <json/value.h>

// A customer-service agent notice (history types 201 to 204).
class AgentNoticeData
{
public:
    RECORD_MEMBER(QString, agtId, AgtId)
    RECORD_MEMBER(QString, wgN, WgN)
    RECORD_MEMBER(QString, spareText, SpareText)
    // The visitor ("uv") and the agent ("av").
    RECORD_MEMBER(QString, uvId, UvId)
    RECORD_MEMBER(QString, uvName, UvName)
    RECORD_MEMBER(QString, avId, AvId)
    RECORD_MEMBER(QString, avName, AvName)
    RECORD_MEMBER(int, clt, Clt)
    // 0 to 3 for the types 201 to 204.
    RECORD_MEMBER(int, kind, Kind)
    RECORD_MEMBER(QString, extraText, ExtraText)
    RECORD_MEMBER(int, cdown, Cdown)
    RECORD_MEMBER(int, idle, Idle)
    RECORD_MEMBER(bool, spareFlag, SpareFlag)

public:
    static bool isNoticeType(int type) { return type >= 201 && type <= 204; }
    // Reads the keys of one notice type from a history message.
    void readNotice(int type, const Json::Value &message);

private:
    void readVisitorAndAgent(const Json::Value &message);
};
