#pragma once

#include "RecordMember.h"

#include <QString>

// The vote card of a chat message.
class VoteMessageData
{
public:
    bool getKind() const { return sharingMode; }
    void setKind(bool mode) { sharingMode = mode; }

    // False, the card unchanged, when body is no JSON.
    bool fromJson(const QString &body);
    QString toJson() const;

    RECORD_MEMBER(QString, fromUid, FromUid)
    RECORD_MEMBER(QString, fromName, FromName)
    RECORD_MEMBER(QString, voteTitle, VoteTitle)
    RECORD_MEMBER(QString, voteId, VoteId)
    // Off for a new vote sent to a chat; a shared vote keeps its own.
    RECORD_MEMBER(bool, sharingMode, SharingMode, false)
};
