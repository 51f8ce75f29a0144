/*
 * Refuses redirects whose target URL carries either access-key parameter; other redirects proceed.
 */
#include "HttpFileDownload.h"

HttpFileDownload::HttpFileDownload(QObject *parent)
    : CHttpSession(parent)
{
}

bool HttpFileDownload::isAllowRedirect(QString url)
{
    return !url.contains(QLatin1String("tolkAccessKeyId")) && !url.contains(QLatin1String("VRELLAccessKeyId"));
}
