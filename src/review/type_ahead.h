// Type-ahead in a list: the characters typed without a pause make the text
// that the list searches for; after a pause a new text begins. Typing one
// letter again and again steps through the entries that start with it.
#pragma once

#include <cstdint>
#include <string>

namespace tivrel {

class TTypeAhead {
public:
    // A pause longer than this starts a new text (milliseconds).
    static constexpr std::uint32_t kPauseMs = 1000;

    // The text after aChar was typed at the tick aNow.
    const std::u16string& Type(char16_t aChar, std::uint32_t aNow);
    // True when the text is one letter typed more than once ("bbb"): the
    // list then steps to the next entry starting with that letter.
    bool Repeats() const;
    void Reset() { FText.clear(); }

private:
    std::u16string FText;
    std::uint32_t FLast = 0;
};

}  // namespace tivrel
