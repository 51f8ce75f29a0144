/*
 * Turns the arguments of recorded calls into short texts. Plain values appear directly, byte
 * arrays as hex, and each data class as a braced summary of a few fields. The data-class texts
 * reuse the plain overloads, so an empty string field inside them also shows as two quote marks.
 */
#include "CCallJournal.h"

#include "CApplicationData.h"
#include "DingMsgData.h"
#include "DingReplyData.h"
#include "MessageData.h"
#include "MucData.h"
#include "ProxyConfig.h"
#include "TrayNoticeData.h"

#include <QByteArray>
#include <QPoint>

QString CCallJournal::text(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("\"\"") : value;
}

QString CCallJournal::text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString CCallJournal::text(int value)
{
    return QString::number(value);
}

QString CCallJournal::text(const QStringList &values)
{
    // Elements are not quoted: a list of a and b gives [a,b], and an empty list gives [].
    return QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString CCallJournal::text(const QPoint &point)
{
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}

QString CCallJournal::text(const QByteArray &bytes)
{
    // Hex keeps binary payloads on one readable line: bytes 0x01 0xff give hex:01ff.
    return QStringLiteral("hex:") + QString::fromLatin1(bytes.toHex());
}

QString CCallJournal::text(const MessageData &message)
{
    return QStringLiteral("{from %1 id %2 kind %3 notice %4}")
        .arg(text(message.getFromJid()), text(message.getMessageId()), text(message.getShowKind()),
             text(message.getNoticeText()));
}

QString CCallJournal::text(const MucData &group)
{
    return QStringLiteral("{group %1 %2}").arg(text(group.getRoomJid()), text(group.getRoomName()));
}

QString CCallJournal::text(const ProxyConfig &account)
{
    return QStringLiteral("{presence %1}").arg(account.getPresence());
}

QString CCallJournal::text(const TrayNoticeData &notice)
{
    return QStringLiteral("{contact %1 kind %2}").arg(text(notice.getContactJid()), text(notice.getKind()));
}

QString CCallJournal::text(const DingMsgData &message)
{
    return QStringLiteral("{session %1}").arg(text(message.getSessionId()));
}

QString CCallJournal::text(const DingReplyData &reply)
{
    return QStringLiteral("{reply %1 %2}").arg(text(reply.getReplierJid()), text(reply.getContent()));
}

QString CCallJournal::text(const CApplicationData &application)
{
    return QStringLiteral("{application %1}").arg(text(application.getAppCode()));
}
