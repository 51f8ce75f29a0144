/*
 * Makes LabelData known to the record meta-type registration under the name "LabelData".
 */
#include "LabelData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("LabelData", LabelData)
