/*
 * Hands the service-account row type to REGISTER_RECORD_METATYPE under its class name.
 */
#include "DBServiceData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("DBServiceData", DBServiceData)
