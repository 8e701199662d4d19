/*
 * Reads a job file with the parser its extension selects, and afterwards tells a segment's id and
 * its place in the file. The XML parsers receive the document itself to fill, while those for PO
 * and TSV return segments alone, so the lookups then fall back to the segment's own number and
 * line. The index given to a lookup must be the segment's index in the document.
 */
#include "tools/check/job_document.h"

#include "platform/text.h"
#include "tools/check/xml_reader.h"

namespace tivrel::tools {

TJobFormat JobFormatOf(const std::u16string& aPath) {
    // The last dot of the whole path counts: "a.b/job" gives ".b/job", which matches no known
    // extension and so means TSV.
    const std::size_t dot = aPath.rfind(u'.');
    const std::u16string ext =
        dot == std::u16string::npos ? std::u16string() : platform::LowerInvariant(aPath.substr(dot));
    if (ext == u".po" || ext == u".pot") return TJobFormat::Po;
    if (ext == u".xlf" || ext == u".xliff") return TJobFormat::Xliff;
    if (ext == u".tmx") return TJobFormat::Tmx;
    return TJobFormat::Tsv;
}

std::string TJobDocument::IdOf(std::size_t aIndex, const JobSegment& aSegment) const {
    return aIndex < Ids.size() ? Ids[aIndex] : std::to_string(aSegment.number);
}

TFilePosition TJobDocument::PositionOf(std::size_t aIndex, const JobSegment& aSegment, std::size_t aOffset) const {
    if (aIndex >= Places.size() || Places[aIndex].empty())
        return {static_cast<std::uint32_t>(aSegment.line), 0};
    const std::vector<TSourcePlace>& places = Places[aIndex];
    const TSourcePlace* run = &places.front();
    // The last run starting at or before aOffset wins, which needs the runs in ascending order. If
    // they all start later, the first one's own position is the answer, as the loop below then
    // does not move.
    for (const TSourcePlace& place : places)
        if (place.Offset <= aOffset) run = &place;
    TFilePosition position{run->Line, run->Column};
    const std::u16string_view text = aSegment.Target();
    for (std::size_t i = run->Offset; i < aOffset && i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++position.Line;
            position.Column = 1;
        } else if (text[i] < 0xDC00 || text[i] > 0xDFFF) {
            ++position.Column;  // the second half of a surrogate pair is the same character
        }
    }
    return position;
}

std::optional<TJobDocument> ReadJobDocument(const std::u16string& aPath, const TLanguageChoice& aLanguages,
                                            std::string& aError) {
    std::optional<std::string> bytes = ReadJobBytes(aPath, aError);
    if (!bytes) return std::nullopt;
    TJobDocument document;
    document.Path = aPath;
    document.Format = JobFormatOf(aPath);
    switch (document.Format) {
    case TJobFormat::Po: document.Segments = ParsePoJob(*bytes); break;
    case TJobFormat::Tsv: document.Segments = ParseTsvJob(*bytes); break;
    case TJobFormat::Xliff:
    case TJobFormat::Tmx: {
        std::string error;
        const bool parsed = document.Format == TJobFormat::Xliff ? ParseXliffJob(*bytes, document, error)
                                                                 : ParseTmxJob(*bytes, aLanguages, document, error);
        // A failed parse drops the whole document, with whatever the parser had already put in it.
        if (!parsed) {
            aError = platform::ToUtf8(aPath) + ":" + error;
            return std::nullopt;
        }
    }
    }
    return document;
}

}  // namespace tivrel::tools
