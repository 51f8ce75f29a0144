#pragma once

#include "CLoopbackHttpRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// A real HTTP server on 127.0.0.1 for tests (a CLoopbackHttpServer), running
// on its own threads inside the test process. Answers come from canned replies per path (status, body,
// content type, extra headers, an optional delay); every request is
// recorded for assertions. Picks a free port on start and stops cleanly,
// waking any reply that is still being delayed.
//
//     CTestHttpServer server;
//     QVERIFY(server.start());
//     server.setReply("/api", CTestHttpServer::Reply::json(R"({"code":0})"));
//     ... point the client at server.url("/api") ...
//     QVERIFY(server.waitForRequests(1));
//     QCOMPARE(server.requests("/api").first().body, QByteArray("a=1"));
class CTestHttpServer
{
public:
    using Header = CLoopbackHttpRequest::Header;

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        QList<Header> headers;
        // Milliseconds to wait before answering; a value beyond the client's
        // time-out makes a server that never answers in time.
        int delayMs = 0;
        // When not negative and shorter than the body: the headers announce
        // the whole body, but only its first cutAfter bytes are sent before
        // the connection drops, a transfer that breaks off mid-body.
        int cutAfter = -1;
        // When not negative and shorter than the body: the first stallAfter
        // bytes are sent, then the server holds the connection open without
        // sending more until it stops or releaseStalls() is called.
        int stallAfter = -1;
        // The status line and headers are sent, announcing the body, and the
        // connection closes before any byte of it.
        bool drop = false;
        // When above the body's size: the body is sent whole in chunked
        // encoding while a Content-Length header announces this many bytes,
        // so the reply ends short of its length with no transport error, as
        // a proxy that rewrites the body can make it.
        int announced = -1;

        static Reply text(const QByteArray &body, int status = 200);
        static Reply json(const QByteArray &body, int status = 200);
        static Reply redirect(const QByteArray &location, int status = 302);
        static Reply delayed(int delayMs, int status = 200);
        static Reply cut(const QByteArray &body, int cutAfter);
        static Reply stalled(const QByteArray &body, int stallAfter);
        static Reply dropped();
        static Reply endingShort(const QByteArray &body, int announced);
        // The reply with one more header; for chaining.
        Reply withHeader(const QByteArray &name, const QByteArray &value) const;
    };

    // What the server received: method, path, query, headers, body and
    // parts, with readers of the form fields and cookies.
    using Request = CLoopbackHttpRequest;
    using Part = CLoopbackHttpRequest::Part;

    // Computes the reply on the server thread; it must not touch objects of
    // the test thread without its own locking.
    using Handler = std::function<Reply(const Request &)>;

    CTestHttpServer();
    ~CTestHttpServer();
    CTestHttpServer(const CTestHttpServer &) = delete;
    CTestHttpServer &operator=(const CTestHttpServer &) = delete;

    // Every reply closes its connection unless keep-alive is switched on
    // before start; then an idle connection may hold stop up to a second.
    void setKeepAlive(bool enabled);
    // Serves HTTPS, switched on before start, with a self-signed certificate
    // made for this server, valid for 127.0.0.1 and localhost. No client
    // trusts it unless told to (certificatePem).
    void setTls(bool enabled);
    // The server's certificate in PEM once started with TLS; empty otherwise.
    QByteArray certificatePem() const;
    // Binds a free port on 127.0.0.1 and starts serving; false when that fails.
    bool start();
    // Wakes delayed replies, stops listening and joins the server thread.
    void stop();
    bool isRunning() const;

    quint16 port() const;
    // "http://127.0.0.1:<port>" (https with TLS) and that followed by path.
    QString baseUrl() const;
    QString url(const QString &path) const;

    // The reply for every request to path (any method), until replaced.
    void setReply(const QString &path, const Reply &reply);
    // One-off replies for path, used in order before the lasting one.
    void queueReply(const QString &path, const Reply &reply);
    void setHandler(const QString &path, const Handler &handler);
    // For paths without a reply of their own; 404 with an empty body unless set.
    void setDefaultReply(const Reply &reply);
    void clearReplies();
    // Lets every delayed reply answer now and every stalled reply go on
    // with the rest of its body.
    void releaseStalls();

    // Object storage below the path prefix: a PUT stores its body under its
    // path and a multipart POST its first file part, each answered with
    // {"Key":"<path>"}; a GET of a stored path answers with its bytes, and
    // with 206 and Content-Range for a Range request unless ranges are
    // ignored, then it sends the whole object with 200.
    void addStorage(const QString &pathPrefix);
    void setStorageIgnoresRange(bool ignore);
    void putStoredObject(const QString &path, const QByteArray &content);
    QByteArray storedObject(const QString &path) const;
    bool hasStoredObject(const QString &path) const;

    QList<Request> requests() const;
    QList<Request> requests(const QString &path) const;
    int requestCount() const;
    int requestCount(const QString &path) const;
    void clearRequests();
    // Processes Qt events until at least count requests (to path, when given)
    // have arrived or the time is up.
    bool waitForRequests(int count, int timeoutMs = 5000) const;
    bool waitForRequests(const QString &path, int count, int timeoutMs = 5000) const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
