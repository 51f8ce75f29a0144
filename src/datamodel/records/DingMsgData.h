#pragma once

#include "DingAckData.h"
#include "DingFileData.h"
#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One urgent message: its text and parts, who has and has not acknowledged
// it, and its reply counters. The ...ToString/...FromString pairs are the
// text forms of the lists in the stored table; a ...FromString of an empty
// text changes nothing, and the list readers append rather than replace.
// Names holding "," or ":" do not survive the stored form: that part is
// skipped when read back.
class DingMsgData
{
public:
    QString fileListToString() const;
    void fileListFromString(const QString &text);
    QString picListToString() const;
    void picListFromString(const QString &text);
    // Only a voice message stores its voice part.
    QString audioToString() const;
    void audioFromString(const QString &text);
    QString ackListToString() const;
    void ackListFromString(const QString &text);
    // The users who have not acknowledged; reading replaces the list.
    QString userListToString() const;
    void userListFromString(const QString &text);

    // The two forms of the newest reply's time follow each other, so a
    // record loaded from its stored text has the number as well.
    void setNewReplyTimeText(const QString &text);
    void setNewReplyTime(qint64 replyTime);

    // Members named spare... are kept for the plug-ins that share the layout.
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, sessionId, SessionId)
    RECORD_MEMBER(QString, createrJid, CreaterJid)
    // 1 is a voice message.
    RECORD_MEMBER(int, type, Type, 0)
    // The newest reply, and the newest one the user has read.
    RECORD_MEMBER(qint64, maxSeq, MaxSeq, 0)
    RECORD_MEMBER(qint64, readSeq, ReadSeq, 0)
    RECORD_MEMBER(QString, msgContent, MsgContent)
    RECORD_MEMBER(QString, createrNickName, CreaterNickName)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(QString, time, Time)
    RECORD_MEMBER(QString, updateTime, UpdateTime)
    RECORD_MEMBER(qint64, spareNumber, SpareNumber, 0)
    // The user received the message rather than sent it.
    RECORD_MEMBER(bool, isRecv, IsRecv, false)
    RECORD_MEMBER(bool, isMyAckFlag, IsMyAckFlag, false)
    // Filled by ackListFromString, in the order of the acknowledgements.
    RECORD_MEMBER(QStringList, ackUserIds, AckUserIds)
    RECORD_MEMBER(QStringList, unAckUserIdList, UnAckUserIdList)
    RECORD_MEMBER_GETTER(QString, newReplyTimeText, NewReplyTimeText)
    RECORD_MEMBER_GETTER(qint64, newReplyTime, NewReplyTime, 0)
    RECORD_MEMBER(DingFileData, audio, Audio)
    RECORD_MEMBER(QList<DingFileData>, fileList, FileList)
    RECORD_MEMBER(QList<DingFileData>, picList, PicList)
    RECORD_MEMBER(QList<DingAckData>, ackList, AckList)
    RECORD_MEMBER(QStringList, operatorIds, OperatorIds)
    RECORD_MEMBER(QString, pcLink, PcLink)
    RECORD_MEMBER(QList<qint64>, spareNumbers, SpareNumbers)
    // The user is mentioned.
    RECORD_MEMBER(bool, isAtMyFlag, IsAtMyFlag, false)
    RECORD_MEMBER(bool, category, Category, false)
    // The user has replied.
    RECORD_MEMBER(bool, replied, Replied, false)
};

Q_DECLARE_METATYPE(DingMsgData)
