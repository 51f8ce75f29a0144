#pragma once

#include "ImageTagInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Pictures referenced in message HTML.
// Reached as CommonFun::name; see CommonFun.h.
//
// Both scans read the img tags inside the HTML's body; a tag is read as a
// small XML document of its own, so one that is not well-formed on its own
// (for example not closed with "/>") gives empty attributes. A tag whose
// "subdir" is not a plain folder name is left out.
class CommonMessagePictures
{
public:
    CommonMessagePictures() = delete;

    // The local files of the pictures shown, in document order: tags with
    // src, type and style attributes. A received picture lies in the
    // received-pictures folder of its subdir (created here) under the file
    // name of its src. Emoticons (a src with "Emotion") are listed only with
    // withEmoticons and only when the path lies in a built-in or the user's
    // own emoticon folder; the failed and download-again placeholders never.
    // The two folder texts do not influence the result.
    static QStringList getImagePathsFromHtml(const QString &html, const QString &pictureFolder,
                                             const QString &imageFolder, bool withEmoticons);

    // File name (the name attribute without "file:///", ".jpg" added when
    // it has no ".") to the transfer attributes of tags with src, name and
    // fileid attributes; a later tag replaces an earlier one of the same name.
    static QMap<QString, ImageTagInfo> getImageInfoFromHtml(const QString &html);
};
