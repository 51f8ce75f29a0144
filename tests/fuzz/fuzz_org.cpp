// Feeds arbitrary bytes, as a reply body, to the readers of the organisation
// directory: the first byte picks the unit content, the location with its
// subtree, or the text search. A reply of another shape may only end in the
// reader's exception, which the worker turns into a failure. Besides
// crashes, sanitizer reports and a deep tree exhausting the stack, it checks
// the promises the directory views rely on:
// - units come before the employees of their node, and the located unit
//   comes first;
// - show types and platforms stay within their words;
// - the user count of a search is the number of users in it.
#include "COrgReplyReader.h"
#include "FuzzCheck.h"

#include <QCoreApplication>

#include <jsoncpp/json/json.h>

#include <exception>
#include <memory>

namespace {

using FuzzCheck::require;

// As the workers parse a reply.
bool parseReply(const QString &text, Json::Value &root)
{
    const QByteArray utf8 = text.toUtf8();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(utf8.constData(), utf8.constData() + utf8.size(), &root, &errors) && root.isObject();
}

void checkPresence(int showType, int platform, const QString &id)
{
    require(showType >= OrgElement::Unavailable && showType <= OrgElement::FreeToChat, "show type out of range", id);
    require(platform >= OrgElement::NoPlatform && platform <= OrgElement::Ios, "platform out of range", id);
}

void checkElements(const OrgElementList &elements)
{
    for (const OrgElement &element : elements) {
        checkPresence(element.showType, element.platform, element.id);
        if (!element.employee)
            require(element.showType == 0 && element.platform == 0, "a unit with presence", element.id);
    }
}

void readUnitContent(const Json::Value &root)
{
    const OrgElementList elements = COrgReplyReader::readUnitContent(root);
    checkElements(elements);
    bool employees = false;
    for (const OrgElement &element : elements) {
        require(!employees || element.employee, "a unit after the employees", element.id);
        employees = element.employee;
    }
}

void readLocation(const Json::Value &root)
{
    OrgElementList elements;
    if (!COrgReplyReader::readLocation(root, elements)) {
        require(elements.isEmpty(), "elements without a location", QString::number(elements.size()));
        return;
    }
    require(!elements.isEmpty() && !elements.first().employee, "the location is not first", QString());
    checkElements(elements);
}

void readFuzzyResult(const Json::Value &root)
{
    const COrgReplyReader::FuzzyResult result = COrgReplyReader::readFuzzyResult(root);
    require(result.users.getUserCount() == result.users.getUsers().size(), "user count differs from the users",
            QString::number(result.users.getUserCount()));
    for (const SearchUserData &user : result.users.getUsers()) {
        checkPresence(user.showType, user.platform, user.userId);
        require(!user.getHeadImagePath().isEmpty(), "a user without a head picture", user.userId);
    }
    checkElements(result.units);
}

void readReply(void (*reader)(const Json::Value &), const QString &text)
{
    Json::Value root;
    if (!parseReply(text, root))
        return;
    try {
        reader(root);
    } catch (const Json::Exception &) {
        // Another shape of reply: the worker's failure.
    }
}

void readWithUnitReader(const QString &text) { readReply(&readUnitContent, text); }
void readWithLocationReader(const QString &text) { readReply(&readLocation, text); }
void readWithFuzzyReader(const QString &text) { readReply(&readFuzzyResult, text); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_org";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static void (*const readers[])(const QString &) = { &readWithUnitReader, &readWithLocationReader,
                                                         &readWithFuzzyReader };
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
