#include "CContactReader.h"

#include "CJsonField.h"

#include <jsoncpp/json/json.h>

namespace {

// The member names of one of the two group lists the service sends.
struct CContactReaderGroupKeys
{
    const char *groups;
    const char *items;
    const char *count;
};

const CContactReaderGroupKeys ContactReaderRosterKeys{ "rosterGroups", "rosterItems", "itemCount" };
const CContactReaderGroupKeys ContactReaderFriendKeys{ "friendGroups", "friendItems", "friendCount" };

// An absent list is empty; a present one of another type is no list.
bool contactReaderArray(const Json::Value &value, const char *key, const Json::Value *&array)
{
    array = &CJsonField::member(value, key);
    return array->isNull() || array->isArray();
}

bool contactReaderItems(const Json::Value &group, const char *key, QList<GroupData> &items)
{
    const Json::Value *array = nullptr;
    if (!contactReaderArray(group, key, array))
        return false;
    for (const Json::Value &element : *array) {
        if (!element.isObject())
            return false;
        GroupData item;
        item.setNickName(CJsonField::text(element, "nickName"));
        item.setUserId(CJsonField::text(element, "userId"));
        items << item;
    }
    return true;
}

bool contactReaderGroups(const Json::Value &data, const CContactReaderGroupKeys &keys, GroupInfoList &groups,
                         int &version)
{
    const Json::Value &array = CJsonField::member(data, keys.groups);
    // A reply without its group list must not read as a roster without
    // groups: the caller would drop every group it holds.
    if (!array.isArray())
        return false;
    GroupInfoList read;
    for (const Json::Value &element : array) {
        if (!element.isObject())
            return false;
        CRosterInfoData group;
        group.setGroupId(CJsonField::text(element, "groupId"));
        group.setGroupName(CJsonField::text(element, "groupName"));
        group.setItemCount(CJsonField::toInt(element, keys.count));
        QList<GroupData> items;
        if (!contactReaderItems(element, keys.items, items))
            return false;
        group.setItems(items);
        read << group;
    }
    groups = read;
    version = CJsonField::toInt(data, "version");
    return true;
}

} // namespace

bool CContactReader::code(const Json::Value &root, int &code)
{
    const Json::Value &value = CJsonField::member(root, "code");
    // isInt also takes 0.0 and the like, but no fraction and nothing
    // beyond int, so asInt cannot throw.
    if (!value.isInt())
        return false;
    code = value.asInt();
    return true;
}

bool CContactReader::roster(const Json::Value &data, GroupInfoList &groups, int &version)
{
    return contactReaderGroups(data, ContactReaderRosterKeys, groups, version);
}

bool CContactReader::outsideFriendGroups(const Json::Value &data, GroupInfoList &groups, int &version)
{
    return contactReaderGroups(data, ContactReaderFriendKeys, groups, version);
}

bool CContactReader::searchedFriend(const Json::Value &data, SearchOutsideFriendData &found)
{
    if (!data.isObject() || data.empty())
        return false;
    SearchOutsideFriendData read;
    read.setUserId(CJsonField::text(data, "userId"));
    read.setNickName(CJsonField::text(data, "nickName"));
    read.setHeadImage(CJsonField::text(data, "photoName"));
    read.setCompanyName(CJsonField::text(data, "companyName"));
    read.setHasSendAddRequest(CJsonField::toBool(data, "hasSendAddRequest"));
    read.setAuthType(CJsonField::toInt(data, "authType"));
    found = read;
    return true;
}

bool CContactReader::requestStates(const Json::Value &data, QMap<QString, int> &states)
{
    if (!data.isNull() && !data.isArray())
        return false;
    QMap<QString, int> read;
    for (const Json::Value &element : data) {
        const Json::Value &status = CJsonField::member(element, "status");
        // A state the caller cannot tell from another is not reported.
        if (!element.isObject() || !status.isInt())
            return false;
        read.insert(CJsonField::text(element, "requestId"), status.asInt());
    }
    states = read;
    return true;
}
