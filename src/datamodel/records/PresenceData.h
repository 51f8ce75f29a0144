#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One user's presence as the organisation API reports it.
class PresenceData
{
public:
    // The desktop client's show state, from the server's show text: "away",
    // "xa", "dnd", "chat", and online for any other text or none.
    enum ePcShowType {
        PcShowOnline = 1,
        PcShowAway = 2,
        PcShowExtendedAway = 3,
        PcShowDoNotDisturb = 4,
        PcShowChat = 5,
    };

    RECORD_MEMBER(QString, userId, UserId)
    // 0 until the organisation API has reported a show state.
    RECORD_MEMBER(ePcShowType, pcShow, PcShow)
    // Passed along unchanged when the main window sets the user's own presence again.
    RECORD_MEMBER(int, presenceValue, PresenceValue)
    // 1 for an Android client online, 2 for an iOS client.
    RECORD_MEMBER(int, mobilePlatform, MobilePlatform)
    RECORD_MEMBER(QString, spareText, SpareText)
    RECORD_MEMBER(bool, spareFlag, SpareFlag, true)
    RECORD_MEMBER(int, spareInt, SpareInt)
};

Q_DECLARE_METATYPE(PresenceData::ePcShowType)
