#pragma once

#include <QString>

// Measures and cuts HTML by the text it shows. A tag counts nothing and is
// kept or dropped whole, an entity counts as the character it stands for and
// is never split, nor is a surrogate pair. A cut closes the elements it left
// open, so the piece is well formed on its own.
class CHtmlTextCut
{
public:
    CHtmlTextCut() = delete;

    enum class Measure {
        // UTF-16 units of the shown text.
        Characters,
        // The display length of the shown text (common ideographs count 2).
        DisplayLength,
    };

    // The shown text: tags dropped, "<br>" as a line break, entities decoded.
    static QString plainText(const QString &html);
    static int displayLength(const QString &html);
    // The longest leading piece whose shown text stays within the limit.
    static QString cut(const QString &html, int limit, Measure measure);
};
