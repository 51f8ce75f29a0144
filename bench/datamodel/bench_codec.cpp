// Chat-message bodies decoded and encoded per second, beside jsoncpp parsing
// and writing the same text alone; each codec line reports its speed as a
// share of jsoncpp's (ratio_to_jsoncpp).
#include "ChatBodyData.h"
#include "CombinedMessageData.h"

#include <json/reader.h>
#include <json/writer.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// A font-text message as the chat window sends it.
const QString &textBody()
{
    static const QString body = QStringLiteral(
        u"{\"cl\":\"#333333\",\"ff\":\"微软雅黑\",\"fs\":\"10\",\"t\":\"明天上午十点在三楼会议室开会，"
        u"请带上上周的报表。Thanks!\"}");
    return body;
}

// A forwarded history of eight messages: text, font text and pictures.
const QString &combinedBody()
{
    static const QString body = [] {
        CombinedMessageData combined;
        combined.setTitle(QStringLiteral(u"张三和李四的聊天记录"));
        QList<SubMessageData> messages;
        for (int i = 0; i < 8; ++i) {
            SubMessageData message;
            message.setSenderId(QStringLiteral("user%1@example.com").arg(i % 2));
            message.setSenderNick(i % 2 ? QStringLiteral(u"李四") : QStringLiteral(u"张三"));
            message.setTime(1700000000000 + i * 60000);
            message.setSubType(i % 4 == 3 ? 3 : 2);
            message.setBody(i % 4 == 3
                                ? QStringLiteral(R"({"fid":"f%1","h":480,"id":"p%1","sz":204800,"w":640})").arg(i)
                                : textBody());
            messages << message;
        }
        combined.setSubMessages(messages);
        return combined.toJson();
    }();
    return body;
}

// The time this thread has run, which a machine busy with other work
// changes less than the time on the wall.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Calls of op per second over a turn of about ten milliseconds.
template <class Op>
double turnRate(const Op &op)
{
    const double start = threadSeconds();
    long calls = 0;
    double elapsed = 0;
    do {
        for (int i = 0; i < 10; ++i)
            op();
        calls += 10;
        elapsed = threadSeconds() - start;
    } while (elapsed < 0.01);
    return calls / elapsed;
}

// The median over turns taken in alternation of op's speed as a share of
// baseline's, so that whatever else slows the machine slows both alike.
template <class Op, class Baseline>
double speedRatio(const Op &op, const Baseline &baseline)
{
    std::vector<double> ratios;
    for (int turn = 0; turn < 31; ++turn)
        ratios.push_back(turnRate(op) / turnRate([&baseline] { benchmark::DoNotOptimize(baseline()); }));
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

// jsoncpp parsing the body's text alone.
class CJsoncppParse
{
public:
    explicit CJsoncppParse(const QString &body)
        : m_text(body.toStdString())
        , m_reader(Json::CharReaderBuilder().newCharReader())
    {
    }
    bool operator()() const
    {
        Json::Value root;
        std::string errors;
        return m_reader->parse(m_text.data(), m_text.data() + m_text.size(), &root, &errors);
    }

private:
    std::string m_text;
    std::unique_ptr<Json::CharReader> m_reader;
};

// jsoncpp writing the body's value alone, in the records' compact shape.
class CJsoncppWrite
{
public:
    explicit CJsoncppWrite(const QString &body)
    {
        const std::string text = body.toStdString();
        const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        std::string errors;
        reader->parse(text.data(), text.data() + text.size(), &m_root, &errors);
        m_builder["indentation"] = "";
        m_builder["emitUTF8"] = true;
    }
    std::string operator()() const { return Json::writeString(m_builder, m_root); }

private:
    Json::Value m_root;
    Json::StreamWriterBuilder m_builder;
};

// Runs op as the benchmark and reports its speed beside the baseline's.
template <class Op, class Baseline>
void measure(benchmark::State &state, Op op, const Baseline &baseline)
{
    for (auto _ : state)
        op();
    state.SetItemsProcessed(state.iterations());
    state.counters["ratio_to_jsoncpp"] = speedRatio(op, baseline);
}

template <class Part>
void decode(benchmark::State &state, const QString &body)
{
    measure(state, [&body] {
        Part part;
        benchmark::DoNotOptimize(part.fromJson(body));
    }, CJsoncppParse(body));
}

template <class Part>
void encode(benchmark::State &state, const QString &body)
{
    Part part;
    part.fromJson(body);
    measure(state, [&part] { benchmark::DoNotOptimize(part.toJson()); }, CJsoncppWrite(body));
}

void jsoncppParse(benchmark::State &state, const QString &body)
{
    const CJsoncppParse parse(body);
    for (auto _ : state)
        benchmark::DoNotOptimize(parse());
    state.SetItemsProcessed(state.iterations());
}

void jsoncppWrite(benchmark::State &state, const QString &body)
{
    const CJsoncppWrite write(body);
    for (auto _ : state)
        benchmark::DoNotOptimize(write());
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeText(benchmark::State &state) { decode<FontTextBodyData>(state, textBody()); }
void BM_EncodeText(benchmark::State &state) { encode<FontTextBodyData>(state, textBody()); }
void BM_JsoncppParseText(benchmark::State &state) { jsoncppParse(state, textBody()); }
void BM_JsoncppWriteText(benchmark::State &state) { jsoncppWrite(state, textBody()); }

void BM_DecodeCombined(benchmark::State &state)
{
    measure(state, [] {
        CombinedMessageData combined;
        combined.fromJson(combinedBody());
        benchmark::DoNotOptimize(combined.getSubMessages().size());
    }, CJsoncppParse(combinedBody()));
}
void BM_EncodeCombined(benchmark::State &state) { encode<CombinedMessageData>(state, combinedBody()); }
void BM_JsoncppParseCombined(benchmark::State &state) { jsoncppParse(state, combinedBody()); }
void BM_JsoncppWriteCombined(benchmark::State &state) { jsoncppWrite(state, combinedBody()); }

} // namespace

BENCHMARK(BM_DecodeText);
BENCHMARK(BM_JsoncppParseText);
BENCHMARK(BM_EncodeText);
BENCHMARK(BM_JsoncppWriteText);
BENCHMARK(BM_DecodeCombined);
BENCHMARK(BM_JsoncppParseCombined);
BENCHMARK(BM_EncodeCombined);
BENCHMARK(BM_JsoncppWriteCombined);

BENCHMARK_MAIN();
