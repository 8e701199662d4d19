/*
 * Gathers keystrokes into a search text; every keystroke restarts the pause, so a long word typed
 * steadily is not cut.
 */
#include "review/type_ahead.h"

#include <algorithm>

namespace tivrel {

const std::u16string& TTypeAhead::Type(char16_t aChar, std::uint32_t aNow) {
    // Unsigned difference: the tick count wraps.
    if (aNow - FLast > kPauseMs) FText.clear();
    FLast = aNow;
    FText.push_back(aChar);
    return FText;
}

bool TTypeAhead::Repeats() const {
    return FText.size() > 1 && std::all_of(FText.begin(), FText.end(), [this](char16_t c) { return c == FText[0]; });
}

}  // namespace tivrel
