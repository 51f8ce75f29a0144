#include "CFavoritePageText.h"

#include <QRegularExpression>

QString CFavoritePageText::html(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString CFavoritePageText::jsString(const QString &text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('\'');
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // Quotes and the backslash end or change the literal; line ends end
        // it too; "<" keeps "</script>" out of any page the call is written
        // into.
        if (code < 0x20 || code == '\'' || code == '"' || code == '\\' || code == '<' || code == '>'
            || code == 0x2028 || code == 0x2029 || code == 0x7f)
            literal += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            literal += c;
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

QString CFavoritePageText::fill(const QString &pageTemplate, const QHash<QString, QString> &values)
{
    static const QRegularExpression placeholder(QStringLiteral("@[A-Za-z0-9_]+@"));
    QString filled;
    filled.reserve(pageTemplate.size());
    int done = 0;
    int from = 0;
    for (QRegularExpressionMatch match = placeholder.match(pageTemplate, from); match.hasMatch();
         match = placeholder.match(pageTemplate, from)) {
        const auto value = values.constFind(match.captured());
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
