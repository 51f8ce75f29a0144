#pragma once

// What the fuzz targets share: how an input picks a reader, and how a
// broken promise ends the run.

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzCheck {

// A promise the readers make that does not hold ends the run like a crash,
// so libFuzzer keeps the input; the text shows what broke.
inline void require(bool holds, const char *what, const QString &text)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(text));
    std::abort();
}

inline QString textOf(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
}

// The first byte picks the reader ('A' the first of the table, 'B' the
// next, ...), the rest is the text it reads.
template <class Reader, size_t N>
void readWithChosen(const Reader (&readers)[N], const uint8_t *data, size_t size)
{
    if (size == 0)
        return;
    const size_t reader = static_cast<uint8_t>(data[0] - 'A') % N;
    readers[reader](textOf(data + 1, size - 1));
}

} // namespace FuzzCheck
