#pragma once

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

// The 32-pixel icon shown beside a file offered in a conversation, looked up
// by the suffix of a name that a peer chose. Icons are kept as PNG files in
// the data folder's "icon" folder, one per suffix, so each suffix asks the
// system once; "exe" uses the program's own picture.
//
// The name is outside input: only a short alphanumeric suffix names a cache
// file or a probe file, and a probe file lives in a private temporary
// folder, so no name can reach another folder or another program's file.
class CFileIconCache
{
public:
    // How the system's icon of a file is asked; tests put a known one here.
    using IconLookup = std::function<QIcon(const QFileInfo &)>;

    CFileIconCache() = delete;

    static QPixmap iconFor(const QString &fileName);

    // The suffix a cache file may be named after: the text after the name's
    // last dot when it is at most 16 ASCII letters and digits (empty when
    // there is no dot); a null text for anything else.
    static QString cacheSuffix(const QString &fileName);
    // Where the icon of the suffix is kept; empty for a null suffix.
    static QString cachePath(const QString &suffix);

    // An empty lookup goes back to the system's icon provider.
    static void setIconLookup(IconLookup lookup);

private:
    static QIcon systemIcon(const QString &fileName, const QString &suffix);
    static QIcon probeIcon(const QString &suffix);
    static QString programPicture(const QString &name);
};
