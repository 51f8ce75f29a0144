#include "HttpOrgFun.h"

#include "CHttpApiCall.h"
#include "CLogManger.h"
#include "COrgReplyReader.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

namespace {

const int HttpOrgFunNoContent = 204;
const int HttpOrgFunUnauthorized = 401;
const int HttpOrgFunForbidden = 403;

} // namespace

HttpOrgFun::HttpOrgFun(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

CHttpCallData HttpOrgFun::describe(const QString &operation, const QString &url)
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpOrgFun::slot_%1").arg(operation);
    call.url = url;
    call.failureLine = QStringLiteral("http error,errorCode=");
    call.timeoutLine = QStringLiteral("time out");
    call.refreshOn302 = true;
    // Each of the three attempts waits for its own answer; the session's
    // time-out lies beyond it, so that an attempt ends one way only.
    call.timeoutForm = CHttpCallData::RetryTimeout;
    call.timeoutMs = m_timeoutMs;
    call.sessionTimeoutMs = 2 * m_timeoutMs;
    call.attempts = Attempts;
    // All three are reads: a repeat changes nothing on the server.
    call.repeatFailedStatus = true;
    call.failOnSignOnEnd = true;
    call.onFailure = [this] { failed(); };
    return call;
}

void HttpOrgFun::searchOrg(const QString &orgId, const QString &strCompanyCode)
{
    m_funType = SearchFun;
    m_orgId = orgId;
    m_strCompanyCode = strCompanyCode;

    CHttpCallData call = describe(QStringLiteral("searchOrg"), CUrlInfo::getSearchOrgUrl());
    call.rawHeaders << qMakePair(QByteArray("User-Agent"), QByteArray("PcClient"));
    call.form.add(QStringLiteral("orgId"), orgId);
    call.finalStatuses = { HttpOrgFunUnauthorized, HttpOrgFunForbidden };
    call.onJson = [this](const Json::Value &root) { resolveSearchOrgJson(root); };
    m_call->send(call);
}

void HttpOrgFun::locateOrg(const QString &strFrdJid, bool isOrg)
{
    LOG_DEBUG << "enter HttpOrgFun::locateOrg-strFrdJid:" << strFrdJid;
    m_funType = LocateFun;
    m_strFrdJid = strFrdJid;
    m_isOrg = isOrg;

    CHttpCallData call = describe(QStringLiteral("locateOrg"), CUrlInfo::getLocateOrgUrl());
    call.rawHeaders << qMakePair(QByteArray("User-Agent"), QByteArray("PcClient"));
    call.form.add(QStringLiteral("empId"), strFrdJid)
        .add(QStringLiteral("type"), isOrg ? QStringLiteral("ORG") : QStringLiteral("EMP"));
    call.finalStatuses = { HttpOrgFunNoContent, HttpOrgFunUnauthorized, HttpOrgFunForbidden };
    call.onJson = [this](const Json::Value &root) { resolveLocateOrgJson(root); };
    m_call->send(call);
    LOG_DEBUG << "exit HttpOrgFun::locateOrg-strFrdJid:" << strFrdJid;
}

void HttpOrgFun::fuzzySearchOrg(const QString &searchText, int containOrg, int pageNo, int pageSize)
{
    m_funType = FuzzySearchFun;
    m_searchText = searchText;

    CHttpCallData call = describe(QStringLiteral("fuzzySearchOrg"), CUrlInfo::getFuzzySearchOrgUrl());
    // A repeat sends this very form again: the page asked for stays.
    call.form.add(QStringLiteral("searchText"), searchText)
        .addBool(QStringLiteral("containOrg"), containOrg == 1)
        .add(QStringLiteral("pageNo"), pageNo)
        .add(QStringLiteral("pageSize"), pageSize);
    call.onJson = [this](const Json::Value &root) { resolveFuzzySearchOrgJson(root); };
    m_call->send(call);
}

void HttpOrgFun::resolveSearchOrgJson(const Json::Value &root)
{
    const OrgElementList elements = COrgReplyReader::readUnitContent(root);
    emit signal_searchOrgElements(elements, m_strCompanyCode);
}

void HttpOrgFun::resolveLocateOrgJson(const Json::Value &root)
{
    OrgElementList elements;
    if (!COrgReplyReader::readLocation(root, elements)) {
        // An answer without a place is no place: the caller would show an
        // empty unit as the user's.
        emit signal_noLocate(m_call->lastReply().status);
        return;
    }
    emit signal_locateOrgElements(elements, m_strFrdJid);
}

void HttpOrgFun::resolveFuzzySearchOrgJson(const Json::Value &root)
{
    const COrgReplyReader::FuzzyResult result = COrgReplyReader::readFuzzyResult(root);
    emit signal_searchFinished(result.users, result.orgCount, result.units, m_searchText);
}

// Every outcome without a result: the status of the last reply (0 when the
// last attempt got none) decides between the refusals and a failure.
void HttpOrgFun::failed()
{
    const int status = m_call->lastReply().status;
    switch (m_funType) {
    case SearchFun:
        emit searchOrgFail(m_orgId, status);
        break;
    case LocateFun:
        if (status == HttpOrgFunNoContent || status == HttpOrgFunUnauthorized || status == HttpOrgFunForbidden)
            emit signal_noLocate(status);
        else
            emit signal_locateOrgFail(m_strFrdJid);
        break;
    case FuzzySearchFun:
        emit signal_fuzzySearchFail(m_searchText);
        break;
    }
}
