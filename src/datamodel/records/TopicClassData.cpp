/*
 * Registers TopicClassData and its list type under these names for Qt variants.
 */
#include "TopicClassData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("TopicClassData", TopicClassData)
REGISTER_RECORD_METATYPE("QList<TopicClassData>", QList<TopicClassData>)
