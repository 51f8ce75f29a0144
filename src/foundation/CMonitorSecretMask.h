#pragma once

#include <QString>

class CMonitorCustomData;
class HttpMonitorData;

// Hides credentials before a record enters the monitor log: passwords,
// tokens, tickets, cookies, signatures, authorisations, sessions, API keys
// and other credentials in form bodies, URL queries, cookie strings, JSON
// members and custom fields. Monitor records are uploaded and may be stored
// in the failed-upload file, so nothing of the kind may remain.
class CMonitorSecretMask
{
public:
    static const char MaskText[];

    // Whether a form, query, cookie, JSON or field key names a credential,
    // in any letter case and spelling ("sessionId", "session_id", "API-Key"):
    // a long credential word anywhere in it ("password", "authorization"),
    // a short one ("auth", "session", "apikey") only as its last word or
    // last two words, so "author" and "sessionCount" stay readable.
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
