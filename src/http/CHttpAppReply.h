#pragma once

#include "CHttpFormBody.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <jsoncpp/json/json.h>

// What the application workers share in building their requests and
// reading their replies. The reads use jsoncpp's own conversions on purpose:
// a member of another type than the one read (a text for the result code, a
// text for a flag) throws, and the worker's shared reading turns that into
// the request's failure.
class CHttpAppReply
{
public:
    // The form headers some application requests carry: the form's content
    // type with its charset, and the client name the service expects.
    static QList<QPair<QByteArray, QByteArray>> formHeaders();
    // "dcType=pc", and with a search key "name=" and the key lower-cased:
    // the service compares names in lower case.
    static CHttpFormBody searchForm(const QString &key);

    // The reply's integer "code"; 0, success, when it is absent.
    static int resultCode(const Json::Value &root);
    // The array under key, to be walked; a null value when absent. Any other
    // type throws: walking an object would take its members for entries.
    static const Json::Value &arrayMember(const Json::Value &value, const char *key);
    static QString text(const Json::Value &value, const char *key);

    // What an application's detail says of it in both forms of the API.
    template <class Record>
    static void readDetail(const Json::Value &data, Record &info);
};

template <class Record>
void CHttpAppReply::readDetail(const Json::Value &data, Record &info)
{
    info.setAppCode(text(data, "appCode"));
    info.setName(text(data, "name"));
    info.setDescription(text(data, "description"));
    info.setIcon(text(data, "icon"));
    info.setPcUrl(text(data, "pcUrl"));
    info.setRemindVersion(data["remindVersion"].asInt());
    info.setPcLevel(data["pclevel"].asInt());
    info.setGroupType(2);
    info.setBindService(text(data, "bindService") == QLatin1String("true"));
}
