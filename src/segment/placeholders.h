// Format placeholders of software strings: the parts of a text that a
// program replaces at run time (printf and its positional and gettext
// forms, numbered and named arguments in braces, Python's named forms,
// shell and template variables). A speller that is told to keep them from
// the dictionary asks for the words around them only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tivrel::segment {

struct TTextSpan {
    std::int32_t Start = 0;
    std::int32_t Length = 0;
    friend bool operator==(const TTextSpan&, const TTextSpan&) = default;
};

// Length of the placeholder that starts at aPos, or 0 when none does.
std::int32_t PlaceholderAt(std::u16string_view aText, std::size_t aPos);

// Every placeholder of the text, left to right, none overlapping. aSpans is
// cleared first (a caller keeps one vector for many texts).
void FindPlaceholders(std::u16string_view aText, std::vector<TTextSpan>& aSpans);

// True when [aStart, aStart + aLength) lies inside one of the sorted spans.
bool InsideSpan(const std::vector<TTextSpan>& aSpans, std::int32_t aStart, std::int32_t aLength);

}  // namespace tivrel::segment
