#pragma once

#include <QString>

// Dotted version numbers ("5.2.0.1") as the version service and the client
// write them. Parts are compared as base-10 numbers, so 5.10 is newer than
// 5.2; a missing part counts as 0, so 5.2.0 is older than 5.2.0.1 and equal
// to 5.2.0.0; a part that is no number counts as 0 too.
class CVersionNumber
{
public:
    CVersionNumber() = delete;

    // -1 when a is older than b, 0 when they are the same version, 1 when a
    // is newer.
    static int compare(const QString &a, const QString &b);
    static bool isNewer(const QString &candidate, const QString &current) { return compare(candidate, current) > 0; }
};
