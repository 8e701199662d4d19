// Hunspell's answers by the UTF-16 word asked, so that a word asked again
// costs one probe and no conversion. Open addressing with linear probing; a
// slot holds the word's hash, where its text lies in one shared buffer and
// the answer, so a hit reads one slot and compares the text once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collections/word_hash.h"

namespace tivrel {

class THunAnswers {
public:
    // Past this many answers (unless told otherwise) the table starts
    // afresh: the memory is worth more than the answers (every distinct word
    // of a large job fits).
    static constexpr std::size_t kMaxAnswers = std::size_t{1} << 21;
    // Longer words are not remembered: asked rarely, and their question
    // costs far more than the lookup.
    static constexpr std::size_t kMaxWordLength = 256;

    // Every word of a pass is hashed and probed, so both are inline.
    static std::uint32_t HashOf(std::u16string_view aWord) { return static_cast<std::uint32_t>(WordHash(aWord)); }

    explicit THunAnswers(std::size_t aMaxAnswers = kMaxAnswers) : FMaxAnswers(aMaxAnswers) {}

    // The answer remembered for exactly aWord, whose hash is aHash.
    std::optional<bool> Find(std::u16string_view aWord, std::uint32_t aHash) const {
        if (FSlots.empty()) return std::nullopt;
        for (std::size_t i = Home(aHash);; i = (i + 1) & FMask) {
            const Slot& slot = FSlots[i];
            if (slot.state == kFree) return std::nullopt;
            if (slot.hash == aHash && Holds(slot, aWord)) return slot.state == kRight;
        }
    }
    // Remembers the answer for a word not yet remembered.
    void Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect);
    std::size_t Count() const { return FCount; }
    void Clear();

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offset = 0;  // of the text in FTexts
        std::uint32_t length = 0;
        std::uint8_t state = kFree;
    };
    static constexpr std::uint8_t kFree = 0, kWrong = 1, kRight = 2;

    std::size_t Home(std::uint32_t aHash) const { return aHash & FMask; }
    // A loop rather than memcmp: words are short, and the call would cost
    // more than the comparison.
    bool Holds(const Slot& aSlot, std::u16string_view aWord) const {
        if (aSlot.length != aWord.size()) return false;
        const char16_t* text = FTexts.data() + aSlot.offset;
        for (std::size_t i = 0; i < aWord.size(); ++i)
            if (text[i] != aWord[i]) return false;
        return true;
    }
    void Place(const Slot& aSlot);
    void Grow();

    std::size_t FMaxAnswers;
    std::vector<Slot> FSlots;
    std::size_t FMask = 0;
    std::size_t FCount = 0;
    std::u16string FTexts;
};

}  // namespace tivrel
