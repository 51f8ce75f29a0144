#pragma once

#include <QString>
#include <QUrl>

// The favourites' web pages live in the "index" folder of the user's data
// root, beside the style sheets and pictures they use, so that a page reads
// its neighbours through relative links. The program ships those files in
// "Resources/Html/messageTemplate/index/"; before a page is loaded they are
// brought over, so a new program version also brings its newer pages.
class CFavoritePageFolder
{
public:
    CFavoritePageFolder() = delete;

    // Brings the shipped page files into the data root's "index" folder and
    // gives the "file:" URL of the page named fileName there (a plain file
    // name, such as "index.html"); an empty URL when there is no signed-in
    // user, the name is not a plain name or the page is not there.
    static QUrl pageUrl(const QString &fileName);

    // Copies every file below source into target, keeping the sub-folders,
    // when the target file is missing or older than the shipped one. Nothing
    // is written outside target: a name or a link in target that leads
    // elsewhere is skipped. False when a file could not be brought over.
    static bool bringOver(const QString &source, const QString &target);

    // The shipped page files beside the program.
    static QString shippedFolder();
};
