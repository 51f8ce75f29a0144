#pragma once

#include "RecordMember.h"

#include <QString>
#include <QStringList>

// The conference data that the engine sends as the content of an
// invitation, a member update or a status update. Fields the engine left
// out, or sent with another type, stay empty (or 0).
class QuellinConfContentData
{
public:
    // The inviting or acting member.
    RECORD_MEMBER(QString, from, From)
    // The conference's member ids, non-empty texts only.
    RECORD_MEMBER(QStringList, conventioneer, Conventioneer)
    RECORD_MEMBER(QString, confId, ConfId)
    // Milliseconds since 1970-01-01 UTC; 0 when not reported.
    RECORD_MEMBER(qint64, createTime, CreateTime, 0)
};
