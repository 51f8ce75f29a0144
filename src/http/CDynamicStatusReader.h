#pragma once

#include "DynamicResponseData.h"
#include "TopicData.h"

#include <QList>
#include <QString>

namespace Json {
class Value;
}

// Reads the feed API's JSON into records: statuses in their list and
// single forms, comments, notices and topics. The readers know nothing of
// the network, so a reply body can be read without one.
//
// A value of a type the feed never sends (an object where text is read, a
// string where a number is read, a number beyond 64 bits, an object where an
// array is read) throws Json::LogicError out of the reader; the caller takes
// the reply as a whole for a failure. Missing and null values are no error:
// they read as empty text, 0 or false.
class CDynamicStatusReader
{
public:
    // The lists of statuses that the feed serves; each reads its own set of
    // keys and names its pinned array its own way.
    enum ListKind {
        // The statuses of a user or of a topic.
        OwnerList,
        HomeTimelineList,
        SquareList,
        HotList,
        EssenceList
    };

    // The pinned statuses first, then the ordinary ones, each in reply order.
    static QList<DynamicResponseData> readList(const Json::Value &data, ListKind kind);
    // "data" as one status with its comments as comment-shaped records; the
    // forum flag is the caller's tag (0 colleague circle, 1 forum).
    static DynamicResponseData readSingle(const Json::Value &data, int forumTag);
    // The statuses of a refresh: counters, flags, topic, share, praises and
    // comments only.
    static QList<DynamicResponseData> readRefreshed(const Json::Value &data);
    // A topic's own part of its status list.
    static TopicData readListTopic(const Json::Value &data, const QString &topicId);

    // One comment as a status's comment list holds it: the replied user in
    // uid and nick, the writer in the commenter fields when it replies.
    static DynamicResponseData readReplyComment(const Json::Value &comment);
    static DynamicResponseData readNotice(const Json::Value &notice);
    // One topic of a topic list; a detailed topic also carries its
    // recommendation, administrators and property.
    static TopicData readTopic(const Json::Value &topic, bool detailed);

    // The reading rules.
    static QString text(const Json::Value &value);
    // A whole number of up to 64 bits in decimal; fractions are cut off.
    static QString decimal(const Json::Value &value);
    static int integer(const Json::Value &value);
    static double number(const Json::Value &value);
    static bool flag(const Json::Value &value);
    // Whether a reply's "code" is a whole number within 32 bits.
    static bool isCode(const Json::Value &code);
    // The elements of an array; null and scalars have none.
    static const Json::Value &array(const Json::Value &value);

private:
    enum StatusKey {
        KeyTitle = 1 << 0,
        KeyIsForum = 1 << 1,
        KeyEssense = 1 << 2,
        KeyAudited = 1 << 3,
        KeyTopics = 1 << 4,
        KeyAuthorAndText = 1 << 5,
        KeyPlace = 1 << 6,
        KeyPictures = 1 << 7,
        // The hot list ends its address parts with one more separator.
        AddressEndsWithSeparator = 1 << 8,
        // Any non-zero praise flag counts, not only 1.
        PraiseFlagAnyValue = 1 << 9,
        // The first topic id is taken as text, not as a number.
        FirstTopicAsText = 1 << 10,
        CommentsAsReplies = 1 << 11
    };

    static DynamicResponseData readStatus(const Json::Value &status, int keys);
    static void appendStatuses(QList<DynamicResponseData> &list, const Json::Value &array, int keys, bool sticky);
    static void readShare(DynamicResponseData &record, const Json::Value &info);
    static void readPlace(DynamicResponseData &record, const Json::Value &status, bool separatorAfter);
    static void readPictures(DynamicResponseData &record, const Json::Value &pictures);
    static void readPraises(DynamicResponseData &record, const Json::Value &praises);
    static void readComments(DynamicResponseData &record, const Json::Value &comments, bool asReplies);
    static DynamicResponseData readListComment(const Json::Value &comment);
    static QString firstTopic(const Json::Value &topics, bool asText);
    static QList<IdNamePair> readAdmins(const Json::Value &admins);
    static int partakeCount(const Json::Value &value);
};
