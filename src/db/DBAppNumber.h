#pragma once

#include "DBApplicationData.h"

#include <QString>
#include <QVector>

// The workbench's applications (table "appnumbernew") and the version of
// each user's application list ("appnumberversionnew"), on the calling
// thread's connection.
namespace DBAppNumber {

QVector<DBApplicationData> getAllAppNumber();
// Inserts or refreshes the application; saving always clears its removal
// mark.
bool saveAppNumber(const DBApplicationData &app);
// Marks the application removed and its reminder off; the row stays.
bool updateAppNumberStatus(const QString &appCode);
bool updateAppNumberTip(const QString &appCode, bool isTip);
// "-1" (ask for the whole list) when the user has no stored version.
QString getAppNumberVersion(const QString &myJid);
void saveAppNumberVersion(const QString &myJid, const QString &version);

} // namespace DBAppNumber
