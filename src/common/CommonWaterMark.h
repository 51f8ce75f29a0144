#pragma once

#include <QString>

// The water-mark picture of groups and service accounts. GUI thread only.
// Reached as CommonFun::name; see CommonFun.h.
class CommonWaterMark
{
public:
    CommonWaterMark() = delete;

    // Draws the product's name and the name line ("name(note)", or the name
    // alone for an empty note) in slanted rows on a transparent tile three
    // cells wide and one screen high, saved once per signed-in user and skin
    // water-mark colour as "<own id>_<colour>.png" in the "waterMark" folder
    // of the data location; later calls with other texts reuse that file.
    // filePath receives the file's path before anything is drawn. True when
    // the file exists or was saved, false when saving failed.
    static bool makeWaterMark(const QString &note, const QString &name, QString &filePath);
};
