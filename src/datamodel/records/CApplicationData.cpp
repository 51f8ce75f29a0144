/*
 * Reads one application or group of the older API into a record, recursing through a group's
 * children, and sets each application's tip by comparing it with the previous session's stored
 * applications. Every child shares this record's storedApps, and the descendant queries delegate
 * to ApplicationTree.
 */
#include "CApplicationData.h"

#include "ApplicationTree.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("CApplicationData", CApplicationData)
REGISTER_RECORD_METATYPE("QList<CApplicationData>", QList<CApplicationData>)
REGISTER_RECORD_METATYPE("QMultiMap<QString, CApplicationData>", QMultiMap<QString, CApplicationData>)

void CApplicationData::setIcon(const QString &icon)
{
    this->icon = icon;
    iconPath = ApplicationTree::iconPathFor(icon);
}

void CApplicationData::setStoredApps(const AppMap &apps)
{
    // Children are handed the parent's map, so an already shared map is not reassigned.
    if (!storedApps.isSharedWith(apps))
        storedApps = apps;
}

void CApplicationData::setIsDelete(bool removed)
{
    isDelete = removed ? 1 : 0;
}

void CApplicationData::parseAppJson(const QString &sortPrefix, const Json::Value &entry)
{
    const int type = CJsonField::toInt(entry, "groupType");
    // An entry with an appCode is an application whatever its groupType.
    const bool isGroup = (type == 0 || type == 1) && CJsonField::text(entry, "appCode").isEmpty();
    // Read before the branch: both kinds need the key, and readChildren prefixes each child's key
    // with it.
    ApplicationTree::readSortKey(*this, sortPrefix, entry);
    if (!isGroup) {
        ApplicationTree::readApplication(*this, entry);
        updateTipState(appCode);
        ApplicationTree::finishApplication(*this, entry);
        return;
    }
    ApplicationTree::readGroup(*this, entry);
    groupType = type;
    // This API spells the key so.
    immutable = CJsonField::toBool(entry, "imutable");
    // Last, because each child's parentId and the group's stored-tip look-up use appCode.
    ApplicationTree::readChildren(*this, entry, false,
                                  [](CApplicationData &child, const QString &prefix, const Json::Value &element) {
                                      child.parseAppJson(prefix, element);
                                  });
}

void CApplicationData::updateTipState(const QString &appCode)
{
    const auto stored = storedApps.constFind(appCode);
    if (stored == storedApps.constEnd()) {
        // An unknown application shows news only with a positive remindVersion.
        isTip = hasNewRemind = remindVersion > 0;
        return;
    }
    hasNewRemind = remindVersion > stored->remindVersion;
    // The same version keeps a tip the user has not opened yet.
    isTip = hasNewRemind || (remindVersion == stored->remindVersion && stored->isTip);
}

QList<CApplicationData> CApplicationData::allDescendants() const
{
    return ApplicationTree::allDescendants(*this);
}

QMultiMap<QString, CApplicationData> CApplicationData::descendantMap() const
{
    return ApplicationTree::descendantMap(*this);
}

QStringList CApplicationData::descendantCodes() const
{
    return ApplicationTree::descendantCodes(*this);
}
