/*
 * Rewrites the mention markup in a reply. It walks the matches of one pattern from left to right,
 * copies the text between them unchanged and replaces each match with "@" and a name.
 */
#include "CMentionText.h"

#include <QRegularExpression>

namespace {

// The shortest mention from the earliest "{{@"; an id or a name may hold
// any character, line breaks included.
const QRegularExpression &CMentionText_pattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\{@(.*)\\|(.*)\\}\\}"),
                                            QRegularExpression::InvertedGreedinessOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

} // namespace

QString CMentionText::resolve(const QString &text, const NameLookup &displayName)
{
    QString result;
    int from = 0;
    QRegularExpressionMatchIterator matches = CMentionText_pattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch mention = matches.next();
        const QString id = mention.captured(1);
        // For "Hi {{@u7|Ann}}!" the text "Hi " is copied, then "@" and displayName("u7"), and the
        // "!" after the loop. "{{@|Bob}}" gives "@Bob" without any lookup.
        result += text.midRef(from, mention.capturedStart() - from);
        result += QLatin1Char('@');
        result += id.isEmpty() ? mention.captured(2) : displayName(id);
        from = mention.capturedEnd();
    }
    result += text.midRef(from);
    return result;
}
