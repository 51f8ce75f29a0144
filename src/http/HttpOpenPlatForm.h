#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The open platform's authorisation requests: the state of a set of them,
// and the user's answer to one. One worker serves one request; an attempt
// without an answer in time is sent again, four times in all. A reply of any
// kind ends the request, without a repeat.
class HttpOpenPlatForm : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;
    static const int Attempts = 4;

    enum FunType { StatusFun = 0, AnswerFun = 1 };

    explicit HttpOpenPlatForm(QObject *parent = nullptr);

    // strType is not sent; it comes back with a request to fetch again.
    void getRequestStatus(const QStringList &requestIdList, const QString &strType);
    void agrOrCancel(const QString &reqId, const QString &seqId, const QString &strType, const QString &status);

    // The wait for each attempt; TimeoutMs unless set.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

signals:
    void signal_getAuthRequestStatus(bool bIsSuccess, QMap<QString, int> mapData);
    void signal_updateAuthRequestStatus(bool bIsSuccess, QString strRequestId, QString strStatus);
    // The request changed meanwhile: its state is to be fetched again.
    void signal_regetAuthRequestStatus(QStringList requestIdList, QString strType);
    void signal_operateFailed(QString strRequestId);

private:
    CHttpCallData describe(const QString &slot, const QString &url);
    void resolveRequestStatusJson(const Json::Value &root);
    void resolveAgrOrCancelJson(const Json::Value &root);
    void answerFailed();

    CHttpApiCall *m_call;
    int m_funType = StatusFun;
    QString m_reqId;
    QString m_seqId;
    QString m_status;
    QString m_strType;
    QStringList m_requestIdList;
    // Whether any attempt got a reply, or all of them ran out of time.
    bool m_replied = false;
    int m_timeoutMs = TimeoutMs;
};
