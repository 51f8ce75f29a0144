/*
 * Runs one HTTP exchange on a network manager taken from the shared session pool, optionally
 * waiting in the pool's queue for a place. send() copies the sign-on values into the shared cookie
 * jar, disables the network layer's redirect following and starts a per-hop timer. replyFinished()
 * copies updated sign-on cookies back to the passport, follows allowed 301/302 hops up to
 * MaxRedirectHops, and otherwise calls finishReply(), which frees the queue place before emitting
 * finished once. Timeouts and abort() go through abortReply(), so an aborted exchange still ends
 * in that one signal.
 */
#include "CHttpSession.h"

#include "CGlobalData.h"
#include "CHttpSessionPool.h"
#include "CLogManger.h"
#include "CPassportLoginServer.h"
#include "CUrlInfo.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSslConfiguration>

namespace {

const char SignOnAuthId[] = "imAuthId";
const char SignOnTgc[] = "IMTGC";
const char SignOnRemember[] = "im_ids_r_me";

// Shared by every session and by the link resolver; each read and write of the list below holds
// this mutex.
QMutex &extraCaMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<QSslCertificate> &extraCaList()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

CPassportLoginServer *passportServer()
{
    const CGlobalData *data = CGlobalData::instance();
    return data ? data->getPassportLoginServer() : nullptr;
}

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isSameOrigin(const QUrl &first, const QUrl &second)
{
    const int defaultPort = first.scheme() == QLatin1String("https") ? 443 : 80;
    return first.scheme() == second.scheme()
        && first.host().compare(second.host(), Qt::CaseInsensitive) == 0
        && first.port(defaultPort) == second.port(defaultPort);
}

} // namespace

CHttpSession::CHttpSession(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CHttpSession::slot_timeout);
}

CHttpSession::~CHttpSession()
{
    if (m_reply) {
        // The owner is gone: nobody will read this reply.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (!m_needQueue)
        return;
    // A running session that goes away still hands its place on, so the
    // sessions waiting behind it are not stranded.
    dequeue();
    if (CHttpSessionPool *pool = CHttpSessionPool::existing())
        pool->forget(this);
}

int CHttpSession::post(const QNetworkRequest &request, const QString &body)
{
    LOG_DEBUG << "CHttpSession::post().url=" << loggableUrl(request.url());
    m_request = request;
    m_body = body;
    m_isPost = true;
    m_rawHeaders.clear();
    // A queued session not yet running asks the pool for a place; while waiting or refused it only
    // keeps the request and body, and is posted again from the dequeue() of a session ahead of it.
    if (m_needQueue && !m_inRunningList) {
        // Posting again while waiting only changes what will be sent.
        CHttpSessionPool *pool = CHttpSessionPool::current();
        if (pool->isWaiting(this) || !pool->admit(this))
            return 0;
        m_inRunningList = true;
    }
    // Marks that this exchange owes the pool its place; dequeue() clears it so the place is handed
    // back at most once.
    m_owesRelease = m_needQueue;
    // Each new exchange starts with a full hop budget for redirects.
    m_redirectHops = 0;
    send(request, body, nullptr);
    return 0;
}

int CHttpSession::get(const QNetworkRequest &request)
{
    LOG_DEBUG << "CHttpSession::get().url=" << loggableUrl(request.url());
    m_request = request;
    m_body.clear();
    m_isPost = false;
    m_rawHeaders.clear();
    m_owesRelease = m_needQueue;
    m_redirectHops = 0;
    send(request, m_body, nullptr);
    return 0;
}

int CHttpSession::postWithRedirectRaw(const QNetworkRequest &request, const QString &body,
                                      const QMap<QByteArray, QByteArray> *rawHeaders)
{
    LOG_DEBUG << "CHttpSession::postWithRedirectRaw url " << loggableUrl(request.url());
    m_request = request;
    // Kept for redirect hops that resend the first request unchanged; followRedirect() passes them
    // to send() then.
    m_rawHeaders = rawHeaders ? *rawHeaders : QMap<QByteArray, QByteArray>();
    m_body = body;
    m_isPost = true;
    m_owesRelease = m_needQueue;
    m_redirectHops = 0;
    send(request, body, nullptr);
    return 0;
}

// The abort ends the exchange and hands back the queue place; the later forget and dequeue cover a
// session still waiting, and dequeue() does nothing if the place was already returned.
void CHttpSession::abort()
{
    if (m_reply)
        abortReply();
    m_timer.stop();
    if (CHttpSessionPool *pool = CHttpSessionPool::existing()) {
        if (pool->isWaiting(this))
            pool->forget(this);
    }
    dequeue();
}

void CHttpSession::setTimeout(int milliseconds)
{
    // Zero or negative values are ignored, keeping the previous timeout.
    if (milliseconds > 0)
        m_timeout = milliseconds;
}

bool CHttpSession::isWaiting() const
{
    const CHttpSessionPool *pool = CHttpSessionPool::existing();
    return pool && pool->isWaiting(this);
}

QNetworkAccessManager *CHttpSession::nextNetworkManager()
{
    return CHttpSessionPool::current()->nextManager();
}

QNetworkCookieJar *CHttpSession::sharedCookieJar()
{
    return CHttpSessionPool::current()->cookieJar();
}

void CHttpSession::setProxyForAll(const QNetworkProxy &proxy)
{
    if (CHttpSessionPool *pool = CHttpSessionPool::existing())
        pool->setProxy(proxy);
}

void CHttpSession::setExtraCaCertificates(const QList<QSslCertificate> &certificates)
{
    QMutexLocker locker(&extraCaMutex());
    extraCaList() = certificates;
}

QList<QSslCertificate> CHttpSession::extraCaCertificates()
{
    QMutexLocker locker(&extraCaMutex());
    return extraCaList();
}

bool CHttpSession::isAllowRedirect(QString url)
{
    // Every URL passes here; redirectKind() decides which hops are followed.
    Q_UNUSED(url)
    return true;
}

QString CHttpSession::loggableUrl(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

void CHttpSession::send(const QNetworkRequest &request, const QString &body,
                        const QMap<QByteArray, QByteArray> *rawHeaders)
{
    // The raw headers go on a copy, so m_request keeps only what the caller gave.
    QNetworkRequest outgoing = request;
    if (rawHeaders) {
        for (auto header = rawHeaders->cbegin(); header != rawHeaders->cend(); ++header)
            outgoing.setRawHeader(header.key(), header.value());
    }
    // Redirects are this class's to judge, never the network layer's.
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QList<QSslCertificate> extraCa = extraCaCertificates();
    if (!extraCa.isEmpty() && outgoing.url().scheme() == QLatin1String("https")) {
        QSslConfiguration configuration = outgoing.sslConfiguration();
        configuration.setCaCertificates(configuration.caCertificates() + extraCa);
        outgoing.setSslConfiguration(configuration);
    }
    putSignOnCookies();
    // Drops the previous hop's reply without its signals, so only the new reply can finish the
    // exchange.
    releaseReply();

    QNetworkAccessManager *manager = nextNetworkManager();
    m_reply = m_isPost ? manager->post(outgoing, body.toUtf8()) : manager->get(outgoing);
    connect(m_reply, &QNetworkReply::finished, this, &CHttpSession::replyFinished);
    connect(m_reply, &QNetworkReply::sslErrors, this, &CHttpSession::slot_sslErrors);
    m_isFinished = false;
    // Restarted on every hop, so each redirect gets the full timeout, not the remainder.
    m_timer.start(m_timeout);
}

void CHttpSession::putSignOnCookies()
{
    const CPassportLoginServer *passport = passportServer();
    if (!passport)
        return;
    QList<QNetworkCookie> cookies;
    const auto add = [&cookies](const char *name, const QString &value) {
        // Empty values are skipped here, so a blank value never overwrites the jar's cookie.
        if (!value.isEmpty())
            cookies.append(QNetworkCookie(QByteArray(name), value.toLatin1()));
    };
    add(SignOnAuthId, passport->getImAuthId());
    add(SignOnTgc, passport->getIMTGC());
    add(SignOnRemember, passport->getImIdsRMe());
    if (!cookies.isEmpty())
        sharedCookieJar()->setCookiesFromUrl(cookies, QUrl(CUrlInfo::getInternalPassportUrl()));
}

void CHttpSession::takeSignOnCookies(const QUrl &url)
{
    CPassportLoginServer *passport = passportServer();
    if (!passport)
        return;
    // Reads back whatever the reply's Set-Cookie headers left in the jar for that URL and copies
    // the three sign-on values to the passport.
    const QList<QNetworkCookie> cookies = sharedCookieJar()->cookiesForUrl(url);
    for (const QNetworkCookie &cookie : cookies) {
        const QString value = QString::fromLatin1(cookie.value());
        if (cookie.name() == SignOnAuthId)
            passport->setImAuthId(value);
        else if (cookie.name() == SignOnRemember)
            passport->setImIdsRMe(value);
        else if (cookie.name() == SignOnTgc)
            passport->setIMTGC(value);
    }
}

void CHttpSession::replyFinished()
{
    const auto *origin = qobject_cast<QNetworkReply *>(sender());
    // A null sender means a direct call; a reply other than the current one is a leftover and is
    // ignored.
    if (origin && origin != m_reply)
        return;
    m_isFinished = true;
    m_timer.stop();
    if (!m_reply)
        return;
    // Prevents a second finished signal from running this slot again for the same reply.
    disconnect(m_reply, &QNetworkReply::finished, this, &CHttpSession::replyFinished);

    // The service marks an expired sign-on with this header; the owner then gets
    // signal_userOverdue instead of finished.
    if (m_reply->rawHeader("passport.login.flag") == "true") {
        LOG_DEBUG << "HttpSession::replyFinished cookie expires, url is " << loggableUrl(m_request.url());
        if (CPassportLoginServer *passport = passportServer())
            emit passport->signal_UserOverdue();
        // The exchange ends here, without a reply for the owner: the reply
        // and the queue place are given back now rather than held forever.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        dequeue();
        emit signal_userOverdue();
        return;
    }

    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    takeSignOnCookies(m_reply->url());
    const QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // Only 301 and 302 with a usable target and no network error are considered; anything else
    // ends the exchange with the reply as it is.
    if ((status == 301 || status == 302) && target.isValid() && !target.isEmpty()
        && m_reply->error() == QNetworkReply::NoError) {
        const QUrl resolved = m_reply->url().resolved(target);
        if (isAllowRedirect(resolved.toString())) {
            const RedirectKind kind = redirectKind(m_reply->url(), resolved);
            if (kind != RedirectKind::None) {
                followRedirect(kind, resolved);
                return;
            }
        }
    }
    if (status != 302)
        LOG_DEBUG << "HttpSession::replyFinished status " << status << ", " << loggableUrl(m_request.url());
    finishReply();
}

CHttpSession::RedirectKind CHttpSession::redirectKind(const QUrl &from, const QUrl &target)
{
    const QString scheme = target.scheme().toLower();
    // The hop limit is checked first, so a redirect loop ends with the last 302 handed to the
    // owner.
    if (m_redirectHops >= MaxRedirectHops) {
        LOG_DEBUG << "HttpSession::replyFinished too many redirects, url " << loggableUrl(m_request.url());
        return RedirectKind::None;
    }
    if (!isWebScheme(scheme)) {
        LOG_DEBUG << "HttpSession::replyFinished redirect refused, scheme " << scheme;
        return RedirectKind::None;
    }
    // A downgrade from https to http is never followed, since the sign-on cookies would then
    // travel unencrypted.
    if (from.scheme() == QLatin1String("https") && scheme == QLatin1String("http")) {
        LOG_DEBUG << "HttpSession::replyFinished redirect refused, https to http " << loggableUrl(target);
        return RedirectKind::None;
    }
    // The first request goes out again unchanged only to its own origin; a
    // look-alike that merely quotes its URL gets a new request.
    const QString firstUrl = m_request.url().toString();
    if (target.toString().contains(firstUrl) && isSameOrigin(m_request.url(), target))
        return RedirectKind::SameRequest;
    return RedirectKind::NewRequest;
}

void CHttpSession::followRedirect(RedirectKind kind, const QUrl &target)
{
    ++m_redirectHops;
    LOG_DEBUG << "HttpSession::replyFinished redirect url " << loggableUrl(target);
    if (kind == RedirectKind::SameRequest) {
        send(m_request, m_body, &m_rawHeaders);
        return;
    }
    QNetworkRequest next(target);
    // The form content type is set on every new hop, including ones sent as GET.
    next.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // The body was meant for the first request's origin; elsewhere the hop
    // becomes a plain GET, as browsers do.
    if (!isSameOrigin(m_request.url(), target) && m_isPost) {
        m_isPost = false;
        send(next, QString(), nullptr);
        return;
    }
    send(next, m_body, nullptr);
}

void CHttpSession::slot_timeout()
{
    m_timer.stop();
    // The timer can fire after the reply has already finished; nothing is left to abort then.
    if (m_isFinished || !m_reply)
        return;
    LOG_DEBUG << "HttpSession::slot_timeout url " << loggableUrl(m_request.url());
    // Aborting hands the owner a failed reply (error OperationCanceledError)
    // instead of a body cut off at an arbitrary byte.
    abortReply();
}

void CHttpSession::abortReply()
{
    QNetworkReply *reply = m_reply;
    reply->abort();
    // Aborting reports the reply finished at once; should it not, the
    // exchange is finished here so the owner still hears of it once.
    if (m_reply == reply) {
        disconnect(reply, nullptr, this, nullptr);
        m_isFinished = true;
        finishReply();
    }
}

void CHttpSession::slot_sslErrors(const QList<QSslError> &listError)
{
    // Logged only: the reply then fails its handshake, and the owner sees
    // the network error. Trust is widened only through the extra CA list.
    for (const QSslError &error : listError)
        LOG_DEBUG << "ssl error=" << error.errorString();
}

void CHttpSession::releaseReply()
{
    if (!m_reply)
        return;
    // Disconnecting before the deferred delete keeps a late signal from this reply off the
    // session.
    disconnect(m_reply, nullptr, this, nullptr);
    m_reply->deleteLater();
    m_reply = nullptr;
}

void CHttpSession::finishReply()
{
    // The place goes back before the owner hears of the result, so a waiting session starts even
    // if the owner deletes this one in its slot.
    dequeue();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply)
        disconnect(reply, nullptr, this, nullptr);
    // The reply is disconnected and not deleted here; it is handed to the receivers of finished.
    emit finished(reply);
}

void CHttpSession::dequeue()
{
    // Sessions outside the queue, and those that already gave their place back, have nothing to
    // release.
    if (!m_needQueue || !m_owesRelease)
        return;
    m_owesRelease = false;
    m_inRunningList = false;
    CHttpSessionPool *pool = CHttpSessionPool::existing();
    CHttpSession *next = pool ? pool->release(this) : nullptr;
    if (next)
        next->post(next->m_request, next->m_body);
}
