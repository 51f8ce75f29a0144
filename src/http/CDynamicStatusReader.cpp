/*
 * Turns parsed feed replies into DynamicResponseData and TopicData records, mostly through one
 * status reader driven by a mask of StatusKey bits. readList, readSingle and readRefreshed each
 * choose a mask for their feed and pass each element to readStatus. readStatus always reads the
 * id, counters, type, share part, praise flag, praises and comments, and reads every other field
 * only when its bit is set. Values are converted through small helpers (text, decimal, integer,
 * number, flag, array), so a value of the wrong type makes jsoncpp throw out to the caller.
 * Notices, comments and topics have their own fixed readers.
 */
#include "CDynamicStatusReader.h"

#include "CJsonText.h"
#include "DynamicShareParts.h"

#include <jsoncpp/json/json.h>

#include <QSize>

#include <algorithm>

namespace {

// These three bits are KeyAuthorAndText, KeyPlace and KeyPictures from the private enum. readList
// and readSingle add them; readRefreshed does not, so refreshed statuses carry no author, text,
// place or pictures.
const int DynamicReaderListKeys = 1 << 5 | 1 << 6 | 1 << 7;

QString dynamicReaderStd(const std::string &text)
{
    // fromStdString decodes the bytes as UTF-8.
    return QString::fromStdString(text);
}

} // namespace

QString CDynamicStatusReader::text(const Json::Value &value)
{
    // A null or missing value reads as empty text.
    return dynamicReaderStd(value.asString());
}

QString CDynamicStatusReader::decimal(const Json::Value &value)
{
    // asInt64 cuts a real number toward zero: 12.9 gives "12", and null gives "0".
    return QString::number(value.asInt64());
}

int CDynamicStatusReader::integer(const Json::Value &value)
{
    // jsoncpp throws when the value does not fit in 32 bits, so such a number fails the whole
    // reply instead of wrapping.
    return value.asInt();
}

double CDynamicStatusReader::number(const Json::Value &value)
{
    return value.asDouble();
}

bool CDynamicStatusReader::flag(const Json::Value &value)
{
    return value.asBool();
}

bool CDynamicStatusReader::isCode(const Json::Value &code)
{
    return code.isInt();
}

const Json::Value &CDynamicStatusReader::array(const Json::Value &value)
{
    // A static empty array is returned because the result is a reference that a range-for must be
    // able to walk after this returns; a local temporary would be gone by then.
    static const Json::Value none(Json::arrayValue);
    if (value.isArray())
        return value;
    // Walking an object would take its members for elements.
    if (value.isObject() && !value.empty())
        Json::throwLogicError("an object stands where a list is read");
    return none;
}

QList<DynamicResponseData> CDynamicStatusReader::readList(const Json::Value &data, ListKind kind)
{
    const int pinnedShape = KeyTitle | KeyEssense | KeyTopics;
    const int ordinaryShape = KeyTitle | KeyIsForum | KeyEssense | KeyTopics;
    const char *pinnedArray = nullptr;
    int pinnedKeys = pinnedShape;
    int ordinaryKeys = ordinaryShape;
    // Each kind picks its pinned array's name (or none) and adjusts the key masks. Only OwnerList
    // adds KeyAudited, and HomeTimelineList has no pinned array at all.
    switch (kind) {
    case OwnerList:
        pinnedArray = "stickyStatuses";
        ordinaryKeys |= KeyAudited;
        break;
    case HomeTimelineList:
        break;
    case SquareList:
        pinnedArray = "stickyStatuses";
        break;
    case HotList:
        pinnedArray = "stickyStatus";
        // Pinned hot statuses then read only the fields readStatus always reads, plus the list
        // bits added below. Ordinary hot statuses drop the title and end their address parts with
        // ";".
        pinnedKeys = 0;
        ordinaryKeys = KeyIsForum | KeyEssense | KeyTopics | AddressEndsWithSeparator;
        break;
    case EssenceList:
        pinnedArray = "stickyStatus";
        break;
    }

    QList<DynamicResponseData> list;
    // On a const Value, a missing key reads as null, and array() makes that an empty walk, so
    // nothing is appended.
    if (pinnedArray)
        appendStatuses(list, data[pinnedArray], pinnedKeys | DynamicReaderListKeys, true);
    // Appending pinned statuses first gives the documented order: pinned, then ordinary.
    appendStatuses(list, data["statuses"], ordinaryKeys | DynamicReaderListKeys, false);
    return list;
}

void CDynamicStatusReader::appendStatuses(QList<DynamicResponseData> &list, const Json::Value &statuses, int keys,
                                          bool sticky)
{
    for (const Json::Value &element : array(statuses)) {
        DynamicResponseData status = readStatus(element, keys);
        status.setSticky(sticky);
        // Here both flags take the same value. readSingle and readRefreshed set only sticky to
        // false and never touch inStickyList.
        status.setInStickyList(sticky);
        list << status;
    }
}

DynamicResponseData CDynamicStatusReader::readSingle(const Json::Value &data, int forumTag)
{
    DynamicResponseData status =
        readStatus(data, DynamicReaderListKeys | KeyTitle | KeyEssense | KeyAudited | KeyTopics | FirstTopicAsText
                             | CommentsAsReplies);
    // The tag says which feed the caller asked; other tags say nothing.
    if (forumTag == 0 || forumTag == 1)
        status.setIsForum(forumTag == 1);
    status.setSticky(false);
    return status;
}

QList<DynamicResponseData> CDynamicStatusReader::readRefreshed(const Json::Value &data)
{
    QList<DynamicResponseData> list;
    for (const Json::Value &element : array(data["statuses"])) {
        // PraiseFlagAnyValue makes a praise flag of 2 count as true here.
        DynamicResponseData status = readStatus(element, KeyIsForum | KeyEssense | KeyTopics | PraiseFlagAnyValue);
        status.setSticky(false);
        list << status;
    }
    return list;
}

DynamicResponseData CDynamicStatusReader::readStatus(const Json::Value &status, int keys)
{
    DynamicResponseData record;
    record.setId(decimal(status["_id"]));
    if (keys & KeyAuthorAndText) {
        record.setUid(text(status["uid"]));
        record.setNick(text(status["nick"]));
        record.setPhotoName(text(status["photoName"]));
        record.setContent(text(status["content"]));
        record.setCreate(decimal(status["create"]));
    }
    if (keys & KeyTitle)
        record.setTitle(text(status["title"]));
    record.setCountComment(integer(status["countComment"]));
    // readCount is read as a full 64-bit number, unlike the other counters, which go through the
    // 32-bit integer().
    record.setReadCount(status["readCount"].asInt64());
    record.setCountPraise(integer(status["countPraise"]));
    if (keys & KeyIsForum)
        record.setIsForum(flag(status["isForum"]));
    if (keys & KeyEssense)
        record.setEssense(flag(status["essense"]));
    if (keys & KeyAudited)
        record.setAudited(integer(status["audited"]));
    record.setType(decimal(status["type"]));
    if (keys & KeyTopics) {
        record.setTopicName(text(status["topicName"]));
        const Json::Value &topics = status["topics"];
        // An absent topics key leaves the topic id at its default. A present but empty or
        // non-array value gives "-1" through firstTopic.
        if (!topics.isNull())
            record.setTopicId(firstTopic(topics, keys & FirstTopicAsText));
    }
    // This must come after setType, because readShare takes the share type back from the record.
    readShare(record, status["info"]);

    const Json::Value &praiseFlag = status["praiseFlag"];
    if (!praiseFlag.isNull())
        record.setPraiseFlag((keys & PraiseFlagAnyValue) ? flag(praiseFlag) : integer(praiseFlag) == 1);
    if (keys & KeyPlace)
        readPlace(record, status, keys & AddressEndsWithSeparator);
    if ((keys & KeyPictures) && !status["pictures"].isNull())
        readPictures(record, status["pictures"]);
    if (!status["praises"].isNull())
        readPraises(record, status["praises"]);
    if (!status["comments"].isNull())
        readComments(record, status["comments"], keys & CommentsAsReplies);
    return record;
}

QString CDynamicStatusReader::firstTopic(const Json::Value &topics, bool asText)
{
    // "-1" marks a list without topics.
    if (!topics.isArray() || topics.empty())
        return QStringLiteral("-1");
    return asText ? text(topics[0]) : decimal(topics[0]);
}

// The share part is a JSON object written as text inside the status; which
// part it fills depends on the share type.
void CDynamicStatusReader::readShare(DynamicResponseData &record, const Json::Value &info)
{
    // A type that is not a number becomes 0 from toInt, so like any value outside 1 to 5 it leaves
    // the record without a share part.
    const int shareType = record.getType().toInt();
    if (shareType < 1 || shareType > 5)
        return;
    const QString infoText = text(info);
    // The lambda is generic, so it works for whichever part type visitSharePart hands it; the info
    // text is parsed into that part.
    visitSharePart(record, shareType, [&infoText](auto &part) { part.fromJson(infoText); });
}

void CDynamicStatusReader::readPlace(DynamicResponseData &record, const Json::Value &status, bool separatorAfter)
{
    DynamicLocation location;
    location.setLat(number(status["lat"]));
    location.setLng(number(status["lng"]));
    QString parts;
    Json::Value address;
    // The address is JSON stored as text inside the status, so it is parsed a second time. If that
    // fails, or the result is not an object, the address and area text stay empty while lat and
    // lng are still set.
    if (CJsonText::parse(text(status["address"]), address) && address.isObject()) {
        const QString province = text(address["province"]);
        const QString city = text(address["city"]);
        const QString district = text(address["district"]);
        location.setAddress(province + city + district);
        // For example, province "P", city "C" and district "D" give the address "PCD" and the
        // parts "P;C;D", or "P;C;D;" for the hot list.
        parts = province + QLatin1Char(';') + city + QLatin1Char(';') + district;
        if (separatorAfter)
            parts += QLatin1Char(';');
    }
    record.setLocation(location);
    record.setAreaText(parts);
}

void CDynamicStatusReader::readPictures(DynamicResponseData &record, const Json::Value &pictures)
{
    QStringList ids;
    QStringList sizes;
    QList<QSize> dimensions;
    for (const Json::Value &picture : array(pictures)) {
        ids << text(picture["photoid"]);
        sizes << text(picture["size"]);
        // -1 marks a missing measure. Width 300 with no height gives (300, -1), which is skipped,
        // so dimensions may hold fewer entries than ids.
        QSize size(-1, -1);
        if (!picture["width"].isNull())
            size.setWidth(integer(picture["width"]));
        if (!picture["height"].isNull())
            size.setHeight(integer(picture["height"]));
        // A picture without its measures is shown at a size of its own.
        if (size.width() >= 1 && size.height() >= 1)
            dimensions << size;
    }
    record.setPictures(ids);
    record.setPictureSizes(sizes);
    record.setPictureDimensions(dimensions);
}

void CDynamicStatusReader::readPraises(DynamicResponseData &record, const Json::Value &praises)
{
    QList<DynamicPraiseData> list;
    for (const Json::Value &element : array(praises)) {
        DynamicPraiseData praise;
        praise.setUid(text(element["uid"]));
        praise.setNick(text(element["nick"]));
        list << praise;
    }
    record.setPraises(list);
}

void CDynamicStatusReader::readComments(DynamicResponseData &record, const Json::Value &comments, bool asReplies)
{
    QList<DynamicResponseData> list;
    for (const Json::Value &element : array(comments))
        list << (asReplies ? readReplyComment(element) : readListComment(element));
    record.setComments(list);
}

// A comment under a listed status keeps its writer apart from the user it
// replies to, whether it replies or not.
DynamicResponseData CDynamicStatusReader::readListComment(const Json::Value &comment)
{
    DynamicResponseData record;
    record.setCommentId(decimal(comment["_id"]));
    record.setCommenterUid(text(comment["uid"]));
    record.setCommenterNick(text(comment["nick"]));
    // A missing replyCMTId reads as "0".
    record.setReplyCmtId(decimal(comment["replyCMTId"]));
    record.setUid(text(comment["replyUid"]));
    record.setNick(text(comment["replyNick"]));
    record.setPhotoName(text(comment["photoName"]));
    record.setComment(text(comment["comment"]));
    record.setCreate(decimal(comment["create"]));
    return record;
}

DynamicResponseData CDynamicStatusReader::readReplyComment(const Json::Value &comment)
{
    DynamicResponseData record;
    record.setCommentId(decimal(comment["_id"]));
    record.setComment(text(comment["comment"]));
    record.setCreate(decimal(comment["create"]));
    record.setReplyCmtId(decimal(comment["replyCMTId"]));
    record.setUid(text(comment["replyUid"]));
    record.setNick(text(comment["replyNick"]));
    record.setPhotoName(text(comment["photoName"]));
    // A reply id of "0" marks a comment that replies to nobody; its writer fields stay empty.
    if (record.getReplyCmtId() != QLatin1String("0")) {
        record.setCommenterUid(text(comment["uid"]));
        record.setCommenterNick(text(comment["nick"]));
    }
    return record;
}

DynamicResponseData CDynamicStatusReader::readNotice(const Json::Value &notice)
{
    DynamicResponseData record;
    record.setNoticeId(decimal(notice["_id"]));
    record.setId(decimal(notice["statusId"]));
    // The status id is kept in both id and statusId.
    record.setStatusId(record.getId());
    record.setStatusUid(text(notice["statusUid"]));
    record.setCommentId(decimal(notice["cmtId"]));
    record.setNoticeType(decimal(notice["type"]));
    record.setUid(text(notice["from"]));
    record.setNick(text(notice["fnick"]));
    record.setCommenterUid(text(notice["uid"]));
    record.setCommenterNick(text(notice["nick"]));
    record.setContent(text(notice["content"]));
    record.setComment(text(notice["comment"]));
    record.setCreate(decimal(notice["create"]));
    record.setDeleted(flag(notice["deleted"]));
    record.setStatusType(text(notice["statusType"]));
    // A kind that is no number is no kind: no share part.
    record.setType(QString::number(record.getStatusType().toInt()));
    readShare(record, notice["info"]);
    const Json::Value &picture = notice["picture"];
    if (!picture.isNull())
        record.setPictures({ text(picture["photoid"]) });
    return record;
}

TopicData CDynamicStatusReader::readListTopic(const Json::Value &data, const QString &topicId)
{
    TopicData topic;
    // The id comes from the caller, not from data.
    topic.setId(topicId);
    topic.setName(text(data["name"]));
    topic.setDesc(text(data["desc"]));
    topic.setPhotoId(text(data["photoid"]));
    // The photo id and the picture id hold the same value.
    topic.setPictureId(topic.getPhotoId());
    topic.setTopicPic(decimal(data["topicPic"]));
    topic.setAdmins(readAdmins(data["admin"]));
    topic.setPartakeNum(partakeCount(data["partakeNum"]));
    return topic;
}

TopicData CDynamicStatusReader::readTopic(const Json::Value &element, bool detailed)
{
    TopicData topic;
    topic.setId(decimal(element["_id"]));
    topic.setName(text(element["name"]));
    topic.setDesc(text(element["desc"]));
    topic.setPartakeNum(partakeCount(element["partakeNum"]));
    topic.setPhotoId(text(element["photoid"]));
    topic.setPictureId(topic.getPhotoId());
    if (detailed) {
        // Only exactly 1 counts as recommended.
        topic.setRecommended(integer(element["recommended"]) == 1);
        topic.setAdmins(readAdmins(element["admin"]));
        topic.setProperty(integer(element["property"]));
    }
    return topic;
}

QList<IdNamePair> CDynamicStatusReader::readAdmins(const Json::Value &admins)
{
    QList<IdNamePair> list;
    for (const Json::Value &element : array(admins)) {
        IdNamePair admin;
        admin.setId(text(element["userId"]));
        admin.setName(text(element["nickName"]));
        list << admin;
    }
    return list;
}

// A count of people; the service has sent negative ones.
int CDynamicStatusReader::partakeCount(const Json::Value &value)
{
    // For example, -3 reads as 0.
    return std::max(0, integer(value));
}
