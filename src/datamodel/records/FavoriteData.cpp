/*
 * Converts favourites between the server's JSON and typed content records. fromJson keeps the
 * codes, the kind and the content text, then readContent picks a key table or readPost by the kind
 * text. toJson goes through contentJson, which writes the content of the same kind with the same
 * tables, or with postJson for feed posts. Feed posts are read into the response record but
 * written from the request record. The kind constructors set the kind together with its content,
 * and the getters return pointers into the held optionals.
 */
#include "FavoriteData.h"

#include "CBodyJson.h"
#include "RecordMetaType.h"
#include "ServiceContentData.h"

REGISTER_RECORD_METATYPE("FavoriteData", FavoriteData)
REGISTER_RECORD_METATYPE("QList<FavoriteData>", QList<FavoriteData>)

const QString FavoriteData::kServiceMessage = QStringLiteral("serviceMessage");
const QString FavoriteData::kChatMessage = QStringLiteral("chatMessage");
const QString FavoriteData::kDynamicMessage = QStringLiteral("dynamicMessage");
const QString FavoriteData::kWebMessage = QStringLiteral("webMessage");
// No branch of readContent, contentJson or the copy constructor matches this kind, so such a
// favourite reads as success, holds no content and writes null content.
const QString FavoriteData::kInvalidMessage = QStringLiteral("invalidMessage");

namespace {

const CBodyKeys<FavoriteServiceContent> &favoriteServiceKeys()
{
    // Every service field is read and written under its own name, with no flags.
    static const CBodyKeys<FavoriteServiceContent> keys = {
        {"iServiceCode", &FavoriteServiceContent::iServiceCode},
        {"serviceName", &FavoriteServiceContent::serviceName},
        {"serviceIcon", &FavoriteServiceContent::serviceIcon},
        {"title", &FavoriteServiceContent::title},
        {"content", &FavoriteServiceContent::content},
        {"img", &FavoriteServiceContent::img},
        {"hlink", &FavoriteServiceContent::hlink},
        {"plink", &FavoriteServiceContent::plink},
        {"mlink", &FavoriteServiceContent::mlink},
        {"se", &FavoriteServiceContent::se},
    };
    return keys;
}

// The sender's card is read for display but never sent back.
const CBodyKeys<FavoriteChatContent> &chatKeys()
{
    // The body is not read by the table because readContent fills it through bodyText; requestId
    // is only written, and is left out when empty.
    static const CBodyKeys<FavoriteChatContent> keys = {
        {"creater", &FavoriteChatContent::creater},
        {"subType", &FavoriteChatContent::subType},
        {"body", &FavoriteChatContent::body, BodyKey::NoRead},
        {"requestId", &FavoriteChatContent::requestId, BodyKey::NoRead | BodyKey::OmitEmpty},
        {"employeeCode", &FavoriteChatContent::employeeCode, BodyKey::NoWrite},
        {"nickName", &FavoriteChatContent::nickName, BodyKey::NoWrite},
        {"photoName", &FavoriteChatContent::photoName, BodyKey::NoWrite},
    };
    return keys;
}

const CBodyKeys<FavoriteWebContent> &webKeys()
{
    // The title travels under the key "t", not "title".
    static const CBodyKeys<FavoriteWebContent> keys = {
        {"creater", &FavoriteWebContent::creater},
        {"t", &FavoriteWebContent::title},
        {"img", &FavoriteWebContent::img},
        {"hlk", &FavoriteWebContent::hlk},
        {"employeeCode", &FavoriteWebContent::employeeCode, BodyKey::NoWrite},
        {"nickName", &FavoriteWebContent::nickName, BodyKey::NoWrite},
        {"photoName", &FavoriteWebContent::photoName, BodyKey::NoWrite},
    };
    return keys;
}

// The plain keys of a feed post as the server returns it.
const CBodyKeys<DynamicResponseData> &postKeys()
{
    // Only the keys that map one to one; create, lat, lng, address, type, body and pictures need
    // converting and are handled by readPost.
    static const CBodyKeys<DynamicResponseData> keys = {
        {"creater", &DynamicResponseData::uid},
        {"nickName", &DynamicResponseData::nick},
        {"employeeCode", &DynamicResponseData::employeeCode},
        {"photoName", &DynamicResponseData::favoritePhotoName},
        {"content", &DynamicResponseData::content},
    };
    return keys;
}

// A body arrives as text or as the object itself.
QString bodyText(const Json::Value &value)
{
    // A string body is taken as it is, an object is turned into indented JSON text, and any other
    // value gives empty text.
    if (value.isString())
        return CJsonField::asText(value);
    if (value.isObject())
        return CJsonText::writeStyled(value);
    return QString();
}

QString typeText(const Json::Value &value)
{
    // Only a string or an integer gives text, so a numeric type 2 becomes "2", while a double, a
    // bool or null gives empty text.
    const bool integer = value.type() == Json::intValue || value.type() == Json::uintValue;
    return value.isString() || integer ? CJsonField::asText(value) : QString();
}

int shareType(const QString &typeText)
{
    static const QStringList types{"1", "2", "3", "4", "5"};
    // The index plus one: "3" gives 3, and any other text, including "0" or empty text, gives 0.
    return types.indexOf(typeText) + 1;
}

// The address travels as the indented text of {"city", "district",
// "province"}; the post keeps the three joined.
QString placeText(const Json::Value &value)
{
    Json::Value place;
    // A value that is not a string, or text that does not parse, gives an empty address.
    if (!value.isString() || !CBodyJson::parseBody(CJsonField::asText(value), place))
        return QString();
    // Joined with no separator: province "A", city "B" and district "C" give "ABC".
    return CJsonField::text(place, "province") + CJsonField::text(place, "city")
           + CJsonField::text(place, "district");
}

// From "province;city;district"; missing parts are written empty.
QString placeJson(const QString &address)
{
    if (address.isEmpty())
        return QString();
    // "P;C" writes district as empty text, since value() past the end gives an empty string;
    // "P;C;D;E" drops "E".
    const QStringList parts = address.split(QLatin1Char(';'));
    Json::Value place(Json::objectValue);
    place["province"] = CJsonText::toStd(parts.value(0));
    place["city"] = CJsonText::toStd(parts.value(1));
    place["district"] = CJsonText::toStd(parts.value(2));
    return CJsonText::writeStyled(place);
}

bool readPost(const Json::Value &object, DynamicResponseData &post)
{
    qint64 create = 0;
    // The reads stop at the first value of the wrong kind; post is a local of readContent, so a
    // failure leaves the favourite unchanged.
    const bool fits = CBodyJson::read(object, post, postKeys())
                      && CBodyJson::readValue(CJsonField::member(object, "create"), BodyKey::Plain, create)
                      && CBodyJson::readValue(CJsonField::member(object, "lat"), BodyKey::Plain,
                                              post.location.lat)
                      && CBodyJson::readValue(CJsonField::member(object, "lng"), BodyKey::Plain,
                                              post.location.lng);
    if (!fits)
        return false;
    // The number is kept as decimal text, so 42 becomes "42".
    post.create = QString::number(create);
    post.location.address = placeText(CJsonField::member(object, "address"));
    post.type = typeText(CJsonField::member(object, "type"));
    const QString body = bodyText(CJsonField::member(object, "body"));
    // The body is decoded by the share part that matches the type number.
    visitSharePart(post, shareType(post.type), [&body](auto &part) { part.fromJson(body); });

    QStringList pictures;
    // Each picture's id is appended even when it does not fit, but a misfit makes readPost return
    // false, and readContent then drops the whole post.
    const bool picturesFit = CBodyJson::forEachElement(object, "pictures", [&pictures](const Json::Value &picture) {
        QString id;
        const bool idFits = CBodyJson::readValue(CJsonField::member(picture, "photoid"), BodyKey::Plain, id);
        pictures << id;
        return idFits;
    });
    post.pictures = pictures;
    return picturesFit;
}

Json::Value picturesJson(const DynamicRequestData &request)
{
    Json::Value pictures(Json::arrayValue);
    for (int i = 0; i < request.picUrls.size(); ++i) {
        Json::Value picture(Json::objectValue);
        picture["photoid"] = CJsonText::toStd(request.picUrls.at(i));
        // The size is taken from the same index; a missing size is empty text and converts to 0.
        picture["size"] = Json::Int64(request.picSizes.value(i).toLongLong());
        pictures.append(picture);
    }
    return pictures;
}

Json::Value postJson(const DynamicRequestData &request)
{
    Json::Value object(Json::objectValue);
    object["creater"] = CJsonText::toStd(request.statusUid);
    object["content"] = CJsonText::toStd(request.content);
    object["lat"] = request.lat;
    object["lng"] = request.lng;
    object["address"] = CJsonText::toStd(placeJson(request.address));
    // With no picture URLs the "pictures" key is left out entirely.
    if (!request.picUrls.isEmpty())
        object["pictures"] = picturesJson(request);
    if (request.type == 0)
        object["type"] = 0;
    // For any part the visitor is handed, it writes the type and the part's JSON text as the body,
    // overwriting the 0 written above.
    visitSharePart(request, request.type, [&object, &request](const auto &part) {
        object["type"] = request.type;
        object["body"] = CJsonText::toStd(part.toJson());
    });
    return object;
}

template <class Content>
bool readInto(const Json::Value &object, std::optional<Content> &held, const CBodyKeys<Content> &keys)
{
    // Reading into a fresh record means a failed read leaves the held content as it was.
    Content content;
    if (!CBodyJson::read(object, content, keys))
        return false;
    held = content;
    return true;
}

// A kind whose content is missing writes an empty object, as the reader
// would take it.
template <class Content, class Write>
Json::Value contentOrEmpty(const std::optional<Content> &held, Write write)
{
    // The writer is either a key table, through the overload below, or a function such as
    // postJson.
    return held ? write(*held) : Json::Value(Json::objectValue);
}

template <class Content>
Json::Value contentOrEmpty(const std::optional<Content> &held, const CBodyKeys<Content> &keys)
{
    return contentOrEmpty(held, [&keys](const Content &content) { return CBodyJson::write(content, keys); });
}

template <class Content>
const Content *pointerTo(const std::optional<Content> &held)
{
    // The pointer aims into this record's own storage, so it is valid only while the record lives.
    return held ? &*held : nullptr;
}

} // namespace

FavoriteData::FavoriteData(const FavoriteData &other)
    : favoriteCode(other.favoriteCode)
    , createTime(other.createTime)
    , favoriteType(other.favoriteType)
    , content(other.content)
{
    // The kind text picks the content to copy; a dynamic favourite copies both post records, and
    // an unknown kind or kInvalidMessage copies none.
    if (favoriteType == kServiceMessage) {
        m_service = other.m_service;
    } else if (favoriteType == kChatMessage) {
        m_chat = other.m_chat;
    } else if (favoriteType == kWebMessage) {
        m_web = other.m_web;
    } else if (favoriteType == kDynamicMessage) {
        m_request = other.m_request;
        m_response = other.m_response;
    }
}

FavoriteData::FavoriteData(const FavoriteChatContent &chat)
    : favoriteType(kChatMessage)
    , m_chat(chat)
{
}

FavoriteData::FavoriteData(const ServiceContentData &service)
    : favoriteType(kServiceMessage)
    , m_service(FavoriteServiceContent())
{
    // serviceName and serviceIcon are not set here and stay empty.
    m_service->iServiceCode = service.getSc();
    m_service->title = service.getTitle();
    m_service->content = service.getContent();
    m_service->img = service.getImg();
    m_service->hlink = service.getHlink();
    m_service->plink = service.getPlink();
    m_service->mlink = service.getMlink();
    m_service->se = service.getSe();
}

FavoriteData::FavoriteData(const ShareLinkInfo &link)
    : favoriteType(kWebMessage)
    , m_web(FavoriteWebContent())
{
    // The creator and the sender card fields are not set here and stay empty.
    m_web->title = link.title;
    m_web->img = link.img;
    m_web->hlk = link.link;
}

const FavoriteServiceContent *FavoriteData::getServiceMessage() const
{
    return pointerTo(m_service);
}

const FavoriteChatContent *FavoriteData::getChatMessage() const
{
    return pointerTo(m_chat);
}

const FavoriteWebContent *FavoriteData::getWebMessage() const
{
    return pointerTo(m_web);
}

const DynamicRequestData *FavoriteData::getDynamicRequest() const
{
    return pointerTo(m_request);
}

const DynamicResponseData *FavoriteData::getDynamicResponse() const
{
    return pointerTo(m_response);
}

void FavoriteData::setServiceMessage(const FavoriteServiceContent &service)
{
    m_service = service;
}

void FavoriteData::setChatMessage(const FavoriteChatContent &chat)
{
    m_chat = chat;
}

void FavoriteData::setDynamicRequest(const DynamicRequestData &request)
{
    m_request = request;
}

void FavoriteData::setDynamicResponse(const DynamicResponseData &response)
{
    m_response = response;
}

void FavoriteData::setWebMessage(const FavoriteWebContent &web)
{
    m_web = web;
}

ShareLinkInfo FavoriteData::toShareLinkInfo() const
{
    ShareLinkInfo link;
    // Without web content the link comes back default-constructed.
    if (m_web) {
        link.title = m_web->title;
        link.img = m_web->img;
        link.link = m_web->hlk;
    }
    return link;
}

ServiceContentData FavoriteData::toServicePart() const
{
    ServiceContentData part;
    if (!m_service)
        return part;
    part.setSc(m_service->iServiceCode);
    // The part type is always "2", whatever the stored content holds.
    part.setType(QStringLiteral("2"));
    part.setTitle(m_service->title);
    part.setContent(m_service->content);
    part.setImg(m_service->img);
    part.setHlink(m_service->hlink);
    part.setPlink(m_service->plink);
    part.setMlink(m_service->mlink);
    return part;
}

bool FavoriteData::fromJson(const Json::Value &element)
{
    // The kind has to be read before readContent, which dispatches on it; the content text is
    // stored even when reading the content then fails.
    favoriteCode = CJsonField::toInt64(element, "favoriteCode");
    createTime = CJsonField::toInt64(element, "createTime");
    favoriteType = CJsonField::text(element, "favoriteType");
    const Json::Value &object = CJsonField::member(element, "content");
    content = CJsonText::writeStyled(object);
    return readContent(object);
}

void FavoriteData::parseContent(const QString &text)
{
    Json::Value root;
    // Only the service content is filled, whatever favoriteType says; text that does not parse
    // leaves every member unchanged.
    if (CBodyJson::parseBody(text, root))
        readInto(root, m_service, favoriteServiceKeys());
}

QString FavoriteData::toJson() const
{
    Json::Value root(Json::objectValue);
    root["favoriteType"] = CJsonText::toStd(favoriteType);
    // An unknown kind gives a null content value.
    root["content"] = contentJson();
    return CJsonText::writeStyled(root);
}

bool FavoriteData::readContent(const Json::Value &object)
{
    if (favoriteType == kServiceMessage)
        return readInto(object, m_service, favoriteServiceKeys());
    if (favoriteType == kWebMessage)
        return readInto(object, m_web, webKeys());
    // Chat content is read by hand because its body has to go through bodyText after the table
    // read.
    if (favoriteType == kChatMessage) {
        FavoriteChatContent chat;
        if (!CBodyJson::read(object, chat, chatKeys()))
            return false;
        chat.body = bodyText(CJsonField::member(object, "body"));
        m_chat = chat;
        return true;
    }
    // The post goes into the response record, while contentJson writes the request record, so a
    // favourite read this way writes an empty content object until setDynamicRequest is called.
    if (favoriteType == kDynamicMessage) {
        DynamicResponseData post;
        if (!readPost(object, post))
            return false;
        m_response = post;
    }
    // An unknown kind counts as success and holds no content.
    return true;
}

Json::Value FavoriteData::contentJson() const
{
    if (favoriteType == kServiceMessage)
        return contentOrEmpty(m_service, favoriteServiceKeys());
    if (favoriteType == kChatMessage)
        return contentOrEmpty(m_chat, chatKeys());
    if (favoriteType == kWebMessage)
        return contentOrEmpty(m_web, webKeys());
    if (favoriteType == kDynamicMessage)
        return contentOrEmpty(m_request, postJson);
    return Json::Value();
}
