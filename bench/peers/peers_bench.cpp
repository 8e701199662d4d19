// The peers of the check pass: the same target texts checked the way a plain
// checker would, natively against Debian's libhunspell and libnuspell. Each
// pass splits every line into runs of letters (letters and the combining
// marks inside them) and asks the library about each run:
//   Hunspell         every run asked
//   HunspellCached   every distinct run asked once per pass, then answered
//                    from a hash map (emptied before each pass)
//   HunspellWarm     every answer already cached: the loop and the lookups
//   Nuspell          every run asked
// TIVREL_BENCH_TARGETS names the texts (UTF-8, one per line); TIVREL_BENCH_DICT
// the dictionary without .aff/.dic (default: sr_BA_cyr beside the program).
#include <benchmark/benchmark.h>
#include <hunspell.hxx>
#include <nuspell/dictionary.hxx>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

std::string EnvOr(const char* aName, const std::string& aFallback) {
    const char* value = std::getenv(aName);
    return value && *value ? value : aFallback;
}

std::string DictionaryBase() {
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return EnvOr("TIVREL_BENCH_DICT", (self.parent_path() / "sr_BA_cyr").string());
}

std::optional<std::vector<std::string>> ReadLines(const std::string& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return lines;
}

// Calls aAsk with every letter run of aText (UTF-8); malformed bytes split runs.
template <typename Ask>
void ForEachLetterRun(std::string_view aText, Ask&& aAsk) {
    const auto* s = reinterpret_cast<const uint8_t*>(aText.data());
    const int32_t length = static_cast<int32_t>(aText.size());
    int32_t i = 0;
    int32_t start = -1;
    while (i < length) {
        const int32_t at = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        const bool letter = c >= 0 && (u_isalpha(c) || (start >= 0 && u_charType(c) == U_NON_SPACING_MARK));
        if (letter && start < 0) start = at;
        if (!letter && start >= 0) {
            aAsk(aText.substr(start, at - start));
            start = -1;
        }
    }
    if (start >= 0) aAsk(aText.substr(start));
}

struct TStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view a) const { return std::hash<std::string_view>{}(a); }
};
using TAnswers = std::unordered_map<std::string, bool, TStringHash, std::equal_to<>>;

// The texts and both dictionaries, loaded once for all benchmarks.
struct TPeers {
    std::vector<std::string> lines;
    std::unique_ptr<Hunspell> hunspell;
    nuspell::Dictionary nuspell;
    std::string error;

    TPeers() {
        const char* targets = std::getenv("TIVREL_BENCH_TARGETS");
        auto read = targets ? ReadLines(targets) : std::nullopt;
        if (!read) {
            error = "set TIVREL_BENCH_TARGETS to a readable file of target texts";
            return;
        }
        lines = std::move(*read);
        const std::string base = DictionaryBase();
        if (!std::filesystem::exists(base + ".aff") || !std::filesystem::exists(base + ".dic")) {
            error = "no dictionary " + base + ".aff/.dic";
            return;
        }
        hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
        try {
            nuspell.load_aff_dic(base + ".aff");
        } catch (const std::exception& e) {
            error = std::string("nuspell: ") + e.what();
        }
    }
};

TPeers& Peers() {
    static TPeers peers;
    return peers;
}

// Runs aPass (which answers the misspelled count and counts its tokens and
// questions) as the benchmark's loop and reports its rates.
template <typename Pass>
void Measure(benchmark::State& state, Pass&& aPass) {
    TPeers& peers = Peers();
    if (!peers.error.empty()) {
        state.SkipWithError(peers.error.c_str());
        return;
    }
    std::int64_t tokens = 0;
    std::int64_t questions = 0;
    std::int64_t misspelled = 0;
    for (auto _ : state) {
        tokens = questions = 0;
        misspelled = aPass(peers, tokens, questions);
        benchmark::DoNotOptimize(misspelled);
    }
    using benchmark::Counter;
    state.counters["tokens"] = static_cast<double>(tokens);
    state.counters["questions"] = static_cast<double>(questions);
    state.counters["misspelled"] = static_cast<double>(misspelled);
    state.counters["words/s"] = Counter(static_cast<double>(tokens), Counter::kIsIterationInvariantRate);
    state.counters["us/token"] = Counter(static_cast<double>(tokens) * 1e-6,
                                         Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// Asks aSpell about every run, repeated ones too.
template <class TSpell>
std::int64_t PlainPass(const TPeers& aPeers, std::int64_t& aTokens, std::int64_t& aQuestions, const TSpell& aSpell) {
    std::int64_t bad = 0;
    for (const std::string& line : aPeers.lines)
        ForEachLetterRun(line, [&](std::string_view aRun) {
            ++aTokens;
            ++aQuestions;
            if (!aSpell(aRun)) ++bad;
        });
    return bad;
}

void BM_Hunspell(benchmark::State& state) {
    Measure(state, [](TPeers& aPeers, std::int64_t& aTokens, std::int64_t& aQuestions) {
        return PlainPass(aPeers, aTokens, aQuestions,
                         [&aPeers](std::string_view aRun) { return aPeers.hunspell->spell(std::string(aRun)); });
    });
}

// Asks through aAnswers: each distinct run once.
std::int64_t CachedPass(TPeers& aPeers, TAnswers& aAnswers, std::int64_t& aTokens, std::int64_t& aQuestions) {
    std::int64_t bad = 0;
    for (const std::string& line : aPeers.lines)
        ForEachLetterRun(line, [&](std::string_view aRun) {
            ++aTokens;
            auto found = aAnswers.find(aRun);
            if (found == aAnswers.end()) {
                ++aQuestions;
                std::string word(aRun);
                const bool good = aPeers.hunspell->spell(word);
                found = aAnswers.emplace(std::move(word), good).first;
            }
            if (!found->second) ++bad;
        });
    return bad;
}

void BM_HunspellCached(benchmark::State& state) {
    Measure(state, [](TPeers& aPeers, std::int64_t& aTokens, std::int64_t& aQuestions) {
        TAnswers answers;
        return CachedPass(aPeers, answers, aTokens, aQuestions);
    });
}

void BM_HunspellWarm(benchmark::State& state) {
    TAnswers answers;
    std::int64_t unused = 0;
    if (Peers().error.empty()) CachedPass(Peers(), answers, unused, unused);
    Measure(state, [&answers](TPeers& aPeers, std::int64_t& aTokens, std::int64_t& aQuestions) {
        return CachedPass(aPeers, answers, aTokens, aQuestions);
    });
}

void BM_Nuspell(benchmark::State& state) {
    Measure(state, [](TPeers& aPeers, std::int64_t& aTokens, std::int64_t& aQuestions) {
        return PlainPass(aPeers, aTokens, aQuestions,
                         [&aPeers](std::string_view aRun) { return aPeers.nuspell.spell(aRun); });
    });
}

BENCHMARK(BM_Hunspell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nuspell)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
