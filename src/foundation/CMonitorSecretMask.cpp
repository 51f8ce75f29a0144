#include "CMonitorSecretMask.h"

#include "CMonitorCustomData.h"
#include "CMonitorPayload.h"
#include "HttpMonitorData.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <iterator>

namespace {

// Key words that mark a credential wherever they appear in a key: long
// enough that no ordinary name holds them by chance ...
const char *const SECRET_KEY_PARTS[] = { "passwd",        "password",      "newpass",    "oldpass",
                                         "pwd",           "token",         "ticket",     "cookie",
                                         "secret",        "signature",     "authorization",
                                         "authorisation", "credential",    "bearer" };
// ... short names that ordinary names do hold ("author", "authType",
// "sessionCount", "possession"): a credential only as the key's last word,
// or its last two words written together ("session_id", "X-API-Key") ...
const char *const SECRET_KEY_ENDINGS[] = { "auth",   "oauth",      "session",  "sessionid",
                                           "sessid", "jsessionid", "phpsessid", "apikey" };
// ... and keys that are credentials only as a whole: the sign-on cookies.
const char *const SECRET_KEYS[] = { "pass", "imauthid", "imtgc", "im_ids_r_me" };

// The words of a key: runs of letters split at camel-case humps ("APIKey"
// gives "API" and "Key"), and runs of digits; everything else separates.
const QRegularExpression &keyWordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[A-Z]+(?![a-z])|[A-Z]?[a-z]+|[0-9]+"));
    return pattern;
}

// The key's last word and its last two words joined, in lower case.
QStringList keyEndings(const QString &key)
{
    QStringList words;
    QRegularExpressionMatchIterator matches = keyWordPattern().globalMatch(key);
    while (matches.hasNext())
        words << matches.next().captured().toLower();
    if (words.isEmpty())
        return words;
    QStringList endings{ words.last() };
    if (words.size() > 1)
        endings << words.at(words.size() - 2) + words.last();
    return endings;
}

#define KEY_CHARS "[A-Za-z0-9_.\\-\\[\\]%]+"

// "key=" at the start of the text or after a separator of forms, queries and cookies.
const QRegularExpression &pairKeyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:^|(?<=[?&;\\s,{\"']))(" KEY_CHARS ")="));
    return pattern;
}

// A value runs to the next "&key=", so a password holding "&" stays hidden whole.
const QRegularExpression &pairEndPattern()
{
    static const QRegularExpression pattern(QStringLiteral("&(?=" KEY_CHARS "=)"));
    return pattern;
}

// "key": "text" or "key": bare value.
const QRegularExpression &jsonMemberPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\"([^\"\\\\]+)\"\\s*:\\s*(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)"));
    return pattern;
}

#undef KEY_CHARS

} // namespace

const char CMonitorSecretMask::MaskText[] = "***";

bool CMonitorSecretMask::isSecretKey(const QString &key)
{
    const QString decoded = QUrl::fromPercentEncoding(key.toUtf8()).trimmed();
    const QString name = decoded.toLower();
    const QStringList endings = keyEndings(decoded);
    const auto inName = [&name](const char *part) { return name.contains(QLatin1String(part)); };
    const auto isEnding = [&endings](const char *word) { return endings.contains(QLatin1String(word)); };
    const auto isName = [&name](const char *key) { return name == QLatin1String(key); };
    return std::any_of(std::begin(SECRET_KEY_PARTS), std::end(SECRET_KEY_PARTS), inName)
        || std::any_of(std::begin(SECRET_KEY_ENDINGS), std::end(SECRET_KEY_ENDINGS), isEnding)
        || std::any_of(std::begin(SECRET_KEYS), std::end(SECRET_KEYS), isName);
}

QString CMonitorSecretMask::maskText(const QString &text)
{
    if (!text.contains(QLatin1Char('=')) && !text.contains(QLatin1Char(':')))
        return text;
    return maskJsonMembers(maskPairs(text));
}

HttpMonitorData CMonitorSecretMask::maskRecord(const HttpMonitorData &record)
{
    HttpMonitorData masked = record;
    masked.setUrl(maskText(record.getUrl()));
    masked.setRequestBody(maskText(record.getRequestBody()));
    masked.setErrorString(maskText(record.getErrorString()));
    return masked;
}

CMonitorCustomData CMonitorSecretMask::maskRecord(const CMonitorCustomData &record)
{
    QStringList fields = record.getFields();
    for (QString &field : fields)
        field = maskField(field);
    CMonitorCustomData masked = record;
    masked.setFields(fields);
    return masked;
}

QString CMonitorSecretMask::maskPairs(const QString &text)
{
    QString result;
    int copiedTo = 0;
    QRegularExpressionMatchIterator keys = pairKeyPattern().globalMatch(text);
    while (keys.hasNext()) {
        const QRegularExpressionMatch key = keys.next();
        // Keys inside a value already hidden are hidden with it.
        if (key.capturedStart() < copiedTo || !isSecretKey(key.captured(1)))
            continue;
        const int valueStart = key.capturedEnd();
        const QRegularExpressionMatch end = pairEndPattern().match(text, valueStart);
        const int valueEnd = end.hasMatch() ? end.capturedStart() : text.size();
        result += text.midRef(copiedTo, valueStart - copiedTo);
        result += QLatin1String(MaskText);
        copiedTo = valueEnd;
    }
    if (copiedTo == 0)
        return text;
    result += text.midRef(copiedTo);
    return result;
}

QString CMonitorSecretMask::maskJsonMembers(const QString &text)
{
    if (!text.contains(QLatin1Char('"')))
        return text;
    QString result;
    int copiedTo = 0;
    QRegularExpressionMatchIterator members = jsonMemberPattern().globalMatch(text);
    while (members.hasNext()) {
        const QRegularExpressionMatch member = members.next();
        if (!isSecretKey(member.captured(1)))
            continue;
        const bool quoted = member.captured(2).startsWith(QLatin1Char('"'));
        result += text.midRef(copiedTo, member.capturedStart(2) - copiedTo);
        if (quoted)
            result += QLatin1Char('"');
        result += QLatin1String(MaskText);
        if (quoted)
            result += QLatin1Char('"');
        copiedTo = member.capturedEnd(2);
    }
    if (copiedTo == 0)
        return text;
    result += text.midRef(copiedTo);
    return result;
}

QString CMonitorSecretMask::maskField(const QString &field)
{
    // key ":" encoded value ":" type; the encoded value holds no ":".
    const int keyEnd = field.indexOf(QLatin1Char(':'));
    const int typeStart = field.lastIndexOf(QLatin1Char(':'));
    if (keyEnd < 0 || typeStart <= keyEnd)
        return field;
    const QString key = field.left(keyEnd);
    const QString value =
        QUrl::fromPercentEncoding(field.mid(keyEnd + 1, typeStart - keyEnd - 1).toLatin1());
    const QString masked = isSecretKey(key) && !value.isEmpty() ? QString::fromLatin1(MaskText)
                                                                : maskText(value);
    if (masked == value)
        return field;
    return key + QLatin1Char(':') + CMonitorPayload::encode(masked) + field.mid(typeStart);
}
