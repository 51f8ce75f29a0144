#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

class ServiceContentData;

// The share parts a feed post can carry, one per share type (1 topic,
// 2 service-account article, 3 video, 4 vote, 5 link). Their text is what a
// post holds under "info" and a feed-post favourite under "body": an indented
// JSON object with short keys. A text that is not such an object, or holds a
// key of the wrong kind, leaves the part as it was.

class ShareTopicInfo
{
public:
    void fromJson(const QString &json);
    // "partakeNum" is written as "0" while it is empty.
    QString toJson() const;

    RECORD_MEMBER(QString, topicId, TopicId)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, desc, Desc)
    RECORD_MEMBER(QString, photoId, PhotoId)
    // A number held as text.
    RECORD_MEMBER(QString, partakeNum, PartakeNum)
};

class ShareServiceInfo
{
public:
    ShareServiceInfo() = default;
    // The article of a service-account message.
    explicit ShareServiceInfo(const ServiceContentData &service);

    void fromJson(const QString &json);
    QString toJson() const;

    RECORD_MEMBER(QString, iServiceCode, IServiceCode)
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QString, content, Content)
    RECORD_MEMBER(QString, img, Img)
    RECORD_MEMBER(QString, hlink, Hlink)
    RECORD_MEMBER(QString, plink, Plink)
    RECORD_MEMBER(QString, mlink, Mlink)
};

class ShareVideoInfo
{
public:
    void fromJson(const QString &json);
    QString toJson() const;

    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(int, size, Size)
    RECORD_MEMBER(int, duration, Duration)
    RECORD_MEMBER(int, rotation, Rotation)
    RECORD_MEMBER(QString, pictureId, PictureId)
    RECORD_MEMBER(QString, pictureName, PictureName)
    RECORD_MEMBER(int, pictureSize, PictureSize)
};

class ShareVoteInfo
{
public:
    // "sm" counts only as a JSON true or false; anything else keeps the mode.
    void fromJson(const QString &json);
    QString toJson() const;

    RECORD_MEMBER(QString, voteId, VoteId)
    RECORD_MEMBER(QString, voteName, VoteName)
    RECORD_MEMBER(QString, voteDescribe, VoteDescribe)
    RECORD_MEMBER(QString, voteUid, VoteUid)
    RECORD_MEMBER(bool, shareMode, ShareMode)
};

class ShareLinkInfo
{
public:
    void fromJson(const QString &json);
    QString toJson() const;

    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(QString, img, Img)
    RECORD_MEMBER(QString, link, Link)
};

Q_DECLARE_METATYPE(ShareTopicInfo)
Q_DECLARE_METATYPE(ShareServiceInfo)
Q_DECLARE_METATYPE(ShareVideoInfo)
Q_DECLARE_METATYPE(ShareVoteInfo)
Q_DECLARE_METATYPE(ShareLinkInfo)

// Calls visit with the share part of the given share type held by a post
// record (any record with the five share members); false, without a call,
// for a type that has no part.
template <class Post, class Visit>
bool visitSharePart(Post &post, int shareType, Visit visit)
{
    switch (shareType) {
    case 1:
        visit(post.shareTopic);
        return true;
    case 2:
        visit(post.shareService);
        return true;
    case 3:
        visit(post.shareVideo);
        return true;
    case 4:
        visit(post.shareVote);
        return true;
    case 5:
        visit(post.shareLink);
        return true;
    default:
        return false;
    }
}
