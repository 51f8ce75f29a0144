/*
 * Joins all twenty-three position texts with "|", unset ones empty, so there are always twenty-two
 * separators.
 */
#include "CMonitorSystemData.h"

#include <QStringList>

QString CMonitorSystemData::toText() const
{
    QStringList texts;
    texts.reserve(TextCount);
    for (const QString &text : m_texts)
        texts.append(text);
    return texts.join(QLatin1Char('|'));
}
