#pragma once

#include "CHttpSession.h"

// The session of object-storage transfers: a redirect to a pre-signed
// storage URL is not followed, so the owner receives the 3xx reply and
// reads the signed target from it.
class HttpFileDownload : public CHttpSession
{
    Q_OBJECT

public:
    explicit HttpFileDownload(QObject *parent = nullptr);

    bool isAllowRedirect(QString url) override;
};
