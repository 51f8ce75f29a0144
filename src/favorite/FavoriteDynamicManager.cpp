#include "FavoriteDynamicManager.h"

#include "CDynamicContentConverter.h"
#include "CDynamicContentSplitter.h"
#include "CDynamicHtmlToCodes.h"

FavoriteDynamicManager *FavoriteDynamicManager::s_instance = nullptr;

FavoriteDynamicManager *FavoriteDynamicManager::getInstance()
{
    if (!s_instance)
        s_instance = new FavoriteDynamicManager;
    return s_instance;
}

FavoriteDynamicManager::FavoriteDynamicManager() = default;

FavoriteDynamicManager::~FavoriteDynamicManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString FavoriteDynamicManager::dynamicContentToHtml(const QString &content) const
{
    return CDynamicContentConverter::dynamicContentToHtml(content);
}

QString FavoriteDynamicManager::commentContentToHtml(const QString &comment) const
{
    return CDynamicContentConverter::commentContentToHtml(comment);
}

void FavoriteDynamicManager::convertWebLinks(QString &text) const
{
    CDynamicContentConverter::convertWebLinks(text);
}

void FavoriteDynamicManager::convertFriendLinks(QString &text) const
{
    CDynamicContentConverter::convertFriendLinks(text);
}

void FavoriteDynamicManager::convertTopicLinks(QString &text) const
{
    CDynamicContentConverter::convertTopicLinks(text);
}

QString FavoriteDynamicManager::htmlToDynamicCodes(const QString &html) const
{
    return CDynamicHtmlToCodes::htmlToDynamicCodes(html, m_topics);
}

QString FavoriteDynamicManager::imageTagsToIds(const QString &html) const
{
    return CDynamicHtmlToCodes::imageTagsToIds(html);
}

TopicData FavoriteDynamicManager::findTopicByName(const QString &name) const
{
    return CDynamicHtmlToCodes::findTopicByName(m_topics, name);
}

QStringList FavoriteDynamicManager::splitContent(const QString &content) const
{
    return CDynamicContentSplitter::splitContent(content);
}

QString FavoriteDynamicManager::getHeadUrl(const QString &uid)
{
    Q_UNUSED(uid)
    return QString();
}

QString FavoriteDynamicManager::getNickName(const QString &uid) const
{
    Q_UNUSED(uid)
    return QString();
}

void FavoriteDynamicManager::downloadVideo(const QString &videoId, const QString &filePath)
{
    Q_UNUSED(videoId)
    Q_UNUSED(filePath)
}

void FavoriteDynamicManager::reset()
{
}
