/*
 * Tracks favourite-file downloads that the chat service plug-in carries out, keyed by file id in
 * m_downloads. downloadFile records an entry, removes any leftover part file and asks
 * MainEventProcess to write into partPath of the target. Progress and finish signals from
 * MainSignalSender come back through the two slots, which ignore ids that have no entry. The
 * progress slot updates the percent and, at most once per measuring interval, the speed text
 * before re-emitting. The finish slot takes the entry out, moves the part file onto the target on
 * success or deletes it otherwise, stores the local path and re-emits the outcome.
 */
#include "FavoriteFileManager.h"

#include "CFavoriteFileName.h"
#include "CLogManger.h"
#include "CommonFun.h"
#include "DBFavorite.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"

#include <QDateTime>
#include <QFile>


namespace {

// The speed text is measured over at least this many milliseconds.
constexpr qint64 FavoriteFileManager_speedInterval = 1000;
// The end reported when the plug-in succeeded but its file could not be
// moved onto the target.
const char FavoriteFileManager_moveFailedCode[] = "localMoveFailed";

} // namespace

FavoriteFileManager *FavoriteFileManager::getInstance()
{
    // Function-local static: built on the first call and never deleted.
    static FavoriteFileManager *instance = new FavoriteFileManager;
    return instance;
}

FavoriteFileManager::FavoriteFileManager(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    MainSignalSender *sender = MainSignalSender::instance();
    connect(sender, &MainSignalSender::signal_favoriteFileDownloadFinished, this,
            &FavoriteFileManager::slot_favoriteFileDownlaodFinished);
    connect(sender, &MainSignalSender::signal_favoriteFileDownloadProgress, this,
            &FavoriteFileManager::slot_favoriteFileDownloadProgress);
}

QString FavoriteFileManager::partPath(const QString &filePath)
{
    // An empty target gives an empty part path; otherwise ".part" is appended, e.g. "C:/a/b.doc"
    // becomes "C:/a/b.doc.part".
    return filePath.isEmpty() ? filePath : filePath + QStringLiteral(".part");
}

void FavoriteFileManager::downloadFile(const QString &fileId, const QString &fileName, const QString &fileId2,
                                       const QString &filePath, const QString &fileSize)
{
    // A second request for an id that is still running is ignored, and the first request keeps its
    // target path.
    if (m_downloads.contains(fileId))
        return;
    FavoriteFileDownloadInfo info;
    info.fileId = fileId;
    info.fileId2 = fileId2;
    info.filePath = filePath;
    // The entry has to exist before the plug-in reports, because both slots drop ids that are not
    // in m_downloads.
    m_downloads.insert(fileId, info);
    // Left over from a download that ended with the program.
    QFile::remove(partPath(filePath));
    bool isNumber = false;
    // Size text that is empty or not a whole number is passed on as 0, e.g. "12ab" fails
    // toLongLong and gives 0.
    const qint64 size = fileSize.toLongLong(&isNumber);
    MainEventProcess::downloadFavoriteFile(fileId, fileName, fileId2, partPath(filePath), isNumber ? size : 0);
}

void FavoriteFileManager::cancelDownload(const QString &fileId)
{
    if (!m_downloads.contains(fileId))
        return;
    // The entry goes first, so a finish signal that still arrives for this id finds nothing and
    // emits nothing.
    m_downloads.remove(fileId);
    MainEventProcess::cancelFavoriteFileDownload(fileId);
}

bool FavoriteFileManager::isDownloading(const QString &fileId) const
{
    return m_downloads.contains(fileId);
}

FavoriteFileDownloadInfo FavoriteFileManager::getDownloadInfo(const QString &fileId) const
{
    return m_downloads.value(fileId);
}

bool FavoriteFileManager::saveLocalPath(const QString &fileId, const QString &filePath)
{
    return DBFavorite::saveFavoriteFile(fileId, filePath);
}

bool FavoriteFileManager::deleteLocalPath(const QString &fileId)
{
    return DBFavorite::deleteFavoriteFile(fileId);
}

void FavoriteFileManager::slot_favoriteFileDownloadProgress(const QString &strId, qlonglong done, qlonglong total)
{
    auto it = m_downloads.find(strId);
    // lastBytes changes only when a speed sample is taken, so a report with fewer bytes than the
    // last sample is dropped.
    if (it == m_downloads.end() || done < it->lastBytes)
        return;
    // A plug-in that does not know the size yet reports a total of 0.
    it->percent = total > 0 ? int(qMin<qint64>(done * 100 / total, 100)) : 0;
    const qint64 now = m_clock();
    // lastTime starts at 0, so the first report always takes a sample; between samples the
    // previous speed text is emitted again.
    if (now - it->lastTime > FavoriteFileManager_speedInterval) {
        it->speedText = CommonFun::getTransferSpeedText(it->lastTime, now, done - it->lastBytes);
        it->lastBytes = done;
        it->lastTime = now;
    }
    emit signal_favoriteFileDownloadProgress(strId, it->percent, it->speedText);
}

void FavoriteFileManager::slot_favoriteFileDownlaodFinished(const QString &strId, bool bSuccess,
                                                            const QString &strErrorCode)
{
    if (!m_downloads.contains(strId))
        return;
    // take removes the entry before anything is emitted, so isDownloading is already false for
    // listeners of the finish signal.
    const FavoriteFileDownloadInfo info = m_downloads.take(strId);
    bool success = bSuccess;
    QString errorCode = strErrorCode;
    // Only a successful end is moved onto the target; a failed move turns it into a failure with
    // the localMoveFailed code.
    if (success && !moveIntoPlace(info.filePath)) {
        LOG_ERROR << "FavoriteFileManager::slot_favoriteFileDownlaodFinished, cannot move the download onto "
                  << info.filePath;
        success = false;
        errorCode = QString::fromLatin1(FavoriteFileManager_moveFailedCode);
    }
    // On failure only the part file is deleted and the target file stays as it was; on success the
    // path is stored through DBFavorite.
    if (!success)
        QFile::remove(partPath(info.filePath));
    else
        saveLocalPath(strId, info.filePath);
    emit signal_favoriteFileDownloadFinished(strId, success, errorCode);
}

bool FavoriteFileManager::moveIntoPlace(const QString &filePath)
{
    // An empty target counts as moved, so a successful download without a path still ends as a
    // success.
    return filePath.isEmpty() || CFavoriteFileName::replaceWith(partPath(filePath), filePath);
}
