/*
 * Posts one form-encoded monitor body and turns its end, either the reply finishing or the
 * single-shot timer running out, into one signal_uploadFinished. Both paths meet in report(),
 * whose m_reported flag lets only the first through; it stops the timer, emits, and schedules the
 * reply and this object for deletion. In blocking mode upload() runs a local event loop that the
 * signal quits.
 */
#include "HttpMonitorLog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

HttpMonitorLog::HttpMonitorLog(QObject *parent)
    : QObject(parent)
    , m_networkManager(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HttpMonitorLog::slot_uploadTimeout);
}

HttpMonitorLog::~HttpMonitorLog() = default;

void HttpMonitorLog::upload(const QString &url, const QString &body, const QString &sign,
                            bool asynchronous)
{
    m_sign = sign;
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    m_reply = m_networkManager->post(request, body.toLatin1());
    connect(m_reply.data(), &QNetworkReply::finished, this, &HttpMonitorLog::slot_uploadFinished);
    m_timer->start(m_timeoutMs);

    // Once m_reported is set the signal has already gone out, and a loop started now would never
    // be quit.
    if (asynchronous || m_reported)
        return;
    QEventLoop loop;
    connect(this, &HttpMonitorLog::signal_uploadFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

void HttpMonitorLog::slot_uploadFinished()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    report(status.isValid() && status.toInt() == 200);
}

void HttpMonitorLog::slot_uploadTimeout()
{
    // The aborted reply still emits finished; it must not report a second time.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    report(false);
}

void HttpMonitorLog::report(bool success)
{
    if (m_reported)
        return;
    m_reported = true;
    m_timer->stop();
    emit signal_uploadFinished(success, m_sign);
    if (m_reply)
        m_reply->deleteLater();
    // deleteLater takes effect only when control returns to an event loop, so a blocking upload()
    // still returns on a live object.
    deleteLater();
}
