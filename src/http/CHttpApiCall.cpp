/*
 * Runs one API exchange from request to a single ending. send() stores the call description and
 * starts an attempt; then the session's finished signal, the timer or an overdue sign-on decides
 * the outcome. Every ending goes through end(), which fail() calls before running onFailure.
 * m_running is the guard shared by the three slots, so a signal that arrives after the exchange
 * has ended does nothing. Each attempt resets the kept reply and the start time, and retries go
 * back through sendRequest, counted in m_attempt against the call's attempts.
 */
#include "CHttpApiCall.h"

#include "CGlobalData.h"
#include "CHttpSession.h"
#include "CLogManger.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextCodec>

#include <jsoncpp/json/json.h>

#include <exception>
#include <memory>

namespace {

// A fixed error code and text, written into the monitor record on a timeout.
const int TimeoutErrorCode = 103;
const char TimeoutErrorText[] = "Http请求超时!";

CPassportLoginServer *apiPassport()
{
    // Without global data there is no passport holder, and the callers then skip that step.
    const CGlobalData *data = CGlobalData::instance();
    return data ? data->getPassportLoginServer() : nullptr;
}

} // namespace

CHttpApiCall::CHttpApiCall(QObject *worker)
    : QObject(worker)
    , m_session(nullptr)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CHttpApiCall::slot_timeout);
    // The default session is this object's child and goes with it.
    setSession(new CHttpSession(this));
}

void CHttpApiCall::setSession(CHttpSession *session)
{
    // Deleting the old session also drops its connections, so only the new session's signals reach
    // this object.
    delete m_session;
    m_session = session;
    m_session->setParent(this);
    connect(m_session, &CHttpSession::finished, this, &CHttpApiCall::slot_replyFinished);
    connect(m_session, &CHttpSession::signal_userOverdue, this, &CHttpApiCall::slot_userOverdue);
}

void CHttpApiCall::send(const CHttpCallData &call)
{
    if (call.url.isEmpty()) {
        LOG_WARN << call.name << " no address configured, nothing sent";
        failUnsent(call);
        return;
    }
    m_call = call;
    m_attempt = 0;
    // Only a positive value changes the time-out; 0 keeps the session's current one.
    if (call.sessionTimeoutMs > 0)
        m_session->setTimeout(call.sessionTimeoutMs);
    sendRequest();
}

void CHttpApiCall::failUnsent(const CHttpCallData &call)
{
    m_call = call;
    m_running = true;
    // The zero-delay timer runs after the caller's current code, so the caller can still connect.
    // If something ends the exchange first, the m_running check skips the failure.
    QTimer::singleShot(0, this, [this] {
        if (m_running)
            fail();
    });
}

void CHttpApiCall::sendRequest()
{
    // Attempts count from 1. With attempts = 3, sends 1, 2 and 3 go out; then repeat() returns
    // false and the call fails.
    ++m_attempt;
    QNetworkRequest request;
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setUrl(QUrl(m_call.url));
    for (const auto &header : m_call.rawHeaders)
        request.setRawHeader(header.first, header.second);
    const QString body = m_call.form.toString();

    // Cleared for each attempt, so lastReply never shows an earlier attempt's reply.
    m_reply = CHttpReplyData();
    m_startMs = QDateTime::currentMSecsSinceEpoch();
    m_monitor.setBeginTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    // Monitor records are uploaded: no query string (signatures travel
    // there) and no credential values.
    m_monitor.setUrl(CHttpSession::loggableUrl(request.url()));
    m_monitor.setRequestBody(m_call.form.toMonitorText());

    const CGlobalData *data = CGlobalData::instance();
    // The cookie is added only when the call asks for it and global data exists.
    const QNetworkRequest decorated = data && m_call.authCookie ? data->addAuthCookie(request) : request;
    m_running = true;
    if (m_call.isGet)
        m_session->get(decorated);
    else
        m_session->post(decorated, body);
    // The timer is restarted for each attempt, with the full timeoutMs.
    if (m_call.timeoutForm != CHttpCallData::NoTimer && m_call.timeoutMs > 0)
        m_timer.start(m_call.timeoutMs);
}

void CHttpApiCall::slot_replyFinished(QNetworkReply *pReply)
{
    // The reply is ours from here on, on every path.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(pReply, [](QNetworkReply *r) {
        if (r)
            r->deleteLater();
    });
    if (!m_running)
        return;
    m_timer.stop();
    const int status = effectiveStatus(pReply);
    const QByteArray body = pReply ? pReply->readAll() : QByteArray();
    keepReply(pReply, status, body);
    recordReply(pReply, status, body.size());
    // An answer's reader may add the service's refusal to the record, so
    // the record of an answer goes to the log after it has been read.
    const bool answered = status == 200;
    if (!answered)
        handToMonitor();
    // onReply sees the raw reply before the status is acted on.
    if (pReply && m_call.onReply)
        m_call.onReply(*pReply);
    dispatch(status, body);
    if (answered)
        handToMonitor();
}

void CHttpApiCall::setResultError(const QString &resCode, const QString &errorText)
{
    m_monitor.setResCode(resCode);
    m_monitor.setErrorString(errorText);
}

// A reply that broke off (a drop, an abort, the session's time-out) may
// still carry the 200 of its headers; its body is not whole, so it counts as
// no answer at all.
int CHttpApiCall::effectiveStatus(const QNetworkReply *reply)
{
    if (!reply)
        return 0;
    // A reply without a status attribute reads as 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // For example, a dropped connection after "200 OK" gives 0 and is treated as a failure.
    if (reply->error() != QNetworkReply::NoError && status >= 200 && status < 300)
        return 0;
    return status;
}

void CHttpApiCall::keepReply(const QNetworkReply *reply, int status, const QByteArray &body)
{
    m_reply = CHttpReplyData();
    m_reply.status = status;
    m_reply.body = body;
    if (!reply)
        return;
    m_reply.networkError = int(reply->error());
    m_reply.errorString = reply->errorString();
    // Error details and headers are kept only when there is a reply object.
    m_reply.headers = reply->rawHeaderPairs();
}

void CHttpApiCall::recordReply(const QNetworkReply *reply, int status, int replySize)
{
    const QString elapsed = QString::number(QDateTime::currentMSecsSinceEpoch() - m_startMs);
    // Both the end time and the length hold the elapsed milliseconds.
    m_monitor.setEndTime(elapsed);
    m_monitor.setLength(elapsed);
    m_monitor.setReplySize(replySize);
    m_monitor.setStatusCode(status);
    if (reply && reply->error() != QNetworkReply::NoError) {
        m_monitor.setErrorCode(int(reply->error()));
        m_monitor.setErrorString(reply->errorString());
    }
}

void CHttpApiCall::handToMonitor()
{
    CMonitorLogApi::instance()->addHttpLog(m_monitor);
    emit signal_monitorRecord(m_monitor);
    // The error is cleared so that a retry's record does not carry this attempt's error.
    m_monitor.clearError();
}

void CHttpApiCall::dispatch(int status, const QByteArray &body)
{
    if (status == 200) {
        readJson(body);
        return;
    }
    // 480 is checked before the 3xx range.
    if (status == 480) {
        if (CPassportLoginServer *passport = apiPassport())
            passport->UserOverdue();
        endSignOn();
        return;
    }
    // With onRedirect set, any 3xx ends normally, so the 302 refresh below runs only for calls
    // without onRedirect.
    if (status >= 300 && status < 400 && m_call.onRedirect) {
        m_call.onRedirect();
        end();
        return;
    }
    if (status == 302 && m_call.refreshOn302) {
        if (CPassportLoginServer *passport = apiPassport())
            passport->ManualRefreshAuthID();
    }
    if (m_call.failureLine.isEmpty())
        LOG_INFO << m_call.name << " ERROR,request failed,statusCode=" << status;
    else
        LOG_INFO << m_call.failureLine << status;
    // For example, with 404 among finalStatuses, a 404 fails at once, while a 500 is sent again
    // until the attempts run out.
    if (m_call.repeatFailedStatus && !m_call.finalStatuses.contains(status) && repeat())
        return;
    fail();
}

// Sends the request once more when the call allows another attempt.
bool CHttpApiCall::repeat()
{
    if (m_attempt >= m_call.attempts)
        return false;
    sendRequest();
    return true;
}

bool CHttpApiCall::readJsonReply(const QByteArray &body, const std::function<void(const Json::Value &)> &reader,
                                 QString *problem, bool arrayRoot)
{
    // Passing the body through the UTF-8 codec turns invalid byte sequences into replacement
    // characters before jsoncpp sees them.
    const QByteArray text = QTextCodec::codecForName("UTF8")->toUnicode(body).toUtf8();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const bool parsed = parser->parse(text.constData(), text.constData() + text.size(), &root, &errors);
    // For example, an array root fails a call that expects an object, and the other way round.
    if (!parsed || (arrayRoot ? !root.isArray() : !root.isObject())) {
        if (problem)
            *problem = QStringLiteral("json解析失败,");
        return false;
    }
    try {
        // A call without a reader succeeds on any well-formed root.
        if (reader)
            reader(root);
    } catch (const std::exception &error) {
        // A value of another type than the reply table expects: the reply is
        // not what the operation understands.
        if (problem)
            *problem = QStringLiteral("json类型错误,") + QString::fromUtf8(error.what());
        return false;
    }
    return true;
}

void CHttpApiCall::readJson(const QByteArray &body)
{
    // The log names the reader when one is named, otherwise the call.
    const QString readerName = m_call.readerName.isEmpty() ? m_call.name : m_call.readerName;
    QString problem;
    if (!readJsonReply(body, m_call.onJson, &problem, m_call.arrayRoot)) {
        LOG_INFO << readerName << " Error," << problem;
        fail();
        return;
    }
    end();
}

void CHttpApiCall::slot_timeout()
{
    if (!m_running)
        return;
    m_timer.stop();
    switch (m_call.timeoutForm) {
    case CHttpCallData::NoTimer:
        return;
    case CHttpCallData::AbortTimeout:
        // The reply slot reports the failure, with status 0.
        m_session->abort();
        return;
    case CHttpCallData::RetryTimeout:
    case CHttpCallData::ReportingTimeout:
        reportTimeout();
        break;
    case CHttpCallData::BareTimeout:
        break;
    }
    // The attempt is given up: its reply must not come back to this call.
    m_running = false;
    m_session->abort();
    // m_running is set back so that repeat() can go on with the exchange; otherwise fail() clears
    // it again through end().
    m_running = true;
    // Only RetryTimeout tries again. ReportingTimeout fails after its record and log line, and
    // BareTimeout fails with neither.
    if (m_call.timeoutForm == CHttpCallData::RetryTimeout && repeat())
        return;
    fail();
}

void CHttpApiCall::reportTimeout()
{
    m_monitor.setErrorCode(TimeoutErrorCode);
    m_monitor.setErrorString(QString::fromUtf8(TimeoutErrorText));
    // The timeout's record is handed on here, because the reply slot ignores the aborted reply.
    handToMonitor();
    if (m_call.timeoutLine.isEmpty())
        LOG_INFO << m_call.name << "(),request timed out";
    else
        LOG_INFO << m_call.timeoutLine;
}

void CHttpApiCall::slot_userOverdue()
{
    if (!m_running)
        return;
    // The sign-on has ended: as with a 480, the caller gets no result, but
    // the worker does not linger.
    m_timer.stop();
    endSignOn();
}

void CHttpApiCall::endSignOn()
{
    // The call chooses whether an ended sign-on reaches the caller as a failure or ends silently.
    if (m_call.failOnSignOnEnd)
        fail();
    else
        end();
}

void CHttpApiCall::fail()
{
    // The callback is taken before end(), and run after m_running is already false, so a send()
    // from inside it starts a fresh exchange.
    const auto onFailure = m_call.onFailure;
    end();
    if (onFailure)
        onFailure();
}

void CHttpApiCall::end()
{
    m_running = false;
    m_timer.stop();
    // With endsWorker, the parent worker is deleted, and this object with it as its child;
    // otherwise only this object goes.
    QObject *worker = parent() && m_call.endsWorker ? parent() : this;
    worker->deleteLater();
    // deleteLater only takes effect in the event loop, so this object still exists when the signal
    // is emitted.
    emit signal_ended();
}
