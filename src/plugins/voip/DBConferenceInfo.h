#pragma once

#include "ConfInfoData.h"

#include <QList>
#include <QString>

// The finished conferences of the signed-in user (table
// "voipConferenceInfo"), on the calling thread's connection. A record is
// written once and never changed; its id is the key, bound as a value in
// every statement, so an id with a quote is found and deleted as stored.
namespace DBConferenceInfo {

// Stores the record unless its id is stored already (true, nothing
// written). A record without an id is not stored (false).
bool saveConfInfo(ConfInfoData info);
// Every record, the highest id (in text order) first.
QList<ConfInfoData> getAllConfInfo();
// True when the statement ran, whether or not a record had that id.
bool deleteConfInfo(const QString &confId);

} // namespace DBConferenceInfo
