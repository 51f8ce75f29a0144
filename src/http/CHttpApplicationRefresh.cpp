/*
 * Fetches the application centre's list, optionally filtered by a search key, and reports it
 * through one signal. RefreshRequest builds its call inline rather than through a shared describe
 * and reuses the shared search form. The static readApplicationList turns the reply's result array
 * into records without touching any member.
 */
#include "CHttpApplicationRefresh.h"

#include "CHttpApiCall.h"
#include "CHttpAppReply.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

CHttpApplicationRefresh::CHttpApplicationRefresh(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
    , m_listUrl(CUrlInfo::getApplicationCenterListUrl())
{
}

void CHttpApplicationRefresh::RefreshRequest(const QString &searchKey)
{
    CHttpCallData call;
    call.name = QStringLiteral("CHttpApplicationRefresh::slot_RefreshRequestFinish");
    call.url = m_listUrl;
    call.form = CHttpAppReply::searchForm(searchKey);
    call.timeoutForm = CHttpCallData::AbortTimeout;
    // The time-out is copied from m_timeoutMs at the moment of the request.
    call.timeoutMs = m_timeoutMs;
    // The centre's page waits for an answer, also when the sign-on has ended.
    call.failOnSignOnEnd = true;
    call.onJson = [this](const Json::Value &root) {
        const QList<CApplicationData> applications = readApplicationList(root);
        // A refusal is recorded, but what the reply lists is still shown.
        const int code = CHttpAppReply::resultCode(root);
        if (code != 0)
            m_call->setResultError(QString::number(code), CHttpAppReply::text(root, "desc"));
        // Success here only means a reply was parsed: a refusal still emits true with whatever was
        // listed. For example, code 3 with two listed entries emits true and those two.
        emit signal_ApplicationRefreshFinish(true, applications);
    };
    call.onFailure = [this] { emit signal_ApplicationRefreshFinish(false, QList<CApplicationData>()); };
    m_call->send(call);
}

QList<CApplicationData> CHttpApplicationRefresh::readApplicationList(const Json::Value &root)
{
    QList<CApplicationData> applications;
    // Entries keep reply order. Absent members read as empty text, 0 or false, and a mistyped one
    // throws.
    for (const Json::Value &element : CHttpAppReply::arrayMember(root, "result")) {
        CApplicationData app;
        app.setAppCode(CHttpAppReply::text(element, "appCode"));
        app.setName(CHttpAppReply::text(element, "name"));
        app.setDescription(CHttpAppReply::text(element, "description"));
        app.setPcUrl(CHttpAppReply::text(element, "pcUrl"));
        app.setIcon(CHttpAppReply::text(element, "icon"));
        app.setSubType(element["subType"].asInt());
        app.setBindService(element["isBindService"].asBool());
        app.setIsSub(element["isSub"].asBool());
        // An entry without a code cannot be subscribed to.
        if (!app.getAppCode().isEmpty())
            applications << app;
    }
    return applications;
}
