/*
 * Registers VoteOptionSelectInfo and lists of it as record meta types.
 */
#include "VoteOptionSelectInfo.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("VoteOptionSelectInfo", VoteOptionSelectInfo)
REGISTER_RECORD_METATYPE("QList<VoteOptionSelectInfo>", QList<VoteOptionSelectInfo>)
