// Log throughput: lines per second from 1 and 4 threads through the logging
// front end, the queue and the log thread into the rolling file, beside a
// baseline that appends the same bytes with one buffered write per line.

#include "CGlobalData.h"
#include "CLogFileWriter.h"
#include "CLogManger.h"
#include "CLogThread.h"
#include "CLogTimeText.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kLinesPerRound = 200000;
const QString kSource = QStringLiteral("CHttpSession.cpp:214");

QString messageText(int i)
{
    return QStringLiteral("slot_finished url=https://im.example.com/center/vcard/load status=200 n=") + QString::number(i);
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One round: a fresh log as start-up builds it, the lines logged by the
// given number of threads, then the time until the last line is on disk.
double logRound(const QString &path, int threadCount)
{
    QFile::remove(path);
    CGlobalData data;
    CLogFileWriter writer(path);
    CLogThread thread;
    data.setLogFileWriter(&writer);
    data.setLogThread(&thread);
    CGlobalData::setInstance(&data);
    thread.start();

    const auto start = Clock::now();
    std::vector<std::thread> producers;
    for (int t = 0; t < threadCount; ++t) {
        producers.emplace_back([threadCount, t] {
            for (int i = t; i < kLinesPerRound; i += threadCount)
                LOG_INFO << "slot_finished url=https://im.example.com/center/vcard/load status=200 n=" << i;
        });
    }
    for (std::thread &producer : producers)
        producer.join();
    thread.stopAndWait(60000);
    writer.close();
    const double elapsed = seconds(start);
    CGlobalData::setInstance(nullptr);
    return elapsed;
}

// The physical limit: the finished lines' bytes appended by one buffered
// write each, then flushed.
double baselineRound(const QString &path, const std::vector<QByteArray> &lines)
{
    QFile::remove(path);
    const auto start = Clock::now();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return 0;
    for (const QByteArray &line : lines)
        file.write(line);
    file.close();
    return seconds(start);
}

std::vector<QByteArray> formattedLines()
{
    std::vector<QByteArray> lines;
    lines.reserve(kLinesPerRound);
    const QString time = CLogTimeText::now();
    for (int i = 0; i < kLinesPerRound; ++i)
        lines.push_back(formatLogLine(time, QStringLiteral("INFO"), kSource, messageText(i)).toUtf8());
    return lines;
}

void BM_Baseline(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("baseline.log"));
    const std::vector<QByteArray> lines = formattedLines();
    for (auto _ : state)
        state.SetIterationTime(baselineRound(path, lines));
    state.SetItemsProcessed(state.iterations() * kLinesPerRound);
}

// Each round is paired with a baseline round just before it, and the
// median of the pairs' ratios is reported, so that whatever else slows the
// machine slows both sides alike.
void BM_LogFrontEnd(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug.log"));
    const QString baselinePath = dir.filePath(QStringLiteral("b.log"));
    const std::vector<QByteArray> lines = formattedLines();
    const int threads = int(state.range(0));
    std::vector<double> ratios;
    for (auto _ : state) {
        const double baseline = baselineRound(baselinePath, lines);
        const double elapsed = logRound(path, threads);
        ratios.push_back(baseline / elapsed);
        state.SetIterationTime(elapsed);
    }
    state.SetItemsProcessed(state.iterations() * kLinesPerRound);
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["ratio_to_baseline"] = ratios[ratios.size() / 2];
}

} // namespace

BENCHMARK(BM_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LogFrontEnd)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
