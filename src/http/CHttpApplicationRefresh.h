#pragma once

#include "CApplicationData.h"

#include <QList>
#include <QObject>
#include <QString>

class CHttpApiCall;

namespace Json {
class Value;
}

// The application centre's list of the older application API, optionally
// filtered by a name. One worker serves one refresh and deletes itself once
// it has answered; it answers exactly once, whatever the reply.
class CHttpApplicationRefresh : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;

    explicit CHttpApplicationRefresh(QObject *parent = nullptr);

    // An empty key asks for the whole list.
    void RefreshRequest(const QString &searchKey);

    void setTimeout(int ms) { m_timeoutMs = ms; }

    // The applications of a reply, in its order, those without a code left
    // out. Throws on a member of another type than it reads.
    static QList<CApplicationData> readApplicationList(const Json::Value &root);

signals:
    void signal_ApplicationRefreshFinish(bool bSuccess, QList<CApplicationData> applicationList);

private:
    CHttpApiCall *m_call;
    QString m_listUrl;
    int m_timeoutMs = TimeoutMs;
};
