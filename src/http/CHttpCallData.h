#pragma once

#include "CHttpFormBody.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QNetworkReply;

namespace Json {
class Value;
}

// One API call as a worker describes it to CHttpApiCall: where it goes,
// what it sends, how long it may take, and the two ends of its reply table.
class CHttpCallData
{
public:
    // What the worker's own timer does when it fires first.
    enum TimeoutForm {
        // No timer: the session's time-out ends the exchange.
        NoTimer,
        // Monitor record with error 103, failure result, log line.
        ReportingTimeout,
        // Failure result only.
        BareTimeout,
        // The exchange is aborted and reaches the reply table as status 0.
        AbortTimeout,
        // Reported as the reporting time-out, then sent again while
        // attempts remain; the last one ends with the failure result.
        RetryTimeout
    };
    static constexpr int MaxRetries = 3;

    // "Class::slot_operationFinished": the name the log lines carry.
    QString name;
    // The JSON reader's name for its log line; name when empty.
    QString readerName;
    // The INFO line of a failing status, which the status follows; a
    // generic line after name when empty.
    QString failureLine;
    // The INFO line of the reporting time-out; a generic one when empty.
    QString timeoutLine;
    QString url;
    CHttpFormBody form;
    bool isGet = false;
    // Raw headers set on the request after the form content type, which one
    // of them may replace (a charset, a client name the service expects).
    QList<QPair<QByteArray, QByteArray>> rawHeaders;
    int timeoutMs = 0;
    TimeoutForm timeoutForm = NoTimer;
    // Whether a 302 from the API is logged through the sign-on holder first.
    bool refreshOn302 = false;
    // A session time-out other than the session's default; 0 keeps it.
    int sessionTimeoutMs = 0;
    // How often the request may be sent in all; the retrying time-out and
    // the repeated failing statuses count together.
    int attempts = 1 + MaxRetries;
    // A failing status (neither 200 nor 480, no answer included) sends the
    // request again while attempts remain. Only for requests that change
    // nothing on the server: a repeated write may land twice.
    bool repeatFailedStatus = false;

    // Status 200 with a JSON object: read it and emit the result. Reading
    // comes first and emitting last, because a value of the wrong type
    // throws out of the reader and turns the call into a failure.
    std::function<void(const Json::Value &root)> onJson;
    // Every other outcome that owes the caller a result.
    std::function<void()> onFailure;
    // A 3xx answer that the session did not follow (the signed storage URL
    // of a download), its target to be read from lastReply(). Without this
    // handler a 3xx is a failure like any other status.
    std::function<void()> onRedirect;
    // Sees every reply before it is judged, for a worker whose table also
    // reads the status, the error text or response headers.
    std::function<void(const QNetworkReply &reply)> onReply;

    // A step of a worker that goes on after it: the end of this call frees
    // the call alone, and the worker decides when it is done.
    bool endsWorker = true;
    // An ended sign-on (480, or the session's flag) still owes the caller
    // its failure, for callers that wait on a transfer.
    bool failOnSignOnEnd = false;
};
