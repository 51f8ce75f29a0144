#include "CPasswordAnswerReader.h"

#include "CHttpApiCall.h"

#include <QtGlobal>

#include <jsoncpp/json/json.h>

namespace {

// Below this value QNetworkReply's errors are those of the connection
// itself and of proxies; from it on, the server did answer.
constexpr int CPasswordAnswerReader_firstAnswerError = QNetworkReply::ContentAccessDenied;

} // namespace

CPasswordAnswerReader::Outcome CPasswordAnswerReader::read(QNetworkReply::NetworkError networkError, int httpStatus,
                                                           const QByteArray &codeHeader, const QByteArray &body)
{
    // A time-out hands over an aborted reply without a status; a broken
    // connection may carry the status of headers that did arrive.
    if (httpStatus == 0
        || (networkError != QNetworkReply::NoError && networkError < CPasswordAnswerReader_firstAnswerError))
        return ConnectionFailed;
    bool isNumber = false;
    const long headerCode = codeHeader.toLong(&isNumber, 10);
    if (networkError != QNetworkReply::NoError || (isNumber && headerCode != 0))
        return ServiceFailed;
    return readBody(body);
}

CPasswordAnswerReader::Outcome CPasswordAnswerReader::read(QNetworkReply &reply, const QByteArray &body)
{
    return read(reply.error(), reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply.rawHeader("code"), body);
}

CPasswordAnswerReader::Outcome CPasswordAnswerReader::readBody(const QByteArray &body)
{
    Outcome outcome = ServiceFailed;
    CHttpApiCall::readJsonReply(body, [&outcome](const Json::Value &root) {
        const Json::Value &code = root["code"];
        // Only a whole number counts; a text or a fraction is no answer the
        // client understands.
        if (!code.isInt())
            return;
        switch (code.asInt()) {
        case 1: outcome = Changed; break;
        case -200: outcome = UserNotFound; break;
        case -300: outcome = WrongCurrentPassword; break;
        case -400: outcome = ServiceInnerError; break;
        default: break;
        }
    });
    return outcome;
}

const char *CPasswordAnswerReader::messageKey(Outcome outcome)
{
    switch (outcome) {
    case Changed: return "";
    case UserNotFound: return QT_TRANSLATE_NOOP("QObject", "userIsNotExist");
    case WrongCurrentPassword: return QT_TRANSLATE_NOOP("QObject", "originalPwdErrorAndInputAgain");
    case ServiceInnerError: return QT_TRANSLATE_NOOP("QObject", "asteriskServerInnerError");
    case ConnectionFailed: return QT_TRANSLATE_NOOP("QObject", "connectservererror");
    case ServiceFailed: break;
    }
    return QT_TRANSLATE_NOOP("QObject", "serverexception");
}

bool CPasswordAnswerReader::isFieldTip(Outcome outcome)
{
    return outcome == UserNotFound || outcome == WrongCurrentPassword || outcome == ServiceInnerError;
}
