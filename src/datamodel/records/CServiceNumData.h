#pragma once

#include "CSChannelData.h"
#include "RecordMember.h"
#include "ServiceMenuData.h"

#include <QList>
#include <QString>

#include <json/value.h>

// One service account: an account users subscribe to, with a menu tree and
// optionally a customer-service channel.
class CServiceNumData
{
public:
    // Fills the record from a service-account object. Menu items are added
    // to those already held; the channel is replaced only when the object
    // carries one.
    void fromJson(const Json::Value &account);
    // Replaces the channel, workgroups included, with the one read.
    void channelFromJson(const Json::Value &channelObject);
    // Appends the named items of a menu array.
    void menuListFromJson(const Json::Value &menuArray);
    // A stored menu text: kept in menu and its items appended, unless it is
    // no JSON at all, which changes nothing.
    void setMenuListText(const QString &menuText);
    // Keeps the icon name and points iconPath at its local picture.
    void setIcon(const QString &iconName);

    // The account's code, the key under which accounts are cached.
    RECORD_MEMBER(QString, iServiceCode, IServiceCode)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, description, Description)
    RECORD_MEMBER_GETTER(QString, icon, Icon)
    // Derived from icon.
    RECORD_MEMBER_GETTER(QString, iconPath, IconPath)
    RECORD_MEMBER(int, subType, SubType, 0)
    // The account is bound to an application.
    RECORD_MEMBER(bool, isBindApp, IsBindApp, false)
    // The user has subscribed.
    RECORD_MEMBER(bool, isSub, IsSub, false)
    RECORD_MEMBER(bool, isInteractive, IsInteractive, false)
    RECORD_MEMBER(QString, subject, Subject)
    RECORD_MEMBER(QString, contactWay, ContactWay)
    RECORD_MEMBER(QList<ServiceMenuData>, menuList, MenuList)
    // The menu as (indented) JSON text, as it is stored.
    RECORD_MEMBER(QString, menu, Menu)
    RECORD_MEMBER(bool, fold, Fold, false)
    // Kept for the plug-ins that share the layout.
    RECORD_MEMBER(bool, spareFlag, SpareFlag, false)
    RECORD_MEMBER(int, status, Status, 0)
    RECORD_MEMBER(CSChannelData, channel, Channel)
    RECORD_MEMBER(QString, version, Version, QStringLiteral("-1"))
    // Pinyin of name, for sorting and search.
    RECORD_MEMBER(QString, namePY, NamePY)
    RECORD_MEMBER(bool, openWatermark, OpenWatermark, false)
};
