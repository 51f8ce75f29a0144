#pragma once

#include <QString>

// The monitor record of one HTTP request. Request workers keep one, fill it
// while the request runs and hand a copy to CMonitorLogApi::addHttpLog.
class HttpMonitorData
{
public:
    // Every text empty except BeginTime, which holds the time of construction.
    HttpMonitorData();

    void setBeginTime(const QString &time) { m_beginTime = time; }
    void setUrl(const QString &url) { m_url = url; }
    void setStatusCode(int code) { m_statusCode = QString::number(code); }
    void setStatusCode(const QString &code) { m_statusCode = code; }
    // Callers store the duration in milliseconds here, the same as Length.
    void setEndTime(const QString &time) { m_endTime = time; }
    void setLength(const QString &milliseconds) { m_length = milliseconds; }
    void setReplySize(int bytes) { m_replySize = QString::number(bytes); }
    void setErrorString(const QString &text) { m_errorString = text; }
    void setErrorCode(const QString &code) { m_errorCode = code; }
    void setErrorCode(int code) { m_errorCode = QString::number(code); }
    void setRequestBody(const QString &body) { m_requestBody = body; }
    void setResCode(const QString &code) { m_resCode = code; }

    QString getBeginTime() const { return m_beginTime; }
    QString getUrl() const { return m_url; }
    QString getStatusCode() const { return m_statusCode; }
    QString getEndTime() const { return m_endTime; }
    QString getLength() const { return m_length; }
    QString getReplySize() const { return m_replySize; }
    QString getErrorString() const { return m_errorString; }
    QString getErrorCode() const { return m_errorCode; }
    QString getRequestBody() const { return m_requestBody; }
    QString getResCode() const { return m_resCode; }

    // Empties ErrorString and ErrorCode only, so a reused record does not
    // carry the last request's error into the next one.
    void clearError();

    // BeginTime, Url, an always empty third text, StatusCode, EndTime,
    // Length, ReplySize, ErrorString and ErrorCode joined with "|".
    // RequestBody and ResCode travel only in the error record.
    QString toText() const;

private:
    QString m_beginTime;
    QString m_url;
    QString m_reserved;
    QString m_statusCode;
    QString m_endTime;
    QString m_length;
    QString m_replySize;
    QString m_errorString;
    QString m_errorCode;
    QString m_requestBody;
    QString m_resCode;
};
