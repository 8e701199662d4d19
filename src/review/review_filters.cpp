/*
 * Text tests that each answer for one word and keep no state. IsUpperCaseInEverySource builds on
 * two of the others: the text must itself be upper case and also stand whole in each segment's
 * source.
 */
#include "review/review_filters.h"

#include "platform/unicode.h"
#include "collections/segment_data.h"

namespace tivrel {

bool IsUpperCaseWord(std::u16string_view aText) {
    if (aText.empty()) return false;
    for (char16_t c : aText)
        if (!unicode::IsUpper(c)) return false;
    return true;
}

bool ContainsWholeWord(std::u16string_view aWord, std::u16string_view aText) {
    if (aWord.empty()) return false;
    // A later occurrence may be whole where an earlier one is not: NATO in "NATOs and NATO" fails
    // at 0, where a letter follows, and passes at 10.
    for (std::size_t at = aText.find(aWord); at != std::u16string_view::npos; at = aText.find(aWord, at + 1)) {
        const std::size_t after = at + aWord.size();
        const bool startsWord = at == 0 || !unicode::IsLetter(aText[at - 1]);
        const bool endsWord = after == aText.size() || !unicode::IsLetter(aText[after]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool IsUpperCaseInEverySource(std::u16string_view aText, const TUnknownWord& aWord) {
    if (!IsUpperCaseWord(aText)) return false;
    for (const TSegmentData* segment : aWord.Data())
        if (segment == nullptr || !ContainsWholeWord(aText, segment->Source())) return false;
    return true;
}

bool IsAbbreviation(std::u16string_view aText) { return !aText.empty() && aText.back() == u'.'; }

}  // namespace tivrel
