#include "CommonDataFiles.h"

#include "CommonFun.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QSettings>
#include <QVariantMap>

namespace {

const char PROVINCE_FILE[] = "Resources/BaseConfig/ProvinceWeath.xml";
const int RECORD_GROUP_VALUES = 4;

// The IM domain of the older client versions' ids (a deployment value: the
// host name the service ran its IM domain under), and the ids' current
// suffixes. Group ids were "room@conference.<former domain>".
const char FORMER_IM_DOMAIN[] = "im.example.com";
const char CURRENT_USER_SUFFIX[] = "@im";
const char CURRENT_GROUP_SUFFIX[] = "@c.im";
const char DIALOG_OPEN_GROUP[] = "DialogOpen";
const char ROOM_MESSAGE_GROUP[] = "RoomMsgSet";

bool readDocument(const QString &path, QDomDocument &document)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && document.setContent(&file);
}

// Element name to element text of the given nodes; other nodes are skipped.
void collectElements(const QDomNodeList &nodes, int from, int to, QMap<QString, QString> &values)
{
    for (int i = from; i < to; ++i) {
        const QDomElement element = nodes.at(i).toElement();
        if (!element.isNull())
            values.insert(element.tagName(), element.text());
    }
}

// The current form of an id of the older versions. Only the domain suffix
// changes, so a room or user name that happens to contain "conference" or the
// domain keeps it.
QString migratedId(const QString &id)
{
    const QString formerDomain = QString::fromLatin1(FORMER_IM_DOMAIN);
    const QString groupSuffix = QStringLiteral("@conference.") + formerDomain;
    const QString userSuffix = QLatin1Char('@') + formerDomain;
    if (id.endsWith(groupSuffix))
        return id.left(id.size() - groupSuffix.size()) + QLatin1String(CURRENT_GROUP_SUFFIX);
    if (id.endsWith(userSuffix))
        return id.left(id.size() - userSuffix.size()) + QLatin1String(CURRENT_USER_SUFFIX);
    return id;
}

QStringList migratedIds(QStringList ids)
{
    for (QString &id : ids)
        id = migratedId(id);
    return ids;
}

// Every key of the group the settings are in, rewritten where the group holds
// ids, under "group/key".
void collectGroup(QSettings &settings, const QString &group, QVariantMap &values)
{
    const QString prefix = group + QLatin1Char('/');
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys) {
        if (group == QLatin1String(DIALOG_OPEN_GROUP))
            values.insert(prefix + key, migratedIds(settings.value(key).toStringList()));
        else if (group == QLatin1String(ROOM_MESSAGE_GROUP))
            values.insert(prefix + migratedId(key), settings.value(key).toInt());
        else
            values.insert(prefix + key, settings.value(key));
    }
}

} // namespace

QStringList CommonDataFiles::getProvinceNames()
{
    QStringList names;
    QDomDocument document;
    if (!readDocument(QString::fromLatin1(PROVINCE_FILE), document))
        return names;
    for (QDomElement area = document.documentElement().firstChildElement(); !area.isNull();
         area = area.nextSiblingElement()) {
        for (QDomElement province = area.firstChildElement(); !province.isNull();
             province = province.nextSiblingElement())
            names.append(province.attribute(QStringLiteral("Name")));
    }
    return names;
}

QList<QMap<QString, QString>> CommonDataFiles::readXmlRecords(const QString &path)
{
    QList<QMap<QString, QString>> records;
    QDomDocument document;
    if (!readDocument(path, document))
        return records;
    const QDomNodeList children = document.documentElement().firstChild().childNodes();
    if (children.count() < RECORD_GROUP_VALUES)
        return records;

    QMap<QString, QString> values;
    collectElements(children, 0, RECORD_GROUP_VALUES, values);
    records.append(values);
    for (int i = RECORD_GROUP_VALUES; i < children.count(); ++i) {
        QMap<QString, QString> record;
        const QDomNodeList fields = children.at(i).childNodes();
        collectElements(fields, 0, fields.count(), record);
        records.append(record);
    }
    return records;
}

void CommonDataFiles::migrateIniFile(const QString &oldPath, const QString &newPath)
{
    QSettings older(oldPath, QSettings::IniFormat);
    QVariantMap values;
    const QStringList groups = older.childGroups();
    for (const QString &group : groups) {
        older.beginGroup(group);
        collectGroup(older, group, values);
        older.endGroup();
    }
    if (!values.isEmpty())
        CommonFun::setConfigValues(newPath, values, 1);
}
