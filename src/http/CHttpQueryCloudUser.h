#pragma once

#include "CloudUserData.h"

#include <QObject>

class CHttpApiCall;
namespace Json {
class Value;
}

// Asks the service for the signed-in user's cloud-disk identity and waits
// for it, at most a second, in a local event loop. The one blocking worker:
// the caller creates it without parent, calls queryCloudUser() once and
// owns nothing afterwards.
class CHttpQueryCloudUser : public QObject
{
    Q_OBJECT

public:
    static const int WaitMs = 1000;

    explicit CHttpQueryCloudUser(QObject *parent = nullptr);

    // The identity as far as the service gave it; fields it did not give
    // (or gave as 0) stay empty, and so does everything on a failure.
    CloudUserData queryCloudUser();
    // Reads the ids of a reply into the result.
    void resolveCloudUserJson(const Json::Value &root);
    // The identity a reply's "data" gives.
    static CloudUserData readCloudUser(const Json::Value &data);

    CHttpApiCall *call() const { return m_call; }

private:
    CHttpApiCall *m_call;
    CloudUserData m_result;
};
