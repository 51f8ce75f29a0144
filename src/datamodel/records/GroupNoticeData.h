/*
 * Holds a group system notice with one member per message key, filled by readNotice for the type
 * that isNoticeType accepts.
 */
#pragma once

#include "NoticeMemberData.h"
#include "RecordMember.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <json/value.h>

// A group system notice (history types 101 to 112).
class GroupNoticeData
{
    // The notice type, "101" to "112".
public:
    RECORD_MEMBER(QString, code, Code)
    RECORD_MEMBER(bool, sys, Sys)
    RECORD_MEMBER(QList<NoticeMemberData>, members, Members)
    RECORD_MEMBER(QString, quitId, QuitId)
    RECORD_MEMBER(QString, quitNick, QuitNick)
    RECORD_MEMBER(QString, subject, Subject)
    RECORD_MEMBER(QString, trId, TrId)
    RECORD_MEMBER(QString, trNick, TrNick)
    RECORD_MEMBER(bool, qr, Qr)
    RECORD_MEMBER(QString, shareId, ShareId)
    RECORD_MEMBER(QString, shareNick, ShareNick)
    RECORD_MEMBER(bool, vld, Vld)
    RECORD_MEMBER(bool, wm, Wm)
    RECORD_MEMBER(bool, spareFlag, SpareFlag)
    RECORD_MEMBER(bool, in, In)
    RECORD_MEMBER(bool, chd, Chd)
    RECORD_MEMBER(qint16, op, Op)
    RECORD_MEMBER(QStringList, spareTexts, SpareTexts)
    RECORD_MEMBER(int, cht, Cht)
    RECORD_MEMBER(int, chatOp, ChatOp)

public:
    // The bounds are inclusive: 100 and 113 give false, while 101 and 112 give true. Type 103
    // passes this check even though readNotice reads no keys for it beyond the code.
    static bool isNoticeType(int type) { return type >= 101 && type <= 112; }
    // Reads the keys of one notice type from a history message.
    void readNotice(int type, const Json::Value &message);
};
