#pragma once

#include "AgentNoticeData.h"
#include "GroupNoticeData.h"
#include "RecordMember.h"
#include "ServiceContentData.h"

#include <QMetaType>
#include <QString>

#include <json/value.h>

// One message of a session's history as the server stores it.
class ServerMessageData
{
public:
    RECORD_MEMBER(QString, sid, Sid)
    // The sender and its resource.
    RECORD_MEMBER(QString, ctr, Ctr)
    RECORD_MEMBER(QString, ctrRsc, CtrRsc)
    RECORD_MEMBER(qint64, ct, Ct)
    RECORD_MEMBER(qint64, seq, Seq)
    RECORD_MEMBER(QString, mid, Mid)
    RECORD_MEMBER(bool, bar, Bar)
    RECORD_MEMBER(QString, bd, Bd)
    RECORD_MEMBER(QString, ats, Ats)
    RECORD_MEMBER(QString, ctrNn, CtrNn)
    RECORD_MEMBER(int, subtp, Subtp)
    RECORD_MEMBER(qint64, arc, Arc)
    // The message type as decimal text.
    RECORD_MEMBER(QString, tp, Tp)
    RECORD_MEMBER(GroupNoticeData, notice, Notice)
    RECORD_MEMBER(ServiceContentData, service, Service)
    RECORD_MEMBER(AgentNoticeData, agentNotice, AgentNotice)
    // Forwarded: only the body is read, whatever the type.
    RECORD_MEMBER(bool, fw, Fw)
    RECORD_MEMBER(bool, spareFlag, SpareFlag)
    RECORD_MEMBER(QString, tid, Tid)
    RECORD_MEMBER(QString, tn, Tn)
    RECORD_MEMBER(QString, sc, Sc)
    RECORD_MEMBER(int, fm, Fm)

public:
    // Fills the record from one message of the history API's answer. Keys
    // of the wrong type read as empty, 0 or false.
    void parseJson(const Json::Value &json);

private:
    void readHeader(const Json::Value &json);
    void readBody(const Json::Value &json);
    void readGroupChat(const Json::Value &json);
    void readService(const Json::Value &json);
};

Q_DECLARE_METATYPE(ServerMessageData)
