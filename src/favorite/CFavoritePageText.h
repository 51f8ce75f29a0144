#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Text that the program puts into its favourites' pages: templates filled
// with values, and calls of the pages' JavaScript functions. Whatever comes
// from the server or a peer is made inert for the place it lands in.
class CFavoritePageText
{
public:
    CFavoritePageText() = delete;

    // Text for HTML element content and for attribute values in single or
    // double quotes.
    static QString html(const QString &text);

    // A JavaScript string literal in single quotes holding text exactly.
    static QString jsString(const QString &text);

    // "function('a','b')" with each argument as a string literal.
    static QString jsCall(const QString &function, const QStringList &arguments);

    // Each "@NAME@" of the template that values names is replaced by its
    // value, in one pass over the template: a value that itself holds a
    // placeholder stays as it is. Placeholders not named stay too.
    static QString fill(const QString &pageTemplate, const QHash<QString, QString> &values);
};
