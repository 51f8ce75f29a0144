#pragma once

#include <QString>

// One emoticon of a built-in pack or of a user group.
class EmoticonItem
{
public:
    QString explain;
    // The code sent in messages ("/:wx"); empty for user emoticons.
    QString shortcut;
    QString imagePath;
    QString showImagePath;
};
