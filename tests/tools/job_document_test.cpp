// The readers of every input format against golden files: what each file
// gives the speller (ids, sources, targets with their inline codes as tags)
// and where each target starts in the file. TIVREL_UPDATE_GOLDEN=1 rewrites
// the golden files.
#include "tools/check/job_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace tivrel::tools {
namespace {

const std::filesystem::path kInputs = std::filesystem::path(TIVREL_CHECK_DATA) / "inputs";

std::string Escaped(std::u16string_view aText) {
    std::string out;
    for (const char c : platform::ToUtf8(aText)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string Dump(const std::string& aFile, const TLanguageChoice& aLanguages = {}) {
    std::string error;
    const std::optional<TJobDocument> document = ReadJobDocument((kInputs / aFile).u16string(), aLanguages, error);
    if (!document) return "error: " + error.substr(error.find(aFile)) + "\n";
    std::ostringstream out;
    for (std::size_t i = 0; i < document->Segments.size(); ++i) {
        const JobSegment& segment = document->Segments[i];
        const TFilePosition at = document->PositionOf(i, segment, 0);
        out << document->IdOf(i, segment) << " at " << at.Line << ":" << at.Column << "\n"
            << "  source: " << Escaped(segment.Source()) << "\n"
            << "  target: " << Escaped(segment.Target()) << "\n";
    }
    return out.str();
}

std::string ReadGolden(const std::filesystem::path& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectGolden(const std::string& aActual, const std::string& aGolden) {
    const std::filesystem::path path = kInputs / aGolden;
    if (std::getenv("TIVREL_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << aActual;
    EXPECT_EQ(aActual, ReadGolden(path)) << "golden file " << path.string();
}

TEST(JobDocuments, EachFormatAsItsGoldenFile) {
    for (const char* file : {"units-1.2.xlf", "units-2.0.xlf", "memory.tmx", "plurals.po", "malformed.xlf",
                             "not-xliff.xlf"}) {
        SCOPED_TRACE(file);
        ExpectGolden(Dump(file), std::string(file) + ".segments");
    }
}

// The TMX variants asked for by name, a prefix of it, or neither.
TEST(JobDocuments, TmxLanguagesChosen) {
    ExpectGolden(Dump("memory.tmx", {u"ru", u"de"}), "memory.tmx.ru-de.segments");
}

// A word's place is counted from the start of the target's run of
// characters: across lines and after entities and multi-byte characters.
TEST(JobDocuments, PositionsOfTargetCharacters) {
    std::string error;
    const std::optional<TJobDocument> document =
        ReadJobDocument((kInputs / "units-1.2.xlf").u16string(), {}, error);
    ASSERT_TRUE(document) << error;
    const auto at = [&](const char* aId, std::u16string_view aWord) {
        for (std::size_t i = 0; i < document->Segments.size(); ++i) {
            if (document->IdOf(i, document->Segments[i]) != aId) continue;
            const std::size_t offset = document->Segments[i].Target().find(aWord);
            const TFilePosition p = document->PositionOf(i, document->Segments[i], offset);
            return std::to_string(p.Line) + ":" + std::to_string(p.Column);
        }
        return std::string("none");
    };
    EXPECT_EQ(at("lines", u"ред"), "22:69");
    EXPECT_EQ(at("lines", u"други"), "23:5");
    EXPECT_EQ(at("entities", u"жив"), "21:83");  // the reference &#x436; stands where its character is
    EXPECT_EQ(at("codes", u"сада"), "10:62");     // after inline codes, which are not in the file as tags
    EXPECT_EQ(at("cdata", u"даље"), "20:87");
}

}  // namespace
}  // namespace tivrel::tools
