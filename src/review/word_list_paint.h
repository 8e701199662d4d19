// How the word list paints a row: the colours of each cell from the row's
// state, the list's focus and the sort column; the focused row's "n of m";
// which segment a row's sample comes from.
#pragma once

#include <cstdint>
#include <string>

#include "review/review_model.h"

namespace tivrel {

// The colours the list paints with: system colours by role, and two pure ones.
enum class TListColour : std::uint8_t {
    Window,                   // COLOR_WINDOW
    WindowText,               // COLOR_WINDOWTEXT
    Highlight,                // COLOR_HIGHLIGHT
    BtnFace,                  // COLOR_BTNFACE
    GradientInactiveCaption,  // COLOR_GRADIENTINACTIVECAPTION
    InactiveCaption,          // COLOR_INACTIVECAPTION
    InfoBk,                   // COLOR_INFOBK: the sort column's tint
    Red,                      // RGB 255, 0, 0
    Blue,                     // RGB 0, 0, 255: sorted text on screens of few colours
};

enum class TWordListCell : std::uint8_t { Word, Instances, Sample };

struct TPaintState {
    bool Selected = false;
    bool Focused = false;  // the list's focused row
    bool ListHasFocus = false;
    TReviewModel::TSortColumn SortColumn = TReviewModel::LsNone;
    int BitsPerPixel = 32;
};

struct TCellColours {
    TListColour Back, Text;
    // The underlined word of the Sample cell.
    TListColour HighlightBack, HighlightText;
    bool operator==(const TCellColours&) const = default;
};

// Back and text of the row, and of its underlined word.
TCellColours RowColours(bool aSelectedOrFocused, bool aListHasFocus);
TCellColours CellColours(TWordListCell aCell, const TPaintState& aState);

// The focused row's Instances cell: the instance counter's position and the count.
std::u16string InstanceOfCount(int aPosition, int aCount);

// The segment of the row's sample: the current instance (1-based aPosition)
// for the focused row while it is within the word's instances, else the
// first instance; null when that entry is empty or the word has none.
const TSegmentData* SampleSegment(const TUnknownWord& aWord, bool aFocused, int aPosition);

}  // namespace tivrel
