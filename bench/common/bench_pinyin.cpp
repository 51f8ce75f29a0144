/*
 * Times CChCharacterToPP::getPinyin on one fixed list of 10,000 generated names: through the
 * shared instance on one and on four threads, and through the static first-character call on one
 * thread. names() builds the list once, on first use, from GBK byte pairs decoded by QTextCodec,
 * and every benchmark and thread reads that same list.
 */
#include "CChCharacterToPP.h"

#include <QStringList>
#include <QTextCodec>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kNameCount = 10000;

// Turns a four-digit code into a GBK byte pair: 1601 gives 0xA0 + 16 = 0xB0, then 0xA0 + 1 = 0xA1.
QString characterOf(int code)
{
    QByteArray bytes;
    bytes.append(char(0xA0 + code / 100));
    bytes.append(char(0xA0 + code % 100));
    return QTextCodec::codecForName("GBK")->toUnicode(bytes);
}

// A fixed seed gives the same 10,000 names on every run: mostly two or three
// Chinese characters from both GB2312 levels, some Latin names, some mixed
// ("Tom李", "王Xiao明2").
QStringList makeNames()
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> zone(16, 87);
    std::uniform_int_distribution<int> position(1, 94);
    // Draws 0 to 5 for a Chinese-only name, 6 or 7 for a Latin one, and 8 or 9 for a mixed one
    // whose digit is that same 8 or 9.
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> length(2, 3);
    const QStringList latin { QStringLiteral("Tom"), QStringLiteral("Alice"), QStringLiteral("Xiao"),
                              QStringLiteral("Jack Lee"), QStringLiteral("li.wei"), QStringLiteral("Anna2") };
    std::uniform_int_distribution<int> latinPick(0, latin.size() - 1);

    auto hanzi = [&] {
        int code = 0;
        // Zones 16 to 87 and positions 1 to 94 give codes 1601 to 8794; a code from 5590 to 5600
        // is drawn again.
        do
            code = zone(random) * 100 + position(random);
        while (code > 5589 && code < 5601);
        return characterOf(code);
    };

    QStringList names;
    names.reserve(kNameCount);
    while (names.size() < kNameCount) {
        const int k = kind(random);
        QString name;
        if (k < 6) {
            for (int n = length(random); n > 0; --n)
                name += hanzi();
        } else if (k < 8) {
            name = latin.at(latinPick(random));
        } else {
            name = latin.at(latinPick(random)) + hanzi() + QString::number(k) + hanzi();
        }
        names << name;
    }
    return names;
}

const QStringList &names()
{
    static const QStringList list = makeNames();
    return list;
}

void BM_PinyinOfNames(benchmark::State &state)
{
    const QStringList &list = names();
    CChCharacterToPP *converter = CChCharacterToPP::instance();
    for (auto _ : state) {
        for (const QString &name : list)
            benchmark::DoNotOptimize(converter->getPinyin(name));
    }
    // Each iteration counts 10,000 names; with four threads, each thread reports its own count.
    state.SetItemsProcessed(state.iterations() * list.size());
    state.SetLabel("names");
}
BENCHMARK(BM_PinyinOfNames)->Unit(benchmark::kMillisecond)->Threads(1)->Threads(4)->UseRealTime();

void BM_PinyinFirstCharacter(benchmark::State &state)
{
    const QStringList &list = names();
    for (auto _ : state) {
        for (const QString &name : list)
            benchmark::DoNotOptimize(CChCharacterToPP::getPinyin(name, true));
    }
    state.SetItemsProcessed(state.iterations() * list.size());
    state.SetLabel("names");
}
BENCHMARK(BM_PinyinFirstCharacter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
