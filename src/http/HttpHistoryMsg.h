#pragma once

#include "MessageData.h"
#include "SeqRange.h"
#include "ServerMessageData.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The server's message store: a session's history by ranges of sequence
// numbers, deleting a session's messages there, and whether messages that
// got no receipt reached the server. One worker serves one request (the
// history request with its repeats) and deletes itself once it has
// answered; every outcome, an ended sign-on and the time-out included,
// answers with the operation's signal exactly once.
class HttpHistoryMsg : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 20000;
    // How often the history is asked for in all while the answer fails.
    static const int HistoryAttempts = 3;

    explicit HttpHistoryMsg(QObject *parent = nullptr);

    void getServerMessage(const QString &strSessionId, const QList<SeqRange> &regions, const QString &strFromClass);
    void deleteMessageBySequence(const QString &strSessionId, const QString &startSeq, const QString &endSeq);
    void deleteMessageByTime(const QString &strSessionId, const QString &startTime, const QString &endTime);
    void deleteMessageBySequenceList(const QString &strSessionId, const QStringList &seqList);
    void getNotReceiptMessageSendResult(const MessageData &messageData);
    void getNotReceiptMsgListSendResult(const QString &strSessionId, const QStringList &msgIds);

    // The time-out of the history and send-status requests; TimeoutMs
    // unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // The readers of the replies, usable without a request; each is false
    // for a reply of another shape or one the service refused.
    static bool readServerMessages(const Json::Value &root, QList<ServerMessageData> &messages);
    static bool readMessageReached(const Json::Value &root);
    static bool readMsgListSendStatus(const Json::Value &root, QMap<QString, bool> &statusMap);

signals:
    void signal_getServerMessageFinished(bool bSucced, QString strSessionId, QString strFromClass,
                                         QList<ServerMessageData> msgDataList);
    void signal_getNotReceiptMsgListSendResultFinished(bool bIsSuccess, QString strSessionId,
                                                       QMap<QString, bool> statusMap);
    // The flag tells whether the message must be marked as failed to send.
    void signal_getNotReceiptMessageSendResultFinished(bool bIsNeedSetMsgSendFailStatus, MessageData messageData);
    // The end of any of the three deletions.
    void signal_deleteMessageFinished(bool bSucced, QString strSessionId);

private:
    CHttpCallData describe(const QString &operation, const QString &url, const QString &failureReason) const;
    void deleteMessages(const QString &operation, const QString &url, const QString &failureReason,
                        const QString &strSessionId, const QList<QPair<QString, QString>> &fields);
    void resolveServerMessageJson(const Json::Value &root);
    void resolveGetMsgListJson(const Json::Value &root);
    void historyFailed();

    CHttpApiCall *m_call;
    QString m_sessionId;
    QString m_fromClass;
    MessageData m_message;
    int m_timeoutMs = TimeoutMs;
};
