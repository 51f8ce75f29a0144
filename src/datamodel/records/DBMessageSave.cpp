/*
 * Hands the stored-message record and its QList and QVector forms to REGISTER_RECORD_METATYPE, and
 * gives the record its two non-empty text defaults.
 */
#include "DBMessageSave.h"

#include "RecordMetaType.h"

#include <QList>
#include <QVector>

REGISTER_RECORD_METATYPE("DBMessageSave", DBMessageSave)
REGISTER_RECORD_METATYPE("QList<DBMessageSave>", QList<DBMessageSave>)
REGISTER_RECORD_METATYPE("QVector<DBMessageSave>", QVector<DBMessageSave>)

DBMessageSave::DBMessageSave()
    : field16(QStringLiteral("1"))
    , field33(QStringLiteral("F"))
{
}
