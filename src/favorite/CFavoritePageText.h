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
    // Text for an attribute value in quotes that also keeps its line breaks
    // and tabs as character references, so a later step that turns the
    // text's lines into paragraphs cannot split the attribute.
    static QString attribute(const QString &text);

    // A JavaScript string literal in single quotes holding text exactly:
    // letters, digits, blanks and harmless punctuation as they are, every
    // other ASCII character, the line and paragraph separators and the
    // control characters as \uXXXX, so no quote, backslash, line break or
    // "</" in it can end it early.
    static QString jsString(const QString &text);

    // "function('a','b')" with each argument as a string literal.
    static QString jsCall(const QString &function, const QStringList &arguments = QStringList());

    // A template file, read whole as UTF-8; empty when it cannot be read.
    static QString readTemplate(const QString &path);

    // Each "@KEY@" of the template whose KEY (letters, digits, "_") values
    // names is replaced by its value, in one pass over the template: a value
    // that itself holds a placeholder stays as it is. The caller escapes
    // values for their place. Placeholders not named stay too.
    static QString fill(const QString &pageTemplate, const QHash<QString, QString> &values);
};
