/*
 * Turns a pack's JSON text into an EmoticonPackData by walking the "emoticons" array in order.
 * Entries that are not objects, or whose picture names fail CConfinedPath::isPlainName, are
 * dropped. Each kept entry goes into the item list and the shortcut-keyed code and explanation
 * tables, and also into the two code point tables when emoji is set. parsed is set as soon as the
 * root is an object, so a missing or non-array list gives a parsed but empty pack.
 */
#include "CEmoticonPackReader.h"

#include "CConfinedPath.h"

#include <jsoncpp/json/json.h>

#include <string>

namespace {

QString emoticonPackText(const Json::Value &entry, const char *key)
{
    const Json::Value &value = entry[key];
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

// An empty preview name is allowed: the emoticon then has no preview.
bool emoticonPackNamesArePlain(const QString &image, const QString &preview)
{
    return CConfinedPath::isPlainName(image) && (preview.isEmpty() || CConfinedPath::isPlainName(preview));
}

} // namespace

EmoticonPackData CEmoticonPackReader::read(const QString &json, const QString &folder, bool emoji,
                                           const QString &explainOverride)
{
    EmoticonPackData pack;
    Json::Value root;
    Json::Reader reader;
    const std::string text = json.toStdString();
    // The third argument of Json::Reader::parse keeps comments, and a root that is not an object
    // is treated like text that failed to parse.
    if (!reader.parse(text, root, true) || !root.isObject())
        return pack;
    pack.parsed = true;
    const Json::Value &list = root["emoticons"];
    if (!list.isArray())
        return pack;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value &entry = list[i];
        if (!entry.isObject())
            continue;
        const QString image = emoticonPackText(entry, "image");
        const QString preview = emoticonPackText(entry, "showimage");
        if (!emoticonPackNamesArePlain(image, preview))
            continue;
        EmoticonItem item;
        item.explain = explainOverride.isEmpty() ? emoticonPackText(entry, "explain") : explainOverride;
        item.shortcut = emoticonPackText(entry, "shortcut");
        item.imagePath = folder + QLatin1Char('/') + image;
        // An entry without "showimage" gets an empty preview path, not the folder followed by a
        // bare slash.
        item.showImagePath = preview.isEmpty() ? QString() : folder + QLatin1Char('/') + preview;
        pack.codes.insert(item.shortcut, item.imagePath);
        pack.explains.insert(item.shortcut, item.explain);
        if (emoji) {
            bool ok = false;
            // For example, a "shortcode" of "263a" reads as 9786; an empty or non-hexadecimal text
            // leaves ok false, so the entry stays in items and the other tables but not in the two
            // emoji tables.
            const int codePoint = int(emoticonPackText(entry, "shortcode").toUInt(&ok, 16));
            if (ok) {
                pack.emojiCodes.insert(codePoint, item.shortcut);
                pack.emojiCodePoints.insert(item.shortcut, codePoint);
            }
        }
        pack.items.append(item);
    }
    return pack;
}
