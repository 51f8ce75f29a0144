#pragma once

#include <QString>
#include <QThread>

// Checks once, on its own thread, whether the disks that hold the data root
// and the received-files folder have room left, and says so when either has
// less than 200 MiB free. The main window has no use for it yet: nothing
// starts it.
class CCheckDiskFreeSpace : public QThread
{
    Q_OBJECT

public:
    static constexpr qint64 MinimumFreeMB = 200;
    // Answered when the free space of a disk cannot be read.
    static constexpr qint64 UnknownFreeMB = 20000;

    explicit CCheckDiskFreeSpace(QObject *parent = nullptr);

    // The free space of the disk that holds the folder, in whole MiB.
    static qint64 getFreeSpaceMB(const QString &folder);
    void checkFreeSpace();

signals:
    void signal_noFreeSpace();

protected:
    void run() override;
};
