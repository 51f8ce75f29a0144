// Feeds arbitrary bytes to the reader of the favourites list: one element,
// or an array of them as the server lists them. Besides crashes and
// sanitizer reports it checks the promises that the favourites window and
// store rely on:
// - what the writer writes for a favourite that was read reads back to a
//   favourite the writer writes the same way (the writer leaves out the
//   sender's card of chat and web favourites, so that is what compares);
// - a copy writes what its source writes;
// - the stored content text of a service favourite rebuilds the same
//   service content.
#include "CJsonText.h"
#include "FavoriteData.h"
#include "FuzzCheck.h"

namespace {

using FuzzCheck::require;

void checkReadBack(const FavoriteData &favorite)
{
    const QString written = favorite.toJson();
    Json::Value root;
    require(CJsonText::parse(written, root) && root.isObject(), "written favourite is no JSON object", written);
    FavoriteData again;
    require(again.fromJson(root), "written favourite does not read back", written);
    require(again.getFavoriteType() == favorite.getFavoriteType(), "written favourite changes its kind", written);
    require(again.toJson() == written, "written favourite changes when read back", written);
}

void checkCopy(const FavoriteData &favorite)
{
    const FavoriteData copy(favorite);
    require(copy.toJson() == favorite.toJson(), "copy writes otherwise", favorite.toJson());
    FavoriteData assigned;
    assigned = favorite;
    require(assigned.toJson() == favorite.toJson(), "assigned favourite writes otherwise", favorite.toJson());
}

// The favourites store keeps the content text and rebuilds the record from it.
void checkStoredContent(const FavoriteData &favorite)
{
    if (favorite.getFavoriteType() != FavoriteData::kServiceMessage)
        return;
    FavoriteData stored;
    stored.setFavoriteType(FavoriteData::kServiceMessage);
    stored.parseContent(favorite.getContent());
    require((stored.getServiceMessage() != nullptr) == (favorite.getServiceMessage() != nullptr),
            "stored content rebuilds another record", favorite.getContent());
    require(stored.toJson() == favorite.toJson(), "stored content rebuilds another service content",
            favorite.getContent());
}

void readElement(const Json::Value &element)
{
    FavoriteData favorite;
    if (!favorite.fromJson(element))
        return;
    checkReadBack(favorite);
    checkCopy(favorite);
    checkStoredContent(favorite);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value root;
    if (!CJsonText::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), root))
        return 0;
    if (!root.isArray()) {
        readElement(root);
        return 0;
    }
    for (const Json::Value &element : root)
        readElement(element);
    return 0;
}
