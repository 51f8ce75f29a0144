#pragma once

#include "DynamicResponseData.h"
#include "HttpResponseData.h"
#include "ShareMediaDownload.h"
#include "TopicData.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

// The one object that turns a favourited feed post into its page and keeps
// the page up to date while pictures, topic heads, service pictures, video
// posters and contact cards arrive. It fills the page and comment templates,
// builds the praise line and the picture box, fetches missing pictures one
// a second and asks for missing cards one a second, and offers the feed
// requests the page needs. The viewer embedded in the favourites window
// shows what it builds.
//
// Every text of the post, of its comments and of the server goes into the
// page escaped for its place; no file name from the server leaves its
// folder.
class FavoriteDynamicManager : public QObject
{
    Q_OBJECT

public:
    // Created without parent on first use; lives until the process ends.
    static FavoriteDynamicManager *getInstance();
    ~FavoriteDynamicManager() override;

    QString dynamicContentToHtml(const QString &content) const;
    QString commentContentToHtml(const QString &comment) const;
    void convertWebLinks(QString &text) const;
    void convertFriendLinks(QString &text) const;
    void convertTopicLinks(QString &text) const;

    // Looks the topics up in the known topics.
    QString htmlToDynamicCodes(const QString &html) const;
    QString imageTagsToIds(const QString &html) const;
    TopicData findTopicByName(const QString &name) const;

    // Builds the post's page and hands it to the viewer: in front of the
    // shown posts with bPrepend, else as the page. bFullContent shows the
    // whole text at once.
    void displayDynamic(const DynamicResponseData &data, bool bPrepend, bool bFullContent);
    // The page displayDynamic hands over, with the same side effects
    // (praise list kept, downloads and card requests queued).
    QString buildDynamicPage(const DynamicResponseData &data, bool bFullContent);
    // The HTML of one comment of statusId, shown under the element id.
    QString buildComment(const QString &id, const QString &statusId, const QString &statusUid,
                         const DynamicResponseData &comment);

    // File URL of the user's head picture, the default head when none is on
    // disk (the card of a stranger is then asked for).
    QString getHeadUrl(const QString &uid);
    // Nick name of the user's contact card; the own card for the own id.
    QString getNickName(const QString &uid) const;
    // Fetches a post's video (or its poster) to filePath; the viewer is told
    // when the file is there.
    void downloadVideo(const QString &videoId, const QString &filePath);
    // Forgets the comment counts, paging and praise lines of the shown posts.
    void reset();

    // The feed requests; their answers arrive through the HTTP facade.
    void getDynamicById(const QString &statusId, const QString &statusUid, int count);
    void updateDynamic(const QString &requestId, const QString &statusUid, const QString &statusId);
    void getHomeTimeline(bool refresh, int count, bool isForum);

    bool isPraisedByMe(const QString &statusId) const;
    // Queues the pictures that are not on disk yet.
    QString buildPictureBox(const QStringList &ids);
    QString buildPraiseList(const QList<DynamicPraiseData> &praises, int praiseCount) const;
    void appendComments(const QString &id, const QString &statusId, const QString &statusUid,
                        const QList<DynamicResponseData> &comments, bool bFlag);
    void downloadPicture(const QString &id, bool thumbnail);
    void downloadOriginalPicture(const QString &id);
    void downloadTopicAvatar(const QString &topicId, const QString &photoId);

    QString getDynamicTemplate() const;
    QString getCommentTemplate() const;

    // The pause between two ticks of the picture and card queues (one
    // second); a test that ticks them itself sets a long one.
    void setQueueInterval(int milliseconds) { m_queueIntervalMs = milliseconds; }
    // The waiting lists, as the page and its downloads left them.
    QStringList pendingPictures() const { return m_pictureQueue; }
    QStringList pendingVcards() const { return m_vcardQueue; }
    QString modeText() const { return m_modeText; }

signals:
    void signal_downTopicAvatarDone(bool bSucced, QString id, QString filePath);
    // A picture of the page is on disk under the file URL.
    void signal_pictureReady(QString id, QString fileUrl);

public slots:
    // The short form, then the full form, of the HTML of a post.
    QStringList splitContent(const QString &content) const;

    void slot_getCommentContentDone(bool bSucced, QString id, QString statusId, QString dynamicOwnerUid,
                                    QList<DynamicResponseData> dynamicDataList);
    void slot_downTopicAvatarDone(HttpResponseData repData);
    void slot_downPicDone(HttpResponseData repData);
    void slot_downPic();
    void slot_getVcard();
    void slot_getDynamicByIdDone(bool bSucced, DynamicResponseData data);
    void slot_UserAuthorityError(QString strErrorCode);
    void slot_downloadServicePhotoSucess(QString filePath);
    void slot_downOriginalPicDone(HttpResponseData repData);
    void slot_downloadFileFinished(bool bSuccess, QString strSessionId, QString strSequenceId, MediaFileType eType,
                                   QString strFilePath, QString strFileId);

private:
    FavoriteDynamicManager();

    using Values = QHash<QString, QString>;
    void addAuthorValues(Values &values, const DynamicResponseData &data, const QString &authorName);
    // The block of the post's attachment type shows; the others are hidden.
    void addAttachmentValues(Values &values, const DynamicResponseData &data);
    void addTopicValues(Values &values, const ShareTopicInfo &topic);
    void addServiceValues(Values &values, const ShareServiceInfo &service);
    void addVideoValues(Values &values, const ShareVideoInfo &video);
    void addVoteValues(Values &values, const ShareVoteInfo &vote) const;
    void addLinkValues(Values &values, const ShareLinkInfo &link);
    void addContentValues(Values &values, const QString &html, bool bFullContent) const;
    void addCountValues(Values &values, const DynamicResponseData &data);
    void addLocationValues(Values &values, const DynamicLocation &location, const QString &authorName) const;
    void addTextValues(Values &values, const DynamicResponseData &data) const;
    // The file URL of a service or link picture, its download started when
    // it is missing; nameKey then names the element that shows it.
    QString sharedPictureUrl(Values &values, const QString &img, const QString &nameKey);

    QString authorName(const DynamicResponseData &data) const;
    // A nick to show for uid: the stored one, else uid with the card asked for.
    QString shownNick(const QString &uid, const QString &nick) const;
    void queuePicture(const QString &id);
    void queueVcard(const QString &uid);
    // The picture's file in the post picture folder; empty when the id
    // gives no name that stays there.
    QString picturePath(const QString &id, bool thumbnail) const;
    QString finishDownloadedFile(const HttpResponseData &repData) const;

    static FavoriteDynamicManager *s_instance;

    QMap<QString, TopicData> m_topics;
    QMap<QString, int> m_commentTotals;
    QMap<QString, QString> m_lastCommentIds;
    QMap<QString, QString> m_lastIds;
    QMap<QString, int> m_commentsShown;
    QStringList m_pictureQueue;
    QStringList m_picturesFailedOnce;
    QTimer *m_pictureTimer = nullptr;
    QStringList m_vcardQueue;
    QTimer *m_vcardTimer = nullptr;
    QStringList m_vcardAsked;
    QString m_modeText;
    QMap<QString, DynamicResponseData> m_dynamicsById;
    QStringList m_awaitedIds;
    QMap<QString, QList<DynamicPraiseData>> m_praisesByStatus;
    bool m_refreshFlag = false;
    int m_queueIntervalMs = 1000;
};
