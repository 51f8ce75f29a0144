#pragma once

#include <QString>

// The transfer attributes one img tag of a chat message carries, filed under
// the picture's file name. Height and width are kept apart: a tag that
// carries both needs both to lay the picture out before it arrives.
struct ImageTagInfo
{
    QString fileId;      // attribute "fileid"
    QString sequence;    // attribute "sequence"
    QString trueHeight;  // attribute "trueheight"
    QString trueWidth;   // attribute "truewidth"
    QString subDir;      // attribute "subdir": the month folder of the picture
};
