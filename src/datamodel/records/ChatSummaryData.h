#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One entry of the customer-service chat-summary catalogue, a tree of groups
// and entries linked by their parents' ids.
class ChatSummaryData
{
public:
    RECORD_MEMBER(QString, chatsumId, ChatsumId)
    // A group rather than an entry.
    RECORD_MEMBER(bool, chatsumIsGrp, ChatsumIsGrp, false)
    RECORD_MEMBER(QString, chatsumName, ChatsumName)
    // The summary text of an entry.
    RECORD_MEMBER(QString, chatsumCont, ChatsumCont)
    // The parent group's id.
    RECORD_MEMBER(QString, chatsumPId, ChatsumPId)
};

Q_DECLARE_METATYPE(ChatSummaryData)
