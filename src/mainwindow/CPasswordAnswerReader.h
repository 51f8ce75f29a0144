#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

// Reads the password service's answer to a change request: the reply's
// network error and HTTP status, its raw "code" header and its JSON body.
// Only a clean answer whose body says code 1 means the password changed;
// every other answer is a failure the user is told of, so no one believes a
// change happened that did not.
class CPasswordAnswerReader
{
public:
    enum Outcome {
        // Body code 1: the service took the new password.
        Changed,
        // Body codes -200, -300 and -400: shown under the current password.
        UserNotFound,
        WrongCurrentPassword,
        ServiceInnerError,
        // No whole answer came: the server was not reached, the connection
        // broke off or the request timed out.
        ConnectionFailed,
        // The service answered, but not with a change: an HTTP error, a
        // "code" header, a body that is not JSON or any other body code.
        ServiceFailed,
    };

    static Outcome read(QNetworkReply::NetworkError networkError, int httpStatus, const QByteArray &codeHeader,
                        const QByteArray &body);
    // The reply's parts, read off the reply.
    static Outcome read(QNetworkReply &reply, const QByteArray &body);

    // The translation key (context "QObject") of the text that tells the
    // user; an empty key for Changed.
    static const char *messageKey(Outcome outcome);
    // Whether the outcome's text goes to the tip under the current password
    // rather than into a message box.
    static bool isFieldTip(Outcome outcome);

private:
    static Outcome readBody(const QByteArray &body);
};
