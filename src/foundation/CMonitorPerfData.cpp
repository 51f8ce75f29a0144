/*
 * Keeps a performance sample as a list that always holds exactly six texts, so indexed writes and
 * the "|" join keep every position.
 */
#include "CMonitorPerfData.h"

CMonitorPerfData::CMonitorPerfData()
{
    for (int i = 0; i < TextCount; ++i)
        m_texts.append(QString());
}

CMonitorPerfData::CMonitorPerfData(const QStringList &texts)
    : CMonitorPerfData()
{
    for (int i = 0; i < qMin(texts.size(), int(TextCount)); ++i)
        m_texts[i] = texts.at(i);
}

void CMonitorPerfData::setText(int index, const QString &text)
{
    if (index >= 0 && index < TextCount)
        m_texts[index] = text;
}

QString CMonitorPerfData::getText(int index) const
{
    // value() gives an empty text for any index outside 0 to 5 rather than reading out of range.
    return m_texts.value(index);
}

QString CMonitorPerfData::toText() const
{
    return m_texts.join(QLatin1Char('|'));
}
