/*
 * Registers the show-type enum under its qualified name, so it can travel in QVariant.
 */
#include "PresenceData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("PresenceData::ePcShowType", PresenceData::ePcShowType)
