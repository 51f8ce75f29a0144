#pragma once

#include <QList>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkProxy;
class QNetworkReply;

// One HTTP exchange at a time for the object that owns it: a form POST or a
// GET through the calling thread's pool of network managers, with the
// single-sign-on cookies put into the pool's shared jar before each send and
// read back after each reply, redirects followed within safe bounds (at
// most 10 hops, never from https to http or to another scheme, a POST body
// never to another origin), a time-out, and an optional admission queue. The reply goes to the owner
// through finished(); judging it is the owner's business.
//
// Every exchange ends exactly once: finished() with the reply (a time-out
// hands over an aborted reply, status 0), or signal_userOverdue() when the
// server says the sign-on has expired. Either way the queue place is given
// back once. A session belongs to the thread that created it.
class CHttpSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr int MaxRedirectHops = 10;

    explicit CHttpSession(QObject *parent = nullptr);
    ~CHttpSession() override;

    int post(const QNetworkRequest &request, const QString &body);
    int get(const QNetworkRequest &request);
    int postWithRedirectRaw(const QNetworkRequest &request, const QString &body,
                            const QMap<QByteArray, QByteArray> *rawHeaders);
    void abort();

    // Values of 0 or less leave the time-out as it is.
    void setTimeout(int milliseconds);
    int getTimeout() const { return m_timeout; }
    void setNeedQueue(bool needQueue) { m_needQueue = needQueue; }
    bool isNeedQueue() const { return m_needQueue; }
    bool isWaiting() const;

    // The calling thread's pool: the managers in turn, and their shared jar.
    static QNetworkAccessManager *nextNetworkManager();
    static QNetworkCookieJar *sharedCookieJar();
    // Applies to the managers the calling thread's pool holds now; before
    // the first request there are none.
    static void setProxyForAll(const QNetworkProxy &proxy);
    // Certificate authorities trusted beside the system's, for every
    // request and redirect of every session; none unless set.
    static void setExtraCaCertificates(const QList<QSslCertificate> &certificates);
    static QList<QSslCertificate> extraCaCertificates();

    // May a 301 or 302 target be followed; the safety rules apply on top.
    virtual bool isAllowRedirect(QString url);

    // A URL as it may appear in a log: no query, no user information.
    static QString loggableUrl(const QUrl &url);

public slots:
    void setResourceType(short nResourceType) { m_resourceType = nResourceType; }
    short getResourceType() const { return m_resourceType; }

signals:
    // The owner owns the reply from here on and deletes it later.
    void finished(QNetworkReply *pReply);
    // The server ended the sign-on; the exchange is over without a reply.
    void signal_userOverdue();

private slots:
    void replyFinished();
    void slot_timeout();
    void slot_sslErrors(const QList<QSslError> &listError);

private:
    enum class RedirectKind { None, SameRequest, NewRequest };

    void send(const QNetworkRequest &request, const QString &body,
              const QMap<QByteArray, QByteArray> *rawHeaders);
    void putSignOnCookies();
    void takeSignOnCookies(const QUrl &url);
    RedirectKind redirectKind(const QUrl &from, const QUrl &target);
    void followRedirect(RedirectKind kind, const QUrl &target);
    void releaseReply();
    void abortReply();
    void finishReply();
    void dequeue();

    QNetworkReply *m_reply = nullptr;
    QNetworkRequest m_request;
    QMap<QByteArray, QByteArray> m_rawHeaders;
    QString m_body;
    bool m_isPost = true;
    QTimer m_timer;
    int m_timeout = DefaultTimeoutMs;
    bool m_isFinished = false;
    bool m_needQueue = false;
    bool m_inRunningList = false;
    // Whether this exchange still owes the queue its release.
    bool m_owesRelease = false;
    short m_resourceType = 0;
    int m_redirectHops = 0;
};
