// Feeds arbitrary bytes, as a feed reply's body, to the readers of the feed
// API: the five status lists, the single status, the refresh, a topic's own
// part, notices, comments and topics. A value of a type the feed never sends
// may end a reading with Json::Exception (the worker answers with its
// failure then); anything else that escapes is a fault. Besides crashes and
// sanitizer reports it checks the promises the feed's callers rely on:
// - a list holds every pinned status and then every ordinary one, the
//   pinned ones marked as such and only they;
// - a picture's measures are kept only when both are positive, so there are
//   never more of them than pictures;
// - a topic's number of participants is never negative.
#include "CDynamicStatusReader.h"
#include "CJsonText.h"
#include "FuzzCheck.h"

#include <jsoncpp/json/json.h>

namespace {

using FuzzCheck::require;
using Reader = CDynamicStatusReader;

void checkPictures(const DynamicResponseData &status, const QString &text)
{
    require(status.pictureDimensions.size() <= status.pictures.size(), "more picture measures than pictures", text);
    for (const QSize &size : status.pictureDimensions)
        require(size.width() >= 1 && size.height() >= 1, "picture measures kept that are not positive", text);
}

void checkList(const Json::Value &data, Reader::ListKind kind, const char *pinnedKey, const QString &text)
{
    const QList<DynamicResponseData> list = Reader::readList(data, kind);
    const int pinned = pinnedKey ? int(Reader::array(data[pinnedKey]).size()) : 0;
    const int ordinary = int(Reader::array(data["statuses"]).size());
    require(list.size() == pinned + ordinary, "status list lost or gained statuses", text);
    for (int i = 0; i < list.size(); ++i) {
        require(list.at(i).sticky == (i < pinned), "pinned mark on the wrong status", text);
        require(list.at(i).inStickyList == (i < pinned), "pinned list mark on the wrong status", text);
        checkPictures(list.at(i), text);
    }
}

void checkTopic(const TopicData &topic, const QString &text)
{
    require(topic.partakeNum >= 0, "negative number of participants", text);
}

// Each reading on its own: a wrong type ends one reading, not the others.
template <class Reading>
void attempt(Reading reading)
{
    try {
        reading();
    } catch (const Json::Exception &) {
    }
}

void readData(const Json::Value &data, const QString &text)
{
    attempt([&] { checkList(data, Reader::OwnerList, "stickyStatuses", text); });
    attempt([&] { checkList(data, Reader::HomeTimelineList, nullptr, text); });
    attempt([&] { checkList(data, Reader::SquareList, "stickyStatuses", text); });
    attempt([&] { checkList(data, Reader::HotList, "stickyStatus", text); });
    attempt([&] { checkList(data, Reader::EssenceList, "stickyStatus", text); });
    attempt([&] { checkPictures(Reader::readSingle(data, 1), text); });
    attempt([&] { Reader::readRefreshed(data); });
    attempt([&] { checkTopic(Reader::readListTopic(data, QStringLiteral("t")), text); });
    attempt([&] {
        for (const Json::Value &notice : Reader::array(data["notices"]))
            Reader::readNotice(notice);
    });
    attempt([&] {
        for (const Json::Value &comment : Reader::array(data["comments"]))
            Reader::readReplyComment(comment);
    });
    attempt([&] {
        for (const Json::Value &topic : Reader::array(data["topics"])) {
            checkTopic(Reader::readTopic(topic, true), text);
            checkTopic(Reader::readTopic(topic, false), text);
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzCheck::textOf(data, size);
    Json::Value root;
    if (!CJsonText::parse(text, root) || !root.isObject())
        return 0;
    // The envelope's "data", or the input itself as one.
    const Json::Value &body = root["data"];
    readData(body.isObject() ? body : root, text);
    return 0;
}
