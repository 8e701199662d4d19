#include "collections/unknown_word.h"

#include "platform/text.h"
#include "platform/unicode.h"

namespace tivrel {

std::u16string TUnknownWord::KeyOf(std::u16string_view aWord) {
    for (char16_t c : aWord) {
        if (c == u'\0') break;
        if (unicode::IsLower(c)) return platform::LowerInvariant(aWord);
    }
    return std::u16string(aWord);
}

void TUnknownWord::SetText(std::u16string aText) {
    if (aText == FText) return;
    FText = std::move(aText);
    FKey.clear();
}

const std::u16string& TUnknownWord::Key() {
    if (FKey.empty()) FKey = KeyOf(FText);
    return FKey;
}

void TUnknownWord::UpdateText(std::u16string_view aWord) {
    if (aWord != FText) FText = Key();
}

}  // namespace tivrel
