/*
 * Hands the quick-reply entry type to REGISTER_RECORD_METATYPE under its class name.
 */
#include "CstSrvQukRplyData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("CstSrvQukRplyData", CstSrvQukRplyData)
