#pragma once

#include <QString>

// The names of vote option pictures. An option's picture is asked for by
// its object id, which the service chooses, and kept in the user's votePic
// folder as a square thumbnail. The id only becomes part of a local file
// name when it is made of a safe set of characters; any other id is kept
// under its SHA-1, so no id reaches another folder or a hidden file, and
// the service is still asked for the name it knows.
class CVotePictureName
{
public:
    CVotePictureName() = delete;

    // The longest id kept under its own name.
    static constexpr int MaxPlainIdLength = 128;

    // Letters, digits, ".", "_" and "-", neither starting nor ending with a
    // dot, without "..", at most MaxPlainIdLength characters.
    static bool isPlainId(const QString &objectId);

    // The thumbnail's name on the storage service: the id, then
    // ".jpg.256x256_100.jpg" for an id without a dot, or ".256x256_100"
    // and the id's text from its last dot on (a1b2.png gives
    // a1b2.png.256x256_100.png). Empty for an empty id.
    static QString serviceFileName(const QString &objectId);

    // The local file name: serviceFileName for a plain id; for any other,
    // the hexadecimal SHA-1 of the id, ".256x256_100" and the id's suffix
    // when it is one to sixteen letters or digits, else ".jpg". Empty for
    // an empty id.
    static QString localFileName(const QString &objectId);

    // The path without one trailing ".tmp"; other ".tmp" in it stay.
    static QString withoutTmpSuffix(const QString &path);

    // Whether the picture is kept as it came: a name ending in ".gif" or
    // ".GIF" (an animation is not cropped).
    static bool isGifName(const QString &path);

    // A local path as a quoted style-sheet url(); backslashes and quotes
    // in it are escaped, line breaks dropped.
    static QString styleUrl(const QString &path);
};
