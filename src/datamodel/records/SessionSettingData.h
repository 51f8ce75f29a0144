#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// The per-session switches: pinned to the top, notifications muted.
class SessionSettingData
{
public:
    RECORD_MEMBER(QString, sessionJid, SessionJid)
    RECORD_MEMBER(bool, isTop, IsTop)
    RECORD_MEMBER(bool, isNotHint, IsNotHint)
};

Q_DECLARE_METATYPE(SessionSettingData)
