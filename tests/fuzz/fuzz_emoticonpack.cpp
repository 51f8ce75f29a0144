// Feeds arbitrary text as a built-in pack's JSON. The reader never throws,
// keeps only plain picture names inside the pack's folder, and fills the
// code tables from the emoticons it keeps.
#include "CEmoticonPackReader.h"
#include "FuzzCheck.h"

#include <QCoreApplication>

namespace {

using FuzzCheck::require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_emoticonpack";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;

    const QString folder = QStringLiteral("/packs/here");
    const bool emoji = data[0] & 1;
    const EmoticonPackData pack = CEmoticonPackReader::read(FuzzCheck::textOf(data + 1, size - 1), folder, emoji);
    for (const EmoticonItem &item : pack.items) {
        require(item.imagePath.startsWith(folder + QLatin1Char('/')), "a picture outside the pack", item.imagePath);
        require(item.imagePath.count(QLatin1Char('/')) == folder.count(QLatin1Char('/')) + 1, "a picture below the pack",
                item.imagePath);
        require(item.showImagePath.isEmpty()
                    || item.showImagePath.count(QLatin1Char('/')) == folder.count(QLatin1Char('/')) + 1,
                "a preview below the pack", item.showImagePath);
        require(pack.codes.contains(item.shortcut), "a code not in the table", item.shortcut);
    }
    require(pack.codes.size() <= pack.items.size(), "codes without emoticons", QString::number(pack.codes.size()));
    require(emoji || pack.emojiCodes.isEmpty(), "emoji codes from another pack", QString());
    return 0;
}
