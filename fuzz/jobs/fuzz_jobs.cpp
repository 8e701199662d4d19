// Fuzzes the readers of the batch checker's job files. The first byte picks
// the format (bits 0-1: TSV, PO, XLIFF, TMX) and, for TSV, into how many
// pieces (bits 2-5, plus one) and runs of about how many bytes (bits 6-7)
// the job is also cut; the rest is the file. Aborts when a reader breaks a
// promise of its interface.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/check/job_document.h"
#include "tools/check/xml_reader.h"
#include "tools/common/job_reader.h"
#include "fuzz/fuzz_require.h"

namespace {

using namespace tivrel::tools;
using tivrel::fuzz::Require;

// Each text ends at its first NUL and is followed by one, as a host's string.
void CheckTexts(const std::vector<JobSegment>& aSegments) {
    for (const JobSegment& segment : aSegments) {
        for (std::u16string_view text : {segment.Source(), segment.Target()}) {
            Require(text.find(u'\0') == std::u16string_view::npos, "a text holds no NUL");
            Require(text.data()[text.size()] == u'\0', "a text is followed by a NUL");
        }
    }
}

bool SameSegments(const std::vector<JobSegment>& aOne, const std::vector<JobSegment>& aOther) {
    if (aOne.size() != aOther.size()) return false;
    for (std::size_t i = 0; i < aOne.size(); ++i)
        if (aOne[i].number != aOther[i].number || aOne[i].line != aOther[i].line ||
            aOne[i].Source() != aOther[i].Source() || aOne[i].Target() != aOther[i].Target())
            return false;
    return true;
}

void CheckTsv(std::string_view aBytes, std::size_t aPieces, std::size_t aRunBytes) {
    const std::vector<JobSegment> whole = ParseTsvJob(aBytes);
    CheckTexts(whole);
    std::vector<JobSegment> pieced;
    for (const TTsvLines& lines : SplitTsvJob(aBytes, aPieces))
        for (JobSegment& segment : ParseTsvLines(lines)) pieced.push_back(std::move(segment));
    Require(SameSegments(whole, pieced), "the pieces of a TSV job parse as the whole");
    std::vector<JobSegment> runs;
    TTsvLines rest = SplitTsvJob(aBytes, 1).front();
    do {
        for (JobSegment& segment : ParseTsvLines(TakeTsvLines(rest, aRunBytes))) runs.push_back(std::move(segment));
    } while (!rest.Text.empty());
    Require(SameSegments(whole, runs), "the runs of a TSV job parse as the whole");
}

void CheckDocument(const TJobDocument& aDocument) {
    CheckTexts(aDocument.Segments);
    Require(aDocument.Ids.size() == aDocument.Segments.size(), "an id for each segment");
    Require(aDocument.Places.size() == aDocument.Segments.size(), "places for each segment");
    for (std::size_t i = 0; i < aDocument.Segments.size(); ++i) {
        const JobSegment& segment = aDocument.Segments[i];
        for (std::size_t offset = 0; offset <= segment.Target().size(); ++offset)
            Require(aDocument.PositionOf(i, segment, offset).Line >= 1, "a target's characters lie on lines");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    if (aSize == 0) return 0;
    const std::uint8_t mode = aData[0];
    const std::string_view bytes(reinterpret_cast<const char*>(aData + 1), aSize - 1);
    switch (mode & 3) {
    case 0: CheckTsv(bytes, 1 + ((mode >> 2) & 15), std::size_t{1} << (2 * (mode >> 6))); break;
    case 1: CheckTexts(ParsePoJob(bytes)); break;
    default: {
        TJobDocument document;
        std::string error;
        const bool parsed = (mode & 3) == 2 ? ParseXliffJob(bytes, document, error)
                                            : ParseTmxJob(bytes, TLanguageChoice{}, document, error);
        if (parsed) CheckDocument(document);
        else Require(!error.empty(), "a file that is not read says why");
        break;
    }
    }
    return 0;
}
