#pragma once

#include "HttpRequestData.h"
#include "HttpResponseData.h"

#include <QObject>

class CHttpApiCall;
class CHttpCallData;
namespace Json {
class Value;
}

// The one request to the IM server that some uploads need once the storage
// holds the file: the object id of a permanent upload, the registration of
// a group's shared file, or the save into a cloud-disk folder. The transfer
// worker makes one per upload, without parent, and relays its result.
//
// Every path ends with exactly one signal_httpRequestFinished and the
// worker deleted later, an ended sign-on (status 480) included.
class CHttpFileFollowUp : public QObject
{
    Q_OBJECT

public:
    // The object-id query and the group share give up after this long.
    static const int ReplyTimeoutMs = 120000;

    // filePath goes into every failure result; it is empty for uploads.
    explicit CHttpFileFollowUp(const HttpRequestData &request, const QString &filePath = QString(),
                               QObject *parent = nullptr);

    CHttpApiCall *call() const { return m_call; }
    // Another time-out for the object-id query and the group share, for
    // tests; ReplyTimeoutMs until set.
    void setReplyTimeoutMs(int ms) { m_replyTimeoutMs = ms; }

    void queryObjectID(const QString &serverRequestId);
    void ShareMucFile(const QString &serverRequestId);
    void saveToCloud(const QString &serverRequestId);

signals:
    void signal_httpRequestFinished(const HttpResponseData &result);

private:
    CHttpCallData describe(const QString &name, const QString &url) const;
    void finish(HttpResponseData result);
    void fail(const QString &errorCode, const QString &errorMsg);

    void resolveObjectIdJson(const Json::Value &root);
    void objectIdFailed();
    void resolveShareJson(const Json::Value &root);
    void shareFailed(const QString &codeText);
    void resolveSaveToCloudReply(int code);
    void saveToCloudFailed();

    CHttpApiCall *m_call;
    HttpRequestData m_request;
    QString m_filePath;
    QString m_serverRequestId;
    int m_replyTimeoutMs = ReplyTimeoutMs;
};
