#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Sends one monitor body to one address and reports once whether the
// monitoring host took it (status 200, whatever the body says). It has its
// own network manager: no sign-on cookies, no shared connection pool. Made
// for a single upload; it deletes itself when the upload has ended.
class HttpMonitorLog : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 10000;

    explicit HttpMonitorLog(QObject *parent = nullptr);
    ~HttpMonitorLog() override;

    // Call before upload.
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }

    // Posts body (Latin-1; it is ASCII after encoding) as a form to url.
    // Not asynchronous: returns only once the result has been signalled,
    // running a local event loop meanwhile.
    void upload(const QString &url, const QString &body, const QString &sign, bool asynchronous);

signals:
    void signal_uploadFinished(bool bSuccess, QString strSign);

private slots:
    void slot_uploadFinished();
    void slot_uploadTimeout();

private:
    void report(bool success);

    QNetworkAccessManager *m_networkManager;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_timer;
    QString m_sign;
    int m_timeoutMs = DefaultTimeoutMs;
    bool m_reported = false;
};
