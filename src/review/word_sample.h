// The Sample cell of the word list: a segment's target text cut to a window
// of whole words around the first whole-word occurrence of the row's word,
// with that occurrence marked for underlining.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tivrel {

// Width in pixels of a one-line text in the cell's font.
using TTextMeasure = std::function<int(std::u16string_view aText)>;

// Texts longer than this never fit a cell: they are not measured (a 1 MB
// segment would cost a whole-text measurement per painted row) and count as
// wider than any cell, and a painter draws no more than this of them.
inline constexpr std::size_t kLongestMeasuredText = 4096;

// The sample: Window (a view into the target), with "..." before it when
// LeadingDots and after it when TrailingDots. Start is the 1-based position
// of the underlined word in Text() (0: nothing underlined) and Length its
// length, never reaching past the window.
struct TSample {
    std::u16string_view Window;
    bool LeadingDots = false;
    bool TrailingDots = false;
    int Start = 0;
    int Length = 0;

    std::u16string Text() const;
    // The parts of the window before, inside and after the underlined word.
    std::u16string_view Before() const;
    std::u16string_view Word() const;
    std::u16string_view After() const;
};

// aTarget must outlive the sample. The search ignores case (the user
// locale's lower-case mapping) when aWord holds no upper-case letter; an
// occurrence counts only when no letter or digit touches it. aMeasure is
// called at most four times, never on a text longer than kLongestMeasuredText.
TSample BuildSample(std::u16string_view aTarget, std::u16string_view aWord, int aCellWidth,
                    const TTextMeasure& aMeasure);

// Offset of the first occurrence of aWord in aText with no letter or digit
// right before or after it, or npos. aIgnoreCase compares lower-case forms.
std::size_t FindWholeWord(std::u16string_view aText, std::u16string_view aWord, bool aIgnoreCase);

}  // namespace tivrel
