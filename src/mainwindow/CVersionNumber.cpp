/*
 * Compares dotted versions part by part, padding the shorter one with zeros.
 */
#include "CVersionNumber.h"

#include <QStringList>

#include <algorithm>

namespace {

qulonglong versionNumberPart(const QStringList &parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    // A part such as "" or "2a" fails to convert and counts as 0.
    const qulonglong value = parts.at(index).toULongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

int CVersionNumber::compare(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const int count = std::max(left.size(), right.size());
    for (int i = 0; i < count; ++i) {
        const qulonglong l = versionNumberPart(left, i);
        const qulonglong r = versionNumberPart(right, i);
        // Example: "5.10" against "5.2": 5 equals 5, then 10 > 2 gives 1.
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
