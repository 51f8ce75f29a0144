/*
 * Files the list type that signal_reqlist carries with its signature text.
 */
#include "RequestData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("QList<RequestData>", QList<RequestData>)
