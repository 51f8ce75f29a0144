#pragma once

#include "RecordMember.h"

#include <QList>
#include <QString>

#include <json/value.h>

// One item of a service account's menu tree.
class ServiceMenuData
{
public:
    // Reads the item; a leaf carries its action, any other item its
    // sub-items. Items without a name are not shown, so they are dropped
    // together with everything below them.
    void fromJson(const Json::Value &item);
    // Appends the named items of a JSON array to list; anything but an array
    // adds nothing.
    static void appendNamedItems(const Json::Value &array, QList<ServiceMenuData> &list);

    RECORD_MEMBER(QString, name, Name)
    // The item has no sub-items.
    RECORD_MEMBER(bool, leaf, Leaf, false)
    RECORD_MEMBER(int, type, Type, 0)
    RECORD_MEMBER(QString, value, Value)
    // The links opened on the desktop and on mobile devices.
    RECORD_MEMBER(QString, pcLink, PcLink)
    RECORD_MEMBER(QString, moLink, MoLink)
    RECORD_MEMBER(QList<ServiceMenuData>, child, Child)
};
