// One input file of tivrel-check, read: its segments and, for the XML
// formats, each segment's id and where its target's characters are in the
// file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/job_reader.h"

namespace tivrel::tools {

enum class TJobFormat { Tsv, Po, Xliff, Tmx };

// The format by the file's extension (case-insensitive): .po/.pot, .xlf/.xliff,
// .tmx; anything else is TSV.
TJobFormat JobFormatOf(const std::u16string& aPath);

// Where a run of target characters starts: Offset in the target (UTF-16
// units), the file's line (from 1) and column (from 1, in characters).
// Between runs the position moves on with the target's characters.
struct TSourcePlace {
    std::uint32_t Offset = 0;
    std::uint32_t Line = 1;
    std::uint32_t Column = 1;
};

// A line and column in the file; a column of 0 when only the line is known.
struct TFilePosition {
    std::uint32_t Line = 0;
    std::uint32_t Column = 0;
};

struct TJobDocument {
    std::u16string Path;
    TJobFormat Format = TJobFormat::Tsv;
    std::vector<JobSegment> Segments;
    // XML formats only, one entry per segment; empty for TSV and PO.
    std::vector<std::string> Ids;
    std::vector<std::vector<TSourcePlace>> Places;

    // The segment's id: the unit's for XML, else its number.
    std::string IdOf(std::size_t aIndex, const JobSegment& aSegment) const;
    // Where the target's character at aOffset (UTF-16 units) is in the file.
    TFilePosition PositionOf(std::size_t aIndex, const JobSegment& aSegment, std::size_t aOffset) const;
};

// Which translations of a TMX file are checked.
struct TLanguageChoice {
    std::u16string Target;  // empty: the first "sr" variant, else the first in Cyrillic
    std::u16string Source;  // empty: the first other variant
};

// Reads and parses the file; nothing, with aError set (file name, line and
// column where it applies), when it cannot be read or is malformed.
std::optional<TJobDocument> ReadJobDocument(const std::u16string& aPath, const TLanguageChoice& aLanguages,
                                            std::string& aError);

}  // namespace tivrel::tools
