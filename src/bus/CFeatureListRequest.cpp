/*
 * The base request logs that nothing is asked, then schedules its own deletion without reporting.
 */
#include "CFeatureListRequest.h"

#include "CLogManger.h"

CFeatureListRequest::CFeatureListRequest(QObject *parent)
    : QObject(parent)
{
}

void CFeatureListRequest::getFeatureList()
{
    LOG_DEBUG << "CFeatureListRequest::getFeatureList no HTTP client, the feature list is not asked for";
    deleteLater();
}
