#pragma once

#include <QByteArray>
#include <QString>

class QPixmap;
class QSize;

// The user's picture folders and head images.
// Reached as CommonFun::name; see CommonFun.h.
//
// A sub-folder or picture name that is not a single plain path component
// (empty, ".", "..", or holding "/" or "\") is never joined to a folder: the
// picture getters then answer the folder itself, the head-image paths the
// default head image.
class CommonUserFolders
{
public:
    CommonUserFolders() = delete;

    // Absolute folders below the user folder, ending in "/": "/picRec/",
    // "/picFavorite/", "/picDingMsg/" and "/dynamic/", followed by the
    // sub-folder and "/" when one is given. Only the received-pictures
    // getter creates its sub-folder.
    static QString getPicRecPath(const QString &subFolder = QString());
    static QString getPicFavoritePath(const QString &subFolder = QString());
    static QString getPicDingMsgPath(const QString &subFolder = QString());
    static QString getDynamicPath(const QString &subFolder = QString());

    // The same folders as stored HTML refers to them: "../", the user name,
    // the folder word and the sub-folder, read from a folder of the data root.
    static QString getPicRecRelativePath(const QString &subFolder = QString());
    static QString getPicFavoriteRelativePath(const QString &subFolder = QString());
    static QString getPicDingMsgRelativePath(const QString &subFolder = QString());
    static QString getDynamicRelativePath(const QString &subFolder = QString());

    // Creates this month's received-pictures folder; when that fails the
    // month text is cleared, so pictures go to "/picRec/" itself.
    static void ensureMonthPicRecFolder();

    // A link a web view opens: "file:///C:/x" for a Windows path, and the
    // same three slashes before an absolute path here ("file:///home/x").
    // Nothing in the path is encoded.
    static QString toFileUrl(const QString &path);

    // Saves the user's designed head image, scaled to size, as the id's part
    // before "@" plus "." and suffix in the head-image folder (created when
    // missing), then removes the same name in the other formats. Returns the
    // saved file's path (also when writing failed); the empty text, with
    // nothing written or removed, for an id that is not a plain name, a
    // suffix other than jpg, jpeg, png or bmp, or before sign-in.
    static QString saveDesignHeadImage(const QString &id, const QPixmap &picture, const QSize &size,
                                       const QString &suffix);

    // The local file of a head image name: a built-in avatar from the
    // program's "/Resources/SystemAvatar/", else the user's head-image folder.
    // A name without "." is taken as ".jpg".
    static QString getHeadImagePath(const QString &name);
};

// The head image file of a name: kind 0 a contact's head image (built-in
// avatars relative to the program folder), kind 1 and 2 the head folder's
// "hf" and "hs" files; the empty text for any other kind. The default head
// image for an empty name or id.
QString getHeadImageFile(const QString &name, int kind, const QString &id);

// The empty text when the bytes are a picture and the id is given, else the
// default head image.
QString checkHeadImageData(const QByteArray &bytes, const QString &id);
