#pragma once

#include "DBServiceData.h"

#include <QMap>
#include <QString>
#include <QVector>

// The service accounts the client knows: the subscribed list
// ("servicenumber"), details kept locally ("localservicenumber") and the
// version of each account's list ("servicenumberversion"). Each call works on
// the calling thread's connection (DB::getDataBase) and reports a failure
// only through its result; nothing is logged.
namespace DBServiceNumber {

QVector<DBServiceData> getAllServiceNumbers();
// The accounts whose name or name pinyin contains the text as written: "%",
// "_" and "/" match only themselves; an empty text finds every account.
QVector<DBServiceData> searchServiceNumbers(const QString &text);
// Inserts the account as subscribed, or updates every column of a stored one
// except the subscription flag, which only the list's own rules change.
bool saveServiceNumber(const DBServiceData &service);
bool deleteServiceNumber(const QString &servicecode);

// Fills the record from the locally kept row; false, and the record
// untouched, when there is none.
bool getLocalServiceNumber(const QString &servicecode, DBServiceData &service);
// Inserts or updates the row, the subscription flag included.
bool saveLocalServiceNumber(const DBServiceData &service);

// "-1" (ask for the whole list) when the account has no stored version.
QString getServiceNumberVersion(const QString &myjid);
void saveServiceNumberVersion(const QString &myjid, const QString &version);

// Whether the pinyin back-fill has work: a named account without pinyin.
bool hasServiceWithoutNamePY();
// Back-fill results, servicecode -> pinyin, written in one transaction; a row
// that fails does not hold back the others.
void updateServiceNamePY(QMap<QString, QString> namePY);

} // namespace DBServiceNumber
