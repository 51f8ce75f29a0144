/*
 * Makes text inert for the spot where it lands in a favourites page. It escapes HTML for content
 * and attributes, builds quoted JavaScript literals and calls from them, and fills "@KEY@"
 * templates read whole from disk in a single pass. Callers escape values with html, attribute or
 * jsString before handing them to fill, which inserts them unchanged.
 */
#include "CFavoritePageText.h"

#include <QFile>
#include <QRegularExpression>

namespace {

bool CFavoritePageText_isPlain(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 0x80)
        return u != 0x2028 && u != 0x2029 && !c.isNonCharacter() && c.category() != QChar::Other_Control;
    if (c.isLetterOrNumber())
        return true;
    return QStringLiteral(" _-.,:@#%+=?~()[]{}*!$^|;").contains(c);
}

} // namespace

QString CFavoritePageText::html(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString CFavoritePageText::attribute(const QString &text)
{
    // Escaping runs first so that the "&" of "&#10;" is not escaped again into "&amp;". For
    // example, "a\nb" becomes "a&#10;b".
    return html(text)
        .replace(QLatin1Char('\n'), QLatin1String("&#10;"))
        .replace(QLatin1Char('\r'), QLatin1String("&#13;"))
        .replace(QLatin1Char('\t'), QLatin1String("&#9;"));
}

QString CFavoritePageText::jsString(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('\'');
    for (const QChar c : text) {
        if (CFavoritePageText_isPlain(c))
            literal += c;
        else
            literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    literal += QLatin1Char('\'');
    return literal;
}

QString CFavoritePageText::jsCall(const QString &function, const QStringList &arguments)
{
    QStringList literals;
    literals.reserve(arguments.size());
    for (const QString &argument : arguments)
        literals << jsString(argument);
    return function + QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString CFavoritePageText::readTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString CFavoritePageText::fill(const QString &pageTemplate, const QHash<QString, QString> &values)
{
    static const QRegularExpression placeholder(QStringLiteral("@([A-Za-z0-9_]+)@"));
    QString filled;
    filled.reserve(pageTemplate.size());
    int done = 0;
    int from = 0;
    // With values {Y: "1"}, "a@X@b@Y@" matches "@X@", which is unknown, so the search resumes at
    // its last "@". It then matches "@b@", also unknown, and then "@Y@", giving "a@X@b1".
    for (QRegularExpressionMatch match = placeholder.match(pageTemplate, from); match.hasMatch();
         match = placeholder.match(pageTemplate, from)) {
        const auto value = values.constFind(match.captured(1));
        if (value == values.constEnd()) {
            // Its closing "@" may open the next placeholder.
            from = match.capturedEnd() - 1;
            continue;
        }
        filled += pageTemplate.midRef(done, match.capturedStart() - done);
        filled += *value;
        done = from = match.capturedEnd();
    }
    filled += pageTemplate.midRef(done);
    return filled;
}
