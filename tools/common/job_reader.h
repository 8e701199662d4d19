// Bilingual jobs for the command-line tools and the test host: a TSV file
// (source<TAB>target per line, backslash escapes \t \n \r \\) or a gettext PO
// file (msgid as source, msgstr as target). Files are UTF-8. A text ends at
// its first NUL byte, as a host's NUL-terminated string does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivrel::tools {

// One segment of a job. A big job holds a million of them to the end of the
// run, so both texts share one exact block of the segment's own.
class JobSegment {
public:
    JobSegment() = default;
    JobSegment(const JobSegment& aOther);
    JobSegment& operator=(const JobSegment& aOther);
    JobSegment(JobSegment&&) noexcept = default;
    JobSegment& operator=(JobSegment&&) noexcept = default;

    int number = 0;  // 1-based; in a TSV file, the line number
    int line = 0;    // the file's line where the target starts (PO: its msgstr line)

    // Each text is followed by a NUL in the block (a host's string): data() may be handed on as such.
    std::u16string_view Source() const;
    std::u16string_view Target() const;
    void SetTexts(std::u16string_view aSource, std::u16string_view aTarget);

private:
    std::uint32_t FSourceSize = 0;
    std::uint32_t FTargetSize = 0;
    std::unique_ptr<char16_t[]> FTexts;  // source, NUL, target, NUL; none when both are empty
};

std::vector<JobSegment> ParseTsvJob(std::string_view aUtf8);

// Whole lines of a TSV job and the number of the first.
struct TTsvLines {
    std::string_view Text;
    int FirstNumber = 1;
};
// The job's lines (its BOM left out) in at most aPieces contiguous runs of
// as many lines each (within one), in order; a single empty run for an
// empty job. Parsed one after the other, they give what ParseTsvJob gives.
std::vector<TTsvLines> SplitTsvJob(std::string_view aUtf8, std::size_t aPieces);
std::vector<JobSegment> ParseTsvLines(TTsvLines aLines);
// Takes the first whole lines of about aBytes (at least one line) off aLines.
TTsvLines TakeTsvLines(TTsvLines& aLines, std::size_t aBytes);
// Reads a TSV job file in runs of whole lines of about aRunBytes each and
// hands each run, in order, to aRun before the next is read, so that the
// file's bytes are never all held at once; parsed one after the other, the
// runs give what ParseTsvJob gives for the whole file (an empty file: one
// empty run). False, with aError set as ReadJobBytes sets it, when the file
// cannot be read; runs already handed on are then to be dropped.
bool ReadTsvJobInRuns(const std::u16string& aPath, std::size_t aRunBytes,
                      const std::function<void(TTsvLines)>& aRun, std::string& aError);
// Skips the header entry (empty msgid) and obsolete (#~) entries; every
// plural form becomes a segment of its own.
std::vector<JobSegment> ParsePoJob(std::string_view aUtf8);

// The format by the file name: ".po"/".pot" is PO, anything else TSV.
bool IsPoJobFile(const std::u16string& aPath);
// Nothing, with aError set, when the file cannot be read.
std::optional<std::string> ReadJobBytes(const std::u16string& aPath, std::string& aError);
// Reads and parses the file in its format.
std::optional<std::vector<JobSegment>> ReadJobFile(const std::u16string& aPath,
                                                   std::string& aError);

}  // namespace tivrel::tools
