/*
 * Turns the org directory's JSON replies into OrgElement lists and search results. Every read goes
 * through guards that throw a Json logic error when a list is not an array or an entry is not an
 * object, while a missing or null list reads as empty. A caller therefore gets either a whole
 * result or an exception. Unit content, a location with its nested tree, and a fuzzy search each
 * have a reader, and the tree is walked depth first with an explicit stack. The unit replies and
 * the search spell presence entries differently, and OrgPresenceKeys holds those differences so
 * one routine serves both.
 */
#include "COrgReplyReader.h"

#include "CChCharacterToPP.h"
#include "CJsonField.h"
#include "CommonFun.h"

#include <jsoncpp/json/json.h>

#include <vector>

namespace {

// Where the two presence forms of the directory differ.
struct OrgPresenceKeys
{
    // These are the names of an entry's fields, each read as text through CJsonField.
    const char *available;
    const char *show;
    const char *platform;
    const char *resource;
    // The unit replies spell their words in any case.
    bool foldCase;
    // The text search leaves a web presence out of the show type.
    bool webIgnored;
};

// Unit replies use the short keys and lower-case their words. Search replies use the full names,
// compare words as given, and skip web resources.
const OrgPresenceKeys OrgUnitPresence{ "av", "show", "pt", "rsc", true, false };
const OrgPresenceKeys OrgFuzzyPresence{ "available", "show", "platform", "resource", false, true };

// A missing or null list reads as empty; anything but an array is another
// shape of reply.
const Json::Value &orgArrayMember(const Json::Value &value, const char *key)
{
    // The empty list is static, so the returned reference outlives the call.
    static const Json::Value empty(Json::arrayValue);
    const Json::Value &list = CJsonField::member(value, key);
    if (list.isNull())
        return empty;
    if (!list.isArray())
        Json::throwLogicError(std::string(key) + " is not an array");
    return list;
}

const Json::Value &orgObject(const Json::Value &value, const char *what)
{
    if (!value.isObject())
        Json::throwLogicError(std::string(what) + " is not an object");
    return value;
}

QString orgSpelling(const QString &spelling, const QString &name)
{
    // A given spelling wins. An empty spelling is made from the name's pinyin, and an empty name
    // leaves it empty.
    if (!spelling.isEmpty() || name.isEmpty())
        return spelling;
    return CChCharacterToPP::getPinyin(name);
}

QString orgPresenceWord(const Json::Value &entry, const char *key, bool foldCase)
{
    const QString word = CJsonField::text(entry, key);
    return foldCase ? word.toLower() : word;
}

// Entries come in order and a later one overrides an earlier one. A mobile
// or virtual resource tells the platform but not the show type.
void orgApplyPresence(const Json::Value &list, const OrgPresenceKeys &keys, int &showType, int &platform)
{
    // An empty list therefore gives Unavailable and no platform.
    showType = OrgElement::Unavailable;
    platform = OrgElement::NoPlatform;
    for (const Json::Value &entry : list) {
        orgObject(entry, "presence entry");
        // Any value other than the exact text true, including a missing one, resets the show type
        // but leaves the platform as it was.
        if (CJsonField::text(entry, keys.available) != QLatin1String("true")) {
            showType = OrgElement::Unavailable;
            continue;
        }
        const QString resource = orgPresenceWord(entry, keys.resource, keys.foldCase);
        // Only the search skips web, and it does so before the mobile check, so a web entry
        // changes nothing.
        if (keys.webIgnored && resource == QLatin1String("web"))
            continue;
        if (resource == QLatin1String("mobile") || resource == QLatin1String("virtual")) {
            const QString kind = orgPresenceWord(entry, keys.platform, keys.foldCase);
            // With the search keys the word is not lower-cased, so only the exact words android
            // and ios set a platform.
            if (kind == QLatin1String("android"))
                platform = OrgElement::Android;
            else if (kind == QLatin1String("ios"))
                platform = OrgElement::Ios;
            continue;
        }
        // Example: an entry with show away followed by a mobile entry with pt android gives Away
        // and Android. A third entry with av false then drops the show type to Unavailable while
        // Android stays.
        showType = COrgReplyReader::showTypeOf(orgPresenceWord(entry, keys.show, keys.foldCase));
    }
}

OrgElement orgUnitElement(const Json::Value &unit)
{
    orgObject(unit, "unit");
    OrgElement element;
    element.id = CJsonField::text(unit, "orgId");
    element.name = CJsonField::text(unit, "orgName");
    element.parentId = CJsonField::text(unit, "parentId");
    element.spelling = orgSpelling(CJsonField::text(unit, "spelling"), element.name);
    return element;
}

OrgElement orgEmployeeElement(const Json::Value &employee)
{
    orgObject(employee, "employee");
    OrgElement element;
    element.id = CJsonField::text(employee, "userId");
    element.name = CJsonField::text(employee, "nickName");
    element.spelling = orgSpelling(CJsonField::text(employee, "empChSpell"), element.name);
    element.parentId = CJsonField::text(employee, "orgId");
    element.email = CJsonField::text(employee, "email");
    element.photoName = CJsonField::text(employee, "photoName");
    element.employeeCode = CJsonField::text(employee, "employeeCode");
    element.duty = CJsonField::text(employee, "duty");
    // This marks the element as a person rather than a unit.
    element.employee = true;
    orgApplyPresence(orgArrayMember(employee, "presence"), OrgUnitPresence, element.showType, element.platform);
    return element;
}

void orgAppendEmployees(const Json::Value &node, OrgElementList &elements)
{
    for (const Json::Value &employee : orgArrayMember(node, "emp"))
        elements << orgEmployeeElement(employee);
}

// A unit's subtree: its units, each followed at once by its own subtree,
// then its employees. Walked with a stack of our own, so that however deep
// the service nests, the walk takes no more of the call stack.
void orgWalkTree(const Json::Value &root, OrgElementList &elements)
{
    // node is the level being listed and nextUnit is the index of its next unit to emit; the Json
    // values stay owned by the reply.
    struct Frame
    {
        const Json::Value *node;
        Json::ArrayIndex nextUnit;
    };
    // A root that is not an object throws before any element is added.
    std::vector<Frame> stack{ { &orgObject(root, "children"), 0 } };
    while (!stack.empty()) {
        const Json::Value &node = *stack.back().node;
        const Json::Value &units = orgArrayMember(node, "org");
        // Example: the root lists units A and B, A's children list unit C and employee e, and C
        // and B have none. The output is A, C, e, B, then the root's own employees.
        if (stack.back().nextUnit < units.size()) {
            const Json::Value &unit = units[stack.back().nextUnit++];
            elements << orgUnitElement(unit);
            const Json::Value &children = CJsonField::member(unit, "children");
            // A null or empty children member pushes nothing, so that unit contributes no
            // employees.
            if (!children.isNull() && !children.empty())
                stack.push_back({ &orgObject(children, "children"), 0 });
            continue;
        }
        // A level's employees come after all of its units and their subtrees.
        orgAppendEmployees(node, elements);
        stack.pop_back();
    }
}

SearchUserData orgFuzzyUser(const Json::Value &entry, const QString &myCompanyCode)
{
    orgObject(entry, "user");
    SearchUserData user;
    user.companyCode = CJsonField::text(entry, "companyCode");
    user.userId = CJsonField::text(entry, "userId");
    user.employeeCode = CJsonField::text(entry, "employeeCode");
    user.account = user.employeeCode;
    // jid falls back to the employee code when userId is empty, and the display name likewise
    // falls back when nickName is empty.
    user.jid = user.userId.isEmpty() ? user.employeeCode : user.userId;
    user.photoName = CJsonField::text(entry, "photoName");
    user.setHeadImage(user.photoName);
    user.nickName = CJsonField::text(entry, "nickName");
    user.displayName = user.nickName.isEmpty() ? user.employeeCode : user.nickName;
    user.duty = CJsonField::text(entry, "duty");
    // For a user in the caller's own company, the unit name fills the company field; other
    // companies use companyName.
    user.companyName = CJsonField::text(entry, user.companyCode != myCompanyCode ? "companyName" : "orgName");
    user.mobile = CJsonField::text(entry, "mobile");
    user.otherPhone = CJsonField::text(entry, "otherPhone");
    user.email = CJsonField::text(entry, "email");
    user.orgId = CJsonField::text(entry, "orgId");
    user.leaderId = CJsonField::text(entry, "leaderId");
    user.leaderName = CJsonField::text(entry, "leaderName");
    user.searchResult = 1;
    orgApplyPresence(orgArrayMember(entry, "presenceList"), OrgFuzzyPresence, user.showType, user.platform);
    return user;
}

OrgElement orgFuzzyUnit(const Json::Value &entry)
{
    orgObject(entry, "unit");
    OrgElement element;
    element.id = CJsonField::text(entry, "orgId");
    element.name = CJsonField::text(entry, "orgName");
    element.parentId = CJsonField::text(entry, "parentOrgId");
    element.fullName = CJsonField::text(entry, "fullName");
    // The search shows units by the spelling of their name, whatever the
    // reply holds.
    element.spelling = CChCharacterToPP::getPinyin(element.name, true);
    return element;
}

} // namespace

OrgElementList COrgReplyReader::readUnitContent(const Json::Value &root)
{
    OrgElementList elements;
    for (const Json::Value &unit : orgArrayMember(root, "org"))
        elements << orgUnitElement(unit);
    // Units come first, then employees, each in reply order.
    orgAppendEmployees(root, elements);
    return elements;
}

bool COrgReplyReader::readLocation(const Json::Value &root, OrgElementList &elements)
{
    // The list is cleared first, so a false return always leaves it empty.
    elements.clear();
    const Json::Value &location = CJsonField::member(root, "location");
    if (location.isNull())
        return false;
    OrgElement located = orgUnitElement(location);
    // Only the located unit carries authType; the walked tree leaves it at the default.
    located.authType = CJsonField::toInt(location, "authType");
    elements << located;
    const Json::Value &children = CJsonField::member(location, "children");
    // A children member that is present but not an object throws inside the walk.
    if (!children.isNull())
        orgWalkTree(children, elements);
    return true;
}

COrgReplyReader::FuzzyResult COrgReplyReader::readFuzzyResult(const Json::Value &root)
{
    // A data member that is not an object throws before anything is read.
    const Json::Value &data = orgObject(CJsonField::member(root, "data"), "data");
    FuzzyResult result;
    const QString myCompanyCode = CommonFun::getMyCompanyCode();
    for (const Json::Value &entry : orgArrayMember(data, "userList"))
        result.users.addUser(orgFuzzyUser(entry, myCompanyCode));
    for (const Json::Value &entry : orgArrayMember(data, "orgList"))
        result.units << orgFuzzyUnit(entry);
    // count is taken from the reply as it stands, not from the lengths of the lists.
    result.orgCount = CJsonField::toInt(data, "count");
    return result;
}

int COrgReplyReader::showTypeOf(const QString &word)
{
    if (word == QLatin1String("away"))
        return OrgElement::Away;
    if (word == QLatin1String("xa"))
        return OrgElement::ExtendedAway;
    if (word == QLatin1String("dnd"))
        return OrgElement::DoNotDisturb;
    if (word == QLatin1String("chat"))
        return OrgElement::FreeToChat;
    // Any other word, empty included, counts as Available. Words are compared exactly, so any case
    // folding has to happen before the call.
    return OrgElement::Available;
}
