// Requests through the session (its pool of five managers, the sign-on
// cookies put into the jar before every send, the redirect and time-out
// bookkeeping), with and without the admission queue, beside the same
// requests on one bare QNetworkAccessManager (the limit), against the
// loopback service with keep-alive, as form POSTs and as GETs. Each run keeps a fixed number of
// requests in flight; the counters give requests per second and the median
// and 99th-percentile latency of one request.

#include "CGlobalData.h"
#include "CHttpSession.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CUrlInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRequestsPerIteration = 400;
QString g_url;

// Sends kRequestsPerIteration requests, at most `concurrency` at a time,
// through `start`, which must call `done` once per request; returns the
// latency of each in microseconds.
std::vector<qint64> runBatch(int concurrency,
                             const std::function<void(std::function<void()> done)> &start)
{
    std::vector<qint64> latencies;
    latencies.reserve(kRequestsPerIteration);
    QEventLoop loop;
    int sent = 0;
    std::function<void()> launch = [&] {
        if (sent >= kRequestsPerIteration)
            return;
        ++sent;
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        start([&, clock] {
            latencies.push_back(clock->nsecsElapsed() / 1000);
            if (int(latencies.size()) == kRequestsPerIteration)
                loop.quit();
            else
                launch();
        });
    };
    for (int i = 0; i < concurrency; ++i)
        launch();
    loop.exec();
    return latencies;
}

void report(benchmark::State &state, std::vector<qint64> &latencies, qint64 requests)
{
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double share) {
        return double(latencies[size_t(share * double(latencies.size() - 1))]) / 1000.0;
    };
    state.SetItemsProcessed(requests);
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
}

void BM_Session(benchmark::State &state)
{
    const int concurrency = int(state.range(0));
    const bool queued = state.range(1) != 0;
    const bool isGet = state.range(2) != 0;
    std::vector<std::unique_ptr<CHttpSession>> sessions;
    std::vector<qint64> all;
    qint64 requests = 0;
    for (auto _ : state) {
        sessions.clear();
        const std::vector<qint64> latencies = runBatch(concurrency, [&](std::function<void()> done) {
            sessions.push_back(std::make_unique<CHttpSession>());
            CHttpSession *session = sessions.back().get();
            session->setNeedQueue(queued);
            QObject::connect(session, &CHttpSession::finished, [done](QNetworkReply *reply) {
                reply->readAll();
                reply->deleteLater();
                done();
            });
            QNetworkRequest request{ QUrl(g_url) };
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
            if (isGet)
                session->get(request);
            else
                session->post(request, QStringLiteral("page=1&size=20"));
        });
        all.insert(all.end(), latencies.begin(), latencies.end());
        requests += kRequestsPerIteration;
    }
    report(state, all, requests);
}
BENCHMARK(BM_Session)
    ->ArgsProduct({ { 1, 20, 100 }, { 0, 1 }, { 0, 1 } })
    ->ArgNames({ "concurrency", "queue", "get" })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_BareManager(benchmark::State &state)
{
    const int concurrency = int(state.range(0));
    const bool isGet = state.range(1) != 0;
    QNetworkAccessManager manager;
    std::vector<qint64> all;
    qint64 requests = 0;
    for (auto _ : state) {
        const std::vector<qint64> latencies = runBatch(concurrency, [&](std::function<void()> done) {
            QNetworkRequest request{ QUrl(g_url) };
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
            QNetworkReply *reply =
                isGet ? manager.get(request) : manager.post(request, QByteArrayLiteral("page=1&size=20"));
            QObject::connect(reply, &QNetworkReply::finished, [reply, done] {
                reply->readAll();
                reply->deleteLater();
                done();
            });
        });
        all.insert(all.end(), latencies.begin(), latencies.end());
        requests += kRequestsPerIteration;
    }
    report(state, all, requests);
}
BENCHMARK(BM_BareManager)
    ->ArgsProduct({ { 1, 20, 100 }, { 0, 1 } })
    ->ArgNames({ "concurrency", "get" })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CTestEnvironment environment;
    CTestHttpServer service;
    service.setKeepAlive(true);
    if (!environment.isValid() || !service.start())
        return 1;
    service.setReply(QStringLiteral("/api/list.do"),
                     CTestHttpServer::Reply::json(R"({"code":0,"result":[{"id":"1","name":"a"}]})"));
    g_url = service.url(QStringLiteral("/api/list.do"));
    // The sign-on cookies go into the jar before every send, as in use.
    CUrlInfo::setFilePath(environment.writeFile(
        QStringLiteral("allurl.ini"),
        "[Passport]\ninternalpassporturl=" + service.url(QStringLiteral("/ids/login")).toUtf8() + "\n"));
    CGlobalData data;
    CPassportLoginServer passport;
    passport.setImAuthId(QStringLiteral("bench-auth"));
    passport.setIMTGC(QStringLiteral("bench-tgc"));
    passport.setImIdsRMe(QStringLiteral("bench-rem"));
    data.setPassportLoginServer(&passport);
    CGlobalData::setInstance(&data);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CGlobalData::setInstance(nullptr);
    return 0;
}
