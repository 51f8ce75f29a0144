#include "CReminderLink.h"

#include <QRegularExpression>

QUrl CReminderLink::openableUrl(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return QUrl();
    // "host:8080/path" names a port, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    const QString full = scheme.match(text).hasMatch() ? text : QStringLiteral("http://") + text;
    const QUrl url(full, QUrl::TolerantMode);
    const QString name = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (name != QLatin1String("http") && name != QLatin1String("https")))
        return QUrl();
    return url;
}
