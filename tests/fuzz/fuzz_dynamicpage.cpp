// Feeds arbitrary input to what the saved feed post's viewer reads from its
// page and writes into it. The first byte picks:
// 'A' a link the page hands over: only an http or https page with a host is
//     ever offered to the browser, and only for web and other links;
// 'B' the page's HTML read for the gallery: every file lies in the
//     post-picture or page-picture folder of a private world (which also
//     holds a file outside both), or is an emoticon path;
// 'C' a value written into a page call as a string literal: quoted, with no
//     quote, backslash, line break or control character left bare, and read
//     back it is the value.
#include "CDynamicGallery.h"
#include "CDynamicPageLink.h"
#include "CFavoritePageText.h"
#include "FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

using FuzzCheck::require;

struct World
{
    std::unique_ptr<QTemporaryDir> root;
    QString pictures;
    QString pageImages;
};

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

const World &world()
{
    static World instance = [] {
        World made;
        made.root = std::make_unique<QTemporaryDir>();
        made.pictures = made.root->path() + QStringLiteral("/me/dynamic");
        made.pageImages = made.root->path() + QStringLiteral("/index/images");
        touch(made.pictures + QStringLiteral("/p1.jpg"));
        touch(made.pageImages + QStringLiteral("/failed.png"));
        touch(made.root->path() + QStringLiteral("/secret.jpg"));
        return made;
    }();
    return instance;
}

void readLink(const QString &text)
{
    const CDynamicPageLink link = CDynamicPageLink::read(QUrl(text));
    for (int n = 1; n <= 3; ++n)
        link.field(n);
    const QUrl page = link.webPage();
    if (page.isEmpty())
        return;
    require(link.kind() == CDynamicPageLink::Web || link.kind() == CDynamicPageLink::Other,
            "feed link offered to the browser", text);
    const QString scheme = page.scheme().toLower();
    require(scheme == QLatin1String("http") || scheme == QLatin1String("https"), "page of another scheme", text);
    require(!page.host().isEmpty(), "page without a host", text);
}

void readGallery(const QString &html)
{
    const World &w = world();
    for (const QString &file : CDynamicGallery::picturePaths(html, w.pictures, w.pageImages)) {
        const QString folder = QFileInfo(file).absolutePath();
        require(folder == w.pictures || folder == w.pageImages || file.contains(QLatin1String("Emotion")),
                "gallery file outside its folders", file);
    }
}

QString readBack(const QString &literal)
{
    QString text;
    for (int i = 1; i + 1 < literal.size(); ++i) {
        if (literal.at(i) == QLatin1Char('\\')) {
            text += QChar(literal.mid(i + 2, 4).toUShort(nullptr, 16));
            i += 5;
        } else {
            text += literal.at(i);
        }
    }
    return text;
}

void writeLiteral(const QString &value)
{
    const QString literal = CFavoritePageText::jsString(value);
    require(literal.size() >= 2 && literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')),
            "literal not quoted", value);
    const QString inner = literal.mid(1, literal.size() - 2);
    for (int i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        require(c != QLatin1Char('\'') && c != QLatin1Char('"') && c.unicode() >= 0x20 && c.unicode() != 0x7f
                    && c.unicode() != 0x2028 && c.unicode() != 0x2029,
                "bare character in a literal", value);
        if (c == QLatin1Char('\\')) {
            require(inner.mid(i + 1, 1) == QLatin1String("u") && inner.mid(i + 2, 4).size() == 4,
                    "backslash that is no \\u escape", value);
            i += 5;
        }
    }
    require(readBack(literal) == value, "literal reads back as another value", value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static void (*const readers[])(const QString &) = { readLink, readGallery, writeLiteral };
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
