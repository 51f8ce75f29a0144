/*
 * Turns the file, picture, voice, acknowledgement and unacknowledged-user lists of an urgent
 * message into the text of its stored table and back, and keeps the reply time's text and number
 * in step. Fields of one entry are joined by commas, file entries by colons and acknowledgements
 * by semicolons. Readers split with empty parts kept and check the field count, so an entry whose
 * text held an extra separator is dropped rather than misread.
 */
#include "DingMsgData.h"

#include "RecordMetaType.h"

#include <QMap>

REGISTER_RECORD_METATYPE("DingMsgData", DingMsgData)

namespace {

const QChar kFieldSeparator = QLatin1Char(',');
const QChar kEntrySeparator = QLatin1Char(':');
const QChar kAckSeparator = QLatin1Char(';');

QStringList splitFields(const QString &text)
{
    // KeepEmptyParts keeps positions stable: "a,,5" gives three fields with an empty name, which
    // still passes the count check.
    return text.split(kFieldSeparator, Qt::KeepEmptyParts);
}

QString filesToString(const QList<DingFileData> &files)
{
    QStringList entries;
    for (const DingFileData &file : files)
        entries << QStringList { file.getId(), file.getName(), QString::number(file.getSize()) }.join(kFieldSeparator);
    return entries.join(kEntrySeparator);
}

// Entries of another shape than id, name and size are skipped.
void appendFiles(const QString &text, QList<DingFileData> &files)
{
    // An empty text leaves the list unchanged.
    if (text.isEmpty())
        return;
    for (const QString &entry : text.split(kEntrySeparator, Qt::KeepEmptyParts)) {
        const QStringList fields = splitFields(entry);
        if (fields.size() != 3)
            continue;
        DingFileData file;
        file.setId(fields.at(0));
        file.setName(fields.at(1));
        // A size that is not a number is stored as 0.
        file.setSize(fields.at(2).toLongLong());
        files.append(file);
    }
}

} // namespace

void DingMsgData::setNewReplyTimeText(const QString &text)
{
    newReplyTimeText = text;
    // The text is always replaced, but the number only when the text is a whole number: "abc"
    // keeps the previous newReplyTime.
    bool isNumber = false;
    const qint64 replyTime = text.toLongLong(&isNumber);
    if (isNumber)
        newReplyTime = replyTime;
}

void DingMsgData::setNewReplyTime(qint64 replyTime)
{
    newReplyTime = replyTime;
    // Keeps the text form matching the number, e.g. 1700 becomes "1700".
    newReplyTimeText = QString::number(replyTime);
}

QString DingMsgData::fileListToString() const
{
    return filesToString(fileList);
}

void DingMsgData::fileListFromString(const QString &text)
{
    appendFiles(text, fileList);
}

QString DingMsgData::picListToString() const
{
    return filesToString(picList);
}

void DingMsgData::picListFromString(const QString &text)
{
    appendFiles(text, picList);
}

QString DingMsgData::audioToString() const
{
    // Any other type gives an empty text, which audioFromString then ignores.
    if (type != 1)
        return QString();
    return QStringList { audio.getId(), audio.getName(), QString::number(audio.getSize()),
                         QString::number(audio.getDuration()) }
        .join(kFieldSeparator);
}

void DingMsgData::audioFromString(const QString &text)
{
    const QStringList fields = splitFields(text);
    // Anything but exactly four fields leaves the voice part as it was; a bad size or duration
    // becomes 0.
    if (text.isEmpty() || fields.size() != 4)
        return;
    audio.setId(fields.at(0));
    audio.setName(fields.at(1));
    audio.setSize(fields.at(2).toLongLong());
    audio.setDuration(fields.at(3).toInt());
}

QString DingMsgData::ackListToString() const
{
    QStringList entries;
    for (const DingAckData &ack : ackList) {
        // An empty order key is stored as "0", so a record read back holds "0" there, not an empty
        // key.
        const QString key = ack.getOrderKey().isEmpty() ? QStringLiteral("0") : ack.getOrderKey();
        entries << ack.getUserId() + kFieldSeparator + key;
    }
    return entries.join(kAckSeparator);
}

void DingMsgData::ackListFromString(const QString &text)
{
    if (text.isEmpty())
        return;
    // One user per order key, the later one winning, in ascending key order.
    QMap<QString, QString> usersByKey;
    // Every well-formed entry is appended to ackList, duplicates included; ackUserIds gets only
    // the winner for each key.
    for (const QString &entry : text.split(kAckSeparator, Qt::KeepEmptyParts)) {
        const QStringList fields = splitFields(entry);
        if (fields.size() != 2)
            continue;
        DingAckData ack;
        ack.setUserId(fields.at(0));
        ack.setOrderKey(fields.at(1));
        ackList.append(ack);
        usersByKey.insert(fields.at(1), fields.at(0));
    }
    // QMap orders its keys as strings, not numbers: "u1,2;u2,10;u3,2" appends u2 then u3, since
    // "10" sorts before "2" and u3 replaced u1 under "2". The ids are appended to those already
    // held.
    ackUserIds.append(usersByKey.values());
}

QString DingMsgData::userListToString() const
{
    return unAckUserIdList.join(kFieldSeparator);
}

void DingMsgData::userListFromString(const QString &text)
{
    // An empty text keeps the old list; otherwise it is replaced, and "a,,b" gives three ids, the
    // middle one empty.
    if (!text.isEmpty())
        unAckUserIdList = splitFields(text);
}
