/*
 * Registers only the list of entries, under the name "QList<LatestContactData>"; the single entry
 * has no registered name.
 */
#include "LatestContactData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("QList<LatestContactData>", QList<LatestContactData>)
