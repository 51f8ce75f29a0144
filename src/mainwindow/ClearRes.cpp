/*
 * Trims picture caches by age. trimFolder lists a cache's tree through collectFiles, leaving out
 * links and kept files. Only when both the byte total and the file count are over their limits
 * does it sort the entries oldest first and hand the surplus to removeOldest. startTrimmer reads
 * the folders and the keep list on the calling thread before starting, so run touches only its own
 * copies. The trimCaches family instead reads the current folders and trims on the caller's
 * thread.
 */
#include "ClearRes.h"

#include "CConfinedPath.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "MainEventProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

ClearRes::ClearRes(QObject *parent)
    : QThread(parent)
{
}

void ClearRes::setKeepList(const QStringList &keepList)
{
    m_keepList = keepList;
}

void ClearRes::setLimits(const Limits &limits)
{
    m_limits = limits;
}

ClearRes *ClearRes::startTrimmer()
{
    return startTrimmer(Limits());
}

ClearRes *ClearRes::startTrimmer(const Limits &limits)
{
    auto *trimmer = new ClearRes;
    trimmer->setLimits(limits);
    trimmer->setKeepList(MainEventProcess::getChatStringList());
    trimmer->m_folders = currentFolders();
    connect(trimmer, &QThread::finished, trimmer, &QObject::deleteLater);
    trimmer->start();
    return trimmer;
}

ClearRes::Folders ClearRes::currentFolders()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    // No user setting yields two empty folders, which trimFolder skips.
    if (!setting)
        return {};
    return {setting->getDesignHeadImagePath(), setting->getUserDataPath() + QLatin1String("/dynamic/")};
}

void ClearRes::run()
{
    trimFolders(m_folders);
}

void ClearRes::trimCaches()
{
    trimFolders(currentFolders());
}

void ClearRes::trimHeadImages()
{
    trimFolder(currentFolders().headImages, m_limits.headImagesKept);
}

void ClearRes::trimDynamicImages()
{
    trimFolder(currentFolders().dynamicImages, m_limits.dynamicImagesKept);
}

void ClearRes::trimFolders(const Folders &folders)
{
    trimFolder(folders.headImages, m_limits.headImagesKept);
    trimFolder(folders.dynamicImages, m_limits.dynamicImagesKept);
}

void ClearRes::trimFolder(const QString &folder, int keepCount)
{
    if (folder.isEmpty())
        return;
    // A cache folder that is itself a link leads elsewhere: not ours to trim.
    QString folderPath = QDir::cleanPath(folder);
    if (QFileInfo(folderPath).isSymLink()) {
        LOG_WARN << "ClearRes::trimFolder " << folderPath << " is a symbolic link, not trimmed";
        return;
    }
    qint64 totalBytes = 0;
    QList<FileEntry> entries;
    collectFiles(folderPath, totalBytes, entries);
    // Both limits must be passed. Example: a head-image tree of more than sizeLimit bytes in 6000
    // files, with headImagesKept at 5000, loses its 1000 oldest files; the same bytes in 4000
    // files lose nothing.
    if (totalBytes <= m_limits.sizeLimit || entries.size() <= keepCount)
        return;
    // The sort is stable, so files with equal times keep their listing order.
    std::stable_sort(entries.begin(), entries.end(), [](const FileEntry &a, const FileEntry &b) {
        return a.lastModified < b.lastModified;
    });
    LOG_INFO << "ClearRes::trimFolder " << folderPath << " holds " << QString::number(totalBytes) << " bytes in "
             << QString::number(entries.size()) << " files, removing the oldest "
             << QString::number(entries.size() - keepCount);
    removeOldest(folderPath, entries, entries.size() - keepCount);
}

void ClearRes::collectFiles(const QString &folder, qint64 &totalBytes, QList<FileEntry> &entries) const
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList listing =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : listing) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            collectFiles(entry.absoluteFilePath(), totalBytes, entries);
        } else if (entry.isFile() && !isKept(entry)) {
            // Kept files count toward neither the size total nor the file count.
            totalBytes += entry.size();
            entries.append({entry.absoluteFilePath(), entry.lastModified().toMSecsSinceEpoch()});
        }
    }
}

bool ClearRes::isKept(const QFileInfo &file) const
{
    return m_keepList.contains(file.absoluteFilePath()) || m_keepList.contains(file.fileName());
}

void ClearRes::removeOldest(const QString &folder, const QList<FileEntry> &entries, int count) const
{
    for (int i = 0; i < count; ++i) {
        const QString &path = entries.at(i).absolutePath;
        // The tree may have changed since it was listed.
        if (!QFileInfo(path).isSymLink() && CConfinedPath::isInside(path, folder))
            QFile::remove(path);
        // i counts from 0, so with 50, events are handled after the 1st, 51st, 101st deletion and
        // so on; a value of 0 or less never handles them.
        if (m_limits.deletionsPerEventPass > 0 && i % m_limits.deletionsPerEventPass == 0)
            QCoreApplication::processEvents();
    }
}
