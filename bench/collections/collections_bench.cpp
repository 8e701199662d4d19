// Costs of the run's collections: filing unknown words (one Add per word and
// segment of a whole job) and taking segments in from the host's records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/text.h"
#include "host/segment_from_host.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"

namespace tivrel {
namespace {

// Real Serbian words: the stems of Debian's Serbian Cyrillic dictionary.
std::vector<std::u16string> SerbianWords(std::size_t aCount) {
    std::vector<std::u16string> words;
    std::ifstream dic("/usr/share/hunspell/sr_RS.dic");
    std::string line;
    std::getline(dic, line);  // entry count
    while (words.size() < aCount && std::getline(dic, line)) {
        const std::size_t slash = line.find('/');
        std::u16string w = platform::FromUtf8(line.substr(0, slash));
        if (!w.empty()) words.push_back(std::move(w));
    }
    // Pad with made-up words when the dictionary is absent or short.
    std::mt19937 rng(1);
    const std::u16string letters = u"абвгдђежзијклљмнњопрстћуфхцчџш";
    while (words.size() < aCount) {
        std::u16string w;
        for (int k = 0; k < 8; ++k) w += letters[rng() % letters.size()];
        words.push_back(std::move(w));
    }
    std::shuffle(words.begin(), words.end(), rng);
    return words;
}

// The words of a job's adds: aDistinct words, each added once and the rest
// of aAdds drawn at random, in a shuffled order.
struct TAdds {
    TAdds(std::size_t aDistinct, std::size_t aAdds) : words(SerbianWords(aDistinct)), order(aAdds) {
        std::mt19937 rng(7);
        for (std::size_t i = 0; i < aAdds; ++i)
            order[i] = i < aDistinct ? static_cast<std::uint32_t>(i)
                                     : static_cast<std::uint32_t>(rng() % aDistinct);
        std::shuffle(order.begin(), order.end(), rng);
    }
    std::vector<std::u16string> words;
    std::vector<std::uint32_t> order;
};

// The same adds as a job makes them: each word a view of one text read
// front to back (a segment's words are in cache when they are filed).
struct TJobAdds {
    explicit TJobAdds(const TAdds& aAdds) {
        std::vector<std::size_t> starts;
        for (std::uint32_t i : aAdds.order) {
            starts.push_back(text.size());
            text += aAdds.words[i];
        }
        for (std::size_t k = 0; k < starts.size(); ++k)
            words.push_back(std::u16string_view(text).substr(starts[k], aAdds.words[aAdds.order[k]].size()));
    }
    std::u16string text;
    std::vector<std::u16string_view> words;
};

void BM_UnknownWordListAdd(benchmark::State& state) {
    const TAdds adds(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    const TSegmentData segment(nullptr, u"", u"");
    std::chrono::steady_clock::duration freeing{};
    for (auto _ : state) {
        auto list = std::make_unique<TUnknownWordList>();
        for (std::uint32_t i : adds.order) list->Add(adds.words[i], &segment);
        benchmark::DoNotOptimize(list->Count());
        // Freeing the list is part of a job's cost: timed, and shown apart.
        const auto start = std::chrono::steady_clock::now();
        list.reset();
        freeing += std::chrono::steady_clock::now() - start;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * adds.order.size()));
    state.counters["free_ms"] = benchmark::Counter(
        std::chrono::duration<double, std::milli>(freeing).count() / static_cast<double>(state.iterations()));
}
// The second: every add files a new word (the insert path alone).
BENCHMARK(BM_UnknownWordListAdd)->Args({100000, 1000000})->Args({100000, 100000})->Unit(benchmark::kMillisecond);

void BM_UnknownWordListAddJobText(benchmark::State& state) {
    const TJobAdds adds(TAdds(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1))));
    const TSegmentData segment(nullptr, u"", u"");
    for (auto _ : state) {
        TUnknownWordList list;
        for (std::u16string_view word : adds.words) list.Add(word, &segment);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * adds.words.size()));
}
BENCHMARK(BM_UnknownWordListAddJobText)->Args({100000, 1000000})->Unit(benchmark::kMillisecond);

// The floor of the adds above: reading each word and hashing its key, which
// every add pays before the list is touched.
void BM_UnknownWordKeys(benchmark::State& state) {
    const TAdds adds(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    std::u16string buffer;
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::uint32_t i : adds.order) sum += TWordIndex::HashOf(TUnknownWord::KeyIn(adds.words[i], buffer));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * adds.order.size()));
}
BENCHMARK(BM_UnknownWordKeys)->Args({100000, 1000000})->Unit(benchmark::kMillisecond);

void BM_UnknownWordKeysJobText(benchmark::State& state) {
    const TJobAdds adds(TAdds(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1))));
    std::u16string buffer;
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::u16string_view word : adds.words) sum += TWordIndex::HashOf(TUnknownWord::KeyIn(word, buffer));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * adds.words.size()));
}
BENCHMARK(BM_UnknownWordKeysJobText)->Args({100000, 1000000})->Unit(benchmark::kMillisecond);

void BM_SegmentIntake(benchmark::State& state) {
    const std::u16string source = u"The file could not be opened because it is in use.";
    const std::u16string target = u"Датотека није могла бити отворена јер је у употреби.";
    const std::size_t count = 100000;
    for (auto _ : state) {
        TSegmentDataList segments;
        segments.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            TQASegmentInfo info{nullptr, nullptr, source.c_str(), target.c_str(),
                                reinterpret_cast<void*>(i)};
            segments.push_back(SegmentFromHost(info));
        }
        benchmark::DoNotOptimize(segments.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_SegmentIntake)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivrel

BENCHMARK_MAIN();
