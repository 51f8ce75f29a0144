#pragma once

#include "ReminderData.h"

#include <QList>
#include <QObject>

class CHttpApiCall;

namespace Json {
class Value;
}

// The reminder API: the user's list of birthdays and work anniversaries to
// show. Only a non-empty list counts as success. One worker serves one
// request and deletes itself once it has answered; after an expired sign-on
// it answers nothing.
class HttpReminder : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 20000;

    explicit HttpReminder(QObject *parent = nullptr);

    int getReminderList();

    // The request's own time-out; TimeoutMs unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // The reminders of a reply; empty when the service refused or listed
    // none. Throws on values of another type.
    static QList<ReminderData> readReminderList(const Json::Value &root);

signals:
    void signal_getReminderListFinished(bool bSucced, QList<ReminderData> reminderList);

private:
    void resolveReminderListJson(const Json::Value &root);
    static ReminderData readReminder(const Json::Value &element);

    CHttpApiCall *m_call;
    int m_timeoutMs = TimeoutMs;
};
