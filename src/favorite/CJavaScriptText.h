#pragma once

#include <QString>
#include <QStringList>

// Script text for a web page's frame, built from values that may hold
// anything (server texts, ids, file names): each value becomes a quoted
// JavaScript string literal that no quote, backslash, line break or "</"
// in it can end early.
class CJavaScriptText
{
public:
    CJavaScriptText() = delete;

    // The text in single quotes; letters, digits, blanks and harmless
    // punctuation as they are, every other ASCII character, the line and
    // paragraph separators and the control characters as \uXXXX.
    static QString literal(const QString &text);
    // "function('a','b')", each argument a literal.
    static QString call(const QString &function, const QStringList &arguments = QStringList());
};
