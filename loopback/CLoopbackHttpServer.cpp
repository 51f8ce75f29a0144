#include "CLoopbackHttpServer.h"

// The feature macros the library was built with come from its pkg-config
// flags, so the header and the library agree on the classes' layout.
#include <httplib.h>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

const char LoopbackAddress[] = "127.0.0.1";
constexpr int LoopbackDefaultThreads = 8;

std::string loopbackStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QByteArray loopbackQt(const std::string &text)
{
    return QByteArray(text.data(), int(text.size()));
}

// The library's default also sets SO_REUSEPORT, with which a second
// listener on a fixed port shares it silently instead of being refused.
void loopbackSocketOptions(int socket)
{
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// Bodies are read through the content reader: the library's own reading
// turns form bodies above 8 KiB away with 413.
void loopbackReadBody(const httplib::Request &request, const httplib::ContentReader &content,
                      CLoopbackHttpRequest &recorded)
{
    if (!request.is_multipart_form_data()) {
        content([&recorded](const char *data, size_t length) {
            recorded.body.append(data, int(length));
            return true;
        });
        return;
    }
    content(
        [&recorded](const httplib::MultipartFormData &part) {
            recorded.parts.append({ loopbackQt(part.name), loopbackQt(part.filename),
                                    loopbackQt(part.content_type), QByteArray() });
            return true;
        },
        [&recorded](const char *data, size_t length) {
            recorded.parts.last().content.append(data, int(length));
            return true;
        });
}

// "bytes=first-" or "bytes=first-last" of an object of size bytes; false
// for any other form, which is answered whole.
bool loopbackRange(const httplib::Request &request, qint64 size, qint64 &first, qint64 &last)
{
    if (!request.has_header("Range"))
        return false;
    const QByteArray range = loopbackQt(request.get_header_value("Range"));
    if (!range.startsWith("bytes="))
        return false;
    const QList<QByteArray> ends = range.mid(6).split('-');
    bool ok = false;
    first = ends.value(0).toLongLong(&ok);
    if (!ok)
        return false;
    last = size - 1;
    if (!ends.value(1).isEmpty())
        last = qMin(last, ends.value(1).toLongLong());
    return true;
}

} // namespace

class CLoopbackHttpServer::Private
{
public:
    explicit Private(Handler handler)
        : handler(std::move(handler))
    {
    }

    void serve(const httplib::Request &request, const httplib::ContentReader *content, httplib::Response &response)
    {
        CLoopbackHttpRequest recorded = CLoopbackHttpRequest::fromLibrary(request);
        if (content)
            loopbackReadBody(request, *content, recorded);
        handler(recorded, request, response);
    }

    Handler handler;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;
    bool keepAlive = false;
    int threadCount = LoopbackDefaultThreads;
    QString error;
};

CLoopbackHttpServer::CLoopbackHttpServer(Handler handler)
    : d(new Private(std::move(handler)))
{
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    stop();
}

void CLoopbackHttpServer::setKeepAlive(bool enabled)
{
    d->keepAlive = enabled;
}

void CLoopbackHttpServer::setThreadCount(int count)
{
    d->threadCount = qMax(1, count);
}

void CLoopbackHttpServer::setServer(std::unique_ptr<httplib::Server> server)
{
    d->server = std::move(server);
}

bool CLoopbackHttpServer::start(quint16 port)
{
    if (isRunning())
        return true;
    d->error.clear();
    if (!d->server)
        d->server = std::make_unique<httplib::Server>();
    httplib::Server &server = *d->server;
    auto serve = [this](const httplib::Request &request, httplib::Response &response) {
        d->serve(request, nullptr, response);
    };
    auto serveWithBody = [this](const httplib::Request &request, httplib::Response &response,
                                const httplib::ContentReader &content) { d->serve(request, &content, response); };
    const char *const anyPath = ".*";
    server.Get(anyPath, serve)
        .Post(anyPath, serveWithBody)
        .Put(anyPath, serveWithBody)
        .Patch(anyPath, serveWithBody)
        .Delete(anyPath, serveWithBody)
        .Options(anyPath, serve);
    server.set_tcp_nodelay(true);
    server.set_socket_options(loopbackSocketOptions);
    const size_t threads = size_t(d->threadCount);
    server.new_task_queue = [threads]() -> httplib::TaskQueue * { return new httplib::ThreadPool(threads); };
    if (d->keepAlive) {
        server.set_keep_alive_timeout(1);
        // The library closes a connection after five requests unless told
        // otherwise; a client that keeps its connections should keep them.
        server.set_keep_alive_max_count(100000);
    } else {
        server.set_keep_alive_max_count(1);
    }
    errno = 0;
    if (port == 0) {
        d->port = server.bind_to_any_port(LoopbackAddress);
    } else if (server.bind_to_port(LoopbackAddress, port)) {
        d->port = port;
    } else {
        d->port = -1;
    }
    if (d->port <= 0) {
        const QString reason = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("no socket");
        d->error = QStringLiteral("%1:%2 cannot be listened on: %3").arg(QLatin1String(LoopbackAddress)).arg(port).arg(reason);
        d->port = -1;
        return false;
    }
    // The socket listens from here on; early connections wait in its backlog.
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    // The library's stop does nothing until its loop runs, so a stop right
    // after the start would leave the loop running and the join waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

QString CLoopbackHttpServer::errorString() const
{
    return d->error;
}

void CLoopbackHttpServer::stop()
{
    if (!d->thread.joinable())
        return;
    d->server->stop();
    d->thread.join();
    d->port = -1;
}

bool CLoopbackHttpServer::isRunning() const
{
    return d->thread.joinable();
}

quint16 CLoopbackHttpServer::port() const
{
    return d->port > 0 ? quint16(d->port) : 0;
}

void CLoopbackHttpServer::answer(httplib::Response &response, int status, const QByteArray &body,
                                 const QByteArray &contentType, const QList<CLoopbackHttpRequest::Header> &headers)
{
    response.status = status;
    for (const CLoopbackHttpRequest::Header &header : headers)
        response.set_header(loopbackStd(header.first).c_str(), loopbackStd(header.second));
    response.set_content(loopbackStd(body), loopbackStd(contentType).c_str());
}

void CLoopbackHttpServer::answerObject(const httplib::Request &request, httplib::Response &response,
                                       const QByteArray &object, bool honourRange)
{
    qint64 first = 0;
    qint64 last = object.size() - 1;
    const bool ranged = honourRange && loopbackRange(request, object.size(), first, last);
    // The library would cut the body by the request's ranges once more
    // after the handler; the answer here is already the storage's own.
    const_cast<httplib::Request &>(request).ranges.clear();
    const std::string size = std::to_string(object.size());
    if (ranged && first > last) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + size);
        return;
    }
    response.status = ranged ? 206 : 200;
    if (ranged)
        response.set_header("Content-Range",
                            "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + size);
    const QByteArray part = ranged ? object.mid(int(first), int(last - first + 1)) : object;
    response.set_content(loopbackStd(part), "application/octet-stream");
}
