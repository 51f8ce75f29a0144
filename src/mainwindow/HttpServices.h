#pragma once

#include "CloudUserData.h"

#include <QObject>
#include <QString>

// The requests the main window makes of the service's HTTP APIs. The HTTP
// client registers its facade with CShellServices; until it does, this base
// sends nothing and never answers, so badges and links simply stay as they
// are.
class HttpServices : public QObject
{
    Q_OBJECT

public:
    ~HttpServices() override = default;

    // Asks for the feed's notice count: kind 0 colleague circle, 1 forum;
    // the answer comes as signal_getNoticeCountDone.
    virtual void getNoticeCount(int) {}
    // Resolves a single-sign-on address; the answer comes as
    // signal_GetThirdPartyRealLinkFinish.
    virtual void getThirdPartyRealLink(const QString &) {}
    // Fills the user's cloud-disk identity; blocks for at most a second.
    virtual void queryCloudUser(CloudUserData &) {}

signals:
    void signal_getNoticeCountDone(bool bSucced, int count, int nSendReqType, const QString &noticeImgId);
    void signal_GetThirdPartyRealLinkFinish(bool bSuccess, const QString &url);
};
