#include "HttpReminder.h"

#include "CHttpApiCall.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

namespace {

// jsoncpp's own conversions: a number arrives as its decimal text, and a
// value of a type that has no text form (an object, an array) throws, which
// turns the whole reply into a failure.
QString httpReminderText(const Json::Value &element, const char *key)
{
    return QString::fromStdString(element[key].asString());
}

} // namespace

HttpReminder::HttpReminder(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

int HttpReminder::getReminderList()
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpReminder::slot_getReminderListFinished");
    call.readerName = QStringLiteral("HttpReminder::resolveReminderListJson");
    call.failureLine = call.name + QStringLiteral(" ERROR,提醒页列表获取失败,statusCode=");
    call.url = CUrlInfo::getReminderUrl();
    call.form.add(QStringLiteral("clientType"), QStringLiteral("PC"));
    call.timeoutForm = CHttpCallData::BareTimeout;
    call.timeoutMs = m_timeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveReminderListJson(root); };
    call.onFailure = [this] { emit signal_getReminderListFinished(false, QList<ReminderData>()); };
    m_call->send(call);
    return 0;
}

void HttpReminder::resolveReminderListJson(const Json::Value &root)
{
    const QList<ReminderData> reminders = readReminderList(root);
    emit signal_getReminderListFinished(!reminders.isEmpty(), reminders);
}

QList<ReminderData> HttpReminder::readReminderList(const Json::Value &root)
{
    const Json::Value &result = root["result"];
    QList<ReminderData> reminders;
    if (root["code"].asInt() != 0 || result.empty())
        return reminders;
    // Iterating an object would walk its members as if they were reminders.
    if (!result.isArray())
        Json::throwLogicError("result is not an array");
    for (const Json::Value &element : result)
        reminders << readReminder(element);
    return reminders;
}

ReminderData HttpReminder::readReminder(const Json::Value &element)
{
    ReminderData reminder;
    reminder.setId(httpReminderText(element, "id"));
    reminder.setType(httpReminderText(element, "type"));
    reminder.setObjectId(httpReminderText(element, "objectId"));
    reminder.setUrl(httpReminderText(element, "url"));
    reminder.setHireYears(element["hireYears"].asInt());
    reminder.setCurrentTime(httpReminderText(element, "currentTime"));
    reminder.setUserName(httpReminderText(element, "userName"));
    reminder.setContent(httpReminderText(element, "content"));
    return reminder;
}
