#pragma once

#include "EmoticonPackData.h"

#include <QString>

// Reads a built-in pack's JSON text: one object whose "emoticons" array
// holds an object per emoticon with "shortcut", "image", "showimage",
// "explain" and, for emoji, "shortcode" (the code point in hexadecimal).
// A member that is missing or not a text reads as empty; an entry whose
// picture names are not plain file names is left out, as is the emoji
// table entry of a code point that is not hexadecimal. A text that does not
// parse gives an empty pack.
class CEmoticonPackReader
{
public:
    CEmoticonPackReader() = delete;

    // folder: where the pack's pictures lie. explainOverride, when not
    // empty, is every emoticon's explanation (the emoji pack has none of its
    // own); emoji fills the code point tables.
    static EmoticonPackData read(const QString &json, const QString &folder, bool emoji,
                                 const QString &explainOverride = QString());
};
