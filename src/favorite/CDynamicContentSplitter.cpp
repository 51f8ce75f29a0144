#include "CDynamicContentSplitter.h"

#include "CHtmlTextCut.h"

#include <QRegularExpression>

namespace {

// The pieces of markup that take a share of the budget: a picture, a link
// (with or without an icon inside) and a line break.
const QRegularExpression &tokenPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "(<img[^>]+src\\s*=\\s*['\"]([^'\"]+)['\"][^>]*>)|(<a[^>]*>[^<]*</a>)"
        "|(<a[^>]*>[^<]*<i[^>]*>[^<]*</i>[^<]*</a>)|(<br>)"));
    return pattern;
}

bool isPicture(const QString &token)
{
    return token.contains(QLatin1String("<img"));
}

int tokenWidth(const QString &token)
{
    if (isPicture(token))
        return token.contains(QLatin1String("zqlion")) ? 12 : 6;
    return CHtmlTextCut::displayLength(token);
}

} // namespace

QStringList CDynamicContentSplitter::splitContent(const QString &html)
{
    QString shortForm;
    int used = 0;
    int position = 0;
    bool tokenSeen = false;
    bool breakSeen = false;
    for (QRegularExpressionMatch match = tokenPattern().match(html); match.hasMatch();
         match = tokenPattern().match(html, position)) {
        tokenSeen = true;
        const QString token = match.captured();
        breakSeen = breakSeen || token.contains(QLatin1String("<br"));
        const QString before = html.mid(position, match.capturedStart() - position);
        const int reached = used + CHtmlTextCut::displayLength(before);
        if (reached >= kBudget) {
            // Half the rest in characters, so ideographs fit as well.
            shortForm += CHtmlTextCut::cut(before, (kBudget - used) / 2, CHtmlTextCut::Measure::Characters);
            used = kBudget;
            break;
        }
        used = reached + tokenWidth(token);
        if (used >= kBudget) {
            // A picture or anything after a line break goes whole or not at
            // all; a link shows as much of its text as fits.
            shortForm += before;
            if (!isPicture(token) && !breakSeen)
                shortForm += CHtmlTextCut::cut(token, kBudget - reached, CHtmlTextCut::Measure::DisplayLength);
            break;
        }
        shortForm += before + token;
        position = match.capturedEnd();
    }

    if (!tokenSeen)
        shortForm = CHtmlTextCut::cut(html, kBudget / 2, CHtmlTextCut::Measure::Characters);
    else if (used < kBudget)
        shortForm += CHtmlTextCut::cut(html.mid(position), kBudget - used, CHtmlTextCut::Measure::DisplayLength);
    return {shortForm, html};
}
