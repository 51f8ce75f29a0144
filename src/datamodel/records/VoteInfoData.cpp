/*
 * Registers VoteInfoData and lists of it as record meta types.
 */
#include "VoteInfoData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("VoteInfoData", VoteInfoData)
REGISTER_RECORD_METATYPE("QList<VoteInfoData>", QList<VoteInfoData>)
