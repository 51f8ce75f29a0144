/*
 * Registers ChatSummaryData with the record meta-type registry under its own name.
 */
#include "ChatSummaryData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("ChatSummaryData", ChatSummaryData)
