// Hunspell's answers by the UTF-16 word asked, so that a word asked again
// costs one probe and no conversion. Open addressing with linear probing; a
// slot holds the word's hash, where its text lies in one shared buffer and
// the answer, so a hit reads one slot and compares the text once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    static std::uint32_t HashOf(std::u16string_view aWord);

    explicit THunAnswers(std::size_t aMaxAnswers = kMaxAnswers) : FMaxAnswers(aMaxAnswers) {}

    // The answer remembered for exactly aWord, whose hash is aHash.
    std::optional<bool> Find(std::u16string_view aWord, std::uint32_t aHash) const;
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
    std::u16string_view TextOf(const Slot& aSlot) const {
        return std::u16string_view(FTexts).substr(aSlot.offset, aSlot.length);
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
