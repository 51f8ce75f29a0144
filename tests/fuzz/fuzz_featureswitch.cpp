// Feeds arbitrary bytes through the readers of the feature switches, the
// company registration and the application link resolver. The first byte
// picks the reader; the rest is a reply body (the first two) or a Location
// header (the resolver, whose status is taken from the second byte). Besides
// crashes and sanitizer reports it checks what the callers rely on:
// - no exception leaves the shared reading, whatever the body holds;
// - a feature map holds only the names the client knows, and only on success;
// - a resolved link is a web address, the link asked, or nothing.
#include "CHttpApiCall.h"
#include "CHttpCompanyRegister.h"
#include "CHttpGetThirdPartyRealLink.h"
#include "FuzzCheck.h"
#include "HttpFeatureControl.h"

#include <QUrl>

#include <jsoncpp/json/json.h>

namespace {

using FuzzCheck::require;

const char FuzzLink[] = "https://im.example.com/sso/app?id=1";

void readFeatures(const QByteArray &body)
{
    static const QStringList known{ "WEIBO_TOPIC", "MUC_FILE_SIZE", "MUC_FILE_SHARE", "PAN_SIZE", "PAN",
                                    "ISERV",       "IAPP",          "VOIP",           "VNC",      "IAPPBOX",
                                    "TOPIC",       "VIDEO",         "BIU_MSG",        "BBS",      "SEND_BLESSINGS" };
    CHttpApiCall::readJsonReply(body, [](const Json::Value &root) {
        QMap<QString, QString> features;
        const bool success = HttpFeatureControl::readFeatureList(root, &features);
        require(success || features.isEmpty(), "refused list with features", QString::number(features.size()));
        for (auto it = features.cbegin(); it != features.cend(); ++it)
            require(known.contains(it.key()), "unknown auth kept", it.key());
    });
}

void readRegistration(const QByteArray &body)
{
    CHttpApiCall::readJsonReply(body, [](const Json::Value &root) { CHttpCompanyRegister::readErrorCode(root); });
}

void readLocation(const QByteArray &input)
{
    if (input.isEmpty())
        return;
    // 302 for most inputs, so the Location itself gets read.
    const int status = static_cast<uint8_t>(input.at(0)) % 4 == 0 ? 301 : 302;
    QString realLink;
    const bool success = CHttpGetThirdPartyRealLink::readRealLink(status, QString::fromLatin1(FuzzLink),
                                                                  input.mid(1), &realLink);
    if (!success) {
        require(realLink == QLatin1String(FuzzLink), "failure without the link asked", realLink);
        return;
    }
    const QUrl url(realLink);
    const QString scheme = url.scheme();
    require(realLink.isEmpty() || ((scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                                   && !url.host().isEmpty()),
            "resolved link no web address", realLink);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (static_cast<uint8_t>(data[0] - 'A') % 3) {
    case 0: readFeatures(rest); break;
    case 1: readRegistration(rest); break;
    default: readLocation(rest); break;
    }
    return 0;
}
