/*
 * Decides what a row shows without drawing anything: colours come out as roles, chosen first for
 * the whole row and then adjusted for the sorted cell, and the instance position selects both the
 * count text and the sample's segment.
 */
#include "review/word_list_paint.h"

namespace tivrel {

TCellColours RowColours(bool aSelectedOrFocused, bool aListHasFocus) {
    using enum TListColour;
    // Initialisers follow the field order: Back, Text, HighlightBack, HighlightText.
    if (!aSelectedOrFocused) return {Window, WindowText, InfoBk, Red};
    if (aListHasFocus) return {Highlight, Window, GradientInactiveCaption, Red};
    return {BtnFace, WindowText, InactiveCaption, WindowText};
}

TCellColours CellColours(TWordListCell aCell, const TPaintState& aState) {
    const bool marked = aState.Selected || aState.Focused;
    TCellColours colours = RowColours(marked, aState.ListHasFocus);
    // The Sample cell is never tinted; a marked row shows its own colours whole.
    if (aCell == TWordListCell::Sample || marked) return colours;
    const bool sorted = aState.SortColumn == (aCell == TWordListCell::Word ? TReviewModel::LsWord
                                                                           : TReviewModel::LsCount);
    if (sorted) {
        colours.Back = TListColour::InfoBk;
        // At 8 bits per pixel the sorted text turns blue; at 16 it keeps WindowText.
        if (aState.BitsPerPixel < 15) colours.Text = TListColour::Blue;
    }
    return colours;
}

std::u16string InstanceOfCount(int aPosition, int aCount) {
    const std::string text = std::to_string(aPosition) + " of " + std::to_string(aCount);
    return std::u16string(text.begin(), text.end());
}

const TSegmentData* SampleSegment(const TUnknownWord& aWord, bool aFocused, int aPosition) {
    const auto& instances = aWord.Data();
    if (instances.empty()) return nullptr;
    // Testing for at least 1 first keeps a zero or negative position out of the unsigned cast.
    // With 3 instances, position 3 reads index 2, while 0 or 4 falls back to the first.
    if (aFocused && aPosition >= 1 && static_cast<std::size_t>(aPosition) <= instances.size())
        return instances[static_cast<std::size_t>(aPosition) - 1];
    return instances.front();
}

}  // namespace tivrel
