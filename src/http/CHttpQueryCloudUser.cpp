#include "CHttpQueryCloudUser.h"

#include "CHttpApiCall.h"
#include "CJsonField.h"
#include "CUrlInfo.h"

#include <QEventLoop>
#include <QRegularExpression>

#include <jsoncpp/json/json.h>

namespace {

// Disk ids outgrow a double: integral values are read as 64-bit integers,
// ids sent as text are taken when they are decimal. 0 means "none".
QString cloudUserIdText(const Json::Value &value)
{
    QString text;
    if (value.isInt64())
        text = QString::number(value.asInt64());
    else if (value.isUInt64())
        text = QString::number(value.asUInt64());
    else if (value.isString())
        text = QString::fromStdString(value.asString()).trimmed();
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    if (!decimal.match(text).hasMatch() || text == QLatin1String("0"))
        return QString();
    return text;
}

} // namespace

CHttpQueryCloudUser::CHttpQueryCloudUser(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

CloudUserData CHttpQueryCloudUser::queryCloudUser()
{
    const QString url = CUrlInfo::getQueryCloudUserUrl();
    if (url.isEmpty()) {
        deleteLater();
        return m_result;
    }
    CHttpCallData call;
    call.name = QStringLiteral("CHttpQueryCloudUser::slot_finished");
    call.readerName = QStringLiteral("CHttpQueryCloudUser::resolveCloudUserJson");
    call.url = url;
    call.isGet = true;
    call.refreshOn302 = true;
    // Past the second the exchange is given up and its reply freed, so a
    // late answer cannot reach a worker that is already gone.
    call.timeoutForm = CHttpCallData::BareTimeout;
    call.timeoutMs = WaitMs;
    call.onJson = [this](const Json::Value &root) { resolveCloudUserJson(root); };

    // The caller is a bus handler: the wait keeps timers and the network
    // going but holds back the user's input, which could re-enter it.
    QEventLoop loop;
    connect(m_call, &CHttpApiCall::signal_ended, &loop, &QEventLoop::quit);
    m_call->send(call);
    if (m_call->isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_result;
}

void CHttpQueryCloudUser::resolveCloudUserJson(const Json::Value &root)
{
    const Json::Value &code = CJsonField::member(root, "code");
    if (code.isInt() && code.asInt() != 0)
        m_call->setResultError(QString::number(code.asInt()), QString::fromUtf8(m_call->lastReply().body));
    const Json::Value &data = CJsonField::member(root, "data");
    if (!data.isNull())
        m_result = readCloudUser(data);
}

CloudUserData CHttpQueryCloudUser::readCloudUser(const Json::Value &data)
{
    CloudUserData user;
    user.setImFolderId(cloudUserIdText(CJsonField::member(data, "imFolderId")));
    user.setRootId(cloudUserIdText(CJsonField::member(data, "rootId")));
    user.setUserId(cloudUserIdText(CJsonField::member(data, "userId")));
    return user;
}
