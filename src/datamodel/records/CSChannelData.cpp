/*
 * Builds a customer-service channel record from its JSON object. It reads each scalar member by
 * key, then turns each element of "workgroupList" into a workgroup that carries the channel's own
 * id. It also compares workgroups and maps a photo name to a local picture, with a fixed fallback.
 */
#include "CSChannelData.h"

#include "CHeadImageRule.h"
#include "CJsonField.h"
#include "CRecordServices.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("CSChannelData", CSChannelData)

namespace {

const QString kDefaultPhoto = QStringLiteral("Resources/images/CommonCtrls/zelk_customer.png");

} // namespace

bool CSWorkgroupData::operator==(const CSWorkgroupData &other) const
{
    // Because channelId takes part, two workgroups with the same id and name in different channels
    // are unequal.
    return workgroupId == other.workgroupId && workgroupName == other.workgroupName
           && channelId == other.channelId;
}

CSChannelData CSChannelData::fromJson(const Json::Value &channel)
{
    CSChannelData data;
    data.channelId = CJsonField::text(channel, "id");
    data.channelName = CJsonField::text(channel, "name");
    // This must follow the read of channelName, because the pinyin is derived from it.
    data.namePY = CRecordServices::pinyin(data.channelName);
    data.welcome = CJsonField::text(channel, "welcome");
    data.photoName = CJsonField::text(channel, "photoName");
    data.status = 1;
    data.version = CJsonField::toInt64(channel, "version");
    data.allowClose = CJsonField::toBool(channel, "agentCloseSession");
    data.allowOpen = CJsonField::toBool(channel, "agentOpenSession");
    data.isAgentFormExist = CJsonField::toBool(channel, "agentForm");
    data.isEnableRobot = CJsonField::toBool(channel, "enableRobot");

    // A missing or non-array "workgroupList" leaves the workgroup list empty, but every other
    // member has already been filled in.
    const Json::Value &workgroups = CJsonField::member(channel, "workgroupList");
    if (!workgroups.isArray())
        return data;
    for (const Json::Value &element : workgroups) {
        CSWorkgroupData workgroup;
        workgroup.workgroupId = CJsonField::text(element, "id");
        workgroup.workgroupName = CJsonField::text(element, "name");
        workgroup.welcome = CJsonField::text(element, "welcome");
        // Each workgroup is stamped with its channel's id so that it can be matched on its own,
        // without its channel.
        workgroup.channelId = data.channelId;
        data.workgroupList.append(workgroup);
    }
    return data;
}

QString CSChannelData::getPhotoPath(const QString &photoName)
{
    // kDefaultPhoto is the fallback handed to CHeadImageRule::pathOr.
    return CHeadImageRule::pathOr(photoName, kDefaultPhoto);
}
