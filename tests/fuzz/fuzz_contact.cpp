// Feeds arbitrary bytes to the readers of the roster service's replies; the
// first byte picks the reader ('A' the roster, 'B' the outside-friend list,
// 'C' the search, 'D' the request states), the rest is the reply body.
// Besides crashes, throws and sanitizer reports it checks the promises the
// roster worker relies on:
// - a reader that refuses an answer leaves the caller's values as they were,
//   so no half-read roster reaches a signal;
// - a list read in full holds one group per element of the group array and
//   one member per element of its member array;
// - the request states hold the last state of every request id given;
// - a found user always has a photo name (the default head at least).
#include "CContactReader.h"
#include "CJsonField.h"
#include "CJsonText.h"
#include "FuzzCheck.h"

#include <jsoncpp/json/json.h>

namespace {

using FuzzCheck::require;

// The data of an answer the worker would read, or null.
bool acceptedData(const QString &text, Json::Value &data)
{
    Json::Value root;
    int code = -1;
    if (!CJsonText::parse(text, root) || !CContactReader::code(root, code))
        return false;
    require(CJsonField::member(root, "code").asInt() == code, "code read otherwise", text);
    data = CJsonField::member(root, "data");
    return code == 0;
}

void checkGroups(bool (*reader)(const Json::Value &, GroupInfoList &, int &), const char *groupsKey,
                 const char *itemsKey, const QString &text)
{
    Json::Value data;
    if (!acceptedData(text, data))
        return;
    CRosterInfoData sentinel;
    sentinel.setGroupId(QStringLiteral("kept"));
    GroupInfoList groups{ sentinel };
    int version = -7;
    if (!reader(data, groups, version)) {
        require(groups.size() == 1 && groups.first().getGroupId() == QLatin1String("kept") && version == -7,
                "refused list changed the caller's values", text);
        return;
    }
    const Json::Value &array = CJsonField::member(data, groupsKey);
    require(groups.size() == int(array.size()), "group count differs from the array", text);
    for (int i = 0; i < groups.size(); ++i) {
        const Json::Value &items = CJsonField::member(array[Json::ArrayIndex(i)], itemsKey);
        require(groups.at(i).getItems().size() == int(items.isArray() ? items.size() : 0),
                "member count differs from the array", text);
    }
}

void readRoster(const QString &text)
{
    checkGroups(&CContactReader::roster, "rosterGroups", "rosterItems", text);
}

void readOutsideFriends(const QString &text)
{
    checkGroups(&CContactReader::outsideFriendGroups, "friendGroups", "friendItems", text);
}

void readSearch(const QString &text)
{
    Json::Value data;
    if (!acceptedData(text, data))
        return;
    SearchOutsideFriendData found;
    if (CContactReader::searchedFriend(data, found))
        require(!found.getPhotoName().isEmpty() && !found.getLocalHeadPath().isEmpty(), "found user without photo", text);
}

void readStates(const QString &text)
{
    Json::Value data;
    if (!acceptedData(text, data))
        return;
    QMap<QString, int> states{ { QStringLiteral("kept"), -7 } };
    if (!CContactReader::requestStates(data, states)) {
        require(states.size() == 1 && states.value(QStringLiteral("kept")) == -7, "refused states changed", text);
        return;
    }
    QMap<QString, int> last;
    for (const Json::Value &element : data)
        last.insert(CJsonField::text(element, "requestId"), CJsonField::member(element, "status").asInt());
    require(states == last, "states differ from the last of each id", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using Reader = void (*)(const QString &);
    static const Reader readers[] = { readRoster, readOutsideFriends, readSearch, readStates };
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
