#include "CFeatureControl.h"

#include "CGlobalData.h"
#include "CLogManger.h"

CFeatureControl::CFeatureControl(QObject *parent)
    : QObject(parent)
{
}

bool CFeatureControl::isFeatureEnabled(int featureId) const
{
    const CGlobalData *data = CGlobalData::instance();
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

void CFeatureControl::setListRequester(ListRequester requester)
{
    m_requester = std::move(requester);
}

void CFeatureControl::requestFeatureList()
{
    if (m_requester)
        m_requester(this);
}

void CFeatureControl::slot_getFeatureListDone(bool bSuccess, const QMap<QString, QString> &listFeatureList)
{
    if (!bSuccess || listFeatureList.isEmpty())
        return;
    setFeatureList(listFeatureList);
    emit signal_GetFeatureFinished();
}
