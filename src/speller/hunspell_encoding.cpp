/*
 * Turns the encoding name Hunspell reports into a code page by a linear search of a fixed table,
 * ignoring ASCII case.
 */
#include "speller/hunspell_encoding.h"

#include <array>
#include <utility>

namespace tivrel {
namespace {

// Compared in this order: first the hyphenated names, then the short forms.
constexpr std::array<std::pair<std::string_view, unsigned>, 28> kEncodings{{
    {"ISO-8859-1", 28591}, {"ISO-8859-2", 28592},  {"ISO-8859-3", 28593},
    {"ISO-8859-4", 28594}, {"ISO-8859-5", 28595},  {"ISO-8859-6", 28596},
    {"ISO-8859-7", 28597}, {"ISO-8859-8", 28598},  {"ISO-8859-9", 28599},
    {"ISO-8859-13", 28603}, {"ISO-8859-15", 28605}, {"UTF-7", 65000},
    {"UTF-8", 65001},      {"KOI8-R", 20866},      {"KOI8-U", 21866},
    {"ISO8859-1", 28591},  {"ISO8859-2", 28592},   {"ISO8859-3", 28593},
    {"ISO8859-4", 28594},  {"ISO8859-5", 28595},   {"ISO8859-6", 28596},
    {"ISO8859-7", 28597},  {"ISO8859-8", 28598},   {"ISO8859-9", 28599},
    {"ISO8859-13", 28603}, {"ISO8859-15", 28605},  {"UTF7", 65000},
    {"UTF8", 65001},
}};

// Independent of the locale; bytes outside a-z pass unchanged.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Guards the indexing of b below, and keeps "ISO8859-1" from matching the start of
    // "ISO8859-13".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace

// "iso8859-1" differs in length from "ISO-8859-1", then matches "ISO8859-1" and gives 28591.
std::optional<unsigned> CodePageOfDictionaryEncoding(std::string_view aName) {
    for (const auto& [name, codePage] : kEncodings)
        if (EqualIgnoringAsciiCase(name, aName)) return codePage;
    // On nothing, THunSpell::OpenDictionary leaves its code page as it was.
    return std::nullopt;
}

}  // namespace tivrel
