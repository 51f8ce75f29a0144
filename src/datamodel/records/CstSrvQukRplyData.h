#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One entry of a customer-service quick-reply catalogue, a tree of groups and
// replies linked by their parents' ids.
class CstSrvQukRplyData
{
public:
    RECORD_MEMBER(QString, quikrplyId, QuikrplyId)
    // A group rather than a reply.
    RECORD_MEMBER(bool, quikrplyIsGrp, QuikrplyIsGrp, false)
    RECORD_MEMBER(QString, quikrplyName, QuikrplyName)
    // The reply text of an entry.
    RECORD_MEMBER(QString, quikrplyCont, QuikrplyCont)
    // The parent group's id.
    RECORD_MEMBER(QString, quikrplyPId, QuikrplyPId)
};

Q_DECLARE_METATYPE(CstSrvQukRplyData)
