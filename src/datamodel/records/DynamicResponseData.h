#pragma once

#include "DynamicShareParts.h"
#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

// Where a post was written; the address is province, city and district.
class DynamicLocation
{
public:
    RECORD_MEMBER(double, lat, Lat, 0.0)
    RECORD_MEMBER(double, lng, Lng, 0.0)
    RECORD_MEMBER(QString, address, Address)
};

// One praise of a post.
class DynamicPraiseData
{
public:
    RECORD_MEMBER(qint64, praiseId, PraiseId, 0)
    RECORD_MEMBER(QString, uid, Uid)
    RECORD_MEMBER(QString, nick, Nick)
    RECORD_MEMBER(QString, photoName, PhotoName)
};

// One status, comment or notice of the feed as the dynamics API returns it,
// or a feed post kept as a favourite. The API client and the feed plug-in
// fill and read the members; this program only carries them.
class DynamicResponseData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, statusId, StatusId)
    RECORD_MEMBER(QString, statusUid, StatusUid)
    RECORD_MEMBER(QString, commentId, CommentId)
    RECORD_MEMBER(QString, uid, Uid)
    RECORD_MEMBER(QString, nick, Nick)
    RECORD_MEMBER(QString, photoName, PhotoName)
    RECORD_MEMBER(QString, content, Content)
    // Creation time as decimal text.
    RECORD_MEMBER(QString, create, Create)
    RECORD_MEMBER(int, latestStatusId, LatestStatusId, 0)
    RECORD_MEMBER(int, countComment, CountComment, 0)
    RECORD_MEMBER(qint64, readCount, ReadCount, 0)
    RECORD_MEMBER(QString, comment, Comment)
    // Picture ids.
    RECORD_MEMBER(QStringList, pictures, Pictures)
    RECORD_MEMBER(DynamicLocation, location, Location)
    RECORD_MEMBER(int, reservedNumber, ReservedNumber, 0)
    // Province, city and district separated by ";".
    RECORD_MEMBER(QString, areaText, AreaText)
    RECORD_MEMBER(QList<DynamicPraiseData>, praises, Praises)
    // Comment-shaped records.
    RECORD_MEMBER(QList<DynamicResponseData>, comments, Comments)
    RECORD_MEMBER(QString, statusType, StatusType)
    RECORD_MEMBER(bool, praiseFlag, PraiseFlag, false)
    RECORD_MEMBER(int, countPraise, CountPraise, 0)
    RECORD_MEMBER(QStringList, pictureSizes, PictureSizes)
    RECORD_MEMBER(QList<QSize>, pictureDimensions, PictureDimensions)
    RECORD_MEMBER(ShareTopicInfo, shareTopic, ShareTopic)
    RECORD_MEMBER(ShareServiceInfo, shareService, ShareService)
    RECORD_MEMBER(ShareVideoInfo, shareVideo, ShareVideo)
    RECORD_MEMBER(ShareVoteInfo, shareVote, ShareVote)
    RECORD_MEMBER(ShareLinkInfo, shareLink, ShareLink)
    RECORD_MEMBER(QString, replyCmtId, ReplyCmtId)
    RECORD_MEMBER(QString, commenterUid, CommenterUid)
    RECORD_MEMBER(QString, commenterNick, CommenterNick)
    RECORD_MEMBER(QString, topicId, TopicId)
    // The share type as decimal text, "1" to "5".
    RECORD_MEMBER(QString, type, Type)
    RECORD_MEMBER(QString, favoritePhotoName, FavoritePhotoName)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)
    RECORD_MEMBER(QStringList, reservedList, ReservedList)
    // From a list of pinned statuses.
    RECORD_MEMBER(bool, sticky, Sticky, false)
    RECORD_MEMBER(bool, deleted, Deleted, false)
    RECORD_MEMBER(QString, title, Title)
    RECORD_MEMBER(bool, isForum, IsForum, false)
    RECORD_MEMBER(bool, essense, Essense, false)
    RECORD_MEMBER(QString, topics, Topics)
    RECORD_MEMBER(bool, inStickyList, InStickyList, false)
    RECORD_MEMBER(int, audited, Audited, 0)
    RECORD_MEMBER(QString, topicName, TopicName)
    // Of a notice: its own id and the service's kind of notice.
    RECORD_MEMBER(QString, noticeId, NoticeId)
    RECORD_MEMBER(QString, noticeType, NoticeType)
};

Q_DECLARE_METATYPE(DynamicResponseData)
