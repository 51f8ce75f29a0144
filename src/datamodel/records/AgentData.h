#pragma once

#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One customer-service agent.
class AgentData
{
public:
    // Keeps the icon name and points iconPath at its local picture.
    void setIconName(const QString &name);

    RECORD_MEMBER(QString, agentJid, AgentJid)
    RECORD_MEMBER(QString, userName, UserName)
    // The agent's workgroups.
    RECORD_MEMBER(QStringList, workGroupId, WorkGroupId)
    RECORD_MEMBER(QString, channelId, ChannelId)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER_GETTER(QString, iconName, IconName)
    // Derived from iconName.
    RECORD_MEMBER_GETTER(QString, iconPath, IconPath)
    // Kept for the plug-ins that share the layout.
    RECORD_MEMBER(int, spareNumber1, SpareNumber1, 0)
    RECORD_MEMBER(int, spareNumber2, SpareNumber2, 0)
    RECORD_MEMBER(int, maxChats, MaxChats, 0)
    RECORD_MEMBER(int, status, Status, 0)
    RECORD_MEMBER(qint64, version, Version, -1)
};

Q_DECLARE_METATYPE(AgentData)
