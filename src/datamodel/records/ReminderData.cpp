/*
 * Registers the reminder record and a list of reminders with Qt's meta-type system.
 */
#include "ReminderData.h"

#include "RecordMetaType.h"

#include <QList>

REGISTER_RECORD_METATYPE("ReminderData", ReminderData)
REGISTER_RECORD_METATYPE("QList<ReminderData>", QList<ReminderData>)
