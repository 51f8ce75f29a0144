/*
 * Registers TopicData and its list type under these names for Qt variants.
 */
#include "TopicData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("TopicData", TopicData)
REGISTER_RECORD_METATYPE("QList<TopicData>", QList<TopicData>)
