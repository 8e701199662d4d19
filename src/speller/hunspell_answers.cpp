/*
 * Fills the table that Find probes: a word's text goes to the end of the shared buffer, its slot
 * into the first free place from its hash.
 */
#include "speller/hunspell_answers.h"

namespace tivrel {

void THunAnswers::Insert(std::u16string_view aWord, std::uint32_t aHash, bool aCorrect) {
    if (aWord.size() > kMaxWordLength) return;
    if (FCount >= FMaxAnswers) Clear();
    // At most half full, so every probe meets a free slot and ends; the 513th answer doubles 1024
    // slots.
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    const Slot slot{aHash, static_cast<std::uint32_t>(FTexts.size()), static_cast<std::uint32_t>(aWord.size()),
                    aCorrect ? kRight : kWrong};
    FTexts.append(aWord);
    Place(slot);
    ++FCount;
}

void THunAnswers::Place(const Slot& aSlot) {
    std::size_t i = Home(aSlot.hash);
    while (FSlots[i].state != kFree) i = (i + 1) & FMask;
    FSlots[i] = aSlot;
}

void THunAnswers::Clear() {
    FSlots.clear();
    FMask = 0;
    FCount = 0;
    FTexts.clear();
}

void THunAnswers::Grow() {
    std::vector<Slot> old = std::move(FSlots);
    const std::size_t size = old.empty() ? 1024 : old.size() * 2;
    FSlots.assign(size, Slot{});
    FMask = size - 1;
    // A new mask moves the homes; text offsets stay valid.
    for (const Slot& slot : old)
        if (slot.state != kFree) Place(slot);
}

}  // namespace tivrel
