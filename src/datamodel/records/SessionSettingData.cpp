/*
 * Registers SessionSettingData under this name for use in Qt variants.
 */
#include "SessionSettingData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("SessionSettingData", SessionSettingData)
