/*
 * Helpers shared by the application workers: fixed form headers, the search form, and lookups on a
 * parsed reply. The lookups use jsoncpp's typed conversions, so a missing member reads as 0 or
 * empty text but a mistyped one throws.
 */
#include "CHttpAppReply.h"

#include <jsoncpp/json/json.h>

QList<QPair<QByteArray, QByteArray>> CHttpAppReply::formHeaders()
{
    return { { "Content-Type", "application/x-www-form-urlencoded; charset=UTF-8;" }, { "User-Agent", "PcClient" } };
}

CHttpFormBody CHttpAppReply::searchForm(const QString &key)
{
    CHttpFormBody form;
    form.add(QStringLiteral("dcType"), QStringLiteral("pc"));
    // An empty key sends no name at all, leaving only dcType=pc; the key "Mail" adds name=mail.
    if (!key.isEmpty())
        form.add(QStringLiteral("name"), key.toLower());
    return form;
}

int CHttpAppReply::resultCode(const Json::Value &root)
{
    return root["code"].asInt();
}

const Json::Value &CHttpAppReply::arrayMember(const Json::Value &value, const char *key)
{
    const Json::Value &member = value[key];
    // A null member is returned as it is: ranging over a null Value visits nothing, so an absent
    // array reads as an empty list and does not throw.
    if (!member.isNull() && !member.isArray())
        Json::throwLogicError(std::string(key) + " is not an array");
    return member;
}

QString CHttpAppReply::text(const Json::Value &value, const char *key)
{
    return QString::fromStdString(value[key].asString());
}
