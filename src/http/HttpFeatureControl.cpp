#include "HttpFeatureControl.h"

#include "CFeatureControl.h"
#include "CHttpApiCall.h"
#include "CUrlInfo.h"
#include "EventManager.h"

#include <QUrl>
#include <QUrlQuery>

#include <jsoncpp/json/json.h>

namespace {

// The auths the client acts on, in the order they are read. The store
// numbers them; any other name in a reply is of no use to this client.
const char *const HttpFeatureControlAuthNames[] = {
    "WEIBO_TOPIC", "MUC_FILE_SIZE", "MUC_FILE_SHARE", "PAN_SIZE", "PAN",
    "ISERV",       "IAPP",          "VOIP",           "VNC",      "IAPPBOX",
    "TOPIC",       "VIDEO",         "BIU_MSG",        "BBS",      "SEND_BLESSINGS",
};

QString httpFeatureControlUrl()
{
    QUrl url(CUrlInfo::getFeatureListUrl());
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("dcType"), QStringLiteral("pc"));
    url.setQuery(query);
    return url.toString();
}

} // namespace

HttpFeatureControl::HttpFeatureControl(QObject *parent)
    : CFeatureListRequest(parent)
    , m_call(new CHttpApiCall(this))
{
}

void HttpFeatureControl::install()
{
    EventManager::instance()->featureControl()->setRequestFactory(
        [](QObject *parent) -> CFeatureListRequest * { return new HttpFeatureControl(parent); });
}

void HttpFeatureControl::getFeatureList()
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpFeatureControl::slot_getFeatureListDone");
    call.url = httpFeatureControlUrl();
    call.refreshOn302 = true;
    call.onJson = [this](const Json::Value &root) { resolveFeatureListJson(root); };
    call.onFailure = [this] { emit signal_getFeatureListDone(false, QMap<QString, QString>()); };
    m_call->send(call);
}

void HttpFeatureControl::resolveFeatureListJson(const Json::Value &root)
{
    QMap<QString, QString> features;
    const bool success = readFeatureList(root, &features);
    emit signal_getFeatureListDone(success, success ? features : QMap<QString, QString>());
}

bool HttpFeatureControl::readFeatureList(const Json::Value &root, QMap<QString, QString> *features)
{
    const Json::Value &code = root["code"];
    // A code sent as text is no answer this client understands, whatever
    // the text says; an absent code is the number 0.
    if (code.isString() || code.asInt() != 0)
        return false;
    const Json::Value &auths = root["auths"];
    if (!auths.isNull() && !auths.isObject())
        Json::throwLogicError("auths is not an object");
    for (const char *name : HttpFeatureControlAuthNames) {
        const Json::Value &value = auths[name];
        // A switch is on by its presence alone: "0" or false switch it on too.
        if (!value.isNull())
            features->insert(QString::fromLatin1(name), QString::fromStdString(value.asString()));
    }
    return true;
}
