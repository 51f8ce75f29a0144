/*
 * Hands the timeline request enum to REGISTER_RECORD_METATYPE under its qualified name.
 */
#include "DynamicRequestData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("DynamicRequestData::DynamicReqType", DynamicRequestData::DynamicReqType)
