#pragma once

// What the readers of CApplicationData and CApplicationDataNew share. Used
// by their sources only.

#include "CJsonField.h"
#include "CHeadImageRule.h"
#include "CRecordServices.h"

#include <QList>
#include <QMultiMap>
#include <QStringList>

#include <json/value.h>

namespace ApplicationTree {

// The picture of an application or group without an icon of its own.
inline QString publicPortrait()
{
    return QStringLiteral("Resources/images/FriendDetail/ic_portrait_public.png");
}

inline QString iconPathFor(const QString &icon)
{
    return CHeadImageRule::pathOr(icon, publicPortrait());
}

// "1" for global entries, "2" for the others, then the four-digit "pcSort":
// compared as texts, the keys order one level global first, then by pcSort,
// and keep each subtree right after its group.
template <class R>
void readSortKey(R &record, const QString &sortPrefix, const Json::Value &entry)
{
    record.global = CJsonField::toBool(entry, "global");
    record.sortKey = sortPrefix + QLatin1Char(record.global ? '1' : '2')
                     + CRecordServices::fourDigitNumber(CJsonField::toInt(entry, "pcSort"));
}

template <class R>
void readGroup(R &group, const Json::Value &entry)
{
    group.setIcon(CJsonField::text(entry, "icon"));
    group.appCode = CJsonField::text(entry, "groupId");
    group.pcLevel = CJsonField::toInt(entry, "pclevel");
    group.name = CJsonField::text(entry, "name");
    group.showName = CJsonField::toBool(entry, "showName");
}

// The keys before the tip computation, in the readers' order.
template <class R>
void readApplication(R &app, const Json::Value &entry)
{
    app.appCode = CJsonField::text(entry, "appCode");
    app.name = CJsonField::text(entry, "name");
    app.description = CJsonField::text(entry, "description");
    app.setIcon(CJsonField::text(entry, "icon"));
    app.pcUrl = CJsonField::text(entry, "pcUrl");
    app.remindVersion = CJsonField::toInt(entry, "remindVersion");
    app.menuName = CJsonField::text(entry, "menuName");
    app.subject = CJsonField::text(entry, "subject");
    app.contactWay = CJsonField::text(entry, "contactWay");
}

// The keys after the tip computation.
template <class R>
void finishApplication(R &app, const Json::Value &entry)
{
    app.subType = CJsonField::toInt(entry, "subType");
    app.groupType = 2;
    // The JSON value true reads as the text "true" as well.
    app.bindService = CJsonField::text(entry, "bindService") == QLatin1String("true");
}

// A group shows news when a child brings a new remindVersion; a child that
// merely keeps its tip gives the group the tip stored for the group.
template <class R>
void propagateTip(R &group, const R &child, bool noTip)
{
    if (noTip) {
        group.isTip = false;
    } else if (child.hasNewRemind || group.hasNewRemind) {
        group.hasNewRemind = true;
        if (child.isTip)
            group.isTip = true;
    } else if (child.isTip) {
        const auto stored = group.storedApps.constFind(group.appCode);
        if (stored != group.storedApps.constEnd())
            group.isTip = stored->isTip;
    }
}

// readChild(child, sortPrefix, element) reads one element of "child".
template <class R, class ReadChild>
void readChildren(R &group, const Json::Value &entry, bool noTip, ReadChild readChild)
{
    const Json::Value &elements = CJsonField::member(entry, "child");
    if (!elements.isArray())
        return;
    for (const Json::Value &element : elements) {
        R child;
        child.setStoredApps(group.storedApps);
        readChild(child, group.sortKey, element);
        child.parentId = group.appCode;
        propagateTip(group, child, noTip);
        group.children.append(child);
    }
}

template <class R>
void appendDescendants(const R &record, QList<R> &out)
{
    for (const R &child : record.children) {
        out.append(child);
        appendDescendants(child, out);
    }
}

template <class R>
QList<R> allDescendants(const R &record)
{
    QList<R> out;
    appendDescendants(record, out);
    return out;
}

template <class R>
QMultiMap<QString, R> descendantMap(const R &record)
{
    QMultiMap<QString, R> map;
    for (const R &child : record.children) {
        // replace() overwrites the record found first under the code.
        map.replace(child.appCode, child);
        map.unite(descendantMap(child));
    }
    return map;
}

template <class R>
QStringList descendantCodes(const R &record)
{
    QStringList codes;
    for (const R &descendant : allDescendants(record))
        codes.append(descendant.appCode);
    return codes;
}

} // namespace ApplicationTree
