#pragma once

#include <QtGlobal>

// How far one package import may go: the bytes of pictures it writes in
// all, and the free space the disk that holds the group's folder must keep
// after each write. A package is small on the wire and may unpack to far
// more than it holds, so neither is left to the package.
struct EmoticonImportLimitsData
{
    qint64 maxWrittenBytes = 512LL * 1024 * 1024;
    qint64 minFreeBytes = 1024LL * 1024 * 1024;
};
