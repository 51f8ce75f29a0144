#pragma once

#include "OrgElement.h"
#include "SearchResponseData.h"

#include <QObject>
#include <QString>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The organisation directory: the content of one unit, the place of a user
// or unit in the tree with that unit's subtree, and a paged text search
// over users and units. One worker serves one request; a request that gets
// no answer (a time-out, a failing status) is sent again with the same
// arguments, three times in all, and the worker deletes itself once it has
// answered.
class HttpOrgFun : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;
    static const int Attempts = 3;

    enum FunType { SearchFun = 0, LocateFun = 1, FuzzySearchFun = 2 };

    explicit HttpOrgFun(QObject *parent = nullptr);

    void searchOrg(const QString &orgId, const QString &strCompanyCode);
    // isOrg: the id names a unit, else an employee.
    void locateOrg(const QString &strFrdJid, bool isOrg);
    // containOrg 1 searches units as well.
    void fuzzySearchOrg(const QString &searchText, int containOrg, int pageNo, int pageSize);

    // The wait for each attempt; TimeoutMs unless set.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

signals:
    void signal_searchOrgElements(OrgElementList orgElementList, QString strCompanyCode);
    void searchOrgFail(QString strSearchOrgElementId, int nStatusCode);
    void signal_locateOrgElements(OrgElementList orgElementList, QString strFrdJid);
    // The service knows no place for the id (or may not tell it).
    void signal_noLocate(int nStatusCode);
    void signal_locateOrgFail(QString strFrdJid);
    void signal_searchFinished(SearchResponseData searchResData, int iOrgCount, OrgElementList orgElementList,
                               QString strSearchText = QString());
    void signal_fuzzySearchFail(QString strSearchText);

private:
    CHttpCallData describe(const QString &operation, const QString &url);
    void resolveSearchOrgJson(const Json::Value &root);
    void resolveLocateOrgJson(const Json::Value &root);
    void resolveFuzzySearchOrgJson(const Json::Value &root);
    void failed();

    CHttpApiCall *m_call;
    int m_funType = SearchFun;
    QString m_strFrdJid;
    QString m_searchText;
    QString m_orgId;
    bool m_isOrg = false;
    QString m_strCompanyCode;
    int m_timeoutMs = TimeoutMs;
};
