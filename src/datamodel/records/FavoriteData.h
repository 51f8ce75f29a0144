#pragma once

#include "DynamicRequestData.h"
#include "DynamicResponseData.h"
#include "FavoriteContents.h"
#include "RecordMember.h"

#include <QMetaType>
#include <QString>

#include <json/value.h>

#include <optional>

class ServiceContentData;

// One saved item of the user's favourites: a service-account message, a chat
// message, a feed post or a web link, as the favourites API lists it and
// the favourites store keeps it.
//
// The content records are held by value, so no two records ever share one.
// A copy keeps only the content of its own kind; assignment and moves carry
// every content held.
class FavoriteData
{
public:
    static const QString kServiceMessage;
    static const QString kChatMessage;
    static const QString kDynamicMessage;
    static const QString kWebMessage;
    // A list placeholder that holds no favourite.
    static const QString kInvalidMessage;

    FavoriteData() = default;
    FavoriteData(const FavoriteData &other);
    FavoriteData(FavoriteData &&other) = default;
    FavoriteData &operator=(const FavoriteData &other) = default;
    FavoriteData &operator=(FavoriteData &&other) = default;
    ~FavoriteData() = default;

    explicit FavoriteData(const FavoriteChatContent &chat);
    explicit FavoriteData(const ServiceContentData &service);
    explicit FavoriteData(const ShareLinkInfo &link);

    // The held content of each kind; null when there is none.
    const FavoriteServiceContent *getServiceMessage() const;
    const FavoriteChatContent *getChatMessage() const;
    const FavoriteWebContent *getWebMessage() const;
    // A feed post as published, and as the server returns it.
    const DynamicRequestData *getDynamicRequest() const;
    const DynamicResponseData *getDynamicResponse() const;

    // Each replaces the content of its kind; the kind text stays.
    void setServiceMessage(const FavoriteServiceContent &service);
    void setChatMessage(const FavoriteChatContent &chat);
    void setDynamicRequest(const DynamicRequestData &request);
    void setDynamicResponse(const DynamicResponseData &response);
    void setWebMessage(const FavoriteWebContent &web);

    ShareLinkInfo toShareLinkInfo() const;
    // The service content as the service part of a chat message, to forward it.
    ServiceContentData toServicePart() const;

    // One element of the server's favourites list. False when its content
    // object holds a value of the wrong kind; the favourite then keeps its
    // codes, kind and content text but gets no content record from it.
    bool fromJson(const Json::Value &element);
    // A stored content text of a service favourite; text that is no JSON
    // object of the right kinds changes nothing.
    void parseContent(const QString &content);
    // The indented JSON the favourites API takes as "favoriteJson": the kind
    // and the content object of the kind.
    QString toJson() const;

    RECORD_MEMBER(qint64, favoriteCode, FavoriteCode, 0)
    RECORD_MEMBER(qint64, createTime, CreateTime, 0)
    RECORD_MEMBER(QString, favoriteType, FavoriteType)
    // The server's content object as indented JSON text.
    RECORD_MEMBER(QString, content, Content)

private:
    bool readContent(const Json::Value &object);
    Json::Value contentJson() const;

    std::optional<FavoriteServiceContent> m_service;
    std::optional<FavoriteChatContent> m_chat;
    std::optional<DynamicRequestData> m_request;
    std::optional<DynamicResponseData> m_response;
    std::optional<FavoriteWebContent> m_web;
};

Q_DECLARE_METATYPE(FavoriteData)
