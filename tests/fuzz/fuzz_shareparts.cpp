// Feeds arbitrary bytes to the readers of the share parts a feed post
// carries, and to the reader of a feed post kept as a favourite, which reads
// its share part from the post's body. The first byte picks the reader:
// 'A' to 'E' a share part (topic, service article, video, vote, link), 'F'
// the content object of a feed-post favourite. Besides crashes and
// sanitizer reports it checks:
// - a share part written and read again writes the same text;
// - a text that does not fit leaves a part as it was, and one that fits
//   replaces it whole;
// - a post written from what was read (the poster, text, place, pictures,
//   share type and part) reads back to the same post.
#include "CJsonField.h"
#include "CJsonText.h"
#include "DynamicShareParts.h"
#include "FavoriteData.h"
#include "FuzzCheck.h"

namespace {

using FuzzCheck::require;

// Every key of every part, so that each part reads it whole.
const char kHeldText[] =
    R"({"topicId":"held","name":"held","desc":"held","photoId":"held","partakeNum":"7",)"
    R"("iServiceCode":"held","title":"held","content":"held","img":"held","hlink":"held","plink":"held",)"
    R"("mlink":"held","id":"held","n":"held","sz":1,"du":2,"ro":3,"pid":"held","pn":"held","psz":4,)"
    R"("vid":"held","t":"held","uid":"held","hlk":"held"})";

template <class Part>
void readPart(const QString &json)
{
    Part fresh;
    fresh.fromJson(json);
    const QString written = fresh.toJson();
    Part again;
    again.fromJson(written);
    require(again.toJson() == written, "written share part changes when read back", written);

    Part held;
    held.fromJson(QString::fromLatin1(kHeldText));
    const QString before = held.toJson();
    held.fromJson(json);
    require(held.toJson() == before || held.toJson() == written, "share part read in part", json);
}

// The place as the writer takes it, "province;city;district"; empty when a
// part holds the separator, which the stored form cannot carry.
QString placeOf(const Json::Value &content, QString *joined)
{
    Json::Value place;
    if (!CJsonText::parse(CJsonField::text(content, "address"), place))
        return QString();
    const QStringList parts = {CJsonField::text(place, "province"), CJsonField::text(place, "city"),
                               CJsonField::text(place, "district")};
    for (const QString &part : parts) {
        if (part.contains(QLatin1Char(';')))
            return QString();
    }
    *joined = parts.join(QString());
    return parts.join(QLatin1Char(';'));
}

DynamicRequestData requestFrom(const DynamicResponseData &post)
{
    DynamicRequestData request;
    request.statusUid = post.uid;
    request.content = post.content;
    request.lat = post.location.lat;
    request.lng = post.location.lng;
    request.picUrls = post.pictures;
    // Sizes are written as numbers: texts that are none test that as well.
    request.picSizes = post.pictures;
    request.type = post.type.toInt();
    request.shareTopic = post.shareTopic;
    request.shareService = post.shareService;
    request.shareVideo = post.shareVideo;
    request.shareVote = post.shareVote;
    request.shareLink = post.shareLink;
    return request;
}

QString sharePartText(const DynamicResponseData &post, int type)
{
    QString text;
    visitSharePart(post, type, [&text](const auto &part) { text = part.toJson(); });
    return text;
}

QString sharePartText(const DynamicRequestData &request)
{
    QString text;
    visitSharePart(request, request.type, [&text](const auto &part) { text = part.toJson(); });
    return text;
}

void checkPostReadBack(const DynamicRequestData &request, const QString &place)
{
    FavoriteData written;
    written.setFavoriteType(FavoriteData::kDynamicMessage);
    written.setDynamicRequest(request);
    const QString text = written.toJson();
    Json::Value root;
    FavoriteData again;
    require(CJsonText::parse(text, root) && again.fromJson(root) && again.getDynamicResponse(),
            "written post does not read back", text);

    const DynamicResponseData &post = *again.getDynamicResponse();
    require(post.uid == request.statusUid && post.content == request.content, "written post changes its text",
            text);
    require(post.location.lat == request.lat && post.location.lng == request.lng,
            "written post moves", text);
    require(post.location.address == place, "written post changes its place", text);
    require(post.pictures == request.picUrls, "written post changes its pictures", text);
    const bool known = request.type >= 0 && request.type <= 5;
    require(post.type == (known ? QString::number(request.type) : QString()), "written post changes its type",
            text);
    require(sharePartText(post, request.type) == sharePartText(request), "written post changes its share part",
            text);
}

void readPost(const QString &json)
{
    Json::Value content;
    if (!CJsonText::parse(json, content))
        return;
    Json::Value element(Json::objectValue);
    element["favoriteType"] = CJsonText::toStd(FavoriteData::kDynamicMessage);
    element["content"] = content;
    FavoriteData favorite;
    if (!favorite.fromJson(element))
        return;
    require(favorite.getDynamicResponse() != nullptr, "read post holds no post", json);

    DynamicRequestData request = requestFrom(*favorite.getDynamicResponse());
    QString place;
    request.address = placeOf(content, &place);
    checkPostReadBack(request, place);
}

using Reader = void (*)(const QString &);

const Reader kReaders[] = {
    readPart<ShareTopicInfo>, readPart<ShareServiceInfo>, readPart<ShareVideoInfo>,
    readPart<ShareVoteInfo>,  readPart<ShareLinkInfo>,    readPost,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCheck::readWithChosen(kReaders, data, size);
    return 0;
}
