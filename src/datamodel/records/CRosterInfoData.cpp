#include "CRosterInfoData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("QList<GroupData>", QList<GroupData>)
REGISTER_RECORD_METATYPE("CRosterInfoData", CRosterInfoData)
REGISTER_RECORD_METATYPE("GroupData", GroupData)
