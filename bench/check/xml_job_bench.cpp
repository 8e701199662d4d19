// How fast tivrel-check reads XLIFF 1.2, XLIFF 2.0 and TMX files: generated
// files of about 16 MB shaped like real ones (a source and a Cyrillic target
// per unit, inline codes, entities, CDATA now and then), parsed into
// segments with the places of their characters. Target: 50 MB/s or more.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "tools/check/xml_reader.h"

namespace tivrel::tools {
namespace {

// Generates translation files in memory and measures how many bytes per second the job readers get
// through. Text builds the content of one source or target, Xliff and Tmx wrap such texts in units
// until the file is large enough, and Read runs a parser over the finished string in the timed
// loop. The generators start from a fixed seed, so a benchmark gets the same input on every run. A
// pass with a handler that does nothing gives the cost of the XML parsing alone, to compare with
// the XLIFF 1.2 reader.
constexpr std::size_t kBytes = 16 << 20;

const char* const kSerbian[] = {"датотека", "отвори", "сачувај", "подешавања", "прозор", "изаберите", "није",
                                "могуће", "учитати", "корисник", "лозинка", "мрежа", "веза", "грешка", "и", "у"};
const char* const kEnglish[] = {"file", "open", "save", "settings", "window", "select", "cannot", "load",
                                "user", "password", "network", "connection", "error", "and", "in"};

// A text of a few words with an inline code, an entity or CDATA in some.
template <std::size_t N>
std::string Text(std::mt19937& aRandom, const char* const (&aWords)[N], bool aXliff2) {
    // The result is already escaped markup, so callers paste it between tags as it is. The word
    // list comes in as an array reference, so N is deduced and the lists may differ in length (16
    // Serbian words, 15 English).
    std::string text;
    // 3 to 12 slots: a draw ending in 0 gives 3, one ending in 9 gives 12.
    const int words = 3 + static_cast<int>(aRandom() % 10);
    for (int w = 0; w < words; ++w) {
        if (w != 0) text += ' ';
        // Four of the sixteen outcomes are special, so about three slots in four hold a plain
        // word. The placeholder and the entity take the place of a word.
        switch (aRandom() % 16) {
        case 0: text += aXliff2 ? "<pc id=\"1\">" : "<g id=\"1\">"; text += aWords[aRandom() % N]; text += aXliff2 ? "</pc>" : "</g>"; break;
        case 1: text += aXliff2 ? "<ph id=\"2\"/>" : "<ph id=\"2\">%s</ph>"; break;
        case 2: text += "&amp;"; break;
        case 3: text += "<![CDATA["; text += aWords[aRandom() % N]; text += "]]>"; break;
        default: text += aWords[aRandom() % N];
        }
    }
    return text;
}

std::string Xliff(bool aVersion2) {
    std::mt19937 random(7);
    std::string file = aVersion2 ? "<?xml version=\"1.0\"?>\n<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" "
                                   "version=\"2.0\" srcLang=\"en\" trgLang=\"sr\">\n<file id=\"f\">\n"
                                 : "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\" "
                                   "xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">\n<file original=\"a\" "
                                   "source-language=\"en\" target-language=\"sr\" datatype=\"po\"><body>\n";
    // The size is tested before a unit is added, so the file ends with a whole unit and runs
    // slightly past kBytes.
    for (int id = 1; file.size() < kBytes; ++id) {
        const std::string n = std::to_string(id);
        const std::string source = Text(random, kEnglish, aVersion2);
        const std::string target = Text(random, kSerbian, aVersion2);
        if (aVersion2)
            file += "<unit id=\"" + n + "\"><segment><source>" + source + "</source>\n<target>" + target +
                    "</target></segment></unit>\n";
        else
            file += "<trans-unit id=\"" + n + "\"><source>" + source + "</source>\n<target>" + target +
                    "</target></trans-unit>\n";
    }
    // The closing tags mirror the header chosen above: only the 1.2 form opened a body.
    return file + (aVersion2 ? "</file>\n</xliff>\n" : "</body></file>\n</xliff>\n");
}

std::string Tmx() {
    std::mt19937 random(7);
    std::string file = "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n";
    for (int id = 1; file.size() < kBytes; ++id)
        file += "<tu tuid=\"" + std::to_string(id) + "\"><tuv xml:lang=\"en\"><seg>" + Text(random, kEnglish, true) +
                "</seg></tuv>\n<tuv xml:lang=\"sr-Cyrl\"><seg>" + Text(random, kSerbian, true) + "</seg></tuv></tu>\n";
    return file + "</body></tmx>\n";
}

template <typename TParse>
void Read(benchmark::State& aState, const std::string& aFile, const TParse& aParse) {
    std::size_t segments = 0;
    for (auto _ : aState) {
        // A fresh document for each pass keeps results from piling up; building and destroying it
        // is part of the measured time.
        TJobDocument document;
        std::string error;
        if (!aParse(aFile, document, error)) {
            // A failed parse ends the benchmark with the parser's message, so no rate is reported
            // for it.
            aState.SkipWithError(error.c_str());
            return;
        }
        segments = document.Segments.size();
        benchmark::DoNotOptimize(document);
    }
    // Bytes over all passes, from which the library works out the rate; the segments counter is
    // that of the last pass only.
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * aFile.size()));
    aState.counters["segments"] = static_cast<double>(segments);
}

void BM_ReadXliff12(benchmark::State& aState) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the file is built once, before the timed loop.
    static const std::string file = Xliff(false);
    Read(aState, file, ParseXliffJob);
}
void BM_ReadXliff20(benchmark::State& aState) {
    static const std::string file = Xliff(true);
    Read(aState, file, ParseXliffJob);
}
void BM_ReadTmx(benchmark::State& aState) {
    static const std::string file = Tmx();
    // The lambda fits ParseTmxJob, which takes one more argument, to the three-argument call that
    // Read makes.
    Read(aState, file, [](const std::string& aFile, TJobDocument& aDocument, std::string& aError) {
        return ParseTmxJob(aFile, {}, aDocument, aError);
    });
}

// Expat alone over the XLIFF 1.2 file, every event ignored: the floor.
class TIgnoringHandler final : public TXmlHandler {
    void Start(const TXmlElement&) override {}
    void End(std::string_view) override {}
    bool TakesText() const override { return false; }
    void Text(std::string_view, std::uint32_t, std::uint32_t) override {}
};
void BM_ExpatAlone(benchmark::State& aState) {
    static const std::string file = Xliff(false);
    // The document is left untouched, so this benchmark shows 0 segments. Its input is byte for
    // byte that of BM_ReadXliff12, which makes the two times comparable.
    Read(aState, file, [](const std::string& aFile, TJobDocument&, std::string& aError) {
        TIgnoringHandler handler;
        return ParseXml(aFile, handler, aError);
    });
}

BENCHMARK(BM_ExpatAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXliff12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXliff20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTmx)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivrel::tools

BENCHMARK_MAIN();
