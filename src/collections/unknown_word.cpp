#include "collections/unknown_word.h"

#include <algorithm>

#include "collections/lower_case.h"
#include "platform/unicode.h"

namespace tivrel {

std::u16string_view TUnknownWord::KeyIn(std::u16string_view aWord, std::u16string& aBuffer) {
    // Most words are their own key: no capital and nothing past basic
    // Cyrillic, which the lower case leaves as it is. One pass tells (one
    // that stops early: a test of every unit waits for the whole word).
    const auto keepsItsCase = [](char16_t c) {
        return c < 0x80 ? static_cast<unsigned>(c - u'A') >= 26u : static_cast<unsigned>(c - 0x0430) < 0x30u;
    };
    if (std::all_of(aWord.begin(), aWord.end(), keepsItsCase)) return aWord;
    for (char16_t c : aWord) {
        if (c == u'\0') break;
        // The common letters decided without the category table: a-z and
        // basic Cyrillic а-џ are lower case, the rest of ASCII and А-Я, Ѐ-Џ not.
        const bool lower = c < 0x80 ? static_cast<unsigned>(c - u'a') < 26u
                         : c >= 0x0400 && c < 0x0460 ? c >= 0x0430
                                                     : unicode::IsLower(c);
        if (lower) return LowerInvariantIn(aWord, aBuffer);
    }
    return aWord;
}

std::u16string TUnknownWord::KeyOf(std::u16string_view aWord) {
    std::u16string buffer;
    return std::u16string(KeyIn(aWord, buffer));
}

bool TUnknownWord::IsOwnKey(std::u16string_view aWord) {
    std::u16string buffer;
    return KeyIn(aWord, buffer).data() == aWord.data();
}

void TUnknownWord::SetText(std::u16string aText) {
    if (aText == FText) return;
    FText = std::move(aText);
    FTextIsOriginal = false;
    FTextIsKey = IsOwnKey(FText);
    FKey.clear();
}

const std::u16string& TUnknownWord::Key() {
    if (FKey.empty()) FKey = KeyOf(FText);
    return FKey;
}

void TUnknownWord::FileRecent() const {
    FData.insert(FData.end(), FRecent, FRecent + FRecentCount);
    FRecentCount = 0;
}

void TUnknownWord::TakeKeyUnlessSame(std::u16string_view aWord) {
    if (aWord == FText) return;
    FText = Key();
    FTextIsOriginal = false;
    FTextIsKey = IsOwnKey(FText);
}

}  // namespace tivrel
