#pragma once

#include "HttpMonitorData.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Asks a service link for the real address of an application: the service
// answers a signed-in user with a 302 to it, which is not followed. On any
// failure the caller gets the link back, so there is always something to
// open, and what it gets is only ever an http or https address (or nothing).
//
// The sign-on cookies go only to the service's own hosts (those of the URL
// table), never to an application's, and TLS is verified as everywhere.
// The resolver has a network manager of its own, which the session pool's
// redirect following and sign-on bookkeeping do not touch: whatever a third
// party answers cannot reach the shared cookies. One resolver serves one
// link and is gone after its one answer, which comes from the event loop.
class CHttpGetThirdPartyRealLink : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 1000;

    explicit CHttpGetThirdPartyRealLink(QObject *parent = nullptr);

    void GetThirdPartyRealLink(const QString &url);

    // The request's own time-out; TimeoutMs unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // What an answer with this status and Location header gives for the
    // link: true with the target of a 302 that is a web address (or with
    // nothing, when the 302 named no target); false with the link otherwise.
    static bool readRealLink(int status, const QString &givenLink, const QByteArray &location, QString *realLink);

signals:
    void signal_GetThirdPartyRealLinkFinish(bool bSuccess, const QString &strRealLink);
    // The exchange's record as it is handed to the monitor log.
    void signal_monitorRecord(const HttpMonitorData &record);

private slots:
    void slot_GetThirdPartyRealLinkFinish();
    void slot_ReplyTimeOut();

private:
    void refuse();
    void recordReply(int status, int replySize);

    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
    QTimer m_timer;
    QString m_givenLink;
    HttpMonitorData m_monitor;
    qint64 m_startMs = 0;
    int m_timeoutMs = TimeoutMs;
};
