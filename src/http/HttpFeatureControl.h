#pragma once

#include "CFeatureListRequest.h"

#include <QMap>
#include <QString>

class CHttpApiCall;

namespace Json {
class Value;
}

// Asks the service which features it enables for the user's company and
// answers with the auths it knows, name to value text. The bus's feature
// control makes one per request through the factory install() plugs in.
// One worker serves one request and is gone afterwards, also after an
// expired sign-on, when it answers nothing.
class HttpFeatureControl : public CFeatureListRequest
{
    Q_OBJECT

public:
    explicit HttpFeatureControl(QObject *parent = nullptr);

    // From now on the bus's feature control asks the service through this
    // worker.
    static void install();

    void getFeatureList() override;

    // The auths of a reply into features; false when the service refused.
    // An auth the client does not know is dropped. Throws on values of
    // another type.
    static bool readFeatureList(const Json::Value &root, QMap<QString, QString> *features);

private:
    void resolveFeatureListJson(const Json::Value &root);

    CHttpApiCall *m_call;
};
