#pragma once

#include "CApplicationData.h"

#include <QList>
#include <QObject>
#include <QString>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The older application API that the workbench's application manager uses:
// subscribing to an application and unsubscribing, one application's
// detail, and the user's applications with their list version. One worker
// serves one request and deletes itself once it has answered; every request
// answers exactly once through its own signals, except after an expired
// sign-on, which answers nothing. A worker runs on the thread that made it
// (the manager makes the detail worker on a thread of its own).
class CHttpApplicationOperation : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;

    explicit CHttpApplicationOperation(QObject *parent = nullptr);

    // nType 0 unsubscribes, any other value subscribes.
    void ApplicationOperation(const QString &appCode, int nType);
    void getApplicationInfo(const QString &appCode);
    // "-1" asks for the whole list.
    void getMyApplication(const QString &version);

    // The applications the user knew before, by code, for the marks.
    void setApplicationMap(const CApplicationData::AppMap &applications) { m_knownApps = applications; }
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // The readers of the replies, callable without a network. Each throws
    // on a member of another type than it reads.
    static CApplicationData readApplicationInfo(const Json::Value &root);
    static QList<CApplicationData> readMyApplications(const Json::Value &root,
                                                      const CApplicationData::AppMap &knownApps);

signals:
    void signal_ApplicationOperationFinish(QString strAppCode, int nType, bool bSuccess);
    void signal_myApplications(QList<CApplicationData> applicationList, QString strVersion);
    void signal_getMyApplicationFail();
    void signal_getApplicationInfo(CApplicationData &appInfo);
    // The detail request ended without a record.
    void signal_getApplicationInfoFail(QString strAppCode);

private:
    CHttpCallData describe(const QString &operation, const QString &url) const;
    void emitInfo(CApplicationData info);
    void resolveMyApplications(const Json::Value &root);

    CHttpApiCall *m_call;
    QString m_subUrl;
    QString m_unsubUrl;
    QString m_infoUrl;
    QString m_appCode;
    int m_nType = 0;
    QList<CApplicationData> m_appList;
    CApplicationData::AppMap m_knownApps;
    int m_timeoutMs = TimeoutMs;
};
