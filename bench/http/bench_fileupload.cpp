// Peak resident memory of this process while the upload worker sends a
// large file to a loopback storage: the file is streamed from disk, so the
// peak must stay where it was before the upload, not grow by the file's size.
// The loopback service runs in a child process, so the copy it keeps of what
// it received does not count here.
//
//     bench_fileupload [megabytes]      (200 by default)

#include "CHttpFunNew.h"
#include "CMonitorLogApi.h"
#include "CTestHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Runs the service until the parent closes its end of the pipe.
[[noreturn]] void runService(int portPipe, int stopPipe)
{
    CTestHttpServer server;
    server.setReply(QStringLiteral("/sink"), CTestHttpServer::Reply::json("{}"));
    quint16 port = 0;
    if (server.start()) {
        port = server.port();
        const QByteArray first = R"({"code":0,"requestId":"r1","isVrell":false,"url":")"
            + server.url(QStringLiteral("/sink")).toUtf8() + R"(","data":{"needUpload":"true"}})";
        server.setReply(QStringLiteral("/upload"), CTestHttpServer::Reply::json(first));
    }
    if (write(portPipe, &port, sizeof port) != sizeof port)
        _exit(1);
    char byte;
    while (read(stopPipe, &byte, 1) > 0) {
    }
    server.stop();
    _exit(0);
}

bool writeFile(const QString &path, qint64 megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray chunk(1 << 20, 'x');
    for (qint64 i = 0; i < megabytes; ++i) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    int portPipe[2];
    int stopPipe[2];
    if (pipe(portPipe) != 0 || pipe(stopPipe) != 0)
        return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(stopPipe[1]);
        runService(portPipe[1], stopPipe[0]);
    }
    close(stopPipe[0]);
    quint16 port = 0;
    if (read(portPipe[0], &port, sizeof port) != sizeof port || port == 0)
        return 1;

    QCoreApplication app(argc, argv);
    CMonitorLogApi::instance()->setEnabled(false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    if (!dir.isValid() || !writeFile(path, megabytes))
        return 1;

    HttpRequestData request;
    request.setFileType(3);
    request.setUrl(QStringLiteral("http://127.0.0.1:%1/upload").arg(port));
    request.setFilePath(path);
    request.setFileName(QStringLiteral("big.bin"));
    request.setFileSize(QString::number(megabytes << 20));
    request.setId(QStringLiteral("bench"));

    const qint64 before = peakResidentKb();
    QElapsedTimer clock;
    clock.start();
    auto *worker = new CHttpFunNew;
    QString error = QStringLiteral("no result");
    QObject::connect(worker, &CHttpFunNew::signal_httpRequestFinished, &app,
                     [&error, &app](const HttpResponseData &result) {
                         error = result.getErrorMsg();
                         app.quit();
                     });
    worker->sendFirstRequest(request);
    app.exec();
    const qint64 elapsedMs = qMax<qint64>(1, clock.elapsed());
    const qint64 after = peakResidentKb();

    close(stopPipe[1]);
    waitpid(child, nullptr, 0);

    QTextStream out(stdout);
    out << "upload of " << megabytes << " MB: " << (error.isEmpty() ? "ok" : error) << "\n"
        << "peak resident before: " << before / 1024 << " MB, after: " << after / 1024 << " MB, growth: "
        << (after - before) / 1024 << " MB\n"
        << "time: " << elapsedMs << " ms, " << (megabytes * 1000.0 / elapsedMs) << " MB/s\n";
    return error.isEmpty() ? 0 : 1;
}
