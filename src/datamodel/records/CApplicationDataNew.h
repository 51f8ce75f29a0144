#pragma once

#include "ApplicationRecordFields.h"

#include <QMetaType>
#include <QMultiMap>
#include <QStringList>

#include <json/value.h>

// One application or application group of the newer application API: the
// recommended and common applications, the application centre and the
// group lists. Two records are equal when their app codes are.
class CApplicationDataNew
{
public:
    using AppMap = QMap<QString, CApplicationDataNew>;

    APPLICATION_RECORD_MEMBERS(CApplicationDataNew, isAdd, IsAdd, true)
    // The number of entries a group announces, kept in 16 bits.
    RECORD_MEMBER(quint16, count, Count, 0)

public:
    void setIcon(const QString &icon);
    void setStoredApps(const AppMap &apps);
    void setIsDelete(bool removed);

    bool operator==(const CApplicationDataNew &other) const { return appCode == other.appCode; }
    bool operator!=(const CApplicationDataNew &other) const { return !(*this == other); }

    // The readers fill this fresh record from one entry and recurse into a
    // group's "child" array; with noTip no entry of the tree shows a tip.
    // They differ in what they take for a group and how they set its level
    // and count.
    void parseAppGroupJson(const QString &sortPrefix, const Json::Value &entry, bool noTip);
    // Groups take the given level, their child groups the next one.
    void parseAppGroupLevelJson(qint16 level, const QString &sortPrefix, const Json::Value &entry,
                                bool noTip);
    // Only an entry that states its "groupType" can be a group.
    void parseAppGroupTreeJson(const QString &sortPrefix, const Json::Value &entry, bool noTip);
    // An application's isTip is the stored record's; an unknown one shows a
    // tip when it carries a remindVersion.
    void updateTipState(const QString &appCode, bool noTip);

    QList<CApplicationDataNew> allDescendants() const;
    QMultiMap<QString, CApplicationDataNew> descendantMap() const;
    QStringList descendantCodes() const;

private:
    enum class Reader { Group, Level, Tree };

    void readEntry(Reader reader, qint16 level, const QString &sortPrefix, const Json::Value &entry,
                   bool noTip);
    static bool isGroupEntry(Reader reader, const Json::Value &entry);
};

Q_DECLARE_METATYPE(CApplicationDataNew)
