/*
 * Turns the bytes of a TSV or PO job into JobSegments, each holding a source, a target and the
 * line it came from. ReadJobFile reads a whole file and picks the parser by extension. TSV can
 * also be cut at line ends, by SplitTsvJob, TakeTsvLines or ReadTsvJobInRuns; each piece carries
 * the number of its first line, so ParseTsvLines numbers segments as if it had seen the whole
 * file. The byte order mark must be gone before ParseTsvLines runs, since it does not look for
 * one.
 */
#include "tools/common/job_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/system.h"
#include "platform/text.h"
#include "tools/common/job_blocks.h"

namespace tivrel::tools {
namespace {

// One walk from left to right, so an escaped backslash cannot start another escape: backslash,
// backslash, t gives a backslash and the letter t, not a tab. DecodeWellFormedField has the same
// rules built in, and the two must stay alike.
std::string UnescapeTsvField(std::string_view aField) {
    std::string out;
    out.reserve(aField.size());
    for (std::size_t i = 0; i < aField.size(); ++i) {
        const char c = aField[i];
        if (c != '\\' || i + 1 == aField.size()) {
            out += c;
            continue;
        }
        switch (aField[++i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default:  // unknown escape: keep both characters
            out += '\\';
            out += aField[i];
        }
    }
    return out;
}

// A host hands its texts as NUL-terminated strings, so a text ends at its
// first NUL, as the plug-in sees it.
std::u16string HostText(std::string_view aUtf8) { return platform::FromUtf8(aUtf8.substr(0, aUtf8.find('\0'))); }

// A TSV field as a host text; most fields hold no escape and need no copy.
std::u16string TsvText(std::string_view aField) {
    // The unescaped string is a temporary that lives to the end of this full expression, so the
    // view of it still holds while HostText decodes it.
    return HostText(aField.find('\\') == std::string_view::npos ? aField : UnescapeTsvField(aField));
}

// A field as TsvText decodes it, into aOut (room for a unit per byte),
// unescaped and decoded in one walk, when it is well-formed up to its first
// NUL. Answers the units written, or nothing for a malformed field, which
// then takes the long way (the decoder's rules for the replacements).
std::optional<std::size_t> DecodeWellFormedField(std::string_view aField, char16_t* aOut) {
    // A unit per byte is room enough: one to three bytes make one unit, four bytes make two, and
    // an escape turns two bytes into one unit.
    const auto* p = reinterpret_cast<const unsigned char*>(aField.data());
    const auto* const end = p + aField.size();
    // Reads p[aAt] unchecked, so each use comes after the test that the whole sequence fits before
    // end.
    const auto continues = [&](std::ptrdiff_t aAt) { return (p[aAt] & 0xC0) == 0x80; };
    char16_t* o = aOut;
    while (p < end) {
        const unsigned lead = *p;
        if (lead < 0x80) {
            // Bytes behind the NUL are not looked at, so a malformed one there does not send the
            // field the long way.
            if (lead == 0) break;
            *o++ = static_cast<char16_t>(lead);
            ++p;
            // An unknown escape, or a backslash that ends the field, stands for itself.
            if (lead == '\\' && p < end) {
                // The backslash is already written; a known escape overwrites it and skips its
                // letter. Otherwise the letter stays for the next turn, which may find it to be a
                // NUL or the lead of a longer sequence.
                const char16_t escaped = *p == 't' ? u'\t' : *p == 'n' ? u'\n' : *p == 'r' ? u'\r' : *p == '\\' ? u'\\' : 0;
                if (escaped != 0) {
                    o[-1] = escaped;
                    ++p;
                }
            }
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (end - p < 2 || !continues(1)) return std::nullopt;
            *o++ = static_cast<char16_t>((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (end - p < 3 || !continues(1) || !continues(2)) return std::nullopt;
            // Bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC, which is one unit.
            const unsigned code = (lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;  // overlong, surrogate
            *o++ = static_cast<char16_t>(code);
            p += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (end - p < 4 || !continues(1) || !continues(2) || !continues(3)) return std::nullopt;
            const unsigned code = (lead & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (code < 0x10000 || code > 0x10FFFF) return std::nullopt;  // overlong, beyond Unicode
            *o++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            p += 4;
        } else {
            return std::nullopt;
        }
    }
    return static_cast<std::size_t>(o - aOut);
}

// Decodes the field into aBuffer from aAt on, growing it as needed; answers
// the units written.
std::size_t DecodeTsvField(std::string_view aField, std::u16string& aBuffer, std::size_t aAt) {
    // The buffer only grows, so one serves a whole run of lines. It is resized before data() is
    // taken, because growing may move it.
    if (aBuffer.size() < aAt + aField.size()) aBuffer.resize(aAt + aField.size());
    if (const std::optional<std::size_t> units = DecodeWellFormedField(aField, aBuffer.data() + aAt)) return *units;
    const std::u16string text = TsvText(aField);
    // Units left by the attempt that gave up are overwritten here or lie past the answered count,
    // which is what the caller must go by, not the buffer's size.
    if (aBuffer.size() < aAt + text.size()) aBuffer.resize(aAt + text.size());
    std::copy(text.begin(), text.end(), aBuffer.begin() + static_cast<std::ptrdiff_t>(aAt));
    return text.size();
}

// Takes off one mark at most, and only at the very start; a text shorter than three bytes comes
// back as it is.
std::string_view StripUtf8Bom(std::string_view aText) {
    if (aText.substr(0, 3) == "\xEF\xBB\xBF") aText.remove_prefix(3);
    return aText;
}

// The contents of one C-style quoted PO string ("..."), unescaped.
std::string UnquotePo(std::string_view aLine) {
    // Goes from the first quote to the last, so the keyword before it and escaped quotes inside
    // need no care: msgstr[0] "a \"b\"" gives a "b". A line with no quote, or just one, gives an
    // empty string.
    const std::size_t open = aLine.find('"');
    const std::size_t close = aLine.rfind('"');
    if (open == std::string_view::npos || close <= open) return {};
    std::string_view body = aLine.substr(open + 1, close - open - 1);
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        switch (const char e = body[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        default: out += e;  // \" \\ and anything else stand for themselves
        }
    }
    return out;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The entry being gathered. msgstrLines runs parallel to msgstr, one line number for each
// translation, and any is set once a msgctxt or msgid has been seen.
struct PoEntry {
    std::string msgid, msgidPlural;
    std::vector<std::string> msgstr;
    std::vector<int> msgstrLines;
    bool any = false;
};

}  // namespace

// A copy gets a text block of its own, built by SetTexts.
JobSegment::JobSegment(const JobSegment& aOther) : number(aOther.number), line(aOther.line) {
    SetTexts(aOther.Source(), aOther.Target());
}

JobSegment& JobSegment::operator=(const JobSegment& aOther) {
    if (this != &aOther) {
        number = aOther.number;
        line = aOther.line;
        SetTexts(aOther.Source(), aOther.Target());
    }
    return *this;
}

std::u16string_view JobSegment::Source() const {
    // Without a block the view still points at an empty literal, so its data() is never null.
    return FTexts ? std::u16string_view(FTexts.get(), FSourceSize) : std::u16string_view(u"", 0);
}

std::u16string_view JobSegment::Target() const {
    return FTexts ? std::u16string_view(FTexts.get() + FSourceSize + 1, FTargetSize) : std::u16string_view(u"", 0);
}

// Both texts share one block, each with a NUL behind it: "ab" and "c" take 2 + 1 + 2 = 5 units,
// and Target starts at index 3. Two empty texts take no block. The new block is filled before the
// old one is let go, so the arguments may be views of this segment's own texts.
void JobSegment::SetTexts(std::u16string_view aSource, std::u16string_view aTarget) {
    std::unique_ptr<char16_t[]> texts;
    if (!aSource.empty() || !aTarget.empty()) {
        texts.reset(new char16_t[aSource.size() + aTarget.size() + 2]);
        char16_t* out = std::copy(aSource.begin(), aSource.end(), texts.get());
        *out++ = u'\0';
        out = std::copy(aTarget.begin(), aTarget.end(), out);
        *out = u'\0';
    }
    FTexts = std::move(texts);
    FSourceSize = static_cast<std::uint32_t>(aSource.size());
    FTargetSize = static_cast<std::uint32_t>(aTarget.size());
}

std::vector<JobSegment> ParseTsvLines(TTsvLines aLines) {
    std::vector<JobSegment> job;
    std::string_view text = aLines.Text;
    // Every segment stays to the end of the run: no spare room in the list.
    job.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    int number = aLines.FirstNumber - 1;
    std::u16string texts;  // both fields of a line, decoded, before they go to the segment
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        const std::size_t tab = line.find('\t');
        JobSegment segment;
        segment.number = number;
        segment.line = number;
        // A line without a tab is a target with an empty source. An empty line still makes a
        // segment, which keeps the numbers in step with the lines.
        const std::string_view source = tab == std::string_view::npos ? std::string_view() : line.substr(0, tab);
        const std::size_t sourceUnits = DecodeTsvField(source, texts, 0);
        const std::size_t targetUnits = DecodeTsvField(
            tab == std::string_view::npos ? line : line.substr(tab + 1), texts, sourceUnits);
        // The view is made only after both fields are decoded, as the second call may have moved
        // the buffer.
        const std::u16string_view decoded = texts;
        segment.SetTexts(decoded.substr(0, sourceUnits), decoded.substr(sourceUnits, targetUnits));
        job.push_back(std::move(segment));
    }
    return job;
}

TTsvLines TakeTsvLines(TTsvLines& aLines, std::size_t aBytes) {
    // The search starts one byte early, so that a piece may end exactly at aBytes. With
    // "ab\ncd\n", 3 bytes take "ab\n", while 4 take both lines. Even 0 takes a whole line, so a
    // caller's loop moves on until the text is used up.
    const std::size_t newline = aBytes < aLines.Text.size() ? aLines.Text.find('\n', aBytes == 0 ? 0 : aBytes - 1)
                                                            : std::string_view::npos;
    const std::size_t cut = newline == std::string_view::npos ? aLines.Text.size() : newline + 1;
    const TTsvLines taken{aLines.Text.substr(0, cut), aLines.FirstNumber};
    aLines.Text.remove_prefix(cut);
    // A last line without a newline is not counted, but then nothing is left that would need the
    // number.
    aLines.FirstNumber += static_cast<int>(std::count(taken.Text.begin(), taken.Text.end(), '\n'));
    return taken;
}

std::vector<JobSegment> ParseTsvJob(std::string_view aUtf8) { return ParseTsvLines({StripUtf8Bom(aUtf8), 1}); }

std::vector<TTsvLines> SplitTsvJob(std::string_view aUtf8, std::size_t aPieces) {
    const std::string_view text = StripUtf8Bom(aUtf8);
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() != '\n') ++lines;  // the last line, unended
    // No piece is without a line unless the text is empty, which makes one empty piece. aPieces
    // must be at least 1, because std::clamp needs its bounds in order.
    const std::size_t pieces = std::clamp<std::size_t>(lines, 1, aPieces);
    std::vector<TTsvLines> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
        // Ten lines in three pieces make blocks of 4, 3 and 3 lines, numbered from 1, 5 and 8. The
        // blocks follow one another, so the text is walked just once. The pieces are views:
        // aUtf8's bytes must outlive them.
        const TBlock block = BlockOf(lines, pieces, i);
        std::size_t end = start;
        for (std::size_t line = block.First; line < block.Last; ++line) {
            const std::size_t newline = text.find('\n', end);
            end = newline == std::string_view::npos ? text.size() : newline + 1;
        }
        result.push_back({text.substr(start, end - start), static_cast<int>(block.First) + 1});
        start = end;
    }
    return result;
}

bool ReadTsvJobInRuns(const std::u16string& aPath, std::size_t aRunBytes,
                      const std::function<void(TTsvLines)>& aRun, std::string& aError) {
    const auto fail = [&] {
        aError = "cannot read " + platform::ToUtf8(aPath);
        return false;
    };
    // POSIX systems let a directory be opened for reading, so it is turned away before the open.
    if (platform::DirectoryExists(aPath)) return fail();
    std::ifstream file(std::filesystem::path(aPath), std::ios::binary);
    if (!file) return fail();
    // Reads of no bytes would never come to the end of the file, and the loop would not stop.
    aRunBytes = std::max<std::size_t>(aRunBytes, 1);
    std::string bytes;  // the lines not handed on yet, then the next read
    int firstNumber = 1;
    bool first = true;
    bool handed = false;
    for (;;) {
        const std::size_t kept = bytes.size();
        bytes.resize(kept + aRunBytes);
        file.read(bytes.data() + kept, static_cast<std::streamsize>(aRunBytes));
        bytes.resize(kept + static_cast<std::size_t>(file.gcount()));
        // Runs may have been handed on by now: false does not mean that aRun was never called.
        if (file.bad()) return fail();
        // Set only when a read comes up short. A file of exactly aRunBytes bytes takes a second
        // pass, which reads nothing and ends it.
        const bool end = file.eof();
        if (first && bytes.size() < 3 && !end) continue;  // the BOM, if any, whole first
        std::string_view text = bytes;
        if (first) {
            text = StripUtf8Bom(text);
            first = false;
        }
        // Whole lines only, unless the file has ended: a run ends at its last newline.
        const std::size_t cut = end ? text.size() : text.rfind('\n') + 1;
        // With no newline yet, rfind's npos plus one is 0: nothing is handed on and the next read
        // makes the line longer. An empty file still gives one empty run.
        if (cut > 0 || (end && !handed)) {
            const TTsvLines run{text.substr(0, cut), firstNumber};
            std::size_t lines = static_cast<std::size_t>(std::count(run.Text.begin(), run.Text.end(), '\n'));
            if (!run.Text.empty() && run.Text.back() != '\n') ++lines;
            // The run is a view into bytes, which changes right after, so aRun must parse or copy
            // it before it returns.
            aRun(run);
            handed = true;
            firstNumber += static_cast<int>(lines);
        }
        if (end) return true;
        // The distance from bytes to text is 3 when a mark was just stripped, else 0. The mark has
        // to go even when cut is 0, as the next pass no longer looks for it.
        bytes.erase(0, static_cast<std::size_t>(text.data() - bytes.data()) + cut);
    }
}

std::vector<JobSegment> ParsePoJob(std::string_view aUtf8) {
    std::vector<JobSegment> job;
    PoEntry entry;
    std::string* current = nullptr;
    auto flush = [&] {
        // An entry with an empty msgid, as the PO header has, makes no segment. Otherwise each
        // msgstr makes one: with a plural form and three msgstr lines, the first is paired with
        // msgid and the other two with msgidPlural. Segments are numbered by their place in the
        // list, apart from their line.
        if (entry.any && !entry.msgid.empty()) {
            for (std::size_t i = 0; i < entry.msgstr.size(); ++i) {
                JobSegment segment;
                segment.number = static_cast<int>(job.size()) + 1;
                segment.SetTexts(HostText(i == 0 || entry.msgidPlural.empty() ? entry.msgid : entry.msgidPlural),
                                 HostText(entry.msgstr[i]));
                segment.line = entry.msgstrLines[i];
                job.push_back(std::move(segment));
            }
        }
        entry = PoEntry{};
        // current may point into the entry just replaced, so a stray quoted line must not find it.
        current = nullptr;
    };
    std::string_view text = StripUtf8Bom(aUtf8);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimLeft(line);
        if (line.empty() || line.front() == '#') {
            if (line.substr(0, 2) == "#~") current = nullptr;  // obsolete entry
            continue;
        }
        if (line.front() == '"') {
            // A quoted line continues the text last begun; with none open it is dropped.
            if (current) *current += UnquotePo(line);
            continue;
        }
        if (line.substr(0, 7) == "msgctxt") {
            flush();  // and the context's lines go nowhere: it is part of neither text
            entry.any = true;
        } else if (line.substr(0, 12) == "msgid_plural") {
            // This keyword is tested before msgid, whose letters it starts with; the other way
            // round, the plural would overwrite the singular.
            entry.msgidPlural = UnquotePo(line);
            current = &entry.msgidPlural;
        } else if (line.substr(0, 5) == "msgid") {
            // A msgid after a translation begins a new entry. After a msgctxt the flush is already
            // done and msgstr is empty, so the entry goes on.
            if (!entry.msgstr.empty()) flush();
            entry.any = true;
            entry.msgid = UnquotePo(line);
            current = &entry.msgid;
        } else if (line.substr(0, 6) == "msgstr") {
            // Translations are taken in the order they stand in; the index in msgstr[N] is not
            // read.
            entry.msgstr.push_back(UnquotePo(line));
            entry.msgstrLines.push_back(lineNumber);
            // A later push_back may move the strings, but current is set anew after each one,
            // before a continuation line can use it.
            current = &entry.msgstr.back();
        }
    }
    // No keyword follows the last entry, so it is flushed here.
    flush();
    job.shrink_to_fit();  // held to the end of the run
    return job;
}

bool IsPoJobFile(const std::u16string& aPath) {
    // The ending runs from the last dot of the whole path: "a.b.po" gives ".po", while "a.po/list"
    // gives ".po/list" and is no PO file.
    const std::size_t dot = aPath.rfind(u'.');
    const std::u16string ext =
        dot == std::u16string::npos ? std::u16string() : platform::LowerInvariant(aPath.substr(dot));
    return ext == u".po" || ext == u".pot";
}

// aError is written only on failure; after a success it holds what it held before.
std::optional<std::string> ReadJobBytes(const std::u16string& aPath, std::string& aError) {
    std::optional<std::string> bytes = platform::ReadFileBytes(aPath);
    if (!bytes) aError = "cannot read " + platform::ToUtf8(aPath);
    return bytes;
}

std::optional<std::vector<JobSegment>> ReadJobFile(const std::u16string& aPath,
                                                   std::string& aError) {
    // The bytes may go when this returns, because the segments hold decoded copies and no views.
    const std::optional<std::string> bytes = ReadJobBytes(aPath, aError);
    if (!bytes) return std::nullopt;
    return IsPoJobFile(aPath) ? ParsePoJob(*bytes) : ParseTsvJob(*bytes);
}

}  // namespace tivrel::tools
