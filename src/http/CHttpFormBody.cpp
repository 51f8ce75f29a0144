/*
 * Builds a form body from pairs kept in insertion order, duplicates included. toString and
 * toMonitorText both join "name=value" with '&'; the monitor form puts MaskText in place of the
 * value of each name CMonitorSecretMask::isSecretKey flags.
 */
#include "CHttpFormBody.h"

#include "CMonitorSecretMask.h"

#include <QStringList>
#include <QUrl>

CHttpFormBody &CHttpFormBody::add(const QString &name, const QString &value)
{
    m_pairs.append({ name, value });
    return *this;
}

CHttpFormBody &CHttpFormBody::add(const QString &name, qint64 value)
{
    return add(name, QString::number(value));
}

CHttpFormBody &CHttpFormBody::addBool(const QString &name, bool value)
{
    return add(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString CHttpFormBody::toString() const
{
    QStringList pairs;
    for (const auto &pair : m_pairs)
        pairs << encode(pair.first) + QLatin1Char('=') + encode(pair.second);
    return pairs.join(QLatin1Char('&'));
}

QString CHttpFormBody::toMonitorText() const
{
    QStringList pairs;
    for (const auto &pair : m_pairs) {
        const QString value = CMonitorSecretMask::isSecretKey(pair.first) ? QString::fromLatin1(CMonitorSecretMask::MaskText)
                                                                          : encode(pair.second);
        pairs << encode(pair.first) + QLatin1Char('=') + value;
    }
    return pairs.join(QLatin1Char('&'));
}

QString CHttpFormBody::encode(const QString &text)
{
    // Only A-Z, a-z, 0-9 and '-', '.', '_', '~' stay; "a b&c" becomes "a%20b%26c", a space never
    // '+'.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
