#pragma once

#include "RecordMember.h"
#include "VoteOptionData.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One vote as the vote API returns it in lists and details.
class VoteInfoData
{
public:
    RECORD_MEMBER(qint64, endTime, EndTime, 0)
    RECORD_MEMBER(qint64, createTime, CreateTime, 0)
    RECORD_MEMBER(int, voteType, VoteType, 0)
    RECORD_MEMBER(bool, sharingMode, SharingMode, false)
    RECORD_MEMBER(int, partakeNum, PartakeNum, 0)
    RECORD_MEMBER(QString, voteTitle, VoteTitle)
    RECORD_MEMBER(QString, voteId, VoteId)
    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, userName, UserName)
    RECORD_MEMBER(qint8, voteSubType, VoteSubType, 0)
    RECORD_MEMBER(qint8, voteResType, VoteResType, 0)
    // 3 marks a deleted vote.
    RECORD_MEMBER(int, voteStatus, VoteStatus, 0)
    // Never read from JSON; travels with the record.
    RECORD_MEMBER(qint64, reservedNumber, ReservedNumber, 0)
    RECORD_MEMBER(qint8, code, Code, 0)
    RECORD_MEMBER(bool, userSubStatus, UserSubStatus, false)
    RECORD_MEMBER(QString, companyCode, CompanyCode)
    RECORD_MEMBER(int, voteNum, VoteNum, 0)
    RECORD_MEMBER(bool, anonYmous, AnonYmous, false)
    RECORD_MEMBER(QList<VoteOptionData>, sublist, Sublist)
};

Q_DECLARE_METATYPE(VoteInfoData)
