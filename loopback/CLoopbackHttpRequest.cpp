/*
 * Answers lookups on one recorded loopback request: headers and cookies by name, and form fields
 * decoded from the body or the query. fromLibrary fills method, path, query and headers. The
 * server appends the body or parts afterwards, so formFields sees a body only once that has
 * happened.
 */
#include "CLoopbackHttpRequest.h"

#include <httplib.h>

#include <QUrl>

namespace {

// Copies by explicit length, so zero bytes inside the text are kept.
QByteArray loopbackBytes(const std::string &text)
{
    return QByteArray(text.data(), int(text.size()));
}

} // namespace

QByteArray CLoopbackHttpRequest::header(const QByteArray &name) const
{
    for (const Header &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

QMap<QByteArray, QByteArray> CLoopbackHttpRequest::cookies() const
{
    QMap<QByteArray, QByteArray> found;
    for (const Header &header : headers) {
        if (header.first.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &pair : header.second.split(';')) {
            const int equals = pair.indexOf('=');
            // Pairs with no "=" or an empty name such as "=x" are dropped. A later cookie of the
            // same name replaces an earlier one in the map.
            if (equals > 0)
                found.insert(pair.left(equals).trimmed(), pair.mid(equals + 1).trimmed());
        }
    }
    return found;
}

QList<QPair<QString, QString>> CLoopbackHttpRequest::formFields() const
{
    // A non-empty body takes precedence, and the query is then ignored.
    const QByteArray form = body.isEmpty() ? query : body;
    QList<QPair<QString, QString>> fields;
    if (form.isEmpty())
        return fields;
    for (QByteArray pair : form.split('&')) {
        // "+" is a space only in form encoding, so it is turned before decoding.
        pair.replace('+', ' ');
        // A pair without "=" becomes a name with an empty value. "a=b=c" splits at the first "=",
        // giving "a" and "b=c".
        const int equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({ QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value) });
    }
    return fields;
}

QString CLoopbackHttpRequest::formValue(const QString &name) const
{
    for (const auto &field : formFields()) {
        if (field.first == name)
            return field.second;
    }
    return QString();
}

CLoopbackHttpRequest CLoopbackHttpRequest::fromLibrary(const httplib::Request &request)
{
    CLoopbackHttpRequest recorded;
    recorded.method = loopbackBytes(request.method);
    recorded.path = QString::fromStdString(request.path);
    // The query is cut from the target at its first "?", so "/x?a=1" records "a=1".
    const std::string::size_type queryStart = request.target.find('?');
    if (queryStart != std::string::npos)
        recorded.query = loopbackBytes(request.target.substr(queryStart + 1));
    for (const auto &header : request.headers)
        recorded.headers.append({ loopbackBytes(header.first), loopbackBytes(header.second) });
    return recorded;
}
