/*
 * Reads entries of the newer application API through one recursive readEntry; the three public
 * readers pass a Reader value that fixes, for the whole tree, how groups are recognised and how
 * level and count are set. Applications get their tip from updateTipState between the two
 * ApplicationTree reads. Groups read their keys and then their children. A noTip passed down the
 * tree skips each application's tip computation and clears each group's tip.
 */
#include "CApplicationDataNew.h"

#include "ApplicationTree.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("CApplicationDataNew", CApplicationDataNew)
REGISTER_RECORD_METATYPE("QList<CApplicationDataNew>", QList<CApplicationDataNew>)
REGISTER_RECORD_METATYPE("QMultiMap<QString, CApplicationDataNew>", QMultiMap<QString, CApplicationDataNew>)
REGISTER_RECORD_METATYPE("QMap<QString, QList<CApplicationDataNew>>", QMap<QString, QList<CApplicationDataNew>>)
REGISTER_RECORD_METATYPE("QMap<QString,qint16>", QMap<QString, qint16>)

void CApplicationDataNew::setIcon(const QString &icon)
{
    this->icon = icon;
    iconPath = ApplicationTree::iconPathFor(icon);
}

void CApplicationDataNew::setStoredApps(const AppMap &apps)
{
    if (!storedApps.isSharedWith(apps))
        storedApps = apps;
}

void CApplicationDataNew::setIsDelete(bool removed)
{
    isDelete = removed ? 1 : 0;
}

void CApplicationDataNew::parseAppGroupJson(const QString &sortPrefix, const Json::Value &entry, bool noTip)
{
    readEntry(Reader::Group, 0, sortPrefix, entry, noTip);
}

void CApplicationDataNew::parseAppGroupLevelJson(qint16 level, const QString &sortPrefix, const Json::Value &entry,
                                                 bool noTip)
{
    readEntry(Reader::Level, level, sortPrefix, entry, noTip);
}

void CApplicationDataNew::parseAppGroupTreeJson(const QString &sortPrefix, const Json::Value &entry, bool noTip)
{
    readEntry(Reader::Tree, 0, sortPrefix, entry, noTip);
}

bool CApplicationDataNew::isGroupEntry(Reader reader, const Json::Value &entry)
{
    // Any appCode makes the entry an application; the Tree reader also requires an explicit
    // groupType, and the others only reject groupType -1.
    if (!CJsonField::text(entry, "appCode").isEmpty())
        return false;
    if (reader == Reader::Tree && CJsonField::member(entry, "groupType").isNull())
        return false;
    return CJsonField::toInt(entry, "groupType") != -1;
}

void CApplicationDataNew::readEntry(Reader reader, qint16 level, const QString &sortPrefix,
                                    const Json::Value &entry, bool noTip)
{
    ApplicationTree::readSortKey(*this, sortPrefix, entry);
    if (!isGroupEntry(reader, entry)) {
        ApplicationTree::readApplication(*this, entry);
        isAdd = CJsonField::toBool(entry, "isAdd");
        updateTipState(appCode, noTip);
        ApplicationTree::finishApplication(*this, entry);
        return;
    }
    ApplicationTree::readGroup(*this, entry);
    // This overrides the "pclevel" value that readGroup has just read, so it must come after
    // readGroup.
    if (reader == Reader::Level)
        pcLevel = level;
    groupType = 1;
    immutable = CJsonField::toBool(entry, "immutable");
    isAdd = CJsonField::toBool(entry, "isAdd");
    // The Tree reader leaves count untouched. The others take "count" when it is present,
    // otherwise the length of "child"; an announced 70000 is stored as 4464.
    if (reader != Reader::Tree) {
        // Stored in 16 bits: larger counts wrap.
        const Json::Value &children = CJsonField::member(entry, "child");
        const int announced = CJsonField::has(entry, "count") ? CJsonField::toInt(entry, "count")
                                                              : int(children.isArray() ? children.size() : 0);
        count = static_cast<quint16>(announced);
    }
    // Child groups get the next level, and the lambda passes the same reader and noTip to the
    // whole subtree.
    const qint16 childLevel = static_cast<qint16>(level + 1);
    ApplicationTree::readChildren(
        *this, entry, noTip,
        [reader, childLevel, noTip](CApplicationDataNew &child, const QString &prefix, const Json::Value &element) {
            child.readEntry(reader, childLevel, prefix, element, noTip);
        });
}

void CApplicationDataNew::updateTipState(const QString &appCode, bool noTip)
{
    // With noTip, isTip and hasNewRemind keep the values they already had.
    if (noTip)
        return;
    const auto stored = storedApps.constFind(appCode);
    if (stored != storedApps.constEnd()) {
        // A known application copies the stored tip and leaves hasNewRemind alone, whatever its
        // remindVersion.
        isTip = stored->isTip;
        return;
    }
    isTip = hasNewRemind = remindVersion > 0;
}

QList<CApplicationDataNew> CApplicationDataNew::allDescendants() const
{
    return ApplicationTree::allDescendants(*this);
}

QMultiMap<QString, CApplicationDataNew> CApplicationDataNew::descendantMap() const
{
    return ApplicationTree::descendantMap(*this);
}

QStringList CApplicationDataNew::descendantCodes() const
{
    return ApplicationTree::descendantCodes(*this);
}
