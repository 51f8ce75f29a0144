/*
 * Turns byte counts and timings into short texts in binary units, and reads a file's size, name
 * and modification time through QFileInfo. getFileSizeText walks the units from the largest down
 * and uses the first that holds at least one whole unit. getSpeedText reuses it for a per-second
 * rate. getTransferSpeedText instead formats the capped rate from getTransferSpeed with one
 * decimal and its own "/S" units.
 */
#include "CommonSizeTexts.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1048576;
constexpr qint64 kGiB = 1073741824;
constexpr qint64 kTransferSpeedCap = 15 * kMiB;
// From 999 of a unit on, three significant digits would need the exponent
// form, so the text rounds up to 1 of the next unit instead.
constexpr int kLargestShownInUnit = 999;

// nextUnitName is the unit a value of 999 or more rounds up to; null for GB, which shows any
// count.
struct SizeUnit {
    qint64 divisor;
    const char *name;
    const char *nextUnitName;
};

// Largest first; the last one has no next unit and shows every count.
constexpr SizeUnit kSizeUnits[] = {{kGiB, "GB", nullptr}, {kMiB, "MB", "GB"}, {kKiB, "KB", "MB"}};

QString threeDigits(double value)
{
    return QString::number(value, 'g', 3);
}

struct SpeedUnit {
    qint64 divisor;
    const char *name;
};

constexpr SpeedUnit kSpeedUnits[] = {{kMiB, "MB/S"}, {kKiB, "KB/S"}};

} // namespace

QString CommonSizeTexts::getFileSizeText(qint64 bytes)
{
    for (const SizeUnit &unit : kSizeUnits) {
        // Integer division, so a unit is skipped until bytes hold one whole unit; a negative count
        // skips them all.
        if (bytes / unit.divisor <= 0)
            continue;
        const double value = double(bytes) / double(unit.divisor);
        // Example: 1048064 bytes is 1023.5 KB, which is at least 999, so the text is "1MB"; 1536
        // bytes gives "1.5KB".
        if (unit.nextUnitName && qint64(value) >= kLargestShownInUnit)
            return QLatin1Char('1') + QLatin1String(unit.nextUnitName);
        return threeDigits(value) + QLatin1String(unit.name);
    }
    // Below 1024 bytes the exact count is shown: 1023 gives "1023B".
    return QString::number(bytes) + QLatin1Char('B');
}

QString CommonSizeTexts::getSpeedText(const quint32 &bytes, const quint32 &seconds)
{
    if (seconds == 0)
        return QString();
    // Integer division drops the remainder: 1000 bytes in 3 seconds gives "333B/s".
    return getFileSizeText(bytes / seconds) + QLatin1String("/s");
}

qint64 CommonSizeTexts::getTransferSpeed(qint64 startMsecs, qint64 currentMsecs, qint64 bytesDone)
{
    // A start of 0 marks a transfer that has not started.
    if (currentMsecs <= startMsecs || startMsecs == 0)
        return 0;
    // Example: 3 MiB in 2000 ms gives 1572864 bytes per second; the cap is 15728640.
    return qMin(bytesDone * 1000 / (currentMsecs - startMsecs), kTransferSpeedCap);
}

QString CommonSizeTexts::getTransferSpeedText(qint64 startMsecs, qint64 currentMsecs, qint64 bytesDone)
{
    const qint64 speed = getTransferSpeed(startMsecs, currentMsecs, bytesDone);
    // 1572864 gives "1.5MB/S", 2048 gives "2.0KB/S", and 500 falls through to "500B/S".
    for (const SpeedUnit &unit : kSpeedUnits) {
        if (speed / unit.divisor > 0)
            return QString::number(float(speed) / float(unit.divisor), 'f', 1) + QLatin1String(unit.name);
    }
    return QString::number(double(speed)) + QLatin1String("B/S");
}

QString CommonSizeTexts::getFileSizeNumberText(const QString &path)
{
    return QString::number(QFileInfo(path).size());
}

QString CommonSizeTexts::getFileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString CommonSizeTexts::getFileModifiedText(const QString &path)
{
    return QFileInfo(path).lastModified().toString(Qt::TextDate);
}
