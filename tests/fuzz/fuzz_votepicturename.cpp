// Feeds arbitrary text, as the object id of a vote option's picture that the
// service chose, through the naming of its thumbnail. Besides crashes and
// sanitizer reports it checks what the picture cache relies on:
// - the local name is a single plain component: no separator, no NUL, no
//   leading dot, no "..", and it stays inside the cache folder;
// - the local name is the same for the same id and not empty for an id;
// - a style-sheet url() of a path keeps every quote and backslash escaped
//   and holds no line break;
// - only one trailing ".tmp" goes from a path.
#include "CVotePictureName.h"
#include "FuzzCheck.h"

#include <QDir>

namespace {

using FuzzCheck::require;

void checkName(const QString &objectId)
{
    const QString name = CVotePictureName::localFileName(objectId);
    require(objectId.isEmpty() == name.isEmpty(), "name present exactly for an id", objectId);
    if (name.isEmpty())
        return;
    require(name == CVotePictureName::localFileName(objectId), "name differs for the same id", objectId);
    require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)),
            "separator in a local name", name);
    require(!name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1String("..")), "dots lead elsewhere", name);
    const QString folder = QStringLiteral("/cache/votePic");
    require(QDir::cleanPath(folder + QLatin1Char('/') + name) == folder + QLatin1Char('/') + name,
            "name leaves the folder", name);
    require(!CVotePictureName::serviceFileName(objectId).isEmpty(), "no service name", objectId);
}

void checkUrl(const QString &path)
{
    const QString url = CVotePictureName::styleUrl(path);
    require(url.startsWith(QLatin1String("url(\"")) && url.endsWith(QLatin1String("\")")), "url not quoted", url);
    const QString inside = url.mid(5, url.size() - 7);
    require(!inside.contains(QLatin1Char('\n')) && !inside.contains(QLatin1Char('\r')), "line break in url", url);
    for (int i = 0; i < inside.size(); ++i) {
        if (inside.at(i) == QLatin1Char('\\')) {
            require(i + 1 < inside.size(), "dangling escape", url);
            ++i;
            continue;
        }
        require(inside.at(i) != QLatin1Char('"'), "unescaped quote", url);
    }
}

void checkTmp(const QString &path)
{
    const QString stripped = CVotePictureName::withoutTmpSuffix(path);
    require(path == stripped || path == stripped + QStringLiteral(".tmp"), "more than the suffix went", path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzCheck::textOf(data, size);
    checkName(text);
    checkUrl(text);
    checkTmp(text);
    return 0;
}
