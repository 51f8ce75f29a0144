/*
 * Gives each feed share part its JSON text by pairing JSON keys with its members in a CBodyKeys
 * table and handing that table to CBodyJson for reading and writing. Each table is a
 * function-local static, built once on first use and shared by every later call. Writing goes
 * through styledJson, which indents the object the table produces; the topic part adds a default
 * on writing and the vote part an extra step on reading. The service part can also be built
 * straight from a service-account message's article.
 */
#include "DynamicShareParts.h"

#include "CBodyJson.h"
#include "ServiceContentData.h"

namespace {

// The keys of each part; the conversions are those of the chat-message
// bodies, the layout is the indented one.
const CBodyKeys<ShareTopicInfo> &topicKeys()
{
    static const CBodyKeys<ShareTopicInfo> keys = {
        {"topicId", &ShareTopicInfo::topicId}, {"name", &ShareTopicInfo::name},
        {"desc", &ShareTopicInfo::desc},       {"photoId", &ShareTopicInfo::photoId},
        {"partakeNum", &ShareTopicInfo::partakeNum},
    };
    return keys;
}

const CBodyKeys<ShareServiceInfo> &serviceKeys()
{
    static const CBodyKeys<ShareServiceInfo> keys = {
        {"iServiceCode", &ShareServiceInfo::iServiceCode}, {"title", &ShareServiceInfo::title},
        {"content", &ShareServiceInfo::content},           {"img", &ShareServiceInfo::img},
        {"hlink", &ShareServiceInfo::hlink},               {"plink", &ShareServiceInfo::plink},
        {"mlink", &ShareServiceInfo::mlink},
    };
    return keys;
}

const CBodyKeys<ShareVideoInfo> &videoKeys()
{
    // The video keys n, sz and du match those of a file or voice part of an urgent message.
    static const CBodyKeys<ShareVideoInfo> keys = {
        {"id", &ShareVideoInfo::id},           {"n", &ShareVideoInfo::name},
        {"sz", &ShareVideoInfo::size},         {"du", &ShareVideoInfo::duration},
        {"ro", &ShareVideoInfo::rotation},     {"pid", &ShareVideoInfo::pictureId},
        {"pn", &ShareVideoInfo::pictureName},  {"psz", &ShareVideoInfo::pictureSize},
    };
    return keys;
}

const CBodyKeys<ShareVoteInfo> &voteKeys()
{
    // sm carries BodyKey::NoRead; its value is read back only by the extra step in
    // ShareVoteInfo::fromJson.
    static const CBodyKeys<ShareVoteInfo> keys = {
        {"vid", &ShareVoteInfo::voteId},
        {"t", &ShareVoteInfo::voteName},
        {"n", &ShareVoteInfo::voteDescribe},
        {"uid", &ShareVoteInfo::voteUid},
        {"sm", &ShareVoteInfo::shareMode, BodyKey::NoRead},
    };
    return keys;
}

const CBodyKeys<ShareLinkInfo> &linkKeys()
{
    static const CBodyKeys<ShareLinkInfo> keys = {
        {"t", &ShareLinkInfo::title},
        {"img", &ShareLinkInfo::img},
        {"hlk", &ShareLinkInfo::link},
    };
    return keys;
}

// Shared writer for every part except the topic, which needs to amend the object before it is
// indented.
template <class Part>
QString styledJson(const Part &part, const CBodyKeys<Part> &keys)
{
    return CJsonText::writeStyled(CBodyJson::write(part, keys));
}

} // namespace

void ShareTopicInfo::fromJson(const QString &json)
{
    CBodyJson::fromJson(json, *this, topicKeys());
}

QString ShareTopicInfo::toJson() const
{
    Json::Value object = CBodyJson::write(*this, topicKeys());
    // Replaces what the table wrote for an empty partakeNum with the text "0"; the member itself
    // stays empty.
    if (partakeNum.isEmpty())
        object["partakeNum"] = "0";
    return CJsonText::writeStyled(object);
}

// Copies the seven article fields one to one, the article's sc becoming iServiceCode.
ShareServiceInfo::ShareServiceInfo(const ServiceContentData &service)
    : iServiceCode(service.getSc())
    , title(service.getTitle())
    , content(service.getContent())
    , img(service.getImg())
    , hlink(service.getHlink())
    , plink(service.getPlink())
    , mlink(service.getMlink())
{
}

void ShareServiceInfo::fromJson(const QString &json)
{
    CBodyJson::fromJson(json, *this, serviceKeys());
}

QString ShareServiceInfo::toJson() const
{
    return styledJson(*this, serviceKeys());
}

void ShareVideoInfo::fromJson(const QString &json)
{
    CBodyJson::fromJson(json, *this, videoKeys());
}

QString ShareVideoInfo::toJson() const
{
    return styledJson(*this, videoKeys());
}

void ShareVoteInfo::fromJson(const QString &json)
{
    // The extra step sets shareMode only when sm is a JSON boolean, so "sm": 1 or a missing sm
    // keeps the current mode; it returns true in every case.
    CBodyJson::fromJson(json, *this, voteKeys(), [](const Json::Value &root, ShareVoteInfo &vote) {
        const Json::Value &mode = CJsonField::member(root, "sm");
        if (mode.isBool())
            vote.shareMode = mode.asBool();
        return true;
    });
}

QString ShareVoteInfo::toJson() const
{
    return styledJson(*this, voteKeys());
}

void ShareLinkInfo::fromJson(const QString &json)
{
    CBodyJson::fromJson(json, *this, linkKeys());
}

QString ShareLinkInfo::toJson() const
{
    return styledJson(*this, linkKeys());
}
