/*
 * Registers UserResourceData under this name for use in Qt variants.
 */
#include "UserResourceData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("UserResourceData", UserResourceData)
