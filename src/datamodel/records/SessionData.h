#pragma once

#include "RecordMember.h"
#include "SeqRange.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The synchronisation state of one chat session: which sequence numbers were
// deleted or read here and on the server, and the session's bounds. One row
// of the session table; range lists are stored in their text form.
class SessionData
{
public:
    RECORD_MEMBER(QString, sessionId, SessionId)
    RECORD_MEMBER(QList<SeqRange>, localDelete, LocalDelete)
    RECORD_MEMBER(QList<SeqRange>, serverDelete, ServerDelete)
    RECORD_MEMBER(QList<SeqRange>, localRead, LocalRead)
    RECORD_MEMBER(QList<SeqRange>, serverRead, ServerRead)
    RECORD_MEMBER(QList<SeqRange>, localReadStatus, LocalReadStatus)
    RECORD_MEMBER(QList<SeqRange>, serverReadStatus, ServerReadStatus)
    RECORD_MEMBER(qint64, archSeq, ArchSeq)
    RECORD_MEMBER(qint64, startSeq, StartSeq)
    RECORD_MEMBER(qint64, endSeq, EndSeq)
    RECORD_MEMBER(qint64, maxSeq, MaxSeq)
    // The table's remaining columns; carried along, read by nobody here.
    RECORD_MEMBER(QString, noticeId, NoticeId)
    RECORD_MEMBER(QList<SeqRange>, recall, Recall)
    RECORD_MEMBER(QString, atList, AtList)
    RECORD_MEMBER(bool, noticeStatus, NoticeStatus)
    RECORD_MEMBER(bool, spareFlag, SpareFlag)
};

Q_DECLARE_METATYPE(SessionData)
