/*
 * Registers SessionData and its list type under these names for Qt variants.
 */
#include "SessionData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("SessionData", SessionData)
REGISTER_RECORD_METATYPE("QList<SessionData>", QList<SessionData>)
