#pragma once

#include "DingFileData.h"
#include "RecordMember.h"

#include <QList>
#include <QString>
#include <QStringList>

// A reply to an urgent message as its toast shows it. Members named spare...
// are kept for the plug-ins that share the layout.
class DingReplyData
{
public:
    RECORD_MEMBER(QString, spareText1, SpareText1)
    // The urgent message the reply belongs to.
    RECORD_MEMBER(QString, sessionId, SessionId)
    RECORD_MEMBER(QString, replierJid, ReplierJid)
    // 1 is a voice reply.
    RECORD_MEMBER(int, type, Type, 0)
    // Handed on untouched when the user opens the urgent message from the
    // reply's toast.
    RECORD_MEMBER(int, lookupValue, LookupValue, 0)
    RECORD_MEMBER(QString, content, Content)
    // Empty: the toast shows the jid's display name.
    RECORD_MEMBER(QString, replierNickName, ReplierNickName)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    RECORD_MEMBER(DingFileData, audio, Audio)
    RECORD_MEMBER(QList<DingFileData>, picList, PicList)
    RECORD_MEMBER(QStringList, spareTexts, SpareTexts)
};
