#pragma once

#include <QString>
#include <QUrl>

// The link of an event reminder as the browser may be given it. A link
// without a scheme is a web address; one with a scheme opens only when the
// scheme is http or https (in any case), so a server value never starts a
// local file or another program's handler.
class CReminderLink
{
public:
    CReminderLink() = delete;

    // The address to open; an empty URL when the link is refused.
    static QUrl openableUrl(const QString &link);
};
