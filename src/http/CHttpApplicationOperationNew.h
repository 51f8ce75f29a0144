#pragma once

#include "CApplicationDataNew.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The workbench API: adding an application to the user's workbench and
// removing it, one application's detail, the search by name, the
// application centre, one group and one group tree, the user's applications
// as the workbench groups them, whether the workbench must be reloaded, and
// the usage statistic of an opened application. One worker serves one
// request and deletes itself once it has answered; every request but the
// statistic answers exactly once through its own signal, except after an
// expired sign-on, which answers nothing.
class CHttpApplicationOperationNew : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;

    explicit CHttpApplicationOperationNew(QObject *parent = nullptr);

    void addApp(const QString &appCode);
    void removeApp(const QString &appCode);
    void getApplicationInfo(const QString &appCode);
    void getMyApplication(const QString &version);
    void searchRequest(const QString &searchKey);
    void listAppsInCenterRequest();
    // parseFlag 0 carries the new-version marks over from the applications
    // set with setApplicationMap; any other value shows none.
    void listGroupApplication(const QString &groupId, int parseFlag);
    void listGroupTreeApplication(const QString &groupId);
    void checkWorkBenchStatus(const QString &version);
    // Answers nothing and has no time-out of its own.
    void submitIappStatLogger(const QString &appCode, const QString &clientSource);

    // The applications the user knew before, by code, for the marks.
    void setApplicationMap(const CApplicationDataNew::AppMap &applications) { m_knownApps = applications; }
    // The request's own time-out; TimeoutMs unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // The readers of the replies, callable without a network. Each throws
    // on a member of another type than it reads.
    static QStringList readAddedGroups(const Json::Value &root);
    static CApplicationDataNew readApplicationInfo(const Json::Value &root);
    static QList<CApplicationDataNew> readSearchResult(const Json::Value &root);
    static QList<CApplicationDataNew> readCentreList(const Json::Value &root);
    static CApplicationDataNew readGroup(const Json::Value &root, const CApplicationDataNew::AppMap &knownApps,
                                         int parseFlag);
    static QList<CApplicationDataNew> readGroupTree(const Json::Value &root, const QString &groupId);
    static bool readNeedUpdate(const Json::Value &root);
    static CApplicationDataNew readRecommended(const Json::Value &root);
    static QList<CApplicationDataNew> readCommon(const Json::Value &root,
                                                 const CApplicationDataNew::AppMap &knownApps);

signals:
    void signal_addAppFinish(bool bSuccess, QString strAppCode, QStringList strGroupIdList);
    void signal_removeAppFinish(bool bSuccess, QString strAppCode);
    void signal_myNewApplications(CApplicationDataNew recommendAppInfo, QList<CApplicationDataNew> commonAppList,
                                  QString strVersion);
    void signal_getMyApplicationFail();
    void signal_getNewApplicationInfo(bool bSuccess, CApplicationDataNew &appInfo);
    void signal_applicationSearchFinish(bool bSuccess, QList<CApplicationDataNew> applicationList);
    void signal_listAppsInCenterFinish(bool bSuccess, QList<CApplicationDataNew> applicationList);
    void signal_listGroupApplicationFinish(bool bSuccess, QString strGroupId, CApplicationDataNew appInfo);
    void signal_listGroupTreeApplicationFinish(bool bSuccess, QString strGroupId,
                                               QList<CApplicationDataNew> applicationList);
    void signal_applicationStatusFinish(bool bNeedUpdated);

private:
    // How a reply's status is judged.
    enum class Pattern {
        // 302 and 480 are the sign-on's; the outcome comes from "code".
        SignOn,
        // Every failing status alike, the caller answered on 480 too.
        Plain,
    };

    CHttpCallData describe(const QString &operation, const QString &url, Pattern pattern, bool formHeaders) const;
    // A refusal by "code": its text goes into the monitor record.
    bool refused(const Json::Value &root, const QString &errorText);
    bool refusedWithBody(const Json::Value &root);
    void emitInfo(bool success, CApplicationDataNew info);
    void resolveMyApplications(const Json::Value &root);

    CHttpApiCall *m_call;
    QString m_appCode;
    QString m_groupId;
    QList<CApplicationDataNew> m_commonList;
    CApplicationDataNew::AppMap m_knownApps;
    int m_parseFlag = 0;
    int m_timeoutMs = TimeoutMs;
};
