/*
 * Resolves one service link to the address it redirects to, with a single GET that never follows
 * redirects itself. GetThirdPartyRealLink() checks that the link is a web address, adds the
 * sign-on cookies for service origins and any extra CA certificates, then starts the reply and a
 * single-shot timer. The timer only aborts the reply, so every path that started a request ends in
 * slot_GetThirdPartyRealLinkFinish(). That slot records the exchange for the monitor log, lets
 * readRealLink() pick the answer, emits once and schedules its own deletion. A refused link skips
 * the network and answers from the event loop.
 */
#include "CHttpGetThirdPartyRealLink.h"

#include "CGlobalData.h"
#include "CHttpSession.h"
#include "CLogManger.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CUrlInfo.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace {

// Only this status yields a new address; a 301 or any other status hands the given link back.
const int RealLinkRedirectStatus = 302;

// Anything else would be handed to a local handler, not a browser.
bool realLinkIsWebAddress(const QUrl &url)
{
    // The host test turns away forms such as "http:foo", which have a web scheme but name no host.
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

CPassportLoginServer *realLinkPassport()
{
    const CGlobalData *data = CGlobalData::instance();
    return data ? data->getPassportLoginServer() : nullptr;
}

// The two cookies the service's link needs to know the user; sent even
// when empty, as the service expects both.
void realLinkAddSignOn(QNetworkRequest &request)
{
    const CPassportLoginServer *passport = realLinkPassport();
    const QString tgc = passport ? passport->getIMTGC() : QString();
    const QString remember = passport ? passport->getImIdsRMe() : QString();
    const QList<QNetworkCookie> cookies{ QNetworkCookie("IMTGC", tgc.toUtf8()),
                                         QNetworkCookie("im_ids_r_me", remember.toUtf8()) };
    request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
}

} // namespace

CHttpGetThirdPartyRealLink::CHttpGetThirdPartyRealLink(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    // One shot per request: the timeout slot aborts, and the abort's finished signal does the
    // rest.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CHttpGetThirdPartyRealLink::slot_ReplyTimeOut);
}

void CHttpGetThirdPartyRealLink::GetThirdPartyRealLink(const QString &url)
{
    m_givenLink = url;
    const QUrl link(url, QUrl::TolerantMode);
    // Links carry tokens in their queries: only the address part is logged.
    LOG_DEBUG << "GetThirdPartyRealLink oldUrl=" << CHttpSession::loggableUrl(link);
    if (!realLinkIsWebAddress(link)) {
        refuse();
        return;
    }

    QNetworkRequest request(link);
    // Manual redirects leave the 302's Location header for this class to read, instead of having
    // the network layer fetch the target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (CUrlInfo::isServiceOrigin(link))
        realLinkAddSignOn(request);
    const QList<QSslCertificate> extraCa = CHttpSession::extraCaCertificates();
    // The extra CAs are added to the defaults rather than replacing them, and only for https.
    if (!extraCa.isEmpty() && link.scheme() == QLatin1String("https")) {
        QSslConfiguration configuration = request.sslConfiguration();
        configuration.setCaCertificates(configuration.caCertificates() + extraCa);
        request.setSslConfiguration(configuration);
    }

    m_startMs = QDateTime::currentMSecsSinceEpoch();
    m_monitor.setBeginTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    m_monitor.setUrl(CHttpSession::loggableUrl(link));
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &CHttpGetThirdPartyRealLink::slot_GetThirdPartyRealLinkFinish);
    // Started after the reply exists, so a timeout always finds a reply to abort.
    m_timer.start(m_timeoutMs);
}

// A link that is no web address is not asked, and not handed back either:
// the caller opens what it gets, so it gets nothing.
void CHttpGetThirdPartyRealLink::refuse()
{
    LOG_INFO << "CHttpGetThirdPartyRealLink::GetThirdPartyRealLink ERROR,not a web address";
    // Queued so the answer reaches a caller that connects its slot after this call returns; the
    // object is deleted only after emitting.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit signal_GetThirdPartyRealLinkFinish(false, QString());
            deleteLater();
        },
        Qt::QueuedConnection);
}

void CHttpGetThirdPartyRealLink::slot_GetThirdPartyRealLinkFinish()
{
    m_timer.stop();
    QNetworkReply *reply = m_reply;
    // A late finished signal from a reply that is no longer the current one is ignored.
    if (!reply || sender() != reply)
        return;
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = reply->rawHeader("Location");
    // An aborted reply is closed; it has no body to count.
    recordReply(status, reply->isOpen() ? reply->readAll().size() : 0);
    reply->deleteLater();
    LOG_DEBUG << "slot_GetThirdPartyRealLinkFinish(),httpStatusCode=" << status
              << ", location=" << CHttpSession::loggableUrl(QUrl(QString::fromUtf8(location)));

    // The status 480 marks the user's sign-on as expired; the caller still gets its answer below.
    if (status == 480) {
        if (CPassportLoginServer *passport = realLinkPassport())
            passport->UserOverdue();
    }
    QString realLink;
    const bool success = readRealLink(status, m_givenLink, location, &realLink);
    if (status == RealLinkRedirectStatus && !success)
        LOG_INFO << "CHttpGetThirdPartyRealLink::slot_GetThirdPartyRealLinkFinish ERROR,target not a web address";
    // The deletion is deferred, so emitting afterwards still reaches receivers.
    deleteLater();
    emit signal_GetThirdPartyRealLinkFinish(success, realLink);
}

void CHttpGetThirdPartyRealLink::recordReply(int status, int replySize)
{
    const QString elapsed = QString::number(QDateTime::currentMSecsSinceEpoch() - m_startMs);
    // Both fields carry the elapsed milliseconds since the request went out, as text.
    m_monitor.setEndTime(elapsed);
    m_monitor.setLength(elapsed);
    m_monitor.setReplySize(replySize);
    m_monitor.setStatusCode(status);
    CMonitorLogApi::instance()->addHttpLog(m_monitor);
    emit signal_monitorRecord(m_monitor);
    m_monitor.clearError();
}

void CHttpGetThirdPartyRealLink::slot_ReplyTimeOut()
{
    m_timer.stop();
    // The abort finishes the reply, which answers with the link.
    if (m_reply)
        m_reply->abort();
}

bool CHttpGetThirdPartyRealLink::readRealLink(int status, const QString &givenLink, const QByteArray &location,
                                              QString *realLink)
{
    *realLink = givenLink;
    // For example, a 200 or an aborted reply (status 0) returns false with the link unchanged.
    if (status != RealLinkRedirectStatus)
        return false;
    const QString text = QString::fromUtf8(location).trimmed();
    if (text.isEmpty()) {
        // Nothing to open, and the caller opens nothing.
        realLink->clear();
        return true;
    }
    const QUrl target = QUrl(givenLink, QUrl::TolerantMode).resolved(QUrl(text, QUrl::TolerantMode));
    if (!realLinkIsWebAddress(target))
        return false;
    *realLink = target.toString(QUrl::FullyEncoded);
    return true;
}
