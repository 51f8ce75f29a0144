#pragma once

#include "CApplicationData.h"
#include "CServiceNumData.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QThread>

// The signed-in user's tree of applications: the groups and applications
// the workbench shows. The tree starts from the stored rows, follows the
// service's versioned list of the user's applications and its notices about
// single applications, and every change is announced by the signals below.
//
// The object lives on a thread of its own: the replies of its requests and
// the bus notices run its slots there, while the operations run on the
// caller's thread. One lock guards the tree, so each operation sees and
// leaves it whole; signals are emitted after the lock is let go, so a
// listener may call back at once.
//
// Subscribing and unsubscribing are settled here, once for the whole
// program: after a successful unsubscribe the application leaves the tree
// (signal_notifyDeleteApplication), after a successful subscribe the full
// record is fetched from the service and filed (signal_notifyUpdateApplication,
// and signal_subServiceNum for an application bound to a service account),
// then the list is refreshed. Views react to signal_NotifyApplicationOperationResult
// by redrawing their own rows only.
class CApplicationManager : public QObject
{
    Q_OBJECT

public:
    // The program's manager, made on first use and kept for the life of the
    // process.
    static CApplicationManager *instance();

    // Tests make managers of their own; the program uses instance().
    CApplicationManager();
    ~CApplicationManager() override;

    // The stored tree, read on the first call only, then the whole list
    // asked from the service. Returns 0.
    int loadApplicationFromDB();
    // Asks the service for the user's list: the whole list when bAll is
    // set, else the changes since the stored version. Returns 0.
    int getMyApplication(bool bAll);
    void refreshMyApplication();
    // nType 1 subscribes, 0 unsubscribes; the outcome comes back as
    // signal_NotifyApplicationOperationResult.
    void applicationOperation(const QString &appCode, int nType);

    // Files the record, announces and stores it. With both flags clear, an
    // application bound to a service account is also announced as that
    // account. A record without code is ignored.
    void updateApplication(const CApplicationData &app, bool bNoNotice1, bool bNoNotice2);
    void updateApplicationSilent(const CApplicationData &app);
    // Takes a known application out of the tree, marked deleted.
    void deleteApplication(const QString &appCode);
    // Sets or clears one application's tip; the stored row follows even for
    // a code the tree does not hold.
    void updateAppTip(const QString &appCode, bool bTip);

    // The root group's code and whether it shows a tip; empty and false
    // before any root is known.
    void getRootApplication(QString &rootCode, bool &bTip) const;
    bool hasChildApplication(const QString &code) const;
    QList<CApplicationData> getChildApplications(const QString &code) const;
    // The live record of a code; false when the tree does not hold it.
    bool getApplication(const QString &code, CApplicationData &app) const;
    // Emits signal_notifyAddApplication with the current tree.
    void notifyCurrentApplication();
    // Application code to menu name, without empty codes or names.
    QMap<QString, QString> getMenuNameMap() const;
    void saveApplicationToDB(const CApplicationData &app);

public slots:
    void slot_appInfoChange(const QString &strCode, int nVersion);
    void slot_notifyDownloadAppIconResult(const QString &strAppCode, const QString &strIconPath);
    void slot_getMyApplication(const QList<CApplicationData> &applicationList, const QString &strVersion);
    void slot_getMyApplicationFail();
    void slot_getApplicationInfo(CApplicationData &info);
    void slot_ApplicationOperationFinish(const QString &strAppCode, int nType, bool bSuccess);

signals:
    void signal_NotifyApplicationOperationResult(const QString &strAppCode, int nType, bool bSuccess);
    // The root's code and the whole child index: every live record filed
    // under its parent's code, the root under the empty code.
    void signal_notifyAddApplication(const QString &strRootCode,
                                     const QMultiMap<QString, CApplicationData> &children);
    void signal_notifyDeleteApplication(const QString &strAppCode);
    // Declared for the list views; the manager never emits it.
    void signal_notifyGetMyApplication(const QList<CApplicationData> &applicationList);
    void signal_notifyUpdateApplication(const CApplicationData &appData);
    void signal_notifyGetMyAPPFail();
    void signal_subServiceNum(const CServiceNumData &serviceData);

private:
    class TreeChanges;

    void loadApplicationFromRows();
    void buildMenuNameMap();
    void updateApplicationLocked(const CApplicationData &app, bool bNoNotice1, bool bNoNotice2,
                                 TreeChanges &changes);
    void fileRecord(const CApplicationData &app);
    void unfileRecord(const CApplicationData &app);
    void refileRecord(const CApplicationData &app);
    void removeFromTree(const QString &appCode, TreeChanges &changes);
    void updateParentTip(const QString &code, bool bForce);
    void announce(const TreeChanges &changes);
    CApplicationData::AppMap knownApplications() const;
    void requestApplicationInfo(const QString &appCode, bool forSubscription);
    void subscriptionInfoArrived(const QString &appCode, const CApplicationData &info);
    static CServiceNumData serviceNumFor(const CApplicationData &app);

    QString strRootCode;
    bool bNeedLoadFromDB = true;
    QThread workThread;
    QMap<QString, CApplicationData> mapApplication;
    QMap<QString, CApplicationData> mapDeletedApplication;
    QMultiMap<QString, CApplicationData> multiMapChildApplication;
    QMap<QString, QString> menuNameMap;
    mutable QRecursiveMutex treeLock;
};
