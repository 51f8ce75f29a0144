#pragma once

#include <QString>

namespace DB {

// Whether the localDataNew.db in a user folder is healthy. With quickCheck
// SQLite's quick integrity check decides; without it the probe writes and
// deletes a row of the message table and falls back to the quick check only
// when the write fails for a reason that says nothing about the file's
// content. A missing file is healthy; an existing one that cannot be opened
// is not.
bool checkLocalDataBase(const QString &folder, bool quickCheck);

} // namespace DB
