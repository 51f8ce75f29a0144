/*
 * Turns arbitrary values into single-quoted JavaScript string literals, character by character,
 * and joins them into the text of a function call. isPlain picks which characters stay raw.
 */
#include "CJavaScriptText.h"

namespace {

bool isPlain(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 0x80)
        return u != 0x2028 && u != 0x2029 && !c.isNonCharacter() && c.category() != QChar::Other_Control;
    if (c.isLetterOrNumber())
        return true;
    return QStringLiteral(" _-.,:@#%+=?~()[]{}*!$^|;").contains(c);
}

} // namespace

QString CJavaScriptText::literal(const QString &text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('\'');
    for (const QChar c : text) {
        if (isPlain(c))
            quoted += c;
        else
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    quoted += QLatin1Char('\'');
    return quoted;
}

QString CJavaScriptText::call(const QString &function, const QStringList &arguments)
{
    QStringList literals;
    literals.reserve(arguments.size());
    for (const QString &argument : arguments)
        literals << literal(argument);
    // With no arguments the result is "function()".
    return function + QLatin1Char('(') + literals.join(QLatin1Char(',')) + QLatin1Char(')');
}
