#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The image type told by the first bytes of a file: 0 unknown (also for
// fewer than four bytes), 1 "bmp", 2 "jpg" (JFIF), 3 "gif", 4 "png".
int detectImageType(const QByteArray &bytes);

// Image file types and file icons.
// Reached as CommonFun::name; see CommonFun.h.
class CommonImageFiles
{
public:
    CommonImageFiles() = delete;

    // The file's suffix when it is a picture Qt reads; else the type its
    // first bytes show, or the suffix when they show none. "jpeg" stays
    // "jpeg" for a JFIF file.
    static QString getImageSuffix(const QString &path);

    // Gives the picture the suffix of its real type. The file is copied to a
    // name in its own folder that nothing uses yet (the same name with the
    // new suffix, or with "_1", "_2", ... before it) and the original removed;
    // the result is the path where the picture now lies: the new path, or the
    // unchanged one when its suffix was right, its type is unknown or the
    // copy failed. fallback when the file cannot be read or is empty.
    static QString fixImageSuffix(const QString &path, const QString &fallback = QString());
    // The same on the caller's path; true when the file was renamed and path
    // now names it.
    static bool fixImageSuffixInPlace(QString &path);

    // "png", "jpg", "jpeg", "bmp", "gif".
    static QStringList getImageSuffixList();
    // Save-dialog filters with the given type first; GIF only for a GIF.
    static QString getSaveImageFilter(const QString &type);

    // The 32-pixel icon of the file's type, cached as a PNG per suffix in the
    // "/icon" folder of the data location (when that folder exists).
    static QPixmap getFileIconPixmap(const QString &path);
    // The absolute path of a PNG of the file type's icon at size pixels,
    // written to that cache on first need.
    static QString getFileIconPath(const QString &path, int size);
    // The desktop's icon for the path, 48 pixels when large, else 16; empty
    // when there is none.
    static QPixmap getSystemFileIcon(const QString &path, bool large);
    // The icon of a cloud-disk folder or file, cached in "/CloudIcon" of the
    // data location per extension and size.
    static QPixmap getCloudFileIcon(const QString &name, bool large, bool isFolder);
};
