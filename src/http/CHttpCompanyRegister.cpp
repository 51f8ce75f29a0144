/*
 * Sends the enterprise sign-up form through one CHttpApiCall and turns its outcome into one
 * signal_RegisterCompanyFinish. registerCompany fills a CHttpCallData with the three required
 * fields and whichever optional fields are set, then hands over three handlers. onReply logs every
 * reply before it is judged. onJson reads the answer code through readErrorCode and reports
 * success only on RegisteredCode. onFailure reports false with an empty code.
 */
#include "CHttpCompanyRegister.h"

#include "CHttpApiCall.h"
#include "CLogManger.h"
#include "CUrlInfo.h"

#include <QNetworkReply>

#include <jsoncpp/json/json.h>

const char CHttpCompanyRegister::RegisteredCode[] = "1001";

CHttpCompanyRegister::CHttpCompanyRegister(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
    , m_url(CUrlInfo::getCompanyRegisterUrl())
{
}

void CHttpCompanyRegister::registerCompany(const QString &companyName, const QString &companyCode,
                                           const QString &encryptPassword, const QString &scale,
                                           const QString &location, const QString &industry)
{
    CHttpCallData call;
    call.name = QStringLiteral("CHttpCompanyRegister::slot_HttpRequestReplyFinish");
    call.url = m_url;
    // The registering user has no sign-on yet.
    call.authCookie = false;
    call.form.add(QStringLiteral("companyName"), companyName)
        .add(QStringLiteral("companyCode"), companyCode)
        .add(QStringLiteral("encryptPassword"), encryptPassword);
    const QList<QPair<QString, QString>> chosen{
        { QStringLiteral("scale"), scale },
        { QStringLiteral("location"), location },
        { QStringLiteral("industry"), industry },
    };
    // Skips an unchosen field rather than sending it blank: with scale "", location "X" and
    // industry "", only location is added.
    for (const auto &field : chosen) {
        if (!field.second.isEmpty())
            call.form.add(field.first, field.second);
    }
    // The form waits for an answer: an ended sign-on is a failure like any.
    call.failOnSignOnEnd = true;
    // Runs before the reply is judged, so failing statuses are logged as well, from the body and
    // status the call keeps.
    call.onReply = [this](const QNetworkReply &) {
        const CHttpReplyData &reply = m_call->lastReply();
        LOG_DEBUG << "slot_HttpRequestReplyFinish() result=" << QString::fromUtf8(reply.body)
                  << ", httpStatusCode=" << reply.status;
    };
    call.onJson = [this](const Json::Value &root) { resolveRegisterJson(root); };
    // The empty code sets a failure with no answer apart from a rejected registration, which
    // carries the service's code.
    call.onFailure = [this] { emit signal_RegisterCompanyFinish(false, QString()); };
    m_call->send(call);
}

void CHttpCompanyRegister::resolveRegisterJson(const Json::Value &root)
{
    const QString code = readErrorCode(root);
    // Success is an exact text match, so "01001" or "1001 " fails, and the code is passed on in
    // both cases.
    emit signal_RegisterCompanyFinish(code == QLatin1String(RegisteredCode), code);
}

QString CHttpCompanyRegister::readErrorCode(const Json::Value &root)
{
    // A number arrives as its text, so 1001 and "1001" answer alike.
    return QString::fromStdString(root["errCode"].asString());
}
