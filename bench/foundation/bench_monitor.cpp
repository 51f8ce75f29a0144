// Monitor log throughput: HTTP records per second through the logger's
// masking, batching, encoding and signing and out to a loopback collector,
// beside the cost of the pieces on their own (building a 30-record batch
// payload, masking a request body).

#include "CMonitorBatch.h"
#include "CMonitorLogger.h"
#include "CMonitorSecretMask.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CUrlInfo.h"
#include "HttpMonitorData.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Each benchmark runs a fixed number of records, so the run ends by itself.
constexpr int kRecordsPerRun = 3000;

HttpMonitorData sampleRecord(int i)
{
    HttpMonitorData record;
    record.setUrl(QStringLiteral("https://im.example.com/center/favorites/getFavoriteList.do?page=")
                  + QString::number(i));
    record.setRequestBody(QStringLiteral("userId=u12345&page=3&size=20&token=abcdef0123456789"));
    record.setStatusCode(200);
    record.setEndTime(QStringLiteral("42"));
    record.setLength(QStringLiteral("42"));
    record.setReplySize(2048);
    return record;
}

// Every 30th record sends a batch; the benchmark waits for each upload to be
// answered, so the figure is records delivered, not records queued.
void BM_LoggerToLoopbackCollector(benchmark::State &state)
{
    CMonitorLogger logger;
    int i = 0;
    for (auto _ : state) {
        logger.addHttpLog(sampleRecord(i++));
        // Sleeps until the next event, not in fixed polling steps; an
        // upload that is not answered ends with its time-out.
        while (logger.getQueuedUploadCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["uploads_failed"] = logger.getRetryCount();
}
// Wall-clock time: most of an upload is spent waiting for the network.
BENCHMARK(BM_LoggerToLoopbackCollector)
    ->Iterations(kRecordsPerRun)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BatchPayloadOf30(benchmark::State &state)
{
    CMonitorBatch batch;
    for (int i = 0; i < 30; ++i)
        batch.addHttp(sampleRecord(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(batch.toPayload());
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_BatchPayloadOf30)->Iterations(kRecordsPerRun)->Unit(benchmark::kMicrosecond);

void BM_MaskRecord(benchmark::State &state)
{
    const HttpMonitorData record = sampleRecord(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(CMonitorSecretMask::maskRecord(record));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MaskRecord)->Iterations(kRecordsPerRun * 10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CTestEnvironment environment;
    CTestHttpServer collector;
    if (!environment.isValid() || !collector.start())
        return 1;
    collector.setDefaultReply(CTestHttpServer::Reply::text("ok"));
    const QByteArray base = collector.baseUrl().toLatin1();
    const QString allUrl = environment.writeFile(
        QStringLiteral("allurl.ini"),
        "[logupload]\nmonitorSmapling=" + base + "/s\nmonitorPerf=" + base + "/p\nmonitorCrash="
            + base + "/c\nmotitorCustom=" + base + "/u\n");
    CUrlInfo::setFilePath(allUrl);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
