/*
 * Reads one history message from JSON: a shared header first, then the fields chosen by the
 * numeric "tp". A forwarded message reads only its body and service code. Types 1, 2 and 3 read
 * the body plus, in turn, the bar flag, group-chat fields or service fields. Group and agent
 * notice types go to their notice records, and 301 to 304 read just the body. Any other type keeps
 * only the header.
 */
#include "ServerMessageData.h"

#include "CJsonField.h"

void ServerMessageData::parseJson(const Json::Value &json)
{
    // tp keeps the number as decimal text, so a missing or wrongly typed key is stored as "0".
    const int type = CJsonField::toInt(json, "tp");
    tp = QString::number(type);
    readHeader(json);
    // fw is set by readHeader, so the header must be read before this test.
    if (fw) {
        readBody(json);
        service.setSc(CJsonField::text(json, "sc"));
        // A forwarded message counts as service type 0. The status JSON then carries no business
        // code or status.
        service.setSrvType(0);
        return;
    }

    if (type == 1) {
        bar = CJsonField::toBool(json, "bar");
        readBody(json);
        // The service code is replaced only when "sc" is present; otherwise service keeps what it
        // held.
        if (!CJsonField::member(json, "sc").isNull())
            service.setSc(CJsonField::text(json, "sc"));
    } else if (type == 2) {
        readGroupChat(json);
    } else if (type == 3) {
        readBody(json);
        readService(json);
    } else if (GroupNoticeData::isNoticeType(type)) {
        // The system session repeats the chat-setting notices of every group.
        if (type == 112 && sid.endsWith(QLatin1String("_system")))
            return;
        // Notices from the system session fall through to here for every notice type except 112.
        notice.readNotice(type, json);
    } else if (AgentNoticeData::isNoticeType(type)) {
        agentNotice.readNotice(type, json);
    } else if (type >= 301 && type <= 304) {
        // These types are read for their body alone.
        readBody(json);
    }
}

void ServerMessageData::readHeader(const Json::Value &json)
{
    // The header's sc is stored here. Some types copy "sc" into service as well.
    sid = CJsonField::text(json, "sid");
    ctr = CJsonField::text(json, "ctr");
    ctrRsc = CJsonField::text(json, "ctrRsc");
    ct = CJsonField::toInt64(json, "ct");
    ctrNn = CJsonField::text(json, "ctrNn");
    seq = CJsonField::toInt64(json, "seq");
    mid = CJsonField::text(json, "mid");
    fw = CJsonField::toBool(json, "fw");
    fm = CJsonField::toInt(json, "fm");
    sc = CJsonField::text(json, "sc");
}

void ServerMessageData::readBody(const Json::Value &json)
{
    subtp = CJsonField::toInt(json, "subtp");
    bd = CJsonField::text(json, "bd");
}

void ServerMessageData::readGroupChat(const Json::Value &json)
{
    readBody(json);
    ats = CJsonField::text(json, "ats");
    arc = CJsonField::toInt64(json, "arc");
    // tid and tn are read only when "tid" is present; otherwise both keep their previous values.
    if (!CJsonField::member(json, "tid").isNull()) {
        tid = CJsonField::text(json, "tid");
        tn = CJsonField::text(json, "tn");
    }
}

void ServerMessageData::readService(const Json::Value &json)
{
    service.setSc(CJsonField::text(json, "sc"));
    service.setFd(CJsonField::toBool(json, "fd"));
    service.setSe(CJsonField::toBool(json, "se"));
    service.setTitle(CJsonField::text(json, "tt"));
    service.setSrvType(CJsonField::toInt(json, "srv"));
    // Business code and status apply only to a nonzero service type, which matches
    // toServiceStatusJson writing them only then.
    if (service.getSrvType() != 0) {
        service.setBusinessCode(CJsonField::text(json, "bc"));
        service.setStatus(CJsonField::toInt(json, "st"));
    }
}
