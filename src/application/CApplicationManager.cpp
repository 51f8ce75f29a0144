/*
 * Keeps the user's application tree in memory, stores it through DBAppNumber and brings it up to
 * date from the service. Records live in three maps under treeLock: live records by code, the same
 * records grouped under their parent's code, and removed records kept aside so later requests
 * still know them. The manager runs on its own worker thread, and HTTP requests report back to its
 * slots there. Each change collects its signals in a TreeChanges while the lock is held and emits
 * them only after release, in the order the tree changed. The database is read once, and every
 * load or refresh ends with a request to the service.
 */
#include "CApplicationManager.h"

#include "CApplicationRow.h"
#include "CChCharacterToPP.h"
#include "CHttpApplicationOperation.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBAppNumber.h"
#include "MainEventProcess.h"
#include "MainSignalSender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <functional>
#include <vector>

// The signals an operation owes its listeners, in the order the tree
// changed, emitted once the lock is let go.
class CApplicationManager::TreeChanges
{
public:
    // Each emission is a closure over copies of the data, so it reports the tree as it was when
    // recorded, even if the tree changes before run.
    void add(std::function<void()> emission) { m_emissions.push_back(std::move(emission)); }
    void run() const
    {
        for (const auto &emission : m_emissions)
            emission();
    }

private:
    std::vector<std::function<void()>> m_emissions;
};

namespace {

// Whether the file lies inside the folder the application icons are
// downloaded to; no other file is ever removed for an icon.
bool isInIconCache(const QString &path)
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    if (!setting || path.isEmpty())
        return false;
    // canonicalPath answers empty for a folder or file that does not exist, so a missing cache or
    // a missing icon gives false.
    const QString cache = QDir(setting->getDesignHeadImagePath()).canonicalPath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // The added slash keeps neighbouring folders out. With the cache at /a/icons, /a/icons/x.png
    // matches, but /a/icons2/x.png does not, nor does the folder itself.
    return !cache.isEmpty() && !file.isEmpty() && file.startsWith(cache + QLatin1Char('/'));
}

} // namespace

CApplicationManager *CApplicationManager::instance()
{
    // Created on the first call; C++ initialises a function-local static only once, even across
    // threads.
    static CApplicationManager *manager = new CApplicationManager;
    return manager;
}

CApplicationManager::CApplicationManager()
{
    workThread.setObjectName(QStringLiteral("CApplicationManager"));
    workThread.start(QThread::InheritPriority);
    moveToThread(&workThread);
    MainSignalSender *sender = MainSignalSender::instance();
    // From here on the receiver lives on workThread, so signals emitted on other threads reach
    // these slots queued on that thread.
    connect(sender, &MainSignalSender::signal_appInfoChange, this, &CApplicationManager::slot_appInfoChange);
    connect(sender, &MainSignalSender::signal_notifyDownloadAppIconResult, this,
            &CApplicationManager::slot_notifyDownloadAppIconResult);
}

CApplicationManager::~CApplicationManager()
{
    // Ends the worker's event loop and waits for the thread to finish.
    workThread.quit();
    workThread.wait();
}

int CApplicationManager::loadApplicationFromDB()
{
    bool loaded = false;
    {
        QMutexLocker locker(&treeLock);
        // The database is read only on the first call; later calls go straight to asking the
        // service.
        if (bNeedLoadFromDB) {
            bNeedLoadFromDB = false;
            loadApplicationFromRows();
            loaded = true;
        }
    }
    // The stored tree shows while the service is asked, and stays when it
    // cannot be reached.
    if (loaded)
        notifyCurrentApplication();
    // Always asks for the whole list, whatever was loaded; the method always answers 0.
    getMyApplication(true);
    return 0;
}

void CApplicationManager::loadApplicationFromRows()
{
    // The caller holds treeLock.
    const QVector<DBApplicationData> rows = DBAppNumber::getAllAppNumber();
    for (const DBApplicationData &row : rows) {
        CApplicationData app;
        if (!CApplicationRow::toApplication(row, app))
            continue;
        // Level 0 marks the root; if several rows have it, the last row read wins.
        if (app.pcLevel == 0)
            strRootCode = app.appCode;
        if (app.isDelete) {
            mapDeletedApplication.insert(app.appCode, app);
        } else if (!mapApplication.contains(app.appCode)) {
            fileRecord(app);
        }
    }
    buildMenuNameMap();
}

int CApplicationManager::getMyApplication(bool bAll)
{
    // With bAll the fixed "-1" is sent; otherwise it sends the version that slot_getMyApplication
    // last saved for the current user.
    const QString version =
        bAll ? QStringLiteral("-1") : DBAppNumber::getAppNumberVersion(CommonFun::getMyJid());
    auto *request = new CHttpApplicationOperation;
    {
        QMutexLocker locker(&treeLock);
        // The request gets removed records as well as live ones, taken as a snapshot under the
        // lock.
        request->setApplicationMap(knownApplications());
    }
    connect(request, &CHttpApplicationOperation::signal_myApplications, this,
            &CApplicationManager::slot_getMyApplication);
    connect(request, &CHttpApplicationOperation::signal_getMyApplicationFail, this,
            &CApplicationManager::slot_getMyApplicationFail);
    request->getMyApplication(version);
    return 0;
}

void CApplicationManager::refreshMyApplication()
{
    getMyApplication(false);
}

// Only sends the request. The tree changes in slot_ApplicationOperationFinish, where type 0
// removes and any other type is followed by a detail request.
void CApplicationManager::applicationOperation(const QString &appCode, int nType)
{
    LOG_INFO << "CApplicationManager::applicationOperation appCode=" << appCode << ", nType=" << nType;
    auto *request = new CHttpApplicationOperation;
    connect(request, &CHttpApplicationOperation::signal_ApplicationOperationFinish, this,
            &CApplicationManager::slot_ApplicationOperationFinish);
    request->ApplicationOperation(appCode, nType);
}

void CApplicationManager::slot_getMyApplication(const QList<CApplicationData> &applicationList,
                                                const QString &strVersion)
{
    // Any number of roots other than one, including an empty list, leaves the tree and the stored
    // version untouched.
    if (applicationList.size() != 1) {
        LOG_INFO << "CApplicationManager::slot_getMyApplication ignored a list of " << applicationList.size()
                 << " roots, version=" << strVersion;
        return;
    }
    const CApplicationData &root = applicationList.first();
    TreeChanges changes;
    {
        QMutexLocker locker(&treeLock);
        QMap<QString, CApplicationData> replyMap;
        replyMap.insert(root.appCode, root);
        // The reply is flattened into one map by code; if a code repeats, the last record inserted
        // is kept.
        for (const CApplicationData &descendant : root.allDescendants())
            replyMap.insert(descendant.appCode, descendant);
        strRootCode = root.appCode;

        // A record that moved to another group leaves its old place first.
        const QStringList knownCodes = mapApplication.keys();
        for (const QString &code : knownCodes) {
            const auto replied = replyMap.constFind(code);
            // Say A is known under G1 and replied under G2: it is taken out here, which emits a
            // removal, and the loop below files it again under G2. A code missing from the reply
            // stays removed.
            if (replied == replyMap.constEnd() || replied->parentId != mapApplication.value(code).parentId)
                removeFromTree(code, changes);
        }
        for (const CApplicationData &record : qAsConst(replyMap)) {
            // Group type 2 goes through the full update with the first no-notice flag set, so it
            // emits an update but never a service-account signal. The other records are filed and
            // stored without a signal of their own.
            if (!record.appCode.isEmpty() && record.groupType == 2) {
                updateApplicationLocked(record, true, false, changes);
            } else {
                // Only records whose parent did not change are still live here; the old entry is
                // unfiled before the new one is filed under the same parent.
                if (mapApplication.contains(record.appCode))
                    unfileRecord(mapApplication.value(record.appCode));
                fileRecord(record);
                saveApplicationToDB(record);
            }
            // Every replied code leaves the removed set, whichever branch filed it.
            mapDeletedApplication.remove(record.appCode);
        }
        changes.add([] { MainSignalSender::instance()->emitUpdateRootTip(); });
        const QString rootCode = strRootCode;
        // The children are copied while locked, so the add signal carries the tree exactly as this
        // reply left it.
        const QMultiMap<QString, CApplicationData> children = multiMapChildApplication;
        changes.add([this, rootCode, children] { emit signal_notifyAddApplication(rootCode, children); });
        // Names are only added or overwritten, so a removed record's menu name stays in
        // menuNameMap.
        buildMenuNameMap();
        // An empty version leaves the stored one in place, and the next incremental request sends
        // that.
        if (!strVersion.isEmpty())
            DBAppNumber::saveAppNumberVersion(CommonFun::getMyJid(), strVersion);
    }
    // Signals go out in this order: removals, per-record updates, the root tip, then the whole
    // tree.
    announce(changes);
}

void CApplicationManager::slot_getMyApplicationFail()
{
    // The tree and the stored version stay as they were; listeners are only told of the failure.
    LOG_INFO << "CApplicationManager::slot_getMyApplicationFail the tree stays as it was";
    emit signal_notifyGetMyAPPFail();
}

void CApplicationManager::updateApplication(const CApplicationData &app, bool bNoNotice1, bool bNoNotice2)
{
    TreeChanges changes;
    {
        QMutexLocker locker(&treeLock);
        updateApplicationLocked(app, bNoNotice1, bNoNotice2, changes);
    }
    announce(changes);
}

void CApplicationManager::updateApplicationLocked(const CApplicationData &app, bool bNoNotice1, bool bNoNotice2,
                                                  TreeChanges &changes)
{
    // A record without code would be filed, and stored, as nothing.
    if (app.appCode.isEmpty())
        return;
    // The caller holds treeLock. The record replaces any live record with its code and leaves the
    // removed set.
    refileRecord(app);
    mapDeletedApplication.remove(app.appCode);
    changes.add([this, app] { emit signal_notifyUpdateApplication(app); });
    saveApplicationToDB(app);
    // Either flag suppresses the service-account signal; it goes out only when both flags are
    // false and the record binds a service.
    if (!bNoNotice1 && !bNoNotice2 && app.bindService) {
        const CServiceNumData service = serviceNumFor(app);
        changes.add([this, service] { emit signal_subServiceNum(service); });
    }
}

// Both flags are set, so the record is stored and an update emitted, but no service-account signal
// is sent.
void CApplicationManager::updateApplicationSilent(const CApplicationData &app)
{
    updateApplication(app, true, true);
}

// Reads only the given record and no map, so it can be called with or without the lock.
CServiceNumData CApplicationManager::serviceNumFor(const CApplicationData &app)
{
    CServiceNumData service;
    service.iServiceCode = app.appCode;
    service.name = app.name;
    service.namePY = CChCharacterToPP::getPinyin(app.name, false);
    service.description = app.description;
    service.setIcon(app.icon);
    service.subType = app.subType;
    service.isBindApp = app.bindService;
    return service;
}

void CApplicationManager::deleteApplication(const QString &appCode)
{
    TreeChanges changes;
    {
        QMutexLocker locker(&treeLock);
        // An empty or unknown code changes nothing and emits no signal.
        if (appCode.isEmpty() || !mapApplication.contains(appCode))
            return;
        removeFromTree(appCode, changes);
    }
    announce(changes);
}

void CApplicationManager::removeFromTree(const QString &appCode, TreeChanges &changes)
{
    // Needs the code to be live and treeLock held; the record is unfiled under its own parent
    // before it is marked removed.
    CApplicationData removed = mapApplication.take(appCode);
    unfileRecord(removed);
    removed.setIsDelete(true);
    removed.isTip = false;
    // The removed record stays known, with its tip cleared, so later list requests still carry it.
    mapDeletedApplication.insert(appCode, removed);
    changes.add([this, appCode] { emit signal_notifyDeleteApplication(appCode); });
    DBAppNumber::updateAppNumberStatus(appCode);
}

void CApplicationManager::updateAppTip(const QString &appCode, bool bTip)
{
    TreeChanges changes;
    {
        QMutexLocker locker(&treeLock);
        if (mapApplication.contains(appCode)) {
            CApplicationData app = mapApplication.value(appCode);
            app.isTip = bTip;
            refileRecord(app);
            changes.add([this, app] { emit signal_notifyUpdateApplication(app); });
        }
        // The stored tip changes even for a code not in the tree; only a live record gets the
        // update signal.
        DBAppNumber::updateAppNumberTip(appCode, bTip);
    }
    announce(changes);
}

void CApplicationManager::getRootApplication(QString &rootCode, bool &bTip) const
{
    QMutexLocker locker(&treeLock);
    rootCode = strRootCode;
    const auto root = mapApplication.constFind(strRootCode);
    // With no root record, for example before anything is loaded, bTip is false.
    bTip = root != mapApplication.constEnd() && root->isTip;
}

bool CApplicationManager::hasChildApplication(const QString &code) const
{
    QMutexLocker locker(&treeLock);
    return multiMapChildApplication.contains(code);
}

QList<CApplicationData> CApplicationManager::getChildApplications(const QString &code) const
{
    QMutexLocker locker(&treeLock);
    // For one key, QMultiMap answers the values newest insertion first.
    return multiMapChildApplication.values(code);
}

bool CApplicationManager::getApplication(const QString &code, CApplicationData &app) const
{
    QMutexLocker locker(&treeLock);
    const auto found = mapApplication.constFind(code);
    if (found == mapApplication.constEnd())
        return false;
    // On false, app is left as it was.
    app = *found;
    return true;
}

void CApplicationManager::notifyCurrentApplication()
{
    QString rootCode;
    QMultiMap<QString, CApplicationData> children;
    {
        QMutexLocker locker(&treeLock);
        rootCode = strRootCode;
        children = multiMapChildApplication;
    }
    // Emitted outside the lock, from copies taken inside it.
    emit signal_notifyAddApplication(rootCode, children);
}

QMap<QString, QString> CApplicationManager::getMenuNameMap() const
{
    QMutexLocker locker(&treeLock);
    QMap<QString, QString> names;
    for (auto it = menuNameMap.cbegin(); it != menuNameMap.cend(); ++it) {
        // Entries with an empty code or an empty name are left out of the copy.
        if (!it.key().isEmpty() && !it.value().isEmpty())
            names.insert(it.key(), it.value());
    }
    return names;
}

void CApplicationManager::saveApplicationToDB(const CApplicationData &app)
{
    DBAppNumber::saveAppNumber(CApplicationRow::toRow(app));
}

void CApplicationManager::buildMenuNameMap()
{
    // Called with treeLock held; it inserts or overwrites names and never removes any.
    for (auto it = mapApplication.cbegin(); it != mapApplication.cend(); ++it) {
        if (!it->menuName.isEmpty())
            menuNameMap.insert(it.key(), it->menuName);
    }
}

void CApplicationManager::fileRecord(const CApplicationData &app)
{
    // Keeps the pairing the tree relies on: each live record is also listed under its parentId.
    mapApplication.insert(app.appCode, app);
    multiMapChildApplication.insert(app.parentId, app);
}

void CApplicationManager::unfileRecord(const CApplicationData &app)
{
    // Records compare by code: every entry of the code under that parent.
    multiMapChildApplication.remove(app.parentId, app);
}

void CApplicationManager::refileRecord(const CApplicationData &app)
{
    // The old entry goes from under the old parent, which a moved record no
    // longer names.
    const auto known = mapApplication.constFind(app.appCode);
    if (known != mapApplication.constEnd())
        unfileRecord(*known);
    fileRecord(app);
}

void CApplicationManager::slot_appInfoChange(const QString &strCode, int nVersion)
{
    LOG_INFO << "CApplicationManager::slot_appInfoChange appCode=" << strCode << ", version=" << nVersion;
    // The version is only logged. The detail is fetched whatever it is, and
    // slot_getApplicationInfo handles the answer.
    requestApplicationInfo(strCode, false);
}

void CApplicationManager::requestApplicationInfo(const QString &appCode, bool forSubscription)
{
    // The detail request answers with a record by reference, which does not
    // cross threads: it is made, and answers, on this object's thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, appCode, forSubscription] { requestApplicationInfo(appCode, forSubscription); },
            Qt::QueuedConnection);
        return;
    }
    auto *request = new CHttpApplicationOperation;
    // For a subscription, success and failure both reach subscriptionInfoArrived, a failure with
    // an empty record. The plain request has no failure handler, so a failed fetch changes
    // nothing.
    if (forSubscription) {
        connect(request, &CHttpApplicationOperation::signal_getApplicationInfo, this,
                [this, appCode](CApplicationData &info) { subscriptionInfoArrived(appCode, info); });
        connect(request, &CHttpApplicationOperation::signal_getApplicationInfoFail, this,
                [this, appCode] { subscriptionInfoArrived(appCode, CApplicationData()); });
    } else {
        connect(request, &CHttpApplicationOperation::signal_getApplicationInfo, this,
                &CApplicationManager::slot_getApplicationInfo);
    }
    request->getApplicationInfo(appCode);
}

void CApplicationManager::slot_getApplicationInfo(CApplicationData &info)
{
    bool known = false;
    TreeChanges changes;
    {
        QMutexLocker locker(&treeLock);
        // An empty or unknown code is not merged; the incremental list is asked for instead.
        known = !info.appCode.isEmpty() && mapApplication.contains(info.appCode);
        if (known) {
            CApplicationData app = mapApplication.value(info.appCode);
            // Fields are copied only from a newer remind version. With 3 known and 5 replied, the
            // record is updated and tipped. A reply of 3 keeps the record as it was, but its
            // ancestors are still tipped and the tree announced.
            if (app.remindVersion < info.remindVersion) {
                app.remindVersion = info.remindVersion;
                app.pcUrl = info.pcUrl;
                // The icon URL with its path, so the stored row names the new
                // icon too.
                app.setIcon(info.icon);
                app.description = info.description;
                app.isAdded = info.isAdded;
                app.name = info.name;
                app.isTip = true;
                saveApplicationToDB(app);
            }
            refileRecord(app);
            // Forced from the start, so every ancestor up the chain is marked tip, whatever it
            // held before.
            updateParentTip(app.parentId, true);
            const QString rootCode = strRootCode;
            const QMultiMap<QString, CApplicationData> children = multiMapChildApplication;
            changes.add([this, rootCode, children] { emit signal_notifyAddApplication(rootCode, children); });
        }
    }
    if (!known) {
        getMyApplication(false);
        return;
    }
    announce(changes);
}

void CApplicationManager::updateParentTip(const QString &code, bool bForce)
{
    // Codes come from the service: a chain of parents that comes round to
    // itself ends the walk instead of running forever.
    QSet<QString> walked;
    QString current = code;
    bool force = bForce;
    // The walk ends at an empty code, a repeated code or a code not in the tree. For example, A
    // with parent B and B with parent A marks each once and stops.
    while (!current.isEmpty() && !walked.contains(current) && mapApplication.contains(current)) {
        walked.insert(current);
        CApplicationData group = mapApplication.value(current);
        if (group.isTip || force) {
            group.isTip = true;
            refileRecord(group);
            DBAppNumber::updateAppNumberTip(current, true);
        }
        current = group.parentId;
        // Every ancestor above the first group is marked, so bForce decides only the first step;
        // none of these changes emits a signal of its own.
        force = true;
    }
}

void CApplicationManager::slot_ApplicationOperationFinish(const QString &strAppCode, int nType, bool bSuccess)
{
    LOG_INFO << "CApplicationManager::slot_ApplicationOperationFinish appCode=" << strAppCode << ", nType=" << nType
             << ", bSuccess=" << bSuccess;
    // The result goes out first, for failures too, so listeners hear the outcome before any tree
    // change.
    emit signal_NotifyApplicationOperationResult(strAppCode, nType, bSuccess);
    if (!bSuccess || strAppCode.isEmpty())
        return;
    // Any type other than 0 counts as an addition, and its detail is fetched for
    // subscriptionInfoArrived.
    if (nType != 0) {
        requestApplicationInfo(strAppCode, true);
        return;
    }
    bool bound = false;
    {
        QMutexLocker locker(&treeLock);
        // The binding is read before deleteApplication takes the record out of the tree.
        bound = mapApplication.value(strAppCode).bindService;
    }
    if (bound)
        MainEventProcess::notifyApplicationOperation(strAppCode, QString());
    deleteApplication(strAppCode);
}

void CApplicationManager::subscriptionInfoArrived(const QString &appCode, const CApplicationData &info)
{
    TreeChanges changes;
    {
        QMutexLocker locker(&treeLock);
        // The record as the tree knew it keeps its place and the fields the
        // detail does not carry; the detail brings the rest up to date.
        CApplicationData app = mapApplication.contains(appCode) ? mapApplication.value(appCode)
                                                                : mapDeletedApplication.value(appCode);
        // placed needs the record to be known, live or removed, and its parent to be live; a code
        // with no record, or whose parent is not live, is not filed here.
        const bool placed = app.appCode == appCode && mapApplication.contains(app.parentId);
        // A failed detail gives an empty record whose code does not match, so the known fields
        // stay and only the added and not-removed marks change.
        if (info.appCode == appCode) {
            app.appCode = appCode;
            app.name = info.name;
            app.description = info.description;
            app.setIcon(info.icon);
            app.pcUrl = info.pcUrl;
            app.remindVersion = info.remindVersion;
            app.subType = info.subType;
            app.bindService = info.bindService;
        }
        app.isAdded = true;
        app.setIsDelete(false);
        if (placed) {
            updateApplicationLocked(app, false, false, changes);
        } else if (app.appCode == appCode && app.bindService) {
            // Not filed before the list brings its group; the service account
            // is announced all the same, the list reply will not.
            const CServiceNumData service = serviceNumFor(app);
            changes.add([this, service] { emit signal_subServiceNum(service); });
        }
    }
    announce(changes);
    // Asked for after every arrival, placed or not, success or failure.
    getMyApplication(false);
}

void CApplicationManager::slot_notifyDownloadAppIconResult(const QString &strAppCode, const QString &strIconPath)
{
    QMutexLocker locker(&treeLock);
    const auto known = mapApplication.constFind(strAppCode);
    // Only a live record with a non-empty new path is updated.
    if (known == mapApplication.constEnd() || strIconPath.isEmpty())
        return;
    CApplicationData app = *known;
    // Comparing absolute paths keeps a new download at the same location from deleting its own
    // file.
    if (QFileInfo(strIconPath).absoluteFilePath() == QFileInfo(app.iconPath).absoluteFilePath())
        return;
    if (isInIconCache(app.iconPath) && !QFile::remove(app.iconPath))
        LOG_INFO << "CApplicationManager::slot_notifyDownloadAppIconResult could not remove " << app.iconPath;
    app.iconPath = strIconPath;
    // The new path is held in memory only; it is neither stored nor announced here.
    refileRecord(app);
}

CApplicationData::AppMap CApplicationManager::knownApplications() const
{
    // The caller holds treeLock. When a code is both removed and live, the live record wins, since
    // live records are inserted last.
    CApplicationData::AppMap known = mapDeletedApplication;
    for (auto it = mapApplication.cbegin(); it != mapApplication.cend(); ++it)
        known.insert(it.key(), it.value());
    return known;
}

void CApplicationManager::announce(const TreeChanges &changes)
{
    // Callers run this after their lock scope ends, so no slot reached from here runs while this
    // thread holds treeLock.
    changes.run();
}
