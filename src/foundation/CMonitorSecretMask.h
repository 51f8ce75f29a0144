#pragma once

#include <QString>

class CMonitorCustomData;
class HttpMonitorData;

// Hides credentials before a record enters the monitor log: passwords,
// tokens, tickets, cookies and signatures in form bodies, URL queries,
// cookie strings and JSON members. Monitor records are uploaded and may be
// stored in the failed-upload file, so nothing of the kind may remain.
class CMonitorSecretMask
{
public:
    static const char MaskText[];

    // Whether a form, query, cookie or JSON key names a credential.
    static bool isSecretKey(const QString &key);
    // The text with the value of every credential key replaced by MaskText.
    static QString maskText(const QString &text);

    // The record with URL, request body and error text masked (network error
    // texts repeat the URL).
    static HttpMonitorData maskRecord(const HttpMonitorData &record);
    // The record with every field value masked; the value of a field whose
    // key is itself a credential key is hidden whole.
    static CMonitorCustomData maskRecord(const CMonitorCustomData &record);

private:
    static QString maskPairs(const QString &text);
    static QString maskJsonMembers(const QString &text);
    static QString maskField(const QString &field);
};
