#pragma once

#include <QString>
#include <QStringList>

// The pictures of a saved feed post's page that its gallery shows: the
// post's own pictures, which the page marks as enlargeable, found again as
// files by their names only, in the user's post-picture folder (the page's
// failure picture in the page's own picture folder); an emoticon by its
// path. The page's HTML is not trusted with paths into other folders.
class CDynamicGallery
{
public:
    CDynamicGallery() = delete;

    // The existing files of the marked pictures of the HTML's body, in page
    // order, as absolute paths.
    static QStringList picturePaths(const QString &html, const QString &pictureFolder,
                                    const QString &pageImageFolder);
};
