// Event bus throughput with three in-process plug-ins: synchronous query
// round trips (send, one receiver answers, the asker reads and deletes) and
// posted notices to every plug-in (one clone each), beside a direct Qt
// signal/slot call, the limit for a synchronous hand-over in this process.

#include "BaseEvent.h"
#include "EventManager.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginManager.h"

#include <QCoreApplication>
#include <QDataStream>

#include <benchmark/benchmark.h>

namespace {

// The main program's id from PluginIds.h, passed in the same argument of every BaseEvent built
// here.
const QString kMainId = QLatin1String(PLUGIN_ID_MAIN);
// One BenchPlugin per id, all registered with the PluginManager in main before any benchmark runs;
// the query names the second id, kIds[1].
const QString kIds[] = {QStringLiteral("{11111111-0000-4000-8000-000000000001}"),
                        QStringLiteral("{22222222-0000-4000-8000-000000000002}"),
                        QStringLiteral("{33333333-0000-4000-8000-000000000003}")};
constexpr int kQueryId = 4606;
constexpr int kNoticeId = 4212;
// The number of notices sent per iteration of BM_PostedNoticeToAll; with three plug-ins that makes
// 3,000 deliveries a round.
constexpr int kNoticesPerRound = 1000;

// Streams the value with QDataStream's defaults, so intPayload(7) is the four big-endian bytes 00
// 00 00 07.
QByteArray intPayload(int value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Answers queries with a bool and counts notices, as a plug-in receiver does.
class BenchPlugin : public QObject, public PluginInterface
{
public:
    explicit BenchPlugin(const QString &id)
        : m_id(id)
    {
    }

    QString pluginName() override { return m_id; }
    QWidget *getWidget(int) override { return nullptr; }
    QObject *getMessageProcess() override { return this; }
    void setEventManager(QObject *) override {}
    QString pluginId() override { return m_id; }
    void setGlobalData(CGlobalData *) override {}

    // Notices received since the last reset; BM_PostedNoticeToAll polls the last plug-in's count
    // and sets every count back to zero after each round.
    int notices = 0;

protected:
    void customEvent(QEvent *event) override
    {
        // The cast is unchecked, so every custom event that reaches this object must be a
        // BaseEvent.
        auto *busEvent = static_cast<BaseEvent *>(event);
        if (busEvent->isAsync()) {
            ++notices;
            return;
        }
        // A query is answered in place: true is written over the event's payload, which the asker
        // reads once sendEvent returns.
        QByteArray reply;
        QDataStream stream(&reply, QIODevice::WriteOnly);
        stream << true;
        busEvent->setPayload(reply);
    }

private:
    QString m_id;
};

class SignalSource : public QObject
{
    Q_OBJECT
signals:
    void asked(const QByteArray &payload, QByteArray *reply);
};

// Raw pointers to the plug-ins that main creates, kept so the benchmarks can read and reset their
// counts.
QList<BenchPlugin *> &plugins()
{
    static QList<BenchPlugin *> list;
    return list;
}

// Reads the first streamed bool, which defaults to false; an unanswered intPayload(7) starts with
// byte 00, so it also reads as false.
bool readBool(const QByteArray &payload)
{
    QDataStream stream(payload);
    bool answer = false;
    stream >> answer;
    return answer;
}

void BM_DirectSignalQuery(benchmark::State &state)
{
    SignalSource source;
    QObject receiver;
    // A direct connection runs the lambda inside emit on this thread, so reply is filled before
    // readBool runs.
    QObject::connect(&source, &SignalSource::asked, &receiver, [](const QByteArray &, QByteArray *reply) {
        QDataStream stream(reply, QIODevice::WriteOnly);
        stream << true;
    }, Qt::DirectConnection);
    const QByteArray payload = intPayload(7);
    for (auto _ : state) {
        QByteArray reply;
        emit source.asked(payload, &reply);
        benchmark::DoNotOptimize(readBool(reply));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SyncQueryRoundTrip(benchmark::State &state)
{
    const QByteArray payload = intPayload(7);
    for (auto _ : state) {
        // A new event each round; its last argument is false, where the notices below pass true.
        auto *query = new BaseEvent(kQueryId, payload, kIds[1], kMainId, {}, 1, false);
        EventManager::instance()->sendEvent(query);
        benchmark::DoNotOptimize(readBool(query->getPayload()));
        // The asker owns the query and deletes it after reading, once sendEvent has returned.
        delete query;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PostedNoticeToAll(benchmark::State &state)
{
    const QByteArray payload = intPayload(1);
    for (auto _ : state) {
        for (int i = 0; i < kNoticesPerRound; ++i)
            EventManager::instance()->sendEvent(new BaseEvent(kNoticeId, payload, QString(), kMainId, {}, 1, true));
        // The bus posts the clones while it handles the posted events.
        while (plugins().last()->notices < kNoticesPerRound)
            QCoreApplication::sendPostedEvents();
        // Without this reset, the next round's wait would end at once, because the last plug-in
        // would already hold 1,000 notices.
        for (BenchPlugin *plugin : plugins())
            plugin->notices = 0;
    }
    // Counts notices sent, not deliveries; deliveries_per_notice gives the factor, which is 3
    // here.
    state.SetItemsProcessed(state.iterations() * kNoticesPerRound);
    state.counters["deliveries_per_notice"] = double(plugins().size());
}

} // namespace

BENCHMARK(BM_DirectSignalQuery);
BENCHMARK(BM_SyncQueryRoundTrip);
BENCHMARK(BM_PostedNoticeToAll)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Created before any plug-in or bus call, since sendPostedEvents in BM_PostedNoticeToAll
    // dispatches through the application.
    QCoreApplication app(argc, argv);
    for (const QString &id : kIds) {
        auto *plugin = new BenchPlugin(id);
        plugins().append(plugin);
        // Registered before benchmark::Initialize, so every benchmark sees all three plug-ins.
        PluginManager::instance()->addPlugin(plugin);
    }
    benchmark::Initialize(&argc, argv);
    // Any argument Google Benchmark did not consume ends the run with status 1 before anything is
    // measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The plug-ins are unloaded through the manager only after the last benchmark has finished.
    PluginManager::instance()->unloadPlugin();
    return 0;
}

#include "bench_eventbus.moc"
