#pragma once

#include "HttpServices.h"

// The main window's HTTP services over the HTTP library: the feed's notice
// count through the facade, application links through the link resolver,
// and the cloud-disk identity through its query. One object serves the
// whole process.
class CHttpShellServices : public HttpServices
{
    Q_OBJECT

public:
    CHttpShellServices();

    // Makes the process's object and hands it to the main window's services.
    static void install();

    void getNoticeCount(int kind) override;
    void getThirdPartyRealLink(const QString &url) override;
    void queryCloudUser(CloudUserData &user) override;
};
