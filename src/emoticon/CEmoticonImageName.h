#pragma once

#include <QByteArray>
#include <QString>

// How a picture is named in a user group's folder: the upper-case
// hexadecimal MD5 of its bytes, a dot and the suffix of its real type. Two
// pictures with the same bytes get the same name, which is how every job
// tells a picture the group already holds.
class CEmoticonImageName
{
public:
    CEmoticonImageName() = delete;

    // The largest picture a group takes: 6 MiB.
    static constexpr qint64 MaxBytes = 6291456;

    // The suffixes a package's pictures may have, in any letter case.
    static bool isPackageImageSuffix(const QString &suffix);

    // The suffix a picture with these first bytes gets: its own when it
    // matches the type the bytes show (letter case counting; "jpeg" in any
    // case passes for a JPEG) or when they show no known type, else the
    // type's.
    static QString suffixFor(const QByteArray &head, const QString &suffix);

    // The group's name of a picture with this digest and suffix; empty when
    // the suffix is.
    static QString nameFor(const QString &md5Hex, const QString &suffix);
    static QString nameOfBytes(const QByteArray &bytes, const QString &suffix);
    // The name of a file on disk with its suffix; empty when it cannot be
    // read or is empty.
    static QString nameOfFile(const QString &path, const QString &suffix);
};
