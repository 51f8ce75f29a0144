/*
 * Decides, on its worker thread, whether the data root's disk or the received-files folder's disk
 * has less than MinimumFreeMB free, and emits signal_noFreeSpace if either does; run only calls
 * checkFreeSpace.
 */
#include "CCheckDiskFreeSpace.h"

#include "CDiskSpace.h"
#include "CUserSetting.h"
#include "CommonFun.h"

CCheckDiskFreeSpace::CCheckDiskFreeSpace(QObject *parent)
    : QThread(parent)
{
}

qint64 CCheckDiskFreeSpace::getFreeSpaceMB(const QString &folder)
{
    // An empty folder and an unreadable disk both answer UnknownFreeMB, which is above the
    // minimum, so neither raises the signal.
    const std::optional<qint64> bytes = folder.isEmpty() ? std::nullopt : CDiskSpace::freeBytes(folder);
    return bytes ? *bytes / 1024 / 1024 : UnknownFreeMB;
}

void CCheckDiskFreeSpace::checkFreeSpace()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    if (!setting)
        return;
    // Disks, not drive letters: each folder stands for the disk it lies on.
    const QString dataRoot = setting->getDataRootPath();
    QString received = setting->getTransFilePath();
    // An empty or "0" received path falls back to the data root, whose disk is then read twice.
    if (received.isEmpty() || received == QLatin1String("0"))
        received = dataRoot;
    if (getFreeSpaceMB(dataRoot) < MinimumFreeMB || getFreeSpaceMB(received) < MinimumFreeMB)
        emit signal_noFreeSpace();
}

void CCheckDiskFreeSpace::run()
{
    checkFreeSpace();
}
