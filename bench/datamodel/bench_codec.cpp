// Chat-message bodies decoded and encoded per second, beside jsoncpp parsing
// and writing the same text alone: the codec can never beat that, so the gap
// is what the records and the type checks cost.
#include "ChatBodyData.h"
#include "CombinedMessageData.h"

#include <json/reader.h>
#include <json/writer.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

template <class Part>
void decode(benchmark::State &state, const QString &body)
{
    for (auto _ : state) {
        Part part;
        benchmark::DoNotOptimize(part.fromJson(body));
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Part>
void encode(benchmark::State &state, const QString &body)
{
    Part part;
    part.fromJson(body);
    for (auto _ : state)
        benchmark::DoNotOptimize(part.toJson());
    state.SetItemsProcessed(state.iterations());
}

void jsoncppParse(benchmark::State &state, const QString &body)
{
    const std::string text = body.toStdString();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &root, &errors));
    }
    state.SetItemsProcessed(state.iterations());
}

void jsoncppWrite(benchmark::State &state, const QString &body)
{
    const std::string text = body.toStdString();
    Json::CharReaderBuilder readerBuilder;
    const std::unique_ptr<Json::CharReader> reader(readerBuilder.newCharReader());
    Json::Value root;
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::writeString(builder, root));
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeText(benchmark::State &state) { decode<FontTextBodyData>(state, textBody()); }
void BM_EncodeText(benchmark::State &state) { encode<FontTextBodyData>(state, textBody()); }
void BM_JsoncppParseText(benchmark::State &state) { jsoncppParse(state, textBody()); }
void BM_JsoncppWriteText(benchmark::State &state) { jsoncppWrite(state, textBody()); }

void BM_DecodeCombined(benchmark::State &state)
{
    for (auto _ : state) {
        CombinedMessageData combined;
        combined.fromJson(combinedBody());
        benchmark::DoNotOptimize(combined.getSubMessages().size());
    }
    state.SetItemsProcessed(state.iterations());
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
