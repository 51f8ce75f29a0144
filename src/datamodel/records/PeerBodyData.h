#pragma once

#include "CBodyJson.h"
#include "RecordMember.h"

#include <QString>

// Small bodies whose message types the chat plug-ins choose; this program
// only carries them. Readers return false, the record unchanged, on a body
// that is not JSON or a key of the wrong kind.

class LinkBodyData
{
public:
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QString, picture, Picture)
    RECORD_MEMBER(QString, link, Link)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<LinkBodyData> &keys();
};

class IdNameBodyData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<IdNameBodyData> &keys();
};

class IdDescBodyData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, description, Description)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<IdDescBodyData> &keys();
};

class AgentSessionBodyData
{
public:
    RECORD_MEMBER(QString, agentSessionId, AgentSessionId)

public:
    bool fromJson(const QString &body);
    QString toJson() const;

private:
    static const CBodyKeys<AgentSessionBodyData> &keys();
};
