#pragma once

#include "CBodyJson.h"
#include "RecordMember.h"

#include <QList>
#include <QString>

// Bodies that a chat message carries decoded beside its text: errors,
// friend and group requests, typed requests and references. The chat
// plug-ins write them; this program reads them (and writes references).
// Readers return false, the record unchanged, on a body that is not JSON or
// a key of the wrong kind.

class ErrorBodyData
{
    // Given as a number or as its text; other text reads as 0.
public:
    RECORD_MEMBER(int, errCode, ErrCode)
    RECORD_MEMBER(QString, message, Message)

public:
    bool fromJson(const QString &body);

private:
    static const CBodyKeys<ErrorBodyData> &keys();
};

class RequestBodyData
{
public:
    RECORD_MEMBER(QString, reqId, ReqId)
    RECORD_MEMBER(QString, p, P)
    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, cpn, Cpn)
    RECORD_MEMBER(QString, rs, Rs)
    // Not in the body; a read starts it over at 0.
    RECORD_MEMBER(int, status, Status)
    RECORD_MEMBER(int, au, Au)

public:
    bool fromJson(const QString &body);

private:
    static const CBodyKeys<RequestBodyData> &keys();
};

class RoomRequestMember
{
public:
    RECORD_MEMBER(QString, id, Id)
    // HTML-escaped, as shown.
    RECORD_MEMBER(QString, name, Name)

private:
    friend class RoomRequestBodyData;
    static const CBodyKeys<RoomRequestMember> &keys();
};

// The texts "s", "rn" and "info" and the members' names are kept
// HTML-escaped, since they come from other users and are shown as they are.
class RoomRequestBodyData
{
public:
    RECORD_MEMBER(QString, s, S)
    RECORD_MEMBER(QString, sid, Sid)
    RECORD_MEMBER(QString, rs, Rs)
    RECORD_MEMBER(QString, rn, Rn)
    RECORD_MEMBER(QString, rid, Rid)
    RECORD_MEMBER(QString, info, Info)
    RECORD_MEMBER(QList<RoomRequestMember>, members, Members)
    // The members' names joined by "、" and their ids by ",".
    RECORD_MEMBER(QString, memberNames, MemberNames)
    RECORD_MEMBER(int, st, St)
    RECORD_MEMBER(bool, hsy, Hsy)
    RECORD_MEMBER(QString, memberIds, MemberIds)
    RECORD_MEMBER(QString, reqId, ReqId)
    RECORD_MEMBER(QString, auName, AuName)
    RECORD_MEMBER(QString, auId, AuId)
    RECORD_MEMBER(int, sc, Sc)

public:
    // The members of the body are appended to those held.
    bool fromJson(const QString &body);

private:
    static const CBodyKeys<RoomRequestBodyData> &keys();
    void appendMember(const RoomRequestMember &member);
};

// "tp" 1 carries "t" and "c"; "tp" 2 a request from a user.
class TypedRequestBodyData
{
public:
    RECORD_MEMBER(int, tp, Tp)
    RECORD_MEMBER(QString, t, T)
    RECORD_MEMBER(QString, c, C)
    RECORD_MEMBER(QString, uid, Uid)
    RECORD_MEMBER(QString, n, N)
    // The "c" of a type-2 request.
    RECORD_MEMBER(QString, c2, C2)
    RECORD_MEMBER(QString, p, P)
    RECORD_MEMBER(QString, reqId, ReqId)
    RECORD_MEMBER(QString, type, Type)
    // Not in the body; 2 once a type-2 request was read.
    RECORD_MEMBER(int, state, State)

public:
    bool fromJson(const QString &body);

private:
    static const CBodyKeys<TypedRequestBodyData> &titleKeys();
    static const CBodyKeys<TypedRequestBodyData> &requestKeys();
};

class ReferenceBodyData
{
    // Taken from "mId" when the body has no "rId".
public:
    RECORD_MEMBER(QString, rId, RId)
    RECORD_MEMBER(QString, rN, RN)
    RECORD_MEMBER(QString, s, S)
    RECORD_MEMBER(QString, r, R)
    // Read but never written.
    RECORD_MEMBER(int, tp, Tp)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<ReferenceBodyData> &keys();
};
