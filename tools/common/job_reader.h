// Bilingual jobs for the command-line tools and the test host: a TSV file
// (source<TAB>target per line, backslash escapes \t \n \r \\) or a gettext PO
// file (msgid as source, msgstr as target). Files are UTF-8. A text ends at
// its first NUL byte, as a host's NUL-terminated string does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivrel::tools {

struct JobSegment {
    int number = 0;  // 1-based; in a TSV file, the line number
    int line = 0;    // the file's line where the target starts (PO: its msgstr line)
    std::u16string source;
    std::u16string target;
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
