#pragma once

#include "ApplicationRecordFields.h"

#include <QMetaType>
#include <QMultiMap>
#include <QStringList>

#include <json/value.h>

// One application or application group of the older application API; a
// group holds its entries as children, so a list of top-level records is
// the workbench's whole tree. Two records are equal when their app codes are.
class CApplicationData
{
public:
    // Applications by app code.
    using AppMap = QMap<QString, CApplicationData>;

    APPLICATION_RECORD_MEMBERS(CApplicationData, isSub, IsSub, false)

public:
    // Also derives iconPath: the local file of a downloaded icon, or the
    // public portrait when there is no icon of its own.
    void setIcon(const QString &icon);
    // The applications of the previous session that the tips compare with.
    void setStoredApps(const AppMap &apps);
    void setIsDelete(bool removed);

    bool operator==(const CApplicationData &other) const { return appCode == other.appCode; }
    bool operator!=(const CApplicationData &other) const { return !(*this == other); }

    // Fills this fresh record from one entry of the reply, recursing into
    // a group's "child" array. sortPrefix is the parent's sort key (empty at
    // the top level).
    void parseAppJson(const QString &sortPrefix, const Json::Value &entry);
    // isTip and hasNewRemind of an application from its remindVersion and
    // the stored record under appCode.
    void updateTipState(const QString &appCode);

    // Depth first, each child followed at once by its own descendants.
    QList<CApplicationData> allDescendants() const;
    // A code that occurs at several depths stands there several times.
    QMultiMap<QString, CApplicationData> descendantMap() const;
    QStringList descendantCodes() const;
};

Q_DECLARE_METATYPE(CApplicationData)
