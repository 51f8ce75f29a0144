#include "CDynamicPageLink.h"

#include "CWebPageUrl.h"

#include <QStringList>

namespace {

struct PrefixData
{
    CDynamicPageLink::Kind kind;
    const char *prefix;
};

// The first prefix the link contains decides.
const PrefixData kPrefixes[] = {
    { CDynamicPageLink::Topic, "dynamic://topiclink//" },
    { CDynamicPageLink::Friend, "dynamic://firendlink//" },
    { CDynamicPageLink::MoreComment, "dynamic://morecomment//" },
    { CDynamicPageLink::Web, "dynamic://web//" },
    { CDynamicPageLink::Detail, "dynamic://dynamicdetail//" },
};

} // namespace

CDynamicPageLink CDynamicPageLink::read(const QUrl &url)
{
    // The web engine writes the fields' separator escaped.
    QString text = url.toString();
    // Only the upper-case escape is undone, and it is undone before the prefix search, so fields
    // split correctly.
    text.replace(QLatin1String("%7C"), QLatin1String("|"));
    CDynamicPageLink link;
    link.m_rest = text;
    for (const PrefixData &row : kPrefixes) {
        // The prefix may appear anywhere in the link, not only at its start.
        if (text.contains(QLatin1String(row.prefix))) {
            link.m_kind = row.kind;
            // Every occurrence of the prefix is removed, not just the first.
            link.m_rest = text.remove(QLatin1String(row.prefix));
            break;
        }
    }
    return link;
}

QString CDynamicPageLink::field(int n) const
{
    // An n outside the fields, including 0, gives an empty string. For example, with the rest
    // "123|Bob", field(2) is "Bob".
    return m_rest.split(QLatin1Char('|')).value(n - 1);
}

QUrl CDynamicPageLink::webPage() const
{
    if (m_kind != Web && m_kind != Other)
        return QUrl();
    const QUrl page(m_rest);
    return CWebPageUrl::isWebPage(page) ? page : QUrl();
}
