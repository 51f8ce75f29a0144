/*
 * Makes LocalFileData known to the record meta-type registration under the name "LocalFileData".
 */
#include "LocalFileData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("LocalFileData", LocalFileData)
