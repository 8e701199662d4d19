// The texts of the instance panes: where the current word stands in a
// segment's target as a whole word, and the text as a rich-text pane holds
// it (one position per line break, no NULs) with the map of positions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tivrel {

// A stretch of a text in UTF-16 code units.
struct TTextRun {
    int Offset = 0;
    int Length = 0;
    bool operator==(const TTextRun&) const = default;
};

// Letters (every letter category and letter numbers) as the system's
// alphabetic test has them; digits, marks, punctuation and surrogate halves
// are not.
bool IsAlphabetic(char16_t c);

// Marking a word is bounded: a pane that formats more runs than this stalls
// the dialog, and the first ones are what a reader sees.
inline constexpr std::size_t kMaxMarkedOccurrences = 1000;

// Every occurrence of aWord in aTarget, ignoring case (the user locale's
// lower-case mapping), that stands alone: the characters just before and
// just after it, where there are any, are not alphabetic. The search goes on
// one character after each occurrence found; at most aLimit runs, in order.
std::vector<TTextRun> MarkedOccurrences(std::u16string_view aWord, std::u16string_view aTarget,
                                        std::size_t aLimit = kMaxMarkedOccurrences);

// A pane holds at most this much of a text: rich-text controls lay out a
// long paragraph in time that grows with its square (under Wine 8 Ki code
// units take 0.7 s, a megabyte stalls or fails), and a reader reads a
// stretch around the word anyway.
inline constexpr std::size_t kMaxPaneText = 4096;

// A text as a rich-text pane takes it: each line break (CR LF, LF or CR) is
// one CR, a NUL (which would end the text) is U+FFFD. A text longer than
// aLimit is shown as a window of aLimit code units around aFocus (an
// offset), with an ellipsis where it was cut; pairs (CR LF, surrogates) are
// never cut apart.
class TPaneText {
public:
    explicit TPaneText(std::u16string_view aText, int aFocus = 0, std::size_t aLimit = kMaxPaneText);
    const std::u16string& Text() const { return FText; }
    // The pane position of a text offset; offsets outside the window are
    // clipped to its ends.
    int ToPane(int aOffset) const;
    // A run of the text as a run of the pane (clipped to the window).
    TTextRun ToPane(TTextRun aRun) const;
    // Whether the whole run is in the window.
    bool Shows(TTextRun aRun) const { return aRun.Offset >= FBegin && aRun.Offset + aRun.Length <= FEnd; }

private:
    std::u16string FText;
    // The window of the text shown: [FBegin, FEnd), after FLead ellipsis characters.
    int FBegin = 0, FEnd = 0, FLead = 0;
    // Text offsets of the LFs dropped after a CR, ascending.
    std::vector<int> FDropped;
};

}  // namespace tivrel
