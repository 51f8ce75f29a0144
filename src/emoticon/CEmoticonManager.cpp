/*
 * Keeps one user's emoticon groups. The group list and folder names are read once from the group
 * ini and kept in memory, while each group's pictures live in the shared table of CGlobalData.
 * File work runs as CImageThread jobs in a FIFO queue, one at a time, and each thread reports back
 * through queued signals. The slots edit the table and re-emit the results with m_jid. Add and
 * import jobs raise a busy count that blocks the single-emoticon operations until their finish
 * signal arrives.
 */
#include "CEmoticonManager.h"

#include "CEmoticonGroupIni.h"
#include "CEmoticonGroupKeys.h"
#include "CGlobalData.h"
#include "CImageThread.h"
#include "CLogManger.h"
#include "CommonFun.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Set by instance() and cleared by the destructor, so after releaseInstance the next instance()
// builds a fresh manager.
CEmoticonManager *EmoticonManager_instance = nullptr;

CGlobalData *managerGlobalData()
{
    return CommonFun::getGlobalData();
}

// These are the two kinds whose end is reported by signal_addEmoFinished, which is where the busy
// count drops again.
bool managerKindSetsBusy(int type)
{
    return type == CImageThread::AddImages || type == CImageThread::ImportPackage;
}

// Finds the first match from the front. getIndexByImage searches from the back, so the two differ
// when a path repeats.
int managerFirstIndexOf(const QList<EmoticonItem> &items, const QString &imagePath)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).imagePath == imagePath)
            return i;
    }
    return -1;
}

} // namespace

CEmoticonManager *CEmoticonManager::instance()
{
    // Made lazily for the id CommonFun::getMyJid gives at that moment.
    if (!EmoticonManager_instance)
        EmoticonManager_instance = new CEmoticonManager(CommonFun::getMyJid());
    return EmoticonManager_instance;
}

void CEmoticonManager::releaseInstance()
{
    delete EmoticonManager_instance;
}

CEmoticonManager::CEmoticonManager(const QString &userId, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_userFolder(CEmoticonGroupKeys::userFolder(userId))
{
    LOG_INFO << "entry CEmoticonManager::CEmoticonManager";
    LOG_INFO << "exit CEmoticonManager::CEmoticonManager";
}

CEmoticonManager::~CEmoticonManager()
{
    // Queued jobs are dropped without running; only the running thread is waited for.
    m_queue.clear();
    if (m_running)
        m_running->wait();
    if (EmoticonManager_instance == this)
        EmoticonManager_instance = nullptr;
}

void CEmoticonManager::setImportInfo(const QString &packagePath, const QString &folder)
{
    m_importPackagePath = packagePath;
    m_importFolder = folder;
}

int CEmoticonManager::pendingJobs() const
{
    // The running job counts as one, so the result is 0 only when nothing runs or waits.
    return m_queue.size() + (m_running ? 1 : 0);
}

QString CEmoticonManager::groupIniPath() const
{
    return CEmoticonGroupIni::path(m_userFolder);
}

QString CEmoticonManager::resolvedGroup(const QString &group) const
{
    // The empty text stands for the default group.
    return group.isEmpty() ? CEmoticonGroupKeys::selfDefineKey() : group;
}

QString CEmoticonManager::getEmoXmlPath(const QString &group)
{
    // Loads the list first so m_groupFolders holds the folder names. A user group without an entry
    // gets an empty folder name and so an empty path.
    getGroupList();
    return CEmoticonGroupKeys::groupXmlPath(group, m_userFolder, m_groupFolders.value(group));
}

QString CEmoticonManager::getEmoFolder(const QString &group)
{
    const QString path = getEmoXmlPath(group);
    // The XML lies in the group's folder, so its directory is where the pictures are kept.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// ---- Jobs ------------------------------------------------------------------

void CEmoticonManager::startImageThread(int kind)
{
    // The job's data is copied into the lambda now, so fields set later for another job do not
    // reach one still queued. The group is m_currentGroup, where empty means the default group.
    const QString group = resolvedGroup(m_currentGroup);
    switch (kind) {
    case AddJob: {
        const QStringList paths = m_imagePathList;
        enqueue(CImageThread::AddImages, group, [paths](CImageThread *job) { job->startAddImages(paths); });
        break;
    }
    case ImportJob: {
        const QString package = m_importPackagePath;
        const QString folder = m_importFolder;
        enqueue(CImageThread::ImportPackage, group,
                [package, folder](CImageThread *job) { job->startImportPackage(package, folder); });
        break;
    }
    case ExportJob: {
        const QString path = m_exportPath;
        enqueue(CImageThread::ExportPackage, group, [path](CImageThread *job) { job->startExportPackage(path); });
        break;
    }
    // These kinds need an image path and are started by deleteEmoticon, moveEmoticonToFirst and
    // moveEmoticonToGroup instead.
    case DeleteJob:
    case MoveToFirstJob:
    case MoveToGroupJob:
        LOG_WARN << "CEmoticonManager::startImageThread ERROR,the emoticon's own operation starts kind " << kind;
        break;
    default:
        LOG_WARN << "CEmoticonManager::startImageThread ERROR,no job of kind " << kind;
        break;
    }
}

bool CEmoticonManager::enqueue(int type, const QString &group, const std::function<void(CImageThread *)> &start,
                               bool endsGroupDeletion)
{
    QueuedJob job;
    job.type = type;
    job.group = group;
    job.start = start;
    job.endsGroupDeletion = endsGroupDeletion;
    // The built-in packs lie among the program's files, and a user group
    // without a folder of its own has none to change.
    job.xmlPath = CEmoticonGroupKeys::isReservedName(group) && group != CEmoticonGroupKeys::selfDefineKey()
                      ? QString()
                      : getEmoXmlPath(group);
    // Folder removal jobs carry no XML, and they are the one kind let through without one.
    if (job.xmlPath.isEmpty() && type != CImageThread::RemoveGroupFolder) {
        LOG_ERROR << "CEmoticonManager::enqueue ERROR,the group has no files of its own,group=" << group;
        // A refused add or import still ends with the finished signal and a failure tip, so a
        // caller waiting on it is released. The busy count was never raised for it.
        if (managerKindSetsBusy(type)) {
            emit signal_addEmoticonFinished(m_jid);
            emit signal_AddEmoTips(m_jid, QObject::tr("tip"), QObject::tr("failToAddExpression"));
        }
        return false;
    }
    job.folder = job.xmlPath.isEmpty() ? QString() : QFileInfo(job.xmlPath).absolutePath();
    if (managerKindSetsBusy(type))
        ++m_busyJobs;
    m_queue.enqueue(job);
    runNextJob();
    return true;
}

void CEmoticonManager::runNextJob()
{
    // Only one job runs at a time; the next one starts only from slot_jobThreadFinished.
    if (m_running || m_queue.isEmpty())
        return;
    m_runningJob = m_queue.dequeue();
    auto *thread = new CImageThread;
    m_running = thread;
    thread->setGroupInfo(m_runningJob.group, m_runningJob.xmlPath, m_runningJob.folder);
    connectJob(thread);
    // Signals are connected before start, so no result from the thread can be missed.
    m_runningJob.start(thread);
}

void CEmoticonManager::connectJob(CImageThread *thread)
{
    // The job emits from its own thread. Queued connections run the slots in the manager's thread
    // in the order the signals were sent, so m_runningJob still names the right job while its
    // results are handled before finished.
    const auto queued = Qt::QueuedConnection;
    connect(thread, &CImageThread::signal_addEmoticon, this, &CEmoticonManager::slot_addEmoticon, queued);
    connect(thread, &CImageThread::signal_addEmoFinished, this, &CEmoticonManager::slot_addEmoFinished, queued);
    connect(thread, &CImageThread::signal_deleteEmoFinished, this, &CEmoticonManager::slot_deleteEmoFinished,
            queued);
    connect(thread, &CImageThread::signal_moveEmoToFirstFinished, this,
            &CEmoticonManager::slot_moveEmoToFirstFinished, queued);
    connect(thread, &CImageThread::signal_moveToGroupFinished, this, &CEmoticonManager::slot_moveToGroupFinished,
            queued);
    connect(thread, &CImageThread::signal_imageExportFinished, this, &CEmoticonManager::slot_imageExportFinished,
            queued);
    connect(thread, &CImageThread::signal_groupFilesRemoved, this, &CEmoticonManager::slot_groupFilesRemoved,
            queued);
    connect(thread, &QThread::finished, this, &CEmoticonManager::slot_jobThreadFinished, queued);
    // The thread object deletes itself after finished; m_running only points to it.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater, queued);
}

void CEmoticonManager::slot_jobThreadFinished()
{
    // The type is kept before the reset so listeners learn which kind of job ended.
    const int type = m_runningJob.type;
    m_running = nullptr;
    m_runningJob = QueuedJob();
    emit signal_jobFinished(type);
    runNextJob();
}

// ---- Job results -----------------------------------------------------------

void CEmoticonManager::slot_addEmoticon(QString strGroup, QString strEmoName)
{
    LOG_INFO << "entry CEmoticonManager::slot_addEmoticon(),strEmoName=" << QFileInfo(strEmoName).fileName();
    EmoticonItem item;
    item.imagePath = strEmoName;
    // The new picture is appended at the end of the group's list.
    editGroup(strGroup, [&](QList<EmoticonItem> &items) { items.append(item); });
    emit signal_addemo(m_jid, strGroup, strEmoName);
    LOG_INFO << "exit CEmoticonManager::slot_addEmoticon()";
}

void CEmoticonManager::slot_addEmoFinished(QString strTips)
{
    LOG_INFO << "entry CEmoticonManager::slot_addEmoFinished(),tips=" << strTips;
    // Guarded so an extra finish never drives the count below zero.
    if (managerKindSetsBusy(m_runningJob.type) && m_busyJobs > 0)
        --m_busyJobs;
    emit signal_addEmoticonFinished(m_jid);
    if (!strTips.isEmpty())
        emit signal_AddEmoTips(m_jid, QObject::tr("tip"), strTips);
    // The next add without a chosen group goes to the default group again.
    m_currentGroup.clear();
    LOG_INFO << "exit CEmoticonManager::slot_addEmoFinished()";
}

void CEmoticonManager::slot_deleteEmoFinished(QString strGroup, QString strImageName)
{
    editGroup(strGroup, [&](QList<EmoticonItem> &items) {
        // Only the first entry with that path is removed.
        const int index = managerFirstIndexOf(items, strImageName);
        if (index >= 0)
            items.removeAt(index);
    });
    emit signal_delemo(m_jid);
}

void CEmoticonManager::slot_moveEmoToFirstFinished(QString strGroup, QString strImage)
{
    editGroup(strGroup, [&](QList<EmoticonItem> &items) {
        const int index = managerFirstIndexOf(items, strImage);
        // Example: [a, b, c] with c gives [c, a, b]. Index 0 or a missing path leaves the list
        // unchanged.
        if (index > 0)
            items.move(index, 0);
    });
}

void CEmoticonManager::slot_moveToGroupFinished(bool bSuccess, QString strGroup, QString strImageName)
{
    // The table is not edited here; the result and names are only passed on.
    emit signal_moveToOtherSuccess(bSuccess, strGroup, strImageName);
}

void CEmoticonManager::slot_imageExportFinished(bool bSuccess)
{
    if (!bSuccess)
        emit signal_AddEmoTips(m_jid, QObject::tr("tip"), QObject::tr("exportExpressFail"));
}

void CEmoticonManager::slot_groupFilesRemoved()
{
    // Every removal queued by queueFolderRemoval sets this flag.
    if (m_runningJob.endsGroupDeletion)
        emit signal_delEmoGroupFinished(m_jid);
}

void CEmoticonManager::editGroup(const QString &group, const std::function<void(QList<EmoticonItem> &)> &edit)
{
    // Without global data the edit is skipped.
    if (CGlobalData *data = managerGlobalData())
        data->editEmoticonGroups([&](CGlobalData::EmoticonGroups &groups) { edit(groups[group]); });
}

void CEmoticonManager::removeGroupFromTable(const QString &group)
{
    if (CGlobalData *data = managerGlobalData())
        data->editEmoticonGroups([&](CGlobalData::EmoticonGroups &groups) { groups.remove(group); });
}

// ---- Groups ----------------------------------------------------------------

QStringList CEmoticonManager::getGroupList()
{
    // Read once: the writes that follow each change are queued on the
    // configuration writer, so the file may lag behind the list.
    if (!m_groupListLoaded)
        loadGroupList();
    return m_groupList;
}

void CEmoticonManager::loadGroupList()
{
    // read clears both containers before filling them.
    CEmoticonGroupIni::read(groupIniPath(), &m_groupList, &m_groupFolders);
    m_groupListLoaded = true;
}

void CEmoticonManager::saveGroupList(const QStringList &groups)
{
    getGroupList();
    // Only the names and their order change; folder keys stay as they were.
    m_groupList = groups;
    CEmoticonGroupIni::writeList(groupIniPath(), m_groupList);
}

void CEmoticonManager::addGroup(const QString &name)
{
    // The name is taken as given; checking it with CEmoticonGroupName is left to the caller.
    getGroupList();
    m_groupList.append(name);
    // Two groups made within one millisecond would share a folder.
    QDateTime now = QDateTime::currentDateTime();
    QString folder = CEmoticonGroupKeys::newGroupFolderName(now);
    const QStringList folders = m_groupFolders.values();
    // Example: if the generated name is already a group's folder or exists on disk, one
    // millisecond is added and the name is made again until both tests fail.
    while (folders.contains(folder) || QFileInfo::exists(m_userFolder + QLatin1Char('/') + folder)) {
        now = now.addMSecs(1);
        folder = CEmoticonGroupKeys::newGroupFolderName(now);
    }
    m_groupFolders.insert(name, folder);
    // Passes the new name through editGroup with an empty edit, so the table is looked up under it
    // before any picture arrives.
    editGroup(name, [](QList<EmoticonItem> &) {});
    CEmoticonGroupIni::writeList(groupIniPath(), m_groupList);
    // No folder is created on disk here.
    CEmoticonGroupIni::writeFolder(groupIniPath(), name, folder);
}

void CEmoticonManager::renameGroup(const QString &oldName, const QString &newName)
{
    getGroupList();
    // Every entry equal to oldName is renamed, keeping its place in the order.
    for (QString &name : m_groupList) {
        if (name == oldName)
            name = newName;
    }
    // The folder name moves to the new key, so the group keeps its files and nothing on disk is
    // renamed.
    const QString folder = m_groupFolders.take(oldName);
    m_groupFolders.insert(newName, folder);
    if (CGlobalData *data = managerGlobalData()) {
        data->editEmoticonGroups([&](CGlobalData::EmoticonGroups &groups) {
            groups.insert(newName, groups.take(oldName));
        });
    }
    CEmoticonGroupIni::writeList(groupIniPath(), m_groupList);
    // The old key is removed before the new one is written.
    CEmoticonGroupIni::removeFolder(groupIniPath(), oldName);
    CEmoticonGroupIni::writeFolder(groupIniPath(), newName, folder);
}

void CEmoticonManager::deleteGroup(const QString &name)
{
    // An empty name is ignored.
    if (name.isEmpty())
        return;
    getGroupList();
    const QString folder = m_groupFolders.take(name);
    m_groupList.removeAll(name);
    removeGroupFromTable(name);
    CEmoticonGroupIni::writeList(groupIniPath(), m_groupList);
    CEmoticonGroupIni::removeFolder(groupIniPath(), name);
    // An empty keptIn lets the removal job delete the pictures too. The job runs after any job
    // already queued.
    queueFolderRemoval(folder, QString());
}

bool CEmoticonManager::deleteGroupAndMove(const QString &group, const QString &target)
{
    // A group cannot be moved into itself or into an unnamed group.
    if (group.isEmpty() || target.isEmpty() || group == target)
        return false;
    // This is checked before anything is removed, so a refused call leaves the group as it was.
    const QString keptIn = getEmoFolder(target);
    if (keptIn.isEmpty()) {
        LOG_ERROR << "CEmoticonManager::deleteGroupAndMove ERROR,no folder to move to,target=" << target;
        return false;
    }
    const QString folder = m_groupFolders.take(group);
    m_groupList.removeAll(group);
    removeGroupFromTable(group);
    CEmoticonGroupIni::writeList(groupIniPath(), m_groupList);
    CEmoticonGroupIni::removeFolder(groupIniPath(), group);
    const QString source = m_userFolder + QLatin1Char('/') + folder;
    QStringList pictures;
    // Pictures are gathered only from a program-made folder, and the group's XML stays behind.
    if (CEmoticonGroupKeys::isGroupFolderName(folder)) {
        const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &file : files) {
            if (file.fileName() != QLatin1String("UserDefine.xml"))
                pictures << source + QLatin1Char('/') + file.fileName();
        }
    }
    // A folder with no pictures queues no add job, only the removal.
    if (!pictures.isEmpty())
        enqueue(CImageThread::AddImages, target, [pictures](CImageThread *job) { job->startAddImages(pictures); });
    // Behind the add job: a picture is deleted only once the receiving group
    // holds it.
    queueFolderRemoval(folder, keptIn);
    return true;
}

void CEmoticonManager::queueFolderRemoval(const QString &folderName, const QString &keptIn)
{
    if (!CEmoticonGroupKeys::isGroupFolderName(folderName)) {
        // A group without a folder of its own has nothing on disk to delete.
        LOG_ERROR << "CEmoticonManager::removeFiles() 未进入文件,folder=" << folderName;
        // The deletion still reports its end at once, so the caller's wait finishes.
        emit signal_delEmoGroupFinished(m_jid);
        return;
    }
    const QString folder = m_userFolder + QLatin1Char('/') + folderName;
    QueuedJob job;
    // Built here rather than through enqueue because the job has no XML, and it does not count as
    // busy.
    job.type = CImageThread::RemoveGroupFolder;
    job.group = QString();
    job.folder = folder;
    job.endsGroupDeletion = true;
    job.start = [keptIn](CImageThread *thread) { thread->startRemoveGroupFolder(keptIn); };
    m_queue.enqueue(job);
    runNextJob();
}

// ---- Emoticons -------------------------------------------------------------

QList<EmoticonItem> CEmoticonManager::getEmoticonByGroup(const QString &group) const
{
    LOG_DEBUG << "entry fun CEmoticonManager::getEmoticonByGroup(),group=" << group;
    CGlobalData *data = managerGlobalData();
    // Returns a copy of the group's list. An unknown group or missing global data gives an empty
    // list.
    const QList<EmoticonItem> items = data ? data->getEmoticonGroups().value(group) : QList<EmoticonItem>();
    LOG_DEBUG << "exit fun CEmoticonManager::getEmoticonByGroup()";
    return items;
}

EmoticonItem CEmoticonManager::getEmoDataByIndex(const QString &group, int index) const
{
    const QList<EmoticonItem> items = getEmoticonByGroup(group);
    // Any index outside 0..size-1 gives a default EmoticonItem and a warning.
    if (index >= 0 && index < items.size())
        return items.at(index);
    LOG_WARN << "CEmoticonManager::getEmoDataByIndex() ：nIndex is overflow.";
    return EmoticonItem();
}

int CEmoticonManager::getIndexByImage(const QString &group, const QString &imagePath) const
{
    const QList<EmoticonItem> items = getEmoticonByGroup(group);
    // Searched from the back, so a repeated path returns its last index.
    for (int i = items.size() - 1; i >= 0; --i) {
        if (items.at(i).imagePath == imagePath)
            return i;
    }
    return -1;
}

bool CEmoticonManager::hasEmoticon(const QString &group, const QString &imagePath) const
{
    return getIndexByImage(group, imagePath) >= 0;
}

bool CEmoticonManager::deleteEmoticon(const QString &group, const QString &imagePath)
{
    // Refused while isBusy() holds: the call returns false and queues nothing.
    if (isBusy())
        return false;
    return enqueue(CImageThread::DeleteEmoticon, resolvedGroup(group),
                   [imagePath](CImageThread *job) { job->startDeleteEmoticon(imagePath); });
}

bool CEmoticonManager::moveEmoticonToFirst(const QString &group, const QString &imagePath)
{
    if (isBusy())
        return false;
    return enqueue(CImageThread::MoveToFirst, resolvedGroup(group),
                   [imagePath](CImageThread *job) { job->startMoveToFirst(imagePath); });
}

bool CEmoticonManager::moveEmoticonToGroup(const QString &group, const QString &target, const QString &imagePath)
{
    if (isBusy())
        return false;
    const QString targetXml = getEmoXmlPath(target);
    // Refused when the target has no files of its own, is the same group, or is a built-in pack;
    // the default group is allowed as a target.
    if (targetXml.isEmpty() || target == resolvedGroup(group)
        || (CEmoticonGroupKeys::isReservedName(target) && target != CEmoticonGroupKeys::selfDefineKey()))
        return false;
    const QString targetFolder = QFileInfo(targetXml).absolutePath();
    return enqueue(CImageThread::MoveToGroup, resolvedGroup(group),
                   [target, targetFolder, imagePath, targetXml](CImageThread *job) {
                       job->startMoveToGroup(target, targetFolder, imagePath, targetXml);
                   });
}

bool CEmoticonManager::deleteAllEmoticon(const QString &group)
{
    if (isBusy())
        return false;
    // Paths are collected from the table before it is cleared below.
    const QList<EmoticonItem> items = getEmoticonByGroup(group);
    QStringList paths;
    for (const EmoticonItem &item : items)
        paths << item.imagePath;
    if (!enqueue(CImageThread::DeleteAll, resolvedGroup(group),
                 [paths](CImageThread *job) { job->startDeleteAll(paths); }))
        return false;
    // The table is emptied and listeners are told at once, before the job has deleted any file.
    editGroup(group, [](QList<EmoticonItem> &list) { list.clear(); });
    emit signal_delAllEmo(m_jid);
    return true;
}
