#pragma once

#include <QHash>
#include <QString>

// The HTML templates of the favourites' pages: "@KEY@" marks where a value
// goes. Values come from posts, comments and the server; they are put in
// as they are given (the caller escapes them for their place) and are
// never looked at again, so a value that itself reads "@KEY@" stays text.
class CHtmlTemplate
{
public:
    CHtmlTemplate() = delete;

    // The whole file as UTF-8; empty when it cannot be read.
    static QString readUtf8(const QString &path);

    // Every "@KEY@" whose KEY (letters, digits, "_") has a value is
    // replaced by it, in one pass over the template; other text, unknown
    // keys included, stays as it is.
    static QString fill(const QString &templateText, const QHash<QString, QString> &values);
};
