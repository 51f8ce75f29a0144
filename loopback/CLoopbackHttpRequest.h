#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace httplib {
struct Request;
}

// One request as a loopback server received it, in Qt's types: what the
// tests' fake service records and what the stand-in service answers from.
class CLoopbackHttpRequest
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    // One part of a multipart/form-data body.
    struct Part
    {
        QByteArray name;
        QByteArray fileName;
        QByteArray contentType;
        QByteArray content;
    };

    QByteArray method;
    QString path;
    // The query string without "?", as sent.
    QByteArray query;
    QList<Header> headers;
    // The body as sent, of any size; a multipart body is recorded by part
    // instead and leaves this empty.
    QByteArray body;
    QList<Part> parts;

    // The first header of that name, compared case-insensitively.
    QByteArray header(const QByteArray &name) const;
    // The cookies of the Cookie headers, name to value.
    QMap<QByteArray, QByteArray> cookies() const;
    // The pairs of a form-encoded body (or of the query for a body-less
    // request), percent-decoded, in the order sent.
    QList<QPair<QString, QString>> formFields() const;
    // The first form field of that name; a null text when absent.
    QString formValue(const QString &name) const;

    // Method, path, query and headers of the library's request; the body is
    // read by the server, which holds the content reader.
    static CLoopbackHttpRequest fromLibrary(const httplib::Request &request);
};
