#include "CRosterInfoData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("QList<GroupData>", QList<GroupData>)
REGISTER_RECORD_METATYPE("CRosterInfoData", CRosterInfoData)
// The name the roster signals spell the list with.
REGISTER_RECORD_METATYPE("GroupInfoList", GroupInfoList)
REGISTER_RECORD_METATYPE("GroupData", GroupData)
