// Feeds arbitrary names, as object ids, picture ids and file names arrive
// from the service and other users' messages, through the naming of the
// favourites' local files. Besides crashes and sanitizer reports it checks
// what the downloaders rely on:
// - a safe name is empty only for an empty name and holds no folder
//   separator, no leading dot and no "..";
// - the picture name ends in a suffix;
// - either name, put into a folder, gives a path directly inside it.
#include "CFavoriteFileName.h"
#include "FuzzCheck.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzCheck::require;
    const QString text = FuzzCheck::textOf(data, size);
    const QString folder = QStringLiteral("/tmp/fuzz-favorite/picFavorite");
    if (text.isEmpty())
        return 0;
    for (const QString &name : { CFavoriteFileName::safeBaseName(text), CFavoriteFileName::pictureName(text) }) {
        require(!name.isEmpty(), "empty name", text);
        require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')), "name with a folder", text);
        require(!name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1String("..")), "name with dots", text);
        const QString path = CFavoriteFileName::pathInFolder(folder, name);
        require(QFileInfo(path).absolutePath() == folder, "path outside its folder", text);
    }
    require(CFavoriteFileName::pictureName(text).contains(QLatin1Char('.')), "picture without a suffix", text);
    return 0;
}
