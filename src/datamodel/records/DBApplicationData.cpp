/*
 * Hands both application-row types to REGISTER_RECORD_METATYPE, each under its class name.
 */
#include "DBApplicationData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("DBApplicationData", DBApplicationData)
REGISTER_RECORD_METATYPE("DBApplicationDataNew", DBApplicationDataNew)
