/*
 * Reads and writes workbench application rows in appnumbernew, and each user's list version in
 * appnumberversionnew, through CDbStatement on the thread's DB::getDataBase() connection. One
 * column list drives both the SELECT and the INSERT, so dbAppNumberFromRow and dbAppNumberValues
 * must keep its order, from index 0 appcode to 16 appcontactway. Saves are SQLite upserts keyed on
 * appcode and myjid, which need those columns to be unique. Status and reminder changes share one
 * UPDATE helper.
 */
#include "DBAppNumber.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// Column order of the read and of the save alike.
const QString dbAppNumberColumns = QStringLiteral(
    "appcode,name,description,pcappurl,appicon,subtype,isbindservice,parentid,grouptype,level,sortid,"
    "remindversion,istip,isdelete,appmenuname,appsubject,appcontactway");

// Flags are normalised as they are read. isbindservice counts as true only when it is 1, so a
// stored 2 reads false. istip and isdelete turn any nonzero value into 1.
DBApplicationData dbAppNumberFromRow(const QSqlRecord &record)
{
    DBApplicationData app;
    app.appCode = record.value(0).toString();
    app.name = record.value(1).toString();
    app.description = record.value(2).toString();
    app.pcUrl = record.value(3).toString();
    app.icon = record.value(4).toString();
    app.subType = record.value(5).toInt();
    app.bindService = record.value(6).toInt() == 1;
    app.parentId = record.value(7).toString();
    app.groupType = record.value(8).toInt();
    app.pcLevel = record.value(9).toInt();
    app.sortKey = record.value(10).toString();
    app.remindVersion = record.value(11).toInt();
    app.isTip = record.value(12).toInt() != 0 ? 1 : 0;
    app.isDelete = record.value(13).toInt() != 0 ? 1 : 0;
    app.menuName = record.value(14).toString();
    app.subject = record.value(15).toString();
    app.contactWay = record.value(16).toString();
    return app;
}

// Seventeen values for seventeen placeholders, in column order. bindService binds as 1 or 0, istip
// is normalised to 1 or 0, and isdelete is bound as a literal 0 so a freshly inserted application
// is never marked removed.
QVariantList dbAppNumberValues(const DBApplicationData &app)
{
    return {app.appCode,   app.name,         app.description,   app.pcUrl,     app.icon,
            app.subType,   int(app.bindService), app.parentId,  app.groupType, app.pcLevel,
            app.sortKey,   app.remindVersion, app.isTip != 0 ? 1 : 0, 0,        app.menuName,
            app.subject,   app.contactWay};
}

// The placeholders inside assignments take the given values first, and appCode fills the WHERE
// placeholder last. For example, "istip = ?" with {1} binds 1, then the code.
bool dbAppNumberSet(const QString &assignments, const QVariantList &values, const QString &appCode)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("UPDATE appnumbernew SET ") + assignments
                            + QStringLiteral(" WHERE appcode = ?"),
                        values + QVariantList{appCode})
        .exec();
}

} // namespace

namespace DBAppNumber {

QVector<DBApplicationData> getAllAppNumber()
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT ") + dbAppNumberColumns
                                               + QStringLiteral(" FROM appnumbernew"))
        .rows<DBApplicationData>(dbAppNumberFromRow)
        .toVector();
}

bool saveAppNumber(const DBApplicationData &app)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO appnumbernew (") + dbAppNumberColumns
                            + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                             " ON CONFLICT(appcode) DO UPDATE SET name = excluded.name,"
                                             " description = excluded.description, pcappurl = excluded.pcappurl,"
                                             " appicon = excluded.appicon, subtype = excluded.subtype,"
                                             " isbindservice = excluded.isbindservice,"
                                             " parentid = excluded.parentid, grouptype = excluded.grouptype,"
                                             " level = excluded.level, sortid = excluded.sortid,"
                                             " remindversion = excluded.remindversion, istip = excluded.istip,"
                                             " isdelete = 0, appmenuname = excluded.appmenuname,"
                                             " appsubject = excluded.appsubject,"
                                             " appcontactway = excluded.appcontactway"),
                        dbAppNumberValues(app))
        .exec();
}

bool updateAppNumberStatus(const QString &appCode)
{
    // No values are bound for the assignments, so appCode fills the only placeholder.
    return dbAppNumberSet(QStringLiteral("isdelete = 1, istip = 0"), {}, appCode);
}

bool updateAppNumberTip(const QString &appCode, bool isTip)
{
    // The bool is bound as 1 or 0.
    return dbAppNumberSet(QStringLiteral("istip = ?"), {int(isTip)}, appCode);
}

QString getAppNumberVersion(const QString &myJid)
{
    // Reads the version stored for myjid as text; the default "-1" comes back when no row is
    // found.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT version FROM appnumberversionnew WHERE myjid = ?"), {myJid})
        .value(QStringLiteral("-1"))
        .toString();
}

// An upsert: a stored empty version is replaced like any other.
void saveAppNumberVersion(const QString &myJid, const QString &version)
{
    // The version text is stored exactly as given, and the statement's result is dropped, so a
    // failed save goes unreported to the caller.
    CDbStatement(DB::getDataBase(),
                 QStringLiteral("INSERT INTO appnumberversionnew (myjid, version) VALUES (?, ?)"
                                " ON CONFLICT(myjid) DO UPDATE SET version = excluded.version"),
                 {myJid, version})
        .exec();
}

} // namespace DBAppNumber
