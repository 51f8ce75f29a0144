#pragma once

#include <QString>
#include <QUrl>

// A link of the saved feed post's page, as the viewer receives it, read.
// The page shows other users' text, so its links are read and checked,
// never followed as they stand: only an http or https page is ever offered
// for the browser.
class CDynamicPageLink
{
public:
    enum Kind { Topic, Friend, MoreComment, Web, Detail, Other };

    static CDynamicPageLink read(const QUrl &url);

    Kind kind() const { return m_kind; }
    // The n-th field (from 1) of what follows the link's prefix, fields
    // separated by "|"; the first field is all of it when there is no "|".
    QString field(int n) const;
    // The page a web link or any other link names, when it is an http or
    // https page with a host; an empty URL otherwise and for the feed's own
    // links.
    QUrl webPage() const;

private:
    Kind m_kind = Other;
    QString m_rest;
};
