/*
 * Each request builds a call description through describe, adds its form fields, attaches a JSON
 * handler and a failure handler, and hands the call to the owned CHttpApiCall. Inputs that label a
 * signal are stored in members before sending, and the handlers read them back from there. Parsing
 * lives in static readers that touch no member, and the handlers add the refusal bookkeeping
 * through setResultError. Requests that share a worker share those members, so a later request
 * overwrites the labels of an earlier one.
 */
#include "CHttpApplicationOperation.h"

#include "CHttpApiCall.h"
#include "CHttpAppReply.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

// The three endpoint URLs are read once, when the worker is made.
CHttpApplicationOperation::CHttpApplicationOperation(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
    , m_subUrl(CUrlInfo::getApplicationCenterSubUrl())
    , m_unsubUrl(CUrlInfo::getApplicationCenterUnsubUrl())
    , m_infoUrl(CUrlInfo::getApplicationCenterInfoUrl())
{
}

// Every request here has the same shape. The time-out is copied from m_timeoutMs at this moment,
// so setTimeout only affects requests made after it. refreshOn302 is set for all of them.
CHttpCallData CHttpApplicationOperation::describe(const QString &operation, const QString &url) const
{
    CHttpCallData call;
    call.name = QStringLiteral("CHttpApplicationOperation::slot_%1").arg(operation);
    call.url = url;
    call.timeoutForm = CHttpCallData::AbortTimeout;
    call.timeoutMs = m_timeoutMs;
    call.refreshOn302 = true;
    return call;
}

void CHttpApplicationOperation::ApplicationOperation(const QString &appCode, int nType)
{
    m_appCode = appCode;
    m_nType = nType;
    // nType 0 picks the unsubscribe URL and any other value the subscribe URL; the form is the
    // same for both.
    CHttpCallData call =
        describe(QStringLiteral("ApplicationOperationFinish"), nType != 0 ? m_subUrl : m_unsubUrl);
    call.form.add(QStringLiteral("appCode"), appCode);
    call.onJson = [this](const Json::Value &root) {
        const int code = CHttpAppReply::resultCode(root);
        // A nonzero code is recorded with the reply's desc text, and the signal reports failure.
        // For example, code 5 emits bSuccess false along with the stored code and type.
        if (code != 0)
            m_call->setResultError(QString::number(code), CHttpAppReply::text(root, "desc"));
        emit signal_ApplicationOperationFinish(m_appCode, m_nType, code == 0);
    };
    call.onFailure = [this] { emit signal_ApplicationOperationFinish(m_appCode, m_nType, false); };
    m_call->send(call);
}

void CHttpApplicationOperation::getApplicationInfo(const QString &appCode)
{
    m_appCode = appCode;
    CHttpCallData call = describe(QStringLiteral("getApplicationInfoFinish"), m_infoUrl);
    call.form.add(QStringLiteral("code"), appCode);
    call.onJson = [this](const Json::Value &root) {
        // The detail is read before the code is checked, so a mistyped member in data throws
        // before any refusal is recorded.
        const CApplicationData info = readApplicationInfo(root);
        // A refusal is recorded; the detail the reply holds still counts.
        const int code = CHttpAppReply::resultCode(root);
        if (code != 0)
            m_call->setResultError(QString::number(code), QString());
        emitInfo(info);
    };
    call.onFailure = [this] { emit signal_getApplicationInfoFail(m_appCode); };
    m_call->send(call);
}

// Takes the record by value so the signal, whose parameter is a non-const reference, gets an
// lvalue to bind; the handler's const local could not be passed directly.
void CHttpApplicationOperation::emitInfo(CApplicationData info)
{
    emit signal_getApplicationInfo(info);
}

void CHttpApplicationOperation::getMyApplication(const QString &version)
{
    CHttpCallData call = describe(QStringLiteral("getMyApplication"), CUrlInfo::getMyApplicationUrl());
    // In this file, only this request sends the form headers.
    call.rawHeaders = CHttpAppReply::formHeaders();
    call.form.add(QStringLiteral("dcType"), QStringLiteral("pc")).add(QStringLiteral("version"), version);
    call.onJson = [this](const Json::Value &root) { resolveMyApplications(root); };
    call.onFailure = [this] { emit signal_getMyApplicationFail(); };
    m_call->send(call);
}

void CHttpApplicationOperation::resolveMyApplications(const Json::Value &root)
{
    const int code = CHttpAppReply::resultCode(root);
    if (code != 0) {
        // On refusal, the error text is the whole raw reply body decoded as UTF-8, not the desc
        // member.
        m_call->setResultError(QString::number(code), QString::fromUtf8(m_call->lastReply().body));
        emit signal_getMyApplicationFail();
        return;
    }
    // The list is kept in m_appList as well as emitted, along with the reply's version text.
    m_appList = readMyApplications(root, m_knownApps);
    emit signal_myApplications(m_appList, CHttpAppReply::text(root, "version"));
}

CApplicationData CHttpApplicationOperation::readApplicationInfo(const Json::Value &root)
{
    // An absent data reads as null, and each lookup on it then gives empty text or 0. A reply
    // without data therefore still yields a record with empty fields and group type 2.
    const Json::Value &data = root["data"];
    CApplicationData info;
    CHttpAppReply::readDetail(data, info);
    info.setSubType(data["subType"].asInt());
    return info;
}

QList<CApplicationData> CHttpApplicationOperation::readMyApplications(const Json::Value &root,
                                                                      const CApplicationData::AppMap &knownApps)
{
    QList<CApplicationData> applications;
    // The known-apps map is set on each entry before parseAppJson runs. An absent result yields an
    // empty list, and entries stay in reply order.
    for (const Json::Value &element : CHttpAppReply::arrayMember(root, "result")) {
        CApplicationData app;
        app.setStoredApps(knownApps);
        app.parseAppJson(QString(), element);
        applications << app;
    }
    return applications;
}
