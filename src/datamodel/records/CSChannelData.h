#pragma once

#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <json/value.h>

// One workgroup of a customer-service channel.
class CSWorkgroupData
{
public:
    // The greeting is not part of a workgroup's identity.
    bool operator==(const CSWorkgroupData &other) const;
    bool operator!=(const CSWorkgroupData &other) const { return !(*this == other); }

    RECORD_MEMBER(QString, workgroupId, WorkgroupId)
    // The channel that holds the workgroup.
    RECORD_MEMBER(QString, channelId, ChannelId)
    RECORD_MEMBER(QString, workgroupName, WorkgroupName)
    RECORD_MEMBER(QString, welcome, Welcome)
};

// One customer-service channel of a service account.
class CSChannelData
{
public:
    // A channel as the service account's "channel" object describes it; a
    // channel read from the service is always active.
    static CSChannelData fromJson(const Json::Value &channel);
    // The local picture of a customer-service photo name.
    static QString getPhotoPath(const QString &photoName);

    RECORD_MEMBER(QString, channelId, ChannelId)
    RECORD_MEMBER(QString, channelName, ChannelName)
    RECORD_MEMBER(QString, photoName, PhotoName)
    // The channel's greeting.
    RECORD_MEMBER(QString, welcome, Welcome)
    RECORD_MEMBER(QList<CSWorkgroupData>, workgroupList, WorkgroupList)
    RECORD_MEMBER(int, status, Status, 0)
    // The agent may close a session.
    RECORD_MEMBER(bool, allowClose, AllowClose, false)
    RECORD_MEMBER(qint64, version, Version, 0)
    // The agent may open a session.
    RECORD_MEMBER(bool, allowOpen, AllowOpen, false)
    RECORD_MEMBER(bool, isAgentFormExist, IsAgentFormExist, false)
    RECORD_MEMBER(bool, isEnableRobot, IsEnableRobot, false)
    // Pinyin of channelName, for sorting and search.
    RECORD_MEMBER(QString, namePY, NamePY)
};

Q_DECLARE_METATYPE(CSChannelData)
