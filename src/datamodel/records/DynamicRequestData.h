#pragma once

#include "DynamicShareParts.h"
#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

// The single by-value argument of every operation of the dynamics API
// client, and the form in which a favourite keeps a post as published. The
// client decides which of the members an operation sends.
class DynamicRequestData
{
public:
    // The list a timeline request asks for; the callers choose.
    enum DynamicReqType {
        UserTimeline = 0,
        TopicTimeline = 2,
    };

    RECORD_MEMBER(QString, uid, Uid)
    RECORD_MEMBER(QString, nick, Nick)
    RECORD_MEMBER(QString, content, Content)
    RECORD_MEMBER(QStringList, picUrls, PicUrls)
    RECORD_MEMBER(QStringList, picSizes, PicSizes)
    RECORD_MEMBER(QList<QRect>, picRects, PicRects)
    RECORD_MEMBER(QString, topicId, TopicId)
    RECORD_MEMBER(ShareTopicInfo, shareTopic, ShareTopic)
    RECORD_MEMBER(ShareServiceInfo, shareService, ShareService)
    RECORD_MEMBER(ShareVideoInfo, shareVideo, ShareVideo)
    RECORD_MEMBER(ShareVoteInfo, shareVote, ShareVote)
    RECORD_MEMBER(ShareLinkInfo, shareLink, ShareLink)
    RECORD_MEMBER(QString, statusId, StatusId)
    // The comment replied to, or deleted; "0": a comment on the post itself.
    RECORD_MEMBER(QString, replyCmtId, ReplyCmtId, QStringLiteral("0"))
    RECORD_MEMBER(QString, statusIds, StatusIds)
    RECORD_MEMBER(int, nickNum, NickNum, 0)
    // The author of the post concerned.
    RECORD_MEMBER(QString, statusUid, StatusUid)
    // Used by the comment and praise operations.
    RECORD_MEMBER(QString, statusNick, StatusNick)
    RECORD_MEMBER(QString, commentUid, CommentUid)
    RECORD_MEMBER(QString, commentNick, CommentNick)
    RECORD_MEMBER(QString, count, Count)
    RECORD_MEMBER(QString, page, Page)
    // The caller's item id, echoed by the result signals.
    RECORD_MEMBER(QString, requestId, RequestId)
    RECORD_MEMBER(QString, reservedText1, ReservedText1)
    RECORD_MEMBER(QString, lastId, LastId)
    RECORD_MEMBER(QString, reservedText2, ReservedText2)
    // The share type: 0 none, 1 topic, 2 service, 3 video, 4 vote, 5 link.
    RECORD_MEMBER(int, type, Type, 0)
    RECORD_MEMBER(QString, offset, Offset)
    RECORD_MEMBER(double, lat, Lat, 0.0)
    RECORD_MEMBER(double, lng, Lng, 0.0)
    // Province, city and district separated by ";".
    RECORD_MEMBER(QString, address, Address)
    RECORD_MEMBER(QString, title, Title)
    // Forum post rather than colleague-circle post.
    RECORD_MEMBER(bool, isForum, IsForum, false)
    RECORD_MEMBER(DynamicReqType, reqType, ReqType, UserTimeline)
};

Q_DECLARE_METATYPE(DynamicRequestData)
Q_DECLARE_METATYPE(DynamicRequestData::DynamicReqType)
