// Download throughput from the loopback storage: the transfer worker's GET
// written through its .tmp file and moved into place, as a plain download
// and as a resumable one (which also keeps its ini file up to date), on a
// fresh manager of its own or on a warm one, beside
// a bare QNetworkAccessManager that reads the same object and throws the
// bytes away (the limit). The counter gives bytes per second.

#include "CHttpDownloadTransfer.h"
#include "CMonitorLogApi.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

namespace {

CTestHttpServer *g_service = nullptr;
CTestEnvironment *g_environment = nullptr;

QString objectUrl(qint64 megabytes)
{
    const QString path = QStringLiteral("/bucket/object%1").arg(megabytes);
    if (!g_service->hasStoredObject(path))
        g_service->putStoredObject(path, QByteArray(int(megabytes * 1024 * 1024), 'd'));
    return g_service->url(path);
}

void BM_Transfer(benchmark::State &state)
{
    const qint64 megabytes = state.range(0);
    const int kind = int(state.range(1));
    // A manager's first request pays for its set-up (proxy and network
    // configuration look-ups); a warm one shows the transfer itself.
    const bool warm = state.range(2) != 0;
    QNetworkAccessManager manager;
    const QUrl url(objectUrl(megabytes));
    HttpRequestData request;
    request.setFileType(kind);
    request.setFilePath(g_environment->makeFolder(QStringLiteral("bench")) + QStringLiteral("/object.bin"));
    request.setFileSize(QString::number(megabytes * 1024 * 1024));
    for (auto _ : state) {
        CHttpDownloadTransfer transfer(request);
        if (warm)
            transfer.setNetworkManager(&manager);
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&transfer, &CHttpDownloadTransfer::signal_finished,
                         [&](const HttpResponseData &result) {
                             ok = result.getWorkerText().isEmpty();
                             loop.quit();
                         });
        transfer.httpDownload(url);
        loop.exec();
        if (!ok) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * megabytes * 1024 * 1024);
}
BENCHMARK(BM_Transfer)
    ->ArgNames({"MB", "kind", "warm"})
    ->Args({16, 5, 0})
    ->Args({16, 5, 1})
    ->Args({16, 4, 0})
    ->Args({16, 4, 1})
    ->Args({128, 5, 1})
    ->Args({128, 4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BareManager(benchmark::State &state)
{
    const qint64 megabytes = state.range(0);
    const QUrl url(objectUrl(megabytes));
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, [reply] { reply->readAll(); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const bool ok = reply->error() == QNetworkReply::NoError;
        delete reply;
        if (!ok) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * megabytes * 1024 * 1024);
}
BENCHMARK(BM_BareManager)->ArgName("MB")->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CTestEnvironment environment;
    CTestHttpServer service;
    service.setKeepAlive(true);
    if (!environment.isValid() || !service.start())
        return 1;
    service.addStorage(QStringLiteral("/bucket/"));
    g_service = &service;
    g_environment = &environment;
    CMonitorLogApi::instance()->setEnabled(false);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
