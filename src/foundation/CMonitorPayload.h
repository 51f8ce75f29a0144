#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The wire format of monitor uploads: percent-encoding, the record-list
// separator, signatures and the "name=data&sign=signature" parts that the
// form-encoded bodies are built from.
class CMonitorPayload
{
public:
    // Where the signing secret is configured: a deployment value that has to
    // match the monitoring host, kept beside its addresses in allurl.ini.
    static const char SigningSecretKey[];

    // The UTF-8 bytes of text with everything but RFC 3986's unreserved
    // characters written as "%XX".
    static QString encode(const QString &text);
    // MD5 of the Latin-1 form of text (other characters count as "?"), as
    // 32 lower-case hexadecimal digits.
    static QString md5Hex(const QString &text);
    // md5Hex of the data followed by the signing secret. Signs the data as
    // it is, before encoding.
    static QString signature(const QString &data);
    // name + "=" + encoded data + "&sign=" + signature of the data.
    static QString signedPart(const QString &name, const QString &data);
    // The text after the last "sign=" of a payload part.
    static QString signOf(const QString &payload);
    // Record texts joined with "#@#".
    static QString joinRecords(const QStringList &texts);
    // The text forms of records, in order, joined with "#@#".
    template <typename Record>
    static QString joinRecords(const QList<Record> &records)
    {
        QStringList texts;
        texts.reserve(records.size());
        for (const Record &record : records)
            texts.append(record.toText());
        return joinRecords(texts);
    }

private:
    static QString signingSecret();
};
