#pragma once

#include <QString>

// Figures about this process, the machine and its screen for the monitor's
// run samples, the DPI scaling and the plug-ins' disk checks.

// The process's CPU use in percent over three quick samples; 0 while there is
// no earlier sample to compare with.
int getCpuUsage();
// Percent of CPU the process used since the previous sample (of any
// process), rounded; -1 when it cannot be queried, on the first sample and
// when no time has passed.
int sampleCpuUsage(int processId);
int getProcessorCount();
quint64 getTotalPhysicalMemoryKb();
// The resident set of this process.
quint32 getProcessMemoryKb();

// Free MiB of the disk that holds the folder: all free bytes, not only what
// this user may fill. 20000 when the disk cannot be queried.
qint64 getDiskFreeMb(const QString &path);
constexpr qint64 kUnknownDiskFreeMb = 20000;

// The primary screen's horizontal logical DPI; 96 without a screen.
int getScreenLogicalDpi();
