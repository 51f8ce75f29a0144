/*
 * Answers feature queries from the global data singleton and stores lists into it.
 * requestFeatureList makes a request through the factory, falling back to the base request,
 * connects its result, then starts it. A successful, non-empty answer is stored and announced with
 * signal_GetFeatureFinished.
 */
#include "CFeatureControl.h"

#include "CFeatureListRequest.h"
#include "CGlobalData.h"
#include "CLogManger.h"

CFeatureControl::CFeatureControl(QObject *parent)
    : QObject(parent)
{
}

bool CFeatureControl::isFeatureEnabled(int featureId) const
{
    const CGlobalData *data = CGlobalData::instance();
    // With no global data every feature reads as enabled, and every value reads as empty.
    return !data || data->isFeatureEnabled(featureId);
}

QString CFeatureControl::getFeatureValue(int featureId) const
{
    const CGlobalData *data = CGlobalData::instance();
    return data ? data->getFeatureValue(featureId) : QString();
}

void CFeatureControl::setFeatureList(const QMap<QString, QString> &features)
{
    if (CGlobalData *data = CGlobalData::instance())
        data->setFeatureList(features);
    else
        LOG_WARN << "CFeatureControl::setFeatureList no global data, list dropped";
}

void CFeatureControl::setRequestFactory(RequestFactory factory)
{
    m_requestFactory = std::move(factory);
}

void CFeatureControl::requestFeatureList()
{
    // A factory that returns null falls back to the base request, just as no factory does.
    CFeatureListRequest *request = m_requestFactory ? m_requestFactory(this) : nullptr;
    if (!request)
        request = new CFeatureListRequest(this);
    // Connected before the start, so a request that answers at once is
    // heard as well.
    connect(request, &CFeatureListRequest::signal_getFeatureListDone, this,
            &CFeatureControl::slot_getFeatureListDone);
    request->getFeatureList();
}

void CFeatureControl::slot_getFeatureListDone(bool bSuccess, const QMap<QString, QString> &listFeatureList)
{
    // A failure or an empty map leaves the store as it was and emits nothing.
    if (!bSuccess || listFeatureList.isEmpty())
        return;
    setFeatureList(listFeatureList);
    emit signal_GetFeatureFinished();
}
