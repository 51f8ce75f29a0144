/*
 * Runs one emoticon-store job per start on a worker QThread. Each start method takes the mutex,
 * records the job type and fills only the fields that job reads into the shared m_job, then starts
 * the thread. run copies m_job under the same lock and dispatches by type to a private worker that
 * reports through signals emitted on the worker thread. The helpers in the anonymous namespace
 * resolve paths and keep every delete inside the group's own folder. addSingleImage reads the same
 * group info but does its work on the caller's thread.
 */
#include "CImageThread.h"

#include "CConfinedPath.h"
#include "CEmoticonAddTips.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonImageName.h"
#include "CEmoticonPackageImport.h"
#include "CEmoticonXmlFile.h"
#include "CLogManger.h"
#include "ImageExportDialog.h"
#include "PackZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

namespace {

QString jobAbsolute(const QString &path)
{
    // Cleaning the absolute path resolves "." and ".." segments, so the confinement check sees the
    // real location rather than the spelled one.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Where the job may delete: only inside the group's own folder.
bool jobFileIsIn(const QString &path, const QString &folder)
{
    // An empty folder never matches, so a job started without group info deletes nothing; isFile
    // is false for missing paths and directories.
    return !folder.isEmpty() && QFileInfo(path).isFile() && CConfinedPath::isInside(path, folder);
}

QString jobGroupOf(const QString &group)
{
    // Signals always carry a group name: an empty one becomes the default group's key.
    return group.isEmpty() ? CEmoticonGroupKeys::selfDefineKey() : group;
}

// The pictures of a folder by their content's names.
QSet<QString> jobNamesHeldIn(const QString &folder)
{
    // Only entries directly in the folder, hidden ones included; a missing folder gives an empty
    // set.
    QSet<QString> names;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files)
        names.insert(file.fileName());
    return names;
}

bool jobRemoveFile(const QString &path)
{
    // On failure the path is logged and false is returned; removeGroupFolder ignores the result
    // and goes on with the next file.
    if (QFile::remove(path))
        return true;
    LOG_ERROR << "CEmoticonManager::removeFiles() 文件删除失败," << path;
    return false;
}

} // namespace

CImageThread::CImageThread(QObject *parent)
    : QThread(parent)
{
}

CImageThread::~CImageThread()
{
    // Blocks until a running job has returned, so the object is not destroyed while its thread
    // still uses it.
    wait();
}

void CImageThread::setGroupInfo(const QString &group, const QString &xmlPath, const QString &folder)
{
    // run copies m_job when the thread begins, so this must come before the start call; the job
    // type and job fields are left untouched.
    QMutexLocker locker(&m_mutex);
    m_job.group = group;
    m_job.xmlPath = xmlPath;
    m_job.folder = folder;
}

CImageThread::JobType CImageThread::jobType() const
{
    QMutexLocker locker(&m_mutex);
    return m_job.type;
}

void CImageThread::startJob(JobType type, const std::function<void(JobData &)> &fill)
{
    {
        QMutexLocker locker(&m_mutex);
        m_job.type = type;
        // fill runs synchronously under the lock, so the lambdas may capture the caller's
        // arguments by reference; fields of an earlier job that this one does not set keep their
        // old values.
        fill(m_job);
    }
    start(QThread::InheritPriority);
}

void CImageThread::startAddImages(const QStringList &imagePaths)
{
    startJob(AddImages, [&](JobData &job) { job.imagePaths = imagePaths; });
}

void CImageThread::startImportPackage(const QString &packagePath, const QString &importFolder,
                                      const EmoticonImportLimitsData &limits)
{
    startJob(ImportPackage, [&](JobData &job) {
        job.packagePath = packagePath;
        job.importFolder = importFolder;
        job.importLimits = limits;
    });
}

void CImageThread::startExportPackage(const QString &exportPath)
{
    // The signal is connected before the job starts, so the result cannot be emitted before the
    // dialog listens; since it is emitted on the worker thread, the automatic connection delivers
    // it queued on the dialog's thread.
    auto *dialog = new ImageExportDialog(nullptr);
    dialog->show();
    connect(this, &CImageThread::signal_imageExportFinished, dialog, &ImageExportDialog::slot_imageExportFinished);
    startJob(ExportPackage, [&](JobData &job) { job.exportPath = exportPath; });
}

void CImageThread::startAppendEntries(const QString &xmlPath, const QList<EmoticonEntryData> &entries)
{
    startJob(AppendEntries, [&](JobData &job) {
        job.entriesXmlPath = xmlPath;
        job.entries = entries;
    });
}

void CImageThread::startDeleteEmoticon(const QString &imagePath)
{
    startJob(DeleteEmoticon, [&](JobData &job) { job.imagePath = imagePath; });
}

void CImageThread::startMoveToFirst(const QString &imagePath)
{
    startJob(MoveToFirst, [&](JobData &job) { job.imagePath = imagePath; });
}

void CImageThread::startMoveToGroup(const QString &targetGroup, const QString &targetFolder,
                                    const QString &imagePath, const QString &targetXmlPath)
{
    startJob(MoveToGroup, [&](JobData &job) {
        job.targetGroup = targetGroup;
        job.targetFolder = targetFolder;
        job.imagePath = imagePath;
        job.targetXmlPath = targetXmlPath;
    });
}

void CImageThread::startDeleteAll(const QStringList &imagePaths)
{
    startJob(DeleteAll, [&](JobData &job) { job.imagePaths = imagePaths; });
}

void CImageThread::startRemoveGroupFolder(const QString &keptIn)
{
    startJob(RemoveGroupFolder, [&](JobData &job) { job.keptIn = keptIn; });
}

void CImageThread::run()
{
    // The job runs on its own copy, so later writes to m_job from the GUI thread do not change it
    // midway.
    JobData job;
    {
        QMutexLocker locker(&m_mutex);
        job = m_job;
    }
    switch (job.type) {
    case AddImages:
        addImages(job);
        break;
    case ImportPackage:
        importPackage(job);
        break;
    case ExportPackage:
        exportPackage(job);
        break;
    case AppendEntries:
        // Writes to its own XML path, not the group's, and emits nothing.
        CEmoticonXmlFile::append(job.entriesXmlPath, job.entries);
        break;
    case DeleteEmoticon:
        removeEmoticon(job);
        break;
    case MoveToFirst:
        moveEmoticonToFirst(job);
        break;
    case MoveToGroup:
        moveEmoticonToGroup(job);
        break;
    case DeleteAll:
        deleteAll(job);
        break;
    case RemoveGroupFolder:
        removeGroupFolder(job);
        break;
    case NoJob:
        break;
    }
}

void CImageThread::addImages(const JobData &job)
{
    const QString group = jobGroupOf(job.group);
    // Example: three paths, one over MaxBytes, one whose content is already in the folder, one
    // copied: total 3, tooBig 1, existing 1, added 1, and one signal_addEmoticon.
    EmoticonAddCountData counts;
    counts.total = job.imagePaths.size();
    QList<EmoticonEntryData> entries;
    for (QString path : job.imagePaths) {
        // Backslash separators become forward slashes before the path is parsed.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo source(path);
        if (source.size() > CEmoticonImageName::MaxBytes) {
            ++counts.tooBig;
            continue;
        }
        // An unreadable or empty file, or one without a suffix and of no
        // known type, has no name to go by.
        const QString name = CEmoticonImageName::nameOfFile(path, source.suffix());
        const QString destination = jobAbsolute(job.folder + QLatin1Char('/') + name);
        if (name.isEmpty() || !QDir().mkpath(QFileInfo(destination).absolutePath())) {
            ++counts.failed;
            continue;
        }
        // The destination is named by content, so an existing file there means the same picture is
        // already in the group.
        if (QFileInfo::exists(destination)) {
            ++counts.existing;
            continue;
        }
        if (!QFile::copy(path, destination)) {
            ++counts.failed;
            continue;
        }
        entries.append(EmoticonEntryData::forImage(name, false));
        ++counts.added;
        emit signal_addEmoticon(group, job.folder + QLatin1Char('/') + name);
    }
    // The XML is written once after the loop with all new entries, even when the list is empty;
    // the tip follows.
    CEmoticonXmlFile::append(job.xmlPath, entries);
    emit signal_addEmoFinished(CEmoticonAddTips::buildAddTips(counts));
}

void CImageThread::importPackage(const JobData &job)
{
    const QString group = jobGroupOf(job.group);
    CEmoticonPackageImport import(job.packagePath, job.importFolder, job.importLimits);
    import.run([&](const QString &path) { emit signal_addEmoticon(group, path); });
    CEmoticonXmlFile::append(job.xmlPath, import.entries());
    emit signal_addEmoFinished(CEmoticonAddTips::buildAddTips(import.counts()));
}

void CImageThread::exportPackage(const JobData &job)
{
    QList<EmoticonEntryData> entries;
    // An unreadable XML ends the export as a failure with no package written.
    if (!CEmoticonXmlFile::read(job.xmlPath, &entries)) {
        emit signal_imageExportFinished(false);
        return;
    }
    QStringList files;
    for (const EmoticonEntryData &entry : qAsConst(entries)) {
        // Only entries that are plain names are packed, each resolved inside the group's folder;
        // the XML itself is added last.
        if (CConfinedPath::isPlainName(entry.image))
            files << jobAbsolute(job.folder + QLatin1Char('/') + entry.image);
    }
    files << job.xmlPath;
    emit signal_imageExportFinished(packEmoticonFiles(files, job.exportPath));
}

void CImageThread::removeEmoticon(const JobData &job)
{
    // The entry goes first, by file name; the file is removed only when it is inside the group's
    // folder, and the signal is sent either way.
    CEmoticonXmlFile::remove(job.xmlPath, QFileInfo(job.imagePath).fileName());
    const QString path = jobAbsolute(job.imagePath);
    if (jobFileIsIn(path, job.folder))
        QFile::remove(path);
    emit signal_deleteEmoFinished(jobGroupOf(job.group), job.imagePath);
}

void CImageThread::moveEmoticonToFirst(const JobData &job)
{
    const QString name = QFileInfo(job.imagePath).fileName();
    bool removed = false;
    // Only an entry that was there moves: a name the XML does not hold is
    // no emoticon of the group.
    if (CEmoticonXmlFile::remove(job.xmlPath, name, &removed) && removed)
        CEmoticonXmlFile::prepend(job.xmlPath, EmoticonEntryData::forImage(name, true));
    emit signal_moveEmoToFirstFinished(jobGroupOf(job.group), job.imagePath);
}

void CImageThread::moveEmoticonToGroup(const JobData &job)
{
    const QString source = jobAbsolute(job.imagePath);
    // A source outside the group's folder ends with only a false result, without a tip.
    if (!jobFileIsIn(source, job.folder)) {
        emit signal_moveToGroupFinished(false);
        return;
    }
    const QString name = CEmoticonImageName::nameOfFile(source, QFileInfo(source).suffix());
    const QString destination = jobAbsolute(job.targetFolder + QLatin1Char('/') + name);
    QString tip;
    if (name.isEmpty() || !QDir().mkpath(QFileInfo(destination).absolutePath())) {
        tip = QObject::tr("failToAddExpression");
    } else if (QFileInfo::exists(destination)) {
        tip = QObject::tr("expressionExist");
    } else if (!QFile::copy(source, destination)
               || !CEmoticonXmlFile::append(job.targetXmlPath, {EmoticonEntryData::forImage(name, true)})) {
        // The source stays where it was; no half move.
        QFile::remove(destination);
        tip = QObject::tr("failToAddExpression");
    } else {
        // Uses the source group's XML and folder, so the source entry and file go and
        // signal_deleteEmoFinished is emitted before the move's own signals.
        removeEmoticon(job);
        emit signal_moveToGroupFinished(true, jobGroupOf(job.group), job.imagePath);
        emit signal_addEmoticon(job.targetGroup, job.targetFolder + QLatin1Char('/') + name);
        emit signal_addEmoFinished(QString());
        return;
    }
    emit signal_moveToGroupFinished(false);
    emit signal_addEmoFinished(tip);
}

void CImageThread::deleteAll(const JobData &job)
{
    for (const QString &imagePath : job.imagePaths) {
        const QString path = jobAbsolute(imagePath);
        // A file that cannot be removed is logged and the loop goes on; the XML is removed
        // afterwards regardless.
        if (jobFileIsIn(path, job.folder) && !QFile::remove(path))
            LOG_ERROR << "CEmoticonManager::deleteAllEmoticon() 文件删除失败," << path;
    }
    if (QFileInfo::exists(job.xmlPath))
        QFile::remove(job.xmlPath);
    emit signal_groupFilesRemoved(jobGroupOf(job.group));
}

void CImageThread::removeGroupFolder(const JobData &job)
{
    const QDir folder(job.folder);
    // Only a user group's own folder is ever removed, never the user's
    // folder that holds the default group and the group list.
    if (job.folder.isEmpty() || !CEmoticonGroupKeys::isGroupFolderName(folder.dirName()) || !folder.exists()) {
        LOG_ERROR << "CEmoticonManager::removeFiles() 未进入文件," << job.folder;
        // Here the group name is emitted as given, without mapping empty to the default key.
        emit signal_groupFilesRemoved(job.group);
        return;
    }
    // Without keptIn the set stays empty and the check below is skipped, so every file is removed.
    const QSet<QString> kept = job.keptIn.isEmpty() ? QSet<QString>() : jobNamesHeldIn(job.keptIn);
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        // The XML is always removed; a picture only when the receiving folder holds the same
        // content name, e.g. a.png kept there goes, b.png not kept stays.
        const bool isXml = file.fileName() == QLatin1String("UserDefine.xml");
        // A picture the receiving group did not take stays with the folder.
        if (!isXml && !job.keptIn.isEmpty()
            && !kept.contains(CEmoticonImageName::nameOfFile(file.filePath(), file.suffix())))
            continue;
        jobRemoveFile(file.filePath());
    }
    // rmdir only removes an empty folder, so a folder that kept pictures stays and the failure
    // passes silently.
    folder.rmdir(folder.absolutePath());
    emit signal_groupFilesRemoved(job.group);
}

void CImageThread::addSingleImage(const QString &imagePath)
{
    // Reads the group info under the lock, as run does, while the thread may be running.
    JobData job;
    {
        QMutexLocker locker(&m_mutex);
        job = m_job;
    }
    const QString name = CEmoticonImageName::nameOfFile(imagePath, QFileInfo(imagePath).suffix());
    const QString destination = jobAbsolute(job.folder + QLatin1Char('/') + name);
    // Any failure, including a picture the group already holds, returns silently with no tip and
    // no signal.
    if (name.isEmpty() || !QDir().mkpath(QFileInfo(destination).absolutePath()) || QFileInfo::exists(destination)
        || !QFile::copy(imagePath, destination))
        return;
    CEmoticonXmlFile::append(job.xmlPath, {EmoticonEntryData::forImage(name, true)});
    emit signal_addEmoticon(jobGroupOf(job.group), job.folder + QLatin1Char('/') + name);
}
