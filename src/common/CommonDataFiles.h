#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Data-file readers and the one-time settings migration.
// Reached as CommonFun::name; see CommonFun.h.
class CommonDataFiles
{
public:
    CommonDataFiles() = delete;

    // The "Name" attributes of the grandchildren of the document element of
    // "Resources/BaseConfig/ProvinceWeath.xml" (relative to the program
    // folder), in document order; empty when the file is missing or not XML.
    static QStringList getProvinceNames();

    // A record-group file: the document element's first child is the group;
    // its first four children are single values gathered into the first map,
    // every later child is one record whose child elements are its fields.
    // Empty when the file is missing, malformed or the group has fewer than
    // four children.
    static QList<QMap<QString, QString>> readXmlRecords(const QString &path);

    // Copies every grouped value of the older client-wide ini into the new
    // one through the configuration writer, turning ids of the former IM
    // domain into the current form in "DialogOpen" (lists of ids) and
    // "RoomMsgSet" (ids as keys). Keys outside groups are not copied; a file
    // with nothing to copy writes nothing. The older file is left as it is.
    static void migrateIniFile(const QString &oldPath, const QString &newPath);
};
