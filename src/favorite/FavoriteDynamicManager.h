#pragma once

#include "TopicData.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The one object that turns a favourited feed post into its page. So far it
// offers the text conversions of the page: post and comment text to HTML,
// the short form of a long post, and edited HTML back to stored text.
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

public slots:
    // The short form, then the full form, of the HTML of a post.
    QStringList splitContent(const QString &content) const;

private:
    FavoriteDynamicManager();

    static FavoriteDynamicManager *s_instance;

    // Known topics by id.
    QMap<QString, TopicData> m_topics;
};
