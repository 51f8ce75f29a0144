#include "CTestHttpServer.h"

#include "CLoopbackHttpServer.h"

#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QMap>
#include <QQueue>
#include <QStringList>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Copies by size so that bodies holding zero bytes are not cut at the first one.
std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

struct X509Deleter
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};

struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

using CertificatePtr = std::unique_ptr<X509, X509Deleter>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// A self-signed certificate for the loopback names, valid from an hour ago
// for a day; null when OpenSSL fails.
CertificatePtr makeCertificate(EVP_PKEY *key)
{
    // On any failure the unique_ptr frees the half-built certificate as it returns.
    CertificatePtr certificate(X509_new());
    if (!certificate)
        return nullptr;
    X509 *cert = certificate.get();
    // The version field counts from zero, so 2 makes an X.509 v3 certificate, which the
    // subject-alt-name extension needs.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1,
                               -1, 0);
    // The issuer is the subject itself, which makes the certificate self-signed; X509_sign below
    // signs with the same key.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION *names =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (!names)
        return nullptr;
    X509_add_ext(cert, names, -1);
    X509_EXTENSION_free(names);
    if (X509_sign(cert, key, EVP_sha256()) <= 0)
        return nullptr;
    return certificate;
}

QByteArray toPem(X509 *certificate)
{
    BIO *out = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(out, certificate);
    char *data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    // The data pointer lives inside the BIO, so the bytes are copied before BIO_free.
    const QByteArray pem(data, int(size));
    BIO_free(out);
    return pem;
}

} // namespace

// Server state shared between the test thread and the server's worker threads; all fields below
// mutex are read or written only under it.
class CTestHttpServer::Private
{
public:
    // Every held reply (a delay, a stall) keeps a thread; tests hold a few
    // dozen at once.
    static constexpr int ThreadCount = 64;

    void serve(const Request &recorded, const httplib::Request &request, httplib::Response &response);
    Reply replyFor(const Request &request);
    void delay(int milliseconds);
    // Waits for a release later than the generation the reply began under.
    void waitForRelease(int generation);
    int currentGeneration();
    bool isStoragePath(const QString &path) const;
    void serveStorage(const Request &recorded, const httplib::Request &request, httplib::Response &response);
    void sendBody(const Reply &reply, httplib::Response &response);

    // The TLS server for a TLS start, or null for a plain one; false when
    // it cannot be made.
    bool makeTlsServer(std::unique_ptr<httplib::Server> &server);

    std::unique_ptr<CLoopbackHttpServer> server;
    // keepAlive and tls are read only in start(), so they must be set before it.
    bool keepAlive = false;
    bool tls = false;
    // Filled by a TLS start, and empty after a plain one.
    QByteArray certificatePem;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    QMap<QString, Reply> replies;
    // Per-path replies consumed one per request, ahead of the fixed reply for that path.
    QMap<QString, QQueue<Reply>> queuedReplies;
    // A handler takes precedence over every stored reply and over storage.
    QMap<QString, Handler> handlers;
    Reply defaultReply = Reply::text(QByteArray(), 404);
    QList<Request> requests;
    // Bumped by releaseStalls(). A waiting reply compares it with the value it saw when it began,
    // so every reply waiting at that moment is let go.
    int releaseGeneration = 0;
    QStringList storagePrefixes;
    bool storageIgnoresRange = false;
    QMap<QString, QByteArray> storedObjects;
};

// The request is recorded before anything else, so storage and handler requests show up in
// requests() as well. A storage prefix is served only when the path has no handler, no fixed reply
// and no queued reply left, so a test can override single storage paths.
void CTestHttpServer::Private::serve(const Request &recorded, const httplib::Request &request,
                                     httplib::Response &response)
{
    Reply reply;
    Handler handler;
    bool storage = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.append(recorded);
        handler = handlers.value(recorded.path);
        storage = !handler && isStoragePath(recorded.path) && !replies.contains(recorded.path)
            && queuedReplies.value(recorded.path).isEmpty();
        if (!storage)
            reply = replyFor(recorded);
    }
    if (storage) {
        serveStorage(recorded, request, response);
        return;
    }
    // A handler runs outside the lock so that it may use the server's getters.
    if (handler)
        reply = handler(recorded);
    // The delay applies to handler replies too, and is cut short by releaseStalls() or stop().
    delay(reply.delayMs);

    response.status = reply.status;
    for (const Header &header : qAsConst(reply.headers))
        response.set_header(toStd(header.first).c_str(), toStd(header.second));
    sendBody(reply, response);
}

// Picks at most one failure mode, checked in this order: drop, stall, short ending, cut, else the
// whole body.
void CTestHttpServer::Private::sendBody(const Reply &reply, httplib::Response &response)
{
    const std::string body = toStd(reply.body);
    const std::string type = toStd(reply.contentType);
    if (reply.drop) {
        // A length is announced, so the client waits for bytes that never come.
        response.set_content_provider(std::max<size_t>(body.size(), 1), type.c_str(),
                                      [](size_t, size_t, httplib::DataSink &) { return false; });
        return;
    }
    if (reply.stallAfter >= 0 && reply.stallAfter < reply.body.size()) {
        const size_t sent = size_t(reply.stallAfter);
        // Taken now, not when the stall point is reached: a release that
        // comes while the first part is still on its way must not be lost.
        const int generation = currentGeneration();
        response.set_content_provider(body.size(), type.c_str(),
                                      [this, body, sent, generation](size_t offset, size_t, httplib::DataSink &sink) {
                                          // For example, with a 10-byte body and stallAfter 4, the
                                          // first call at offset 0 writes bytes 0 to 3, and the
                                          // call at offset 4 waits for a release before writing
                                          // the other 6.
                                          if (offset < sent)
                                              return sink.write(body.data() + offset, sent - offset);
                                          waitForRelease(generation);
                                          return sink.write(body.data() + offset, body.size() - offset);
                                      });
        return;
    }
    // For example, a 5-byte body announced as 10: the header promises 10 bytes, the provider
    // writes 5 and then reports done.
    if (reply.announced > reply.body.size()) {
        response.set_header("Content-Length", std::to_string(reply.announced));
        response.set_chunked_content_provider(type.c_str(), [body](size_t offset, httplib::DataSink &sink) {
            if (offset < body.size())
                return sink.write(body.data() + offset, body.size() - offset);
            sink.done();
            return true;
        });
        return;
    }
    // A negative cutAfter, or one at or past the end, sends the whole body.
    if (reply.cutAfter < 0 || reply.cutAfter >= reply.body.size()) {
        response.set_content(body, type.c_str());
        return;
    }
    // The provider sends the first part, then refuses: the server drops the
    // connection short of the length it announced.
    const size_t sent = size_t(reply.cutAfter);
    response.set_content_provider(body.size(), type.c_str(),
                                  [body, sent](size_t offset, size_t, httplib::DataSink &sink) {
                                      if (offset >= sent)
                                          return false;
                                      return sink.write(body.data() + offset, sent - offset);
                                  });
}

int CTestHttpServer::Private::currentGeneration()
{
    std::lock_guard<std::mutex> lock(mutex);
    return releaseGeneration;
}

// Also returns on stop(), so no server thread stays blocked once the server shuts down.
void CTestHttpServer::Private::waitForRelease(int generation)
{
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this, generation] { return stopping || releaseGeneration != generation; });
}

// Called under the lock.
bool CTestHttpServer::Private::isStoragePath(const QString &path) const
{
    for (const QString &prefix : storagePrefixes) {
        if (path.startsWith(prefix))
            return true;
    }
    return false;
}

// A PUT or POST stores its body under the full path. For a multipart upload it stores the first
// part with a file name, else the last part. The answer is a JSON Key naming the path. Any other
// method gets 404 for an unknown path; a known object is sent by answerObject, which honours Range
// headers unless storageIgnoresRange is set.
void CTestHttpServer::Private::serveStorage(const Request &recorded, const httplib::Request &request,
                                            httplib::Response &response)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (recorded.method == "PUT" || recorded.method == "POST") {
        const QByteArray content = recorded.parts.isEmpty() ? recorded.body : [&recorded] {
            for (const Part &part : recorded.parts) {
                if (!part.fileName.isEmpty())
                    return part.content;
            }
            return recorded.parts.last().content;
        }();
        storedObjects.insert(recorded.path, content);
        response.status = 200;
        response.set_content(toStd("{\"Key\":\"" + recorded.path.toUtf8() + "\"}"), "application/json");
        return;
    }
    if (!storedObjects.contains(recorded.path)) {
        response.status = 404;
        return;
    }
    CLoopbackHttpServer::answerObject(request, response, storedObjects.value(recorded.path), !storageIgnoresRange);
}

bool CTestHttpServer::Private::makeTlsServer(std::unique_ptr<httplib::Server> &server)
{
    // Cleared first, so a plain start after a TLS one reports no certificate.
    certificatePem.clear();
    if (!tls)
        return true;
    // A P-256 EC key; a null key skips the certificate and fails the start.
    KeyPtr key(EVP_EC_gen("P-256"));
    CertificatePtr certificate = key ? makeCertificate(key.get()) : nullptr;
    if (!certificate)
        return false;
    // The server takes references of its own on both.
    auto tlsServer = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
    // On failure the key and certificate are freed by their unique_ptrs.
    if (!tlsServer->is_valid())
        return false;
    // Kept so that tests can trust this certificate in their clients.
    certificatePem = toPem(certificate.get());
    server = std::move(tlsServer);
    return true;
}

// Called under the lock.
CTestHttpServer::Reply CTestHttpServer::Private::replyFor(const Request &request)
{
    // A queue emptied by earlier requests falls through to the fixed reply, then to the default.
    auto queued = queuedReplies.find(request.path);
    if (queued != queuedReplies.end() && !queued->isEmpty())
        return queued->dequeue();
    return replies.value(request.path, defaultReply);
}

// Waits for the full delay unless a release or stop comes first.
void CTestHttpServer::Private::delay(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    std::unique_lock<std::mutex> lock(mutex);
    const int generation = releaseGeneration;
    wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                  [this, generation] { return stopping || releaseGeneration != generation; });
}

CTestHttpServer::Reply CTestHttpServer::Reply::text(const QByteArray &body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

CTestHttpServer::Reply CTestHttpServer::Reply::json(const QByteArray &body, int status)
{
    Reply reply = text(body, status);
    reply.contentType = "application/json";
    return reply;
}

CTestHttpServer::Reply CTestHttpServer::Reply::redirect(const QByteArray &location, int status)
{
    Reply reply = text(QByteArray(), status);
    reply.headers.append({ "Location", location });
    return reply;
}

CTestHttpServer::Reply CTestHttpServer::Reply::delayed(int delayMs, int status)
{
    Reply reply = text(QByteArray(), status);
    reply.delayMs = delayMs;
    return reply;
}

// cutAfter is a byte count into the body; the connection closes after that many bytes.
CTestHttpServer::Reply CTestHttpServer::Reply::cut(const QByteArray &body, int cutAfter)
{
    Reply reply = text(body);
    reply.cutAfter = cutAfter;
    return reply;
}

// The first stallAfter bytes are sent, and the rest only after releaseStalls().
CTestHttpServer::Reply CTestHttpServer::Reply::stalled(const QByteArray &body, int stallAfter)
{
    Reply reply = text(body);
    reply.stallAfter = stallAfter;
    return reply;
}

CTestHttpServer::Reply CTestHttpServer::Reply::endingShort(const QByteArray &body, int announced)
{
    Reply reply = text(body);
    // Not a text type: the server would compress it.
    reply.contentType = "application/octet-stream";
    reply.announced = announced;
    return reply;
}

CTestHttpServer::Reply CTestHttpServer::Reply::dropped()
{
    Reply reply;
    reply.drop = true;
    return reply;
}

// Returns a changed copy, so calls can be chained on a factory result.
CTestHttpServer::Reply CTestHttpServer::Reply::withHeader(const QByteArray &name, const QByteArray &value) const
{
    Reply reply = *this;
    reply.headers.append({ name, value });
    return reply;
}

CTestHttpServer::CTestHttpServer()
    : d(new Private)
{
}

// Stopping wakes any stalled or delayed replies before the server goes.
CTestHttpServer::~CTestHttpServer()
{
    stop();
}

void CTestHttpServer::setKeepAlive(bool enabled)
{
    d->keepAlive = enabled;
}

void CTestHttpServer::setTls(bool enabled)
{
    d->tls = enabled;
}

QByteArray CTestHttpServer::certificatePem() const
{
    return d->certificatePem;
}

// Does nothing while running. A TLS server, when asked for, replaces the loopback server's own
// before the start. stopping is reset so that a server started again after stop() holds stalled
// replies once more.
bool CTestHttpServer::start()
{
    if (isRunning())
        return true;
    std::unique_ptr<httplib::Server> tlsServer;
    if (!d->makeTlsServer(tlsServer))
        return false;
    d->server = std::make_unique<CLoopbackHttpServer>(
        [this](const Request &recorded, const httplib::Request &request, httplib::Response &response) {
            d->serve(recorded, request, response);
        });
    if (tlsServer)
        d->server->setServer(std::move(tlsServer));
    d->server->setKeepAlive(d->keepAlive);
    d->server->setThreadCount(Private::ThreadCount);
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = false;
    }
    return d->server->start();
}

// stopping is set and the waiters woken before the server stops, so threads held in a stall or
// delay return instead of blocking the shutdown.
void CTestHttpServer::stop()
{
    if (!isRunning())
        return;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->server->stop();
}

bool CTestHttpServer::isRunning() const
{
    return d->server && d->server->isRunning();
}

quint16 CTestHttpServer::port() const
{
    return d->server ? d->server->port() : 0;
}

QString CTestHttpServer::baseUrl() const
{
    // Before start() the port is 0, so the URL names port 0.
    return QStringLiteral("%1://127.0.0.1:%2").arg(d->tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

QString CTestHttpServer::url(const QString &path) const
{
    return baseUrl() + path;
}

void CTestHttpServer::setReply(const QString &path, const Reply &reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replies.insert(path, reply);
}

void CTestHttpServer::queueReply(const QString &path, const Reply &reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->queuedReplies[path].enqueue(reply);
}

void CTestHttpServer::setHandler(const QString &path, const Handler &handler)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->handlers.insert(path, handler);
}

void CTestHttpServer::setDefaultReply(const Reply &reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->defaultReply = reply;
}

// Also restores the empty 404 default. Recorded requests, storage prefixes and stored objects are
// kept.
void CTestHttpServer::clearReplies()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->replies.clear();
    d->queuedReplies.clear();
    d->handlers.clear();
    d->defaultReply = Reply::text(QByteArray(), 404);
}

// Releases only replies already waiting; a stall that begins later waits for the next call.
void CTestHttpServer::releaseStalls()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        ++d->releaseGeneration;
    }
    d->wake.notify_all();
}

void CTestHttpServer::addStorage(const QString &pathPrefix)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->storagePrefixes.append(pathPrefix);
}

void CTestHttpServer::setStorageIgnoresRange(bool ignore)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->storageIgnoresRange = ignore;
}

void CTestHttpServer::putStoredObject(const QString &path, const QByteArray &content)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->storedObjects.insert(path, content);
}

QByteArray CTestHttpServer::storedObject(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->storedObjects.value(path);
}

bool CTestHttpServer::hasStoredObject(const QString &path) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->storedObjects.contains(path);
}

QList<CTestHttpServer::Request> CTestHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

// Takes one copy of the recorded list under the lock, then filters it outside the lock.
QList<CTestHttpServer::Request> CTestHttpServer::requests(const QString &path) const
{
    QList<Request> matching;
    for (const Request &request : requests()) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

int CTestHttpServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests.size();
}

int CTestHttpServer::requestCount(const QString &path) const
{
    return requests(path).size();
}

void CTestHttpServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requests.clear();
}

// Runs the event loop while it waits, so work on the test thread goes on. The count includes
// requests made before the call unless clearRequests() was called.
bool CTestHttpServer::waitForRequests(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return requestCount() >= count; }, timeoutMs);
}

bool CTestHttpServer::waitForRequests(const QString &path, int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return requestCount(path) >= count; }, timeoutMs);
}
