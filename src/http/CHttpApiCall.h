#pragma once

#include "CHttpCallData.h"
#include "CHttpReplyData.h"
#include "HttpMonitorData.h"

#include <QObject>
#include <QTimer>

#include <functional>

class CHttpSession;
class QNetworkReply;
namespace Json {
class Value;
}

// The shared anatomy of every API worker. A worker makes one as its child,
// describes each call as a CHttpCallData and hands it to send(); this class
// builds the form request with the sign-on cookie, keeps the monitor record,
// runs the worker's timer, reads the reply and dispatches it:
//
//   200 and a JSON object   -> onJson (a throw from a wrong-typed value -> onFailure);
//                              an array instead for a call that expects one
//   200 and anything else   -> onFailure, with the reader's log line
//   480                     -> the sign-on holder is told, no result
//   3xx, when it is wanted  -> onRedirect
//   every other status, 0   -> onFailure, with the call's log line
//
// Every exchange ends exactly once: one result or, for 480 and an expired
// sign-on, none (unless the call asks for its failure then); one monitor
// record; the reply freed; and the worker (this object's parent, or this
// object alone for a step that the worker goes on from) deleted later.
class CHttpApiCall : public QObject
{
    Q_OBJECT

public:
    explicit CHttpApiCall(QObject *worker);

    CHttpSession *session() const { return m_session; }
    // Replaces the session, for workers that need a special kind; takes it.
    void setSession(CHttpSession *session);
    const HttpMonitorData &monitorRecord() const { return m_monitor; }
    bool isRunning() const { return m_running; }
    // The reply being judged, for reply tables that read more than the JSON.
    const CHttpReplyData &lastReply() const { return m_reply; }

    // Sends the request; a call without an address (a key the deployment
    // leaves out) fails as failUnsent() does.
    void send(const CHttpCallData &call);
    // Ends the call without a request (no address, nothing to act on): its
    // failure reaches the caller from the event loop, as a reply would,
    // after the caller has connected, and the worker goes as after a reply.
    void failUnsent(const CHttpCallData &call);
    // A reply body as the reply table sees it: parsed as a JSON object (an
    // array with arrayRoot) and handed to reader. False, with the reason,
    // when the body is not that or a value of another type made the reader
    // throw.
    static bool readJsonReply(const QByteArray &body, const std::function<void(const Json::Value &)> &reader,
                              QString *problem = nullptr, bool arrayRoot = false);
    // From onJson: the service refused the request; its code and text go
    // into this exchange's monitor record.
    void setResultError(const QString &resCode, const QString &errorText);

signals:
    // Each record as it is handed to the monitor log.
    void signal_monitorRecord(const HttpMonitorData &record);
    // The exchange is over, with or without a result; the worker goes next.
    void signal_ended();

private slots:
    void slot_replyFinished(QNetworkReply *pReply);
    void slot_timeout();
    void slot_userOverdue();

private:
    void sendRequest();
    bool repeat();
    void reportTimeout();
    static int effectiveStatus(const QNetworkReply *reply);
    void keepReply(const QNetworkReply *reply, int status, const QByteArray &body);
    void recordReply(const QNetworkReply *reply, int status, int replySize);
    void handToMonitor();
    void dispatch(int status, const QByteArray &body);
    void readJson(const QByteArray &body);
    void endSignOn();
    void fail();
    void end();

    CHttpSession *m_session;
    QTimer m_timer;
    HttpMonitorData m_monitor;
    CHttpCallData m_call;
    CHttpReplyData m_reply;
    qint64 m_startMs = 0;
    int m_attempt = 0;
    bool m_running = false;
};
