// Feeds arbitrary text, as peers' messages and file names reach the saved
// chat-record page, through what the viewer does before the page sees it.
// The first byte picks the reader:
// 'A' the colouring of the message's web links: text without a web link
//     comes back unchanged, and no script or other element appears that
//     the message did not hold;
// 'B' the values given to the page: an HTML value holds no markup or quote
//     at all, a JavaScript string literal holds no raw quote, backslash or
//     line end, and a template filled with the value holds the value once
//     and no placeholder filled twice.
#include "CFavoriteLinkColour.h"
#include "CFavoritePageText.h"
#include "FuzzCheck.h"

#include <QRegularExpression>

namespace {

using FuzzCheck::require;

int tagsNamed(const QString &html, const QString &name)
{
    return html.count(QRegularExpression(QStringLiteral("<\\s*") + name + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption));
}

void colourLinks(const QString &html)
{
    const QString coloured = CFavoriteLinkColour::apply(html, QStringLiteral("#33af56"));
    if (!html.contains(QLatin1String("web://urllink")))
        require(coloured == html, "text without a web link changed", html);
    for (const char *name : { "script", "iframe", "img", "object", "style" })
        require(tagsNamed(coloured, QLatin1String(name)) <= tagsNamed(html, QLatin1String(name)),
                "an element appeared", html);
}

void pageValues(const QString &text)
{
    const QString html = CFavoritePageText::html(text);
    for (const QChar c : { QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('"'), QLatin1Char('\'') })
        require(!html.contains(c), "markup in an HTML value", text);

    const QString literal = CFavoritePageText::jsString(text);
    require(literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')) && literal.size() >= 2,
            "literal not quoted", text);
    const QString inside = literal.mid(1, literal.size() - 2);
    static const QRegularExpression raw(QStringLiteral("['\"\\n\\r\\x{2028}\\x{2029}<]"));
    require(!inside.contains(raw), "raw character in a literal", text);
    static const QRegularExpression loneBackslash(QStringLiteral("\\\\(?!u[0-9a-f]{4})"));
    require(!inside.contains(loneBackslash), "backslash not escaped", text);

    const QString filled = CFavoritePageText::fill(QStringLiteral("<p title=\"@NAME@\">@ID@</p>"),
                                                   { { QStringLiteral("NAME"), html },
                                                     { QStringLiteral("ID"), QStringLiteral("f1") } });
    require(filled == QStringLiteral("<p title=\"") + html + QStringLiteral("\">f1</p>"), "template filled twice",
            text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static void (*const readers[])(const QString &) = { colourLinks, pageValues };
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
