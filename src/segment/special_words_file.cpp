// Reading special-words files: byte-order mark detection, line parsing and
// the upper-case twins that let names match in all-capital text.
#include <optional>

#include "platform/system.h"
#include "platform/text.h"
#include "segment/special_word_list.h"

namespace tivrel::segment {
namespace {

std::u16string DecodeUtf16(std::string_view aBytes, bool aBigEndian) {
    std::u16string text(aBytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lo = static_cast<unsigned char>(aBytes[2 * i + (aBigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(aBytes[2 * i + (aBigEndian ? 0 : 1)]);
        text[i] = static_cast<char16_t>(lo | (hi << 8));
    }
    return text;
}

// The byte-order mark selects the encoding and is dropped; without one the
// file is in the ANSI code page. Addendum word files are the user's own:
// editors save them as UTF-8 without a mark, and read as ANSI their words
// would never match. ANSI text with letters beyond ASCII is practically never
// valid UTF-8, so such a file is read as UTF-8.
std::u16string DecodeFile(std::string_view aBytes, bool aIsAddendum) {
    if (aBytes.starts_with("\xEF\xBB\xBF")) return platform::FromUtf8(aBytes.substr(3));
    if (aBytes.starts_with("\xFF\xFE")) return DecodeUtf16(aBytes.substr(2), false);
    if (aBytes.starts_with("\xFE\xFF")) return DecodeUtf16(aBytes.substr(2), true);
    if (aIsAddendum) {
        std::u16string utf8 = platform::FromUtf8(aBytes);
        if (platform::ToUtf8(utf8) == aBytes) return utf8;
    }
    return platform::FromAnsi(aBytes);
}

std::u16string_view Trim(std::u16string_view aLine) {
    while (!aLine.empty() && aLine.front() <= u' ') aLine.remove_prefix(1);
    while (!aLine.empty() && aLine.back() <= u' ') aLine.remove_suffix(1);
    return aLine;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::uint16_t TypeOfKeyword(std::u16string_view aKeyword) {
    constexpr std::pair<std::u16string_view, std::uint16_t> kKeywords[] = {
        {u"Country", swCountry}, {u"Region", swRegion},          {u"City", swCity},      {u"Acronym", swAcronym},
        {u"Name", swName},       {u"Organisation", swOrganisation}, {u"Product", swProduct},
    };
    for (const auto& [keyword, type] : kKeywords)
        if (EqualsIgnoringAsciiCase(aKeyword, keyword)) return type;
    return swNone;
}

char16_t OneOf(std::u16string_view aField, std::u16string_view aAllowed) {
    return aField.size() == 1 && aAllowed.find(aField[0]) != std::u16string_view::npos ? aField[0] : u'\0';
}

// Text, type keyword, gender and number, separated by tabs; further fields
// are ignored and the fields are not trimmed.
std::optional<TQmLSpecialWord> ParseLine(std::u16string_view aLine) {
    aLine = Trim(aLine);
    if (aLine.empty() || aLine.front() == u'#') return std::nullopt;
    std::u16string_view fields[4];
    std::size_t count = 0;
    while (count < 4) {
        const std::size_t tab = aLine.find(u'\t');
        fields[count++] = aLine.substr(0, tab);
        if (tab == std::u16string_view::npos) break;
        aLine.remove_prefix(tab + 1);
    }
    if (fields[0].empty()) return std::nullopt;
    return TQmLSpecialWord(std::u16string(fields[0]), TypeOfKeyword(fields[1]), OneOf(fields[2], u"FMN"),
                           OneOf(fields[3], u"NPS"));
}

}  // namespace

ESpecialWordsReadError::ESpecialWordsReadError(std::u16string aFileName)
    : std::runtime_error("cannot read the special-words file " + platform::ToUtf8(aFileName)),
      FFileName(std::move(aFileName)) {}

void TQmLSpecialWordList::LoadFromFile(const std::u16string& aFileName, bool aIsAddendum) {
    if (aFileName.empty() || !platform::FileExists(aFileName)) return;
    if (!aIsAddendum) Clear();
    const std::optional<std::string> bytes = platform::ReadFileBytes(aFileName);
    if (!bytes) throw ESpecialWordsReadError(aFileName);
    LoadFromBytes(*bytes, aIsAddendum);
}

void TQmLSpecialWordList::LoadFromBytes(std::string_view aBytes, bool aIsAddendum) {
    if (!aIsAddendum) Clear();
    try {
        const std::u16string text = DecodeFile(aBytes, aIsAddendum);
        std::u16string_view rest = text;
        while (!rest.empty()) {
            const std::size_t end = rest.find_first_of(u"\r\n");
            const std::u16string_view line = rest.substr(0, end);
            if (end == std::u16string_view::npos)
                rest = {};
            else
                rest.remove_prefix(end + (rest.substr(end).starts_with(u"\r\n") ? 2 : 1));
            std::optional<TQmLSpecialWord> word = ParseLine(line);
            if (!word) continue;
            std::u16string upper = aIsAddendum ? std::u16string() : platform::UpperInvariant(word->FText);
            const bool twin = !aIsAddendum && upper != word->FText;
            Add(std::make_unique<TQmLSpecialWord>(*word));
            if (twin) Add(std::make_unique<TQmLSpecialWord>(std::move(upper), word->FType, word->FGender, word->FNumber));
        }
    } catch (...) {
        // Whatever was read stays; the list is sorted below in any case.
    }
    Sort();
}

}  // namespace tivrel::segment
