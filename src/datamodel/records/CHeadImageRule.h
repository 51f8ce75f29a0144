#pragma once

#include <QString>

// The local picture of a head image, icon or photo named by the service. A
// record without a name, or one that already names the built-in picture,
// shows the built-in picture, which is a program resource and not a file of
// the head-image folder.
class CHeadImageRule
{
public:
    // The picture of a person without one.
    static QString defaultHead();

    static QString pathOr(const QString &name, const QString &builtInPath);

    // The photo of a person found by a search: without a name both the name
    // and the path become the default head picture.
    static void applyPersonPhoto(const QString &name, QString &photoName, QString &localHeadPath);
};
