/*
 * Hands the feed response record and its list form to REGISTER_RECORD_METATYPE.
 */
#include "DynamicResponseData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("DynamicResponseData", DynamicResponseData)
REGISTER_RECORD_METATYPE("QList<DynamicResponseData>", QList<DynamicResponseData>)
