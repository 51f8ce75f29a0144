/*
 * Fills an agent notice from a history message: agtId for every type, then the keys of that type,
 * with types 201 and 202 also reading the visitor and agent objects.
 */
#include "AgentNoticeData.h"

#include "CJsonField.h"

void AgentNoticeData::readNotice(int type, const Json::Value &message)
{
    // Types 201 to 204 give kinds 0 to 3; any other type reads only agtId.
    kind = type - 201;
    agtId = CJsonField::text(message, "agtId");
    switch (type) {
    case 201:
        readVisitorAndAgent(message);
        break;
    case 202:
        wgN = CJsonField::text(message, "wgN");
        readVisitorAndAgent(message);
        break;
    case 203:
        clt = CJsonField::toInt(message, "clt");
        break;
    case 204:
        cdown = CJsonField::toInt(message, "cdown");
        idle = CJsonField::toInt(message, "idle");
        break;
    default:
        break;
    }
}

void AgentNoticeData::readVisitorAndAgent(const Json::Value &message)
{
    const Json::Value &visitor = CJsonField::member(message, "uv");
    const Json::Value &agent = CJsonField::member(message, "av");
    uvId = CJsonField::text(visitor, "id");
    uvName = CJsonField::text(visitor, "n");
    avId = CJsonField::text(agent, "id");
    avName = CJsonField::text(agent, "n");
}
