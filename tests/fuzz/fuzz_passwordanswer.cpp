// Feeds arbitrary answers of the password service through the password
// dialog's reader. The first byte picks the reply's network error, the
// second its HTTP status; the rest is the raw "code" header up to the first
// line feed and the body after it. Besides crashes and sanitizer reports it
// checks what the dialog relies on:
// - only a clean answer (a status, no network error, no "code" header other
//   than 0) may read as a change;
// - a reply without a status or with a broken connection reads as not
//   reached, never as a change;
// - every outcome but a change has a text to tell the user.
#include "CPasswordAnswerReader.h"
#include "FuzzCheck.h"

#include <QNetworkReply>

#include <iterator>

namespace {

using FuzzCheck::require;

const QNetworkReply::NetworkError FuzzPasswordErrors[] = {
    QNetworkReply::NoError,           QNetworkReply::ConnectionRefusedError, QNetworkReply::RemoteHostClosedError,
    QNetworkReply::HostNotFoundError, QNetworkReply::OperationCanceledError, QNetworkReply::ProxyConnectionRefusedError,
    QNetworkReply::ContentNotFoundError, QNetworkReply::InternalServerError, QNetworkReply::ProtocolUnknownError,
    QNetworkReply::UnknownContentError,
};
const int FuzzPasswordStatuses[] = { 200, 0, 204, 302, 404, 500 };

bool isNonZeroNumber(const QByteArray &header)
{
    bool isNumber = false;
    const long code = header.toLong(&isNumber, 10);
    return isNumber && code != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QNetworkReply::NetworkError error = FuzzPasswordErrors[data[0] % std::size(FuzzPasswordErrors)];
    const int status = FuzzPasswordStatuses[data[1] % std::size(FuzzPasswordStatuses)];
    const QByteArray rest(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    const int lineEnd = rest.indexOf('\n');
    const QByteArray header = lineEnd < 0 ? rest : rest.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : rest.mid(lineEnd + 1);

    const CPasswordAnswerReader::Outcome outcome = CPasswordAnswerReader::read(error, status, header, body);
    const QString text = QString::number(int(outcome));
    if (outcome == CPasswordAnswerReader::Changed)
        require(error == QNetworkReply::NoError && status != 0 && !isNonZeroNumber(header), "change read from a failed reply",
                text);
    const bool notReached = status == 0 || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied);
    require(notReached == (outcome == CPasswordAnswerReader::ConnectionFailed), "connection failure misread", text);
    const char *key = CPasswordAnswerReader::messageKey(outcome);
    require(key && (outcome == CPasswordAnswerReader::Changed) == (*key == '\0'), "outcome without a text", text);
    return 0;
}
