#pragma once

#include "RecordMember.h"
#include "VoteOptionData.h"

#include <QList>
#include <QMetaType>
#include <QString>

// A new vote on its way from the launch form to the vote API.
class VoteCreateData
{
public:
    RECORD_MEMBER(qint64, endTime, EndTime, 0)
    RECORD_MEMBER(int, voteType, VoteType, 0)
    RECORD_MEMBER(qint8, voteResType, VoteResType, 0)
    RECORD_MEMBER(bool, sharingMode, SharingMode, false)
    RECORD_MEMBER(bool, anonYmous, AnonYmous, false)
    RECORD_MEMBER(QString, voteTitle, VoteTitle)
    // Not sent with the vote.
    RECORD_MEMBER(QString, reservedText, ReservedText)
    RECORD_MEMBER(qint8, voteSubType, VoteSubType, 0)
    RECORD_MEMBER(QList<VoteOptionData>, options, Options)
};

// The options as the create request sends them: an indented array of
// {"objectId", "title"} objects. An empty list gives "null\n", the text the
// vote API has always received for it.
QString voteOptionsJson(const QList<VoteOptionData> &options);

Q_DECLARE_METATYPE(VoteCreateData)
