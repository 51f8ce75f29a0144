#pragma once

#include <QString>

// One entry of a group's UserDefine.xml as it stands in the file: the file
// names of the picture and its preview inside the group's folder, and the
// code and explanation (always empty for the user's own emoticons).
struct EmoticonEntryData
{
    QString image;
    QString showimage;
    QString shortcut;
    QString explain;

    // An entry as the jobs write it: the picture's file name, and that name
    // as the preview too when withPreview is set.
    static EmoticonEntryData forImage(const QString &name, bool withPreview)
    {
        return {name, withPreview ? name : QString(), QString(), QString()};
    }
};
