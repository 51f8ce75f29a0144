#include "CMonitorPayload.h"

#include "CUrlInfo.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QUrl>

namespace {

// The secret the client has always signed with; allurl.ini may replace it.
const char DEFAULT_SIGNING_SECRET[] = "Qm7Lr2Vx9";

const char SIGN_NAME[] = "sign=";

} // namespace

const char CMonitorPayload::SigningSecretKey[] = "/logupload/monitorSignKey";

QString CMonitorPayload::encode(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString CMonitorPayload::md5Hex(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString CMonitorPayload::signature(const QString &data)
{
    return md5Hex(data + signingSecret());
}

QString CMonitorPayload::signedPart(const QString &name, const QString &data)
{
    return name + QLatin1Char('=') + encode(data) + QLatin1Char('&')
        + QLatin1String(SIGN_NAME) + signature(data);
}

QString CMonitorPayload::signOf(const QString &payload)
{
    const int at = payload.lastIndexOf(QLatin1String(SIGN_NAME));
    return at < 0 ? QString() : payload.mid(at + int(sizeof(SIGN_NAME)) - 1);
}

QString CMonitorPayload::joinRecords(const QStringList &texts)
{
    return texts.join(QStringLiteral("#@#"));
}

QString CMonitorPayload::signingSecret()
{
    // Read on every use so that a re-pointed URL table brings its own
    // secret. The value is never logged.
    const QString configured =
        CUrlInfo::instance()->settings()->value(QLatin1String(SigningSecretKey)).toString();
    return configured.isEmpty() ? QString::fromLatin1(DEFAULT_SIGNING_SECRET) : configured;
}
