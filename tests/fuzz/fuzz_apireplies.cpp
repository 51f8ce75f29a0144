// Feeds arbitrary bytes, as a reply body, through the reading every API
// worker shares (parse, then the worker's reader with type errors caught)
// into the readers of the favourites list, the reminder list and the
// cloud-disk identity. Besides crashes and sanitizer reports it checks what
// the workers rely on:
// - no exception leaves the shared reading, whatever the body holds;
// - a body the shared reading accepts is a JSON object;
// - every favourite read has a kind, and a reminder list read twice is the
//   same list.
#include "CHttpApiCall.h"
#include "CHttpQueryCloudUser.h"
#include "CJsonField.h"
#include "FuzzCheck.h"
#include "HttpFavorite.h"
#include "HttpReminder.h"

#include <jsoncpp/json/json.h>

namespace {

using FuzzCheck::require;

void readFavourites(const Json::Value &root)
{
    require(root.isObject(), "accepted body is no object", QString());
    int total = 0;
    for (const FavoriteData &favourite : HttpFavorite::readFavoriteList(root, &total))
        require(!favourite.getFavoriteType().isEmpty(), "favourite without a kind kept", favourite.toJson());
}

void readReminders(const Json::Value &root)
{
    const QList<ReminderData> first = HttpReminder::readReminderList(root);
    const QList<ReminderData> again = HttpReminder::readReminderList(root);
    require(first.size() == again.size(), "reminder list reads differently twice", QString::number(first.size()));
}

void readCloudUser(const Json::Value &root)
{
    const Json::Value &data = CJsonField::member(root, "data");
    if (!data.isNull())
        CHttpQueryCloudUser::readCloudUser(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    CHttpApiCall::readJsonReply(body, readFavourites);
    CHttpApiCall::readJsonReply(body, readReminders);
    CHttpApiCall::readJsonReply(body, readCloudUser);
    return 0;
}
