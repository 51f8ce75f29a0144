#pragma once

#include "CLoopbackHttpRequest.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace httplib {
class Server;
struct Response;
}

// An HTTP server on 127.0.0.1 only, running on threads of its own inside
// the process: the tests' fake service and the stand-in service are built
// on it. Every method on every path reaches one handler, with the body
// already read (of any size; multipart bodies by part).
class CLoopbackHttpServer
{
public:
    // Runs on one of the server's threads. The library's request is there
    // for what the record leaves out (ranges, see answerObject).
    using Handler = std::function<void(const CLoopbackHttpRequest &request, const httplib::Request &raw,
                                       httplib::Response &response)>;

    explicit CLoopbackHttpServer(Handler handler);
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer &) = delete;
    CLoopbackHttpServer &operator=(const CLoopbackHttpServer &) = delete;

    // Every reply closes its connection unless keep-alive is switched on
    // before start; then an idle connection may hold stop up to a second.
    void setKeepAlive(bool enabled);
    // Every held reply keeps a thread; the default suits a few at once.
    void setThreadCount(int count);
    // A server of the caller's making (a TLS one) in place of the plain one;
    // given before start.
    void setServer(std::unique_ptr<httplib::Server> server);

    // Binds 127.0.0.1 at the port (0: any free one) and serves; false with
    // errorString() when the port cannot be had. A port that another
    // process listens on is refused, never shared.
    bool start(quint16 port = 0);
    QString errorString() const;
    // Stops listening and joins the server's thread.
    void stop();
    bool isRunning() const;
    quint16 port() const;

    // A whole answer: status, body and its type, further headers.
    static void answer(httplib::Response &response, int status, const QByteArray &body,
                       const QByteArray &contentType, const QList<CLoopbackHttpRequest::Header> &headers = {});
    // A stored object as object storage serves a GET: whole with 200, or
    // for a "bytes=first-[last]" Range when ranges are honoured, that part
    // with 206 and Content-Range (416 beyond its end).
    static void answerObject(const httplib::Request &request, httplib::Response &response, const QByteArray &object,
                             bool honourRange = true);

private:
    class Private;
    std::unique_ptr<Private> d;
};
