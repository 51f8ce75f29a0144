// Start-up of the real program: from starting the process to its event loop
// (the probe login plug-in notes the moment the loop runs its first call),
// and the whole run to the end of the process, shutdown included. Every run
// is a new process on the same installation: after the first run its log
// and settings files exist, and the libraries stay in the page cache.

#include "CProgramInstallation.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

qint64 nowNanoseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

CProgramInstallation &installation()
{
    static const auto instance = std::make_unique<CProgramInstallation>(QStringLiteral(ORVANE_PROGRAM_FILE),
                                                                        QStringLiteral(ORVANE_PROBE_FILE));
    return *instance;
}

void BM_StartToEventLoop(benchmark::State &state)
{
    CProgramInstallation &program = installation();
    if (!program.isValid()) {
        state.SkipWithError("the temporary installation could not be made");
        return;
    }
    for (auto _ : state) {
        const qint64 started = nowNanoseconds();
        if (program.run({}) != 0) {
            state.SkipWithError("the program did not end normally");
            return;
        }
        const qint64 loop = program.probeRecord().value(QStringLiteral("loopStartedNs")).toString().toLongLong();
        state.SetIterationTime(double(loop - started) / 1e9);
    }
}

void BM_WholeRun(benchmark::State &state)
{
    CProgramInstallation &program = installation();
    if (!program.isValid()) {
        state.SkipWithError("the temporary installation could not be made");
        return;
    }
    for (auto _ : state) {
        if (program.run({}) != 0) {
            state.SkipWithError("the program did not end normally");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_StartToEventLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WholeRun)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
