#pragma once

#include <QString>
#include <QVariantMap>

// Start-up's care of newIMInfo.ini: the one-time migration of the older
// IMInfo.ini, the message-storage defaults, then the data root of the
// per-user folders (CUserSetting::initDataRoot).
//
// The defaults are written only when newIMInfo.ini cannot be read, and then
// only those whose keys the migration does not bring: migrated settings are
// the user's and win. Migration and defaults both go through the
// configuration writer; start-up waits for it before choosing the data root,
// so a migrated data root is used from the first start on.
void initMsgSettingDefaults();
// The same on explicit paths.
void initMsgSettingDefaults(const QString &newPath, const QString &oldPath);

// "/msgSetting/..." key to default value; the data folder root is asked for
// at the time of the call.
QVariantMap msgSettingDefaults();
