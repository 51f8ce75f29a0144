#pragma once

#include "RecordMember.h"

#include <QString>

// The user's cloud-disk identity. The main program keeps one for the
// plug-ins; the server's query fills the last three, as decimal texts.
class CloudUserData
{
public:
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(QString, imFolderId, ImFolderId)
    RECORD_MEMBER(QString, rootId, RootId)
    // Empty until the server has answered once.
    RECORD_MEMBER(QString, userId, UserId)
};
